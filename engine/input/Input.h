#pragma once
// Input as the game reads it: keys held, pressed and released this frame, the
// engine's named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y") and buttons
// ("Jump"), the pointer and touches with ids. A source (SDL devices, or a script in
// tests) fills the state once per frame at the start of the frame.
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace eng {

enum class Key : uint16_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       // pixels, origin at the bottom left
  Vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton { South, East, West, North, LeftShoulder, RightShoulder, Back, Start, DpadUp, DpadDown,
                           DpadLeft, DpadRight, Count };

// One frame's raw device state.
struct InputState {
  std::bitset<static_cast<size_t>(Key::Count)> keys;
  // Keys that went down since the previous frame, held at the previous frame or not: a
  // key released and pressed again between two polls is held at both, and still a
  // press. A source that leaves this empty gets its presses from `keys` alone.
  std::bitset<static_cast<size_t>(Key::Count)> keysPressed;
  Vec2 mousePosition{0};  // pixels, origin at the bottom left
  Vec2 mouseDelta{0};     // pixels moved since the last frame (y up)
  std::array<bool, 3> mouseButtons{};  // left, right, middle
  float scroll = 0;
  std::vector<Touch> touches;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> padAxes{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> padButtons{};
  bool hasGamepad = false;
  Vec2 screenSize{1280, 720};

  void Set(Key k, bool down) { keys.set(static_cast<size_t>(k), down); }
  bool Get(Key k) const { return keys.test(static_cast<size_t>(k)); }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Writes this frame's state into `state` (which holds last frame's on entry).
  virtual void Poll(InputState& state) = 0;
};

// A source for tests and the headless ride: the test sets what is held.
class ScriptedInput final : public InputSource {
 public:
  void Poll(InputState& state) override {
    state = next;
    next.keysPressed.reset();
    next.mouseDelta = Vec2(0);
    next.scroll = 0;
  }
  InputState next;
};

class Input final : public Extension {
 public:
  explicit Input(World& w);
  ~Input() override;

  // The input of the current world.
  static Input& Get();

  void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* source() const { return source_.get(); }

  bool GetKey(Key k) const { return cur_.Get(k); }
  // A press: the key is held now and was not in the last frame, or it went down again
  // in between (released and pressed between two polls). Such a press has no GetKeyUp.
  bool GetKeyDown(Key k) const {
    return cur_.Get(k) && (!prev_.Get(k) || cur_.keysPressed.test(static_cast<size_t>(k)));
  }
  bool GetKeyUp(Key k) const { return !cur_.Get(k) && prev_.Get(k); }
  bool anyKey() const { return cur_.keys.any(); }

  // Smoothed axis in -1..1 (moves toward the raw value at 3 units a second, snapping
  // through zero when reversed); unknown names read 0 and log once.
  float GetAxis(const std::string& name) const;
  float GetAxisRaw(const std::string& name) const;
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;

  Vec2 mousePosition() const { return cur_.mousePosition; }
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && cur_.mouseButtons[static_cast<size_t>(b)]; }
  bool GetMouseButtonDown(int b) const { return GetMouseButton(b) && !(b >= 0 && b < 3 && prev_.mouseButtons[static_cast<size_t>(b)]); }
  bool GetMouseButtonUp(int b) const { return !GetMouseButton(b) && b >= 0 && b < 3 && prev_.mouseButtons[static_cast<size_t>(b)]; }
  float mouseScroll() const { return cur_.scroll; }
  int touchCount() const { return static_cast<int>(cur_.touches.size()); }
  const Touch& GetTouch(int i) const { return cur_.touches.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return cur_.touches; }
  Vec2 screenSize() const { return cur_.screenSize; }
  const InputState& state() const { return cur_; }

  // While a full-screen overlay holds the input (an advert over the game), the game
  // reads no key, gamepad, scroll wheel or mouse movement and no right or middle button;
  // the pointer and the left button still reach the interface, where the overlay takes
  // them. A key still held when the hold ends counts again once it has been released.
  // Takes effect from the next frame.
  void SetHeldByOverlay(bool held) { heldByOverlay_ = held; }

  // Polls the source; the world calls it first thing in every frame.
  void BeginFrame();

 private:
  float Raw(const std::string& name, const InputState& s) const;
  bool Button(const std::string& name, const InputState& s) const;

  World& world_;
  World::HookId hook_;
  std::shared_ptr<InputSource> source_;
  InputState raw_, cur_, prev_;  // raw_: as the source keeps it, before any hold
  bool heldByOverlay_ = false;
  std::bitset<static_cast<size_t>(Key::Count)> waitForRelease_;
  std::unordered_map<std::string, float> smoothed_;
};

}  // namespace eng
