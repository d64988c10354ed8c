/*
 * Follows pointer input from the simulated mouse or fingers through hit testing to the handlers,
 * and from UI events to the functions bound to them. Recorder components append
 * "name:event:pointer" to a shared log, where the mouse is pointer -1 and a finger uses its own
 * id, so one comparison checks target, order and pointer together. Throttle stands at the
 * receiving end of bindings that find their function by name. The drag tests depend on the event
 * system's pixel threshold, and those that need an exact one set it before the press.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

using eng::GameObject;
using eng::OpArg;
using eng::Vec2;
using eng::Vec3;
using namespace eng::ui;
using Log = std::vector<std::string>;

namespace {

// A component that interface bindings call by name.
class Throttle : public eng::Component {
 public:
  // Starts at a number that no test here sends, so -1 means Set has not been called.
  float value = -1;
  // Shows a repeated call that sends the same value again, which value alone would hide.
  int calls = 0;
  void Set(float v) {
    value = v;
    ++calls;
  }
  // Ties the text "Set" to the member function. A binding looks its function up by this text, so
  // the two must match exactly.
  static void RegisterOps(eng::OpTable<Throttle>& t) { t.Add("Set", &Throttle::Set); }
};

TEST(Events, TopmostRaycastTargetGetsDownUpClickInOrder) {
  uitest::UiWorld ui;
  Log log;
  Image* below = ui.Box("Below", {100, 100}, {100, 100});
  // This box covers x from 70 to 170 and the lower one 50 to 150: 110 lies in both, 60 just in the
  // lower one.
  Image* above = ui.Box("Above", {120, 100}, {100, 100});  // later sibling: drawn on top
  below->gameObject().AddComponent<uitest::Recorder>(&log, "below");
  above->gameObject().AddComponent<uitest::Recorder>(&log, "above");

  ui.Click({110, 100});  // inside both
  EXPECT_EQ(log, (Log{"above:down:-1", "above:up:-1", "above:click:-1"}));

  log.clear();
  ui.Click({60, 100});  // only the lower one
  EXPECT_EQ(log, (Log{"below:down:-1", "below:up:-1", "below:click:-1"}));

  // Not a raycast target, or under a group that does not block: pointers pass through.
  log.clear();
  above->raycastTarget = false;
  ui.Click({110, 100});
  EXPECT_EQ(log, (Log{"below:down:-1", "below:up:-1", "below:click:-1"}));
  // Restored first, so that in the next step the group alone lets the pointer through.
  above->raycastTarget = true;
  above->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  log.clear();
  ui.Click({110, 100});
  EXPECT_EQ(log, (Log{"below:down:-1", "below:up:-1", "below:click:-1"}));

  // Empty space: nothing.
  log.clear();
  ui.Click({700, 500});
  EXPECT_TRUE(log.empty());
}

TEST(Events, HigherSortingOrderCanvasIsHitFirst) {
  uitest::UiWorld ui;
  Log log;
  GameObject* front = CreateCanvas(ui.w, "Front", {800, 600}, 0);
  front->GetComponent<Canvas>()->sortingOrder = 5;
  ui.Box("Back", {100, 100}, {100, 100})->gameObject().AddComponent<uitest::Recorder>(&log, "back");
  ui.Box("Front", {100, 100}, {100, 100}, front)->gameObject().AddComponent<uitest::Recorder>(&log, "front");
  // Set after both boxes exist, so the sorting order must still count when it changes late.
  ui.canvas->GetComponent<Canvas>()->sortingOrder = 1;  // enabled first but still behind
  ui.Click({100, 100});
  // Calling front() on an empty vector is undefined, so the test stops here if nothing was hit.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "front:down:-1");
}

TEST(Events, ReleaseOutsideThePressedObjectIsNoClick) {
  uitest::UiWorld ui;
  Log log;
  ui.Box("A", {100, 100}, {100, 100})->gameObject().AddComponent<uitest::Recorder>(&log, "a");
  ui.MouseDown({100, 100});
  // The pointer is now far outside the box, yet the pressed object still gets the drag, the up and
  // the end. Just the click is missing.
  ui.MouseMove({400, 400});
  ui.MouseUp();
  // The recorder handles drags too, so it also receives the drag it started.
  EXPECT_EQ(log, (Log{"a:down:-1", "a:begin:-1", "a:drag:-1", "a:up:-1", "a:end:-1"}));
}

// A button inside a scroll view: a short move is still a click; from the threshold on
// the scroll view takes the drag and the button's press ends without a click.
struct ThresholdCase {
  // Vertical distance from the press in pixels. The scroll view below has horizontal scrolling
  // off, so the vertical axis is the one that matters.
  float move;
  bool click;
  bool dragged;
};

class ClickOrDrag : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(ClickOrDrag, AroundTheDragThreshold) {
  const ThresholdCase& c = GetParam();
  uitest::UiWorld ui;
  // Fixed here so the cases around 10 do not depend on the default.
  ui.w.Ext<EventSystem>().pixelDragThreshold = 10;
  Image* view = ui.Box("View", {400, 300}, {300, 300});
  ScrollRect* scroll = view->gameObject().AddComponent<ScrollRect>();
  // Three times the height of the view, which leaves the content room to scroll.
  Image* content = ui.Box("Content", {0, 0}, {300, 900}, &view->gameObject());
  scroll->content = content->rectTransform();
  scroll->horizontal = false;
  Button* button = CreateButton(ui.w, "Button", &content->gameObject(), "OK");
  int clicks = 0, presses = 0, releases = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->onPress.AddListener([&] { ++presses; });
  button->onRelease.AddListener([&] { ++releases; });
  ui.Frame();
  const Vec3 centre = button->transform().position();

  ui.MouseDown({centre.x, centre.y});
  ui.MouseMove({centre.x, centre.y + c.move});
  EXPECT_EQ(scroll->isDragging(), c.dragged);
  ui.MouseUp();
  EXPECT_EQ(clicks, c.click ? 1 : 0);
  EXPECT_EQ(presses, 1);
  // A release arrives once whether the press became a click or the scroll view took it over.
  // Whatever onPress started is therefore ended in both cases.
  EXPECT_EQ(releases, 1);
}

// The cases sit on both sides of the limit: 9.5 is still a click, while 10 is already a drag, so
// reaching the threshold is enough.
INSTANTIATE_TEST_SUITE_P(Threshold10, ClickOrDrag,
                         ::testing::Values(ThresholdCase{0, true, false}, ThresholdCase{9.5f, true, false},
                                           ThresholdCase{10, false, true}, ThresholdCase{40, false, true}));

TEST(Events, SettableDragThresholdZeroDragsAtOnce) {
  uitest::UiWorld ui;
  Log log;
  // Goes through the component on the scene object, where other tests set the field directly; the
  // setter has to reach the event system that handles the pointer.
  ui.w.Find("EventSystem")->GetComponent<EventSystemComponent>()->SetPixelDragThreshold(0);
  ui.Box("A", {100, 100}, {100, 100})->gameObject().AddComponent<uitest::Recorder>(&log, "a");
  ui.MouseDown({100, 100});
  // With a threshold of 0, one unit of movement starts the drag.
  ui.MouseMove({101, 100});
  EXPECT_EQ(log, (Log{"a:down:-1", "a:begin:-1", "a:drag:-1"}));
}

TEST(Events, HoldButtonSendsItsPressAndReleaseValues) {
  uitest::UiWorld ui;
  Throttle* throttle = ui.w.CreateObject("Bike")->AddComponent<Throttle>();
  Button* gas = CreateButton(ui.w, "Gas", ui.canvas, "");
  gas->onPress.AddBinding(throttle, "Set", OpArg(1.0f));
  gas->onRelease.AddBinding(throttle, "Set", OpArg(0.0f));
  ui.Frame();
  const Vec3 p = gas->transform().position();

  ui.MouseDown({p.x, p.y});
  EXPECT_EQ(throttle->value, 1.0f);
  ui.MouseMove({p.x + 300, p.y});  // held while the finger slides off
  EXPECT_EQ(throttle->value, 1.0f);
  ui.MouseUp();
  EXPECT_EQ(throttle->value, 0.0f);
  // One call for the press and one for the release; sliding off the button adds none.
  EXPECT_EQ(throttle->calls, 2);

  // Not interactable: nothing at all.
  gas->interactable = false;
  ui.Click({p.x, p.y});
  EXPECT_EQ(throttle->calls, 2);
}

TEST(Events, HiddenControlReleasesWhatItHeld) {
  uitest::UiWorld ui;
  Throttle* throttle = ui.w.CreateObject("Bike")->AddComponent<Throttle>();
  Button* gas = CreateButton(ui.w, "Gas", ui.canvas, "");
  gas->onPress.AddBinding(throttle, "Set", OpArg(1.0f));
  gas->onRelease.AddBinding(throttle, "Set", OpArg(0.0f));
  int clicks = 0;
  gas->onClick.AddListener([&] { ++clicks; });
  ui.Frame();
  const Vec3 p = gas->transform().position();

  ui.MouseDown({p.x, p.y});
  ASSERT_EQ(throttle->value, 1.0f);
  // Hiding the button must send the release at once, before another frame or a pointer up.
  // Otherwise the throttle would stay at 1 with no visible control left to let go of.
  gas->gameObject().SetActive(false);
  EXPECT_EQ(throttle->value, 0.0f);
  EXPECT_FALSE(gas->isPressed());
  gas->gameObject().SetActive(true);  // shown again under the still-held finger
  ui.MouseUp();
  EXPECT_EQ(clicks, 0);
  // The press ended when the button was hidden, so lifting the finger sends neither a click nor a
  // second release, even though the button is back under it.
  EXPECT_EQ(throttle->calls, 2);
}

TEST(Events, DragEventsReachEveryHandlerOnTheObject) {
  uitest::UiWorld ui;
  Log log;
  Image* area = ui.Box("Area", {200, 200}, {200, 200});
  auto* first = area->gameObject().AddComponent<uitest::Recorder>(&log, "first");
  auto* second = area->gameObject().AddComponent<uitest::Recorder>(&log, "second");
  ui.MouseDown({200, 200});
  // The move of 30 crosses the threshold, so begin and the first drag arrive in the same step.
  ui.MouseMove({230, 200});
  ui.MouseMove({235, 204});
  ui.MouseUp();
  // Both recorders receive one event before either receives the next, in the order they were
  // added. The click still comes, between up and end, because the object pressed is also the one
  // dragged and the pointer is released over it.
  const Log want{"first:down:-1", "second:down:-1", "first:begin:-1", "second:begin:-1", "first:drag:-1",
                 "second:drag:-1", "first:drag:-1", "second:drag:-1", "first:up:-1",  "second:up:-1",
                 "first:click:-1", "second:click:-1", "first:end:-1", "second:end:-1"};
  EXPECT_EQ(log, want);
  // The delta is measured from the previous move, not from the press: 235 - 230 = 5 and 204 - 200
  // = 4.
  EXPECT_EQ(first->lastDelta, Vec2(5, 4));
  EXPECT_EQ(second->lastDelta, Vec2(5, 4));
}

TEST(Events, FingerKeepsItsTargetWhenAnotherFingerLifts) {
  uitest::UiWorld ui;
  ui.w.Ext<EventSystem>().pixelDragThreshold = 0;
  Log log;
  ui.Box("Left", {100, 300}, {150, 150})->gameObject().AddComponent<uitest::Recorder>(&log, "left");
  ui.Box("Right", {600, 300}, {150, 150})->gameObject().AddComponent<uitest::Recorder>(&log, "right");
  using eng::Touch;
  using eng::TouchPhase;
  // A touch is given as finger id, position, movement and phase.
  ui.Touches({{0, {100, 300}, {0, 0}, TouchPhase::Began}, {1, {600, 300}, {0, 0}, TouchPhase::Began}});
  ui.Touches({{0, {100, 300}, {0, 0}, TouchPhase::Ended}, {1, {600, 300}, {0, 0}, TouchPhase::Stationary}});
  log.clear();
  // Finger 1 is now first in the list; it still drags the right box, not the left.
  ui.Touches({{1, {610, 300}, {10, 0}, TouchPhase::Moved}});
  ui.Touches({{1, {610, 300}, {0, 0}, TouchPhase::Ended}});
  // The suffix is the finger's id, which stays 1 although it is now at index 0 of the list.
  EXPECT_EQ(log, (Log{"right:begin:1", "right:drag:1", "right:up:1", "right:click:1", "right:end:1"}));
  const auto* es = &ui.w.Ext<EventSystem>();
  // A lifted finger leaves no pointer state behind, so a later touch with the same id starts
  // afresh.
  EXPECT_EQ(es->pointer(1), nullptr);
}

TEST(Events, BindingsPassTheConstantOrTheEventsValue) {
  uitest::UiWorld ui;
  Throttle* steer = ui.w.CreateObject("Steer")->AddComponent<Throttle>();
  Throttle* other = ui.w.CreateObject("Other")->AddComponent<Throttle>();
  UiEvent<float> changed;
  changed.AddDynamicBinding(steer, "Set");                      // the slider's value
  // The target is the object, so the function is looked up among its components. The constant is
  // sent in place of the event's -0.75.
  changed.AddBinding(&other->gameObject(), "Set", OpArg(0.5f));  // sent to the object
  changed.Invoke(-0.75f);
  EXPECT_EQ(steer->value, -0.75f);
  EXPECT_EQ(other->value, 0.5f);
}

TEST(Events, DestroyedBindingTargetLogsAndOtherBindingsStillRun) {
  uitest::UiWorld ui;
  Throttle* gone = ui.w.CreateObject("Gone")->AddComponent<Throttle>();
  Throttle* kept = ui.w.CreateObject("Kept")->AddComponent<Throttle>();
  UiEvent<> ev;
  ev.AddBinding(gone, "Set", OpArg(2.0f));
  // No function has this name. This binding and the one to the destroyed target come before the
  // good one on purpose: if either stopped the event, kept->value would remain -1.
  ev.AddBinding(kept, "Nope");
  ev.AddBinding(kept, "Set", OpArg(3.0f));
  ui.w.Destroy(&gone->gameObject());
  // Lets the destruction take effect before the event runs.
  ui.Frame();
  ev.Invoke();
  EXPECT_EQ(kept->value, 3.0f);
}

}  // namespace
