#pragma once
// The touch-input kit: a namespace of virtual axes and buttons of its own, apart from
// the engine's input, fed by on-screen controls and, on the desktop, by the keyboard
// and the mouse, so that a player with a keyboard and mouse can do everything a touch
// player can.
//
// Axes: "Horizontal", "Vertical" (-1..1), "Mouse X", "Mouse Y" (look deltas of this
// frame). Buttons: "Jump" (read as held), "Slow Motion" (read as pressed this frame).
// Each frame (Phase::Input, order 20, after the interface events) the kit combines:
// - on-screen controls: joysticks (their axes), touch pads (drag of this frame times
//   their sensitivity), touch buttons (held while pressed);
// - the keyboard: WASD and the arrows through the engine's smoothed axes, Space for
//   "Jump", `slowMotionKey` for "Slow Motion";
// - the mouse: a drag with the right button held moves "Mouse X" / "Mouse Y".
// Axis values add up and "Horizontal" / "Vertical" are clamped to -1..1; a button is
// held while any source holds it and pressed this frame when any source pressed it.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace eng::ui {
class RectTransform;
}

namespace eng::touch {

class Joystick;
class TouchPad;
class TouchButton;

class VirtualInput final : public Extension {
 public:
  explicit VirtualInput(World& w);
  ~VirtualInput() override;

  // The kit of the current world (created on first use).
  static VirtualInput& Get();

  // Unknown names read 0 / false and log once.
  float GetAxis(const std::string& name) const;
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;

  // Desktop feeds.
  bool keyboardEnabled = true;
  bool mouseEnabled = true;
  Key slowMotionKey = Key::T;
  // "Mouse X" / "Mouse Y" units per pixel of right-button mouse drag.
  float mouseSensitivity = 0.1f;

  // Code feeds (used by the on-screen controls; tests may call them): an axis value
  // added to this frame's sources and held until changed, and a button press/release.
  void SetAxis(const std::string& name, float value);
  void PressButton(const std::string& name);
  void ReleaseButton(const std::string& name);

  // Combines this frame's sources; the Input-phase hook calls it.
  void Update();

 private:
  friend class Joystick;
  friend class TouchPad;
  friend class TouchButton;
  struct Button {
    int holders = 0;       // presses from code feeds not yet released
    bool pressedEvent = false;  // a press arrived since the last update
    bool held = false, down = false, up = false;
  };
  static bool KnownAxis(const std::string& name);
  static bool KnownButton(const std::string& name);

  World& world_;
  World::HookId hook_ = 0;
  std::unordered_map<std::string, float> fed_;   // SetAxis values
  std::unordered_map<std::string, float> axes_;  // combined, this frame
  std::unordered_map<std::string, Button> buttons_;
  std::vector<Joystick*> joysticks_;
  std::vector<TouchPad*> pads_;
};

// Shorthands for VirtualInput::Get().
float GetAxis(const std::string& name);
bool GetButton(const std::string& name);
bool GetButtonDown(const std::string& name);

// An on-screen stick: press and drag its area; the handle follows the pointer within
// `movementRange` canvas units of its rest position, and the input vector is that
// offset over the range (x sideways, y forward, each -1..1). It feeds the named axes
// while enabled; releasing (or hiding it) returns it to the centre.
class Joystick : public Component, public ui::IPointerDownHandler, public ui::IDragHandler,
                 public ui::IPointerUpHandler, public ui::IInitializePotentialDragHandler {
 public:
  float movementRange = 100;
  bool useX = true, useY = true;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Ref<ui::RectTransform> handle;  // moved with the pointer; optional

  Vec2 inputVector() const { return input_; }
  bool pressed() const { return pointerId_ != kNone; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;
  // The stick follows the pointer from the press on, with no drag threshold.
  void OnInitializePotentialDrag(ui::PointerEventData& e) override;

 private:
  static constexpr int kNone = -1000;
  void Follow(Vec2 screenPoint);
  void Reset();
  int pointerId_ = kNone;
  Vec2 input_{0};
  Vec2 restHandle_{0};
  bool haveRest_ = false;
};

// An on-screen drag area: while pressed, the pointer's movement of this frame (pixels)
// times `sensitivity` goes into the named axes (look around).
class TouchPad : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  float sensitivity = 0.1f;  // axis units per pixel
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";

  // Movement of the pressed pointer over the last frame, pixels; zero while not pressed.
  Vec2 touchDelta() const { return delta_; }
  bool pressed() const { return pointerId_ != kNone; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;

 private:
  friend class VirtualInput;
  static constexpr int kNone = -1000;
  void Sample();  // reads the pointer's position this frame
  int pointerId_ = kNone;
  Vec2 last_{0};
  Vec2 delta_{0};
};

// An on-screen button holding the named virtual button while pressed.
class TouchButton : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  std::string buttonName = "Jump";

  bool pressed() const { return pressed_; }

  void OnDisable() override;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerUp(ui::PointerEventData& e) override;

 private:
  bool pressed_ = false;
  int pointerId_ = 0;
};

}  // namespace eng::touch
