/*
 * Drives a layer of named axes and buttons with scripted keys, mouse and fingers, and reads the
 * result by name. On-screen sticks, pads and buttons feed the same names as the keyboard and
 * mouse, so the reader need not know the source. A test sets the input, lets a frame run and then
 * reads; the pressed edge and the mouse's movement last for one frame, so the number of frames
 * before a check matters.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestWorld.h"
#include "engine/kits/TouchInput.h"

using eng::Key;
using eng::Touch;
using eng::TouchPhase;
using eng::Vec2;
using namespace eng::touch;

namespace {

TEST(TouchInput, KeyboardFeedsTheAxesAndButtons) {
  uitest::UiWorld ui;
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  ui.input->next.Set(Key::D, true);
  ui.input->next.Set(Key::UpArrow, true);
  for (int i = 0; i < 30; ++i) ui.Frame();  // the engine's axes ease in
  EXPECT_NEAR(kit.GetAxis("Horizontal"), 1, 1e-4f);
  EXPECT_NEAR(kit.GetAxis("Vertical"), 1, 1e-4f);

  ui.input->next.Set(Key::Space, true);
  // The key is read from the kit, so the test does not depend on which one is bound.
  ui.input->next.Set(kit.slowMotionKey, true);
  ui.Frame();
  EXPECT_TRUE(kit.GetButton("Jump"));
  EXPECT_TRUE(kit.GetButtonDown("Slow Motion"));
  ui.Frame();
  EXPECT_TRUE(kit.GetButton("Jump"));               // held
  EXPECT_FALSE(kit.GetButtonDown("Slow Motion"));  // pressed only in the first frame
  ui.input->next.Set(Key::Space, false);
  ui.Frame();
  EXPECT_FALSE(kit.GetButton("Jump"));
  // The release edge can be read in the same frame in which the hold ends.
  EXPECT_TRUE(kit.GetButtonUp("Jump"));
}

TEST(TouchInput, RightMouseDragLooksAround) {
  uitest::UiWorld ui;
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  kit.mouseSensitivity = 0.1f;
  ui.input->next.mouseButtons[1] = true;
  // The button is already down for a frame before the mouse moves, so the movement falls within a
  // drag.
  ui.Frame();
  ui.input->next.mouseDelta = {20, -10};
  ui.Frame();
  // Movement times sensitivity: 20 x 0.1 = 2 and -10 x 0.1 = -1.
  EXPECT_NEAR(kit.GetAxis("Mouse X"), 2, 1e-4f);
  EXPECT_NEAR(kit.GetAxis("Mouse Y"), -1, 1e-4f);
  // No movement comes in this frame, so the axis falls back to 0 and does not keep the last value.
  ui.Frame();
  EXPECT_EQ(kit.GetAxis("Mouse X"), 0);
}

TEST(TouchInput, UnknownNamesReadZeroAndLog) {
  uitest::UiWorld ui;
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  EXPECT_EQ(kit.GetAxis("Throttle"), 0);
  EXPECT_FALSE(kit.GetButton("Fire"));
  kit.PressButton("Fire");  // refused, not created
  ui.Frame();
  // Had the press created the name, it would read as held now.
  EXPECT_FALSE(kit.GetButton("Fire"));
}

TEST(TouchInput, JoystickFollowsItsFingerWithinItsRange) {
  uitest::UiWorld ui;
  eng::ui::Image* pad = ui.Box("Stick", {150, 150}, {200, 200});
  Joystick* stick = pad->gameObject().AddComponent<Joystick>();
  stick->movementRange = 100;
  eng::ui::Image* knob = ui.Box("Knob", {100, 100}, {40, 40}, &pad->gameObject());
  // The knob lies over the pad; as no raycast target it lets the finger through to the object that
  // carries the Joystick.
  knob->raycastTarget = false;
  stick->handle = knob->rectTransform();
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  ui.Touches({{3, {150, 150}, {0, 0}, TouchPhase::Began}});
  EXPECT_TRUE(stick->pressed());
  // A move of 50 against a range of 100 gives 0.5, and the knob goes from its rest at 100 to 150.
  ui.Touches({{3, {200, 150}, {50, 0}, TouchPhase::Moved}});
  EXPECT_NEAR(stick->inputVector().x, 0.5f, 1e-4f);
  EXPECT_NEAR(kit.GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(knob->rectTransform()->anchoredPosition.x, 150, 1e-3f);
  ui.Touches({{3, {150, 450}, {0, 0}, TouchPhase::Moved}});  // far beyond the range
  // The finger is 300 above its start, three times the range, and the value stops at 1.
  EXPECT_NEAR(stick->inputVector().y, 1, 1e-4f);
  EXPECT_NEAR(kit.GetAxis("Vertical"), 1, 1e-4f);
  ui.Touches({{3, {150, 450}, {0, 0}, TouchPhase::Ended}});
  ui.Frame();
  EXPECT_EQ(stick->inputVector(), Vec2(0));
  EXPECT_EQ(kit.GetAxis("Vertical"), 0);
  EXPECT_NEAR(knob->rectTransform()->anchoredPosition.x, 100, 1e-3f);
}

TEST(TouchInput, TouchPadFollowsItsFingerByIdWhenAnotherLifts) {
  uitest::UiWorld ui;
  eng::ui::Image* area = ui.Box("Look", {600, 300}, {300, 300});
  TouchPad* pad = area->gameObject().AddComponent<TouchPad>();
  pad->sensitivity = 0.5f;
  // Gives finger 0 something of its own to press, away from the pad.
  ui.Box("Other", {100, 100}, {100, 100});
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  // Finger 0 presses elsewhere, finger 1 on the pad.
  ui.Touches({{0, {100, 100}, {0, 0}, TouchPhase::Began}, {1, {600, 300}, {0, 0}, TouchPhase::Began}});
  EXPECT_TRUE(pad->pressed());
  ui.Touches({{0, {100, 100}, {0, 0}, TouchPhase::Stationary}, {1, {600, 300}, {0, 0}, TouchPhase::Stationary}});
  EXPECT_EQ(pad->touchDelta(), Vec2(0));  // held still
  // Finger 0 lifts: finger 1 is now first in the list and is still the one followed.
  ui.Touches({{0, {100, 100}, {0, 0}, TouchPhase::Ended}, {1, {620, 310}, {20, 10}, TouchPhase::Moved}});
  EXPECT_EQ(pad->touchDelta(), Vec2(20, 10));
  // The pad's delta of 20 times its sensitivity of 0.5.
  EXPECT_NEAR(kit.GetAxis("Mouse X"), 10, 1e-4f);
  ui.Touches({{1, {650, 310}, {30, 0}, TouchPhase::Moved}});
  // The delta belongs to one frame: 30, not the 50 moved in both.
  EXPECT_EQ(pad->touchDelta(), Vec2(30, 0));
  ui.Touches({{1, {650, 310}, {0, 0}, TouchPhase::Ended}});
  ui.Frame();
  EXPECT_FALSE(pad->pressed());
  EXPECT_EQ(kit.GetAxis("Mouse X"), 0);
}

TEST(TouchInput, TouchButtonHoldsJumpAndReleasesWhenHidden) {
  uitest::UiWorld ui;
  eng::ui::Image* img = ui.Box("JumpButton", {700, 100}, {80, 80});
  // No name is set, so the button works Jump by default.
  TouchButton* button = img->gameObject().AddComponent<TouchButton>();
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  ui.MouseDown({700, 100});
  EXPECT_TRUE(kit.GetButton("Jump"));
  EXPECT_TRUE(kit.GetButtonDown("Jump"));
  ui.Frame();
  EXPECT_TRUE(kit.GetButton("Jump"));
  EXPECT_FALSE(kit.GetButtonDown("Jump"));
  // Hidden while the pointer is still down, the button must let go by itself, or Jump would stay
  // held.
  img->gameObject().SetActive(false);
  ui.Frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_FALSE(kit.GetButton("Jump"));
  // The late release finds the button already let go and must change nothing.
  ui.MouseUp();
  EXPECT_FALSE(kit.GetButton("Jump"));
}

TEST(TouchInput, ATapWithinOneFrameStillCountsAsPressed) {
  uitest::UiWorld ui;
  VirtualInput& kit = ui.w.Ext<VirtualInput>();
  // Both calls come before a frame runs. The press edge is kept for the next frame although the
  // hold is already over; without that, a quick tap would be lost.
  kit.PressButton("Slow Motion");
  kit.ReleaseButton("Slow Motion");
  ui.Frame();
  EXPECT_TRUE(kit.GetButtonDown("Slow Motion"));
  EXPECT_FALSE(kit.GetButton("Slow Motion"));
  ui.Frame();
  EXPECT_FALSE(kit.GetButtonDown("Slow Motion"));
}

}  // namespace
