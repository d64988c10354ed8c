/*
 * Turns the state polled from a source into the keys, axes and named buttons the game asks for.
 * The constructor hooks BeginFrame into the world's Input phase; each run saves the filtered state
 * as prev_, polls into raw_, copies that to cur_ with the overlay hold applied, then advances the
 * smoothed axes. Queries read cur_, and those for presses and releases compare it with prev_, so
 * both must change only here, once per frame.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace eng {

namespace {
constexpr float kMouseAxisScale = 0.1f;  // pixels to "Mouse X"/"Mouse Y" units
constexpr float kAxisSpeed = 3.0f;       // units per second toward the raw value
constexpr float kDeadZone = 0.19f;       // gamepad sticks

float Stick(float v) { return std::abs(v) < kDeadZone ? 0.0f : v; }

// Button falls back on these names, so an axis added to Raw must be listed here too before it can
// be read as a button.
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};

// The named buttons and what presses them: a key, and a gamepad button or the left
// mouse button.
struct NamedButton {
  std::string_view name;
  Key key;
  std::optional<GamepadButton> pad;
  bool mouseLeft;
};
constexpr NamedButton kButtons[] = {
    {"Jump", Key::Space, GamepadButton::South, false},
    {"Fire1", Key::LeftControl, std::nullopt, true},
    {"Submit", Key::Return, GamepadButton::South, false},
    {"Cancel", Key::Escape, GamepadButton::East, false},
};

const NamedButton* FindButton(std::string_view name) {
  for (const NamedButton& b : kButtons)
    if (b.name == name) return &b;
  return nullptr;
}
}  // namespace

Input::Input(World& w) : world_(w) {
  hook_ = w.AddHook(Phase::Input, 0, [this] { BeginFrame(); });
}

// The hook's lambda captures this, so it must not outlive the object.
Input::~Input() { world_.RemoveHook(hook_); }

Input& Input::Get() { return World::Current()->Ext<Input>(); }

void Input::BeginFrame() {
  prev_ = cur_;
  // The source gets raw_, not cur_, so what the hold blanks below never comes back to it as last
  // frame's state.
  if (source_) source_->Poll(raw_);
  cur_ = raw_;
  if (heldByOverlay_) {
    // Overwritten on each held frame, so when the hold ends it contains the keys down in the last
    // held frame.
    waitForRelease_ = cur_.keys;
    cur_.keys.reset();
    cur_.keysPressed.reset();
    cur_.scroll = 0;
    cur_.mouseDelta = Vec2(0);
    cur_.mouseButtons[1] = cur_.mouseButtons[2] = false;
    cur_.padAxes.fill(0);
    cur_.padButtons.fill(false);
  } else if (waitForRelease_.any()) {
    // A key leaves the set at the first poll that finds it up; its next press then counts.
    waitForRelease_ &= cur_.keys;
    cur_.keys &= ~waitForRelease_;
    cur_.keysPressed &= ~waitForRelease_;
  }
  // Smooth the digital axes toward their raw values.
  const float dt = world_.time.unscaledDeltaTime();
  for (const char* name : {"Horizontal", "Vertical"}) {
    const float target = Raw(name, cur_);
    float& v = smoothed_[name];
    // At 60 frames a second a step is 0.05, so going from 0 to 1 takes 20 frames. Reversing from
    // 0.6 toward -1 restarts at 0 and reaches -0.05 in the same frame.
    if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;  // snap through zero when reversed
    v = MoveTowards(v, target, kAxisSpeed * dt);
  }
}

float Input::Raw(const std::string& name, const InputState& s) const {
  auto key = [&](Key k) { return s.Get(k) ? 1.0f : 0.0f; };
  auto pad = [&](GamepadAxis a) { return s.hasGamepad ? Stick(s.padAxes[static_cast<size_t>(a)]) : 0.0f; };
  if (name == "Horizontal") {
    const float k = (key(Key::D) + key(Key::RightArrow)) - (key(Key::A) + key(Key::LeftArrow));
    return Clamp(k + pad(GamepadAxis::LeftX), -1.0f, 1.0f);
  }
  if (name == "Vertical") {
    const float k = (key(Key::W) + key(Key::UpArrow)) - (key(Key::S) + key(Key::DownArrow));
    return Clamp(k - pad(GamepadAxis::LeftY), -1.0f, 1.0f);
  }
  if (name == "Mouse X") return s.mouseDelta.x * kMouseAxisScale + pad(GamepadAxis::RightX);
  if (name == "Mouse Y") return s.mouseDelta.y * kMouseAxisScale - pad(GamepadAxis::RightY);
  if (name == "Mouse ScrollWheel") return s.scroll * 0.1f;
  LogOnce("axis:" + name, "unknown input axis '" + name + "'");
  return 0.0f;
}

float Input::GetAxisRaw(const std::string& name) const {
  const float v = Raw(name, cur_);
  if (name == "Horizontal" || name == "Vertical") return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
  return v;
}

float Input::GetAxis(const std::string& name) const {
  auto it = smoothed_.find(name);
  if (it != smoothed_.end()) {
    // Analogue sticks bypass the smoothing.
    const float raw = Raw(name, cur_);
    // Only a stick can make the raw value fractional, since keys alone give -1, 0 or 1.
    if (std::abs(raw) > 0 && std::abs(raw) < 1) return raw;
    return it->second;
  }
  return Raw(name, cur_);
}

bool Input::Button(const std::string& name, const InputState& s) const {
  if (const NamedButton* b = FindButton(name))
    return s.Get(b->key) || (b->pad && s.hasGamepad && s.padButtons[static_cast<size_t>(*b->pad)]) ||
           (b->mouseLeft && s.mouseButtons[0]);
  for (const char* a : kAxes)
    if (name == a) return Raw(name, s) != 0;
  LogOnce("button:" + name, "unknown input button '" + name + "'");
  return false;
}

bool Input::GetButton(const std::string& name) const { return Button(name, cur_); }
bool Input::GetButtonDown(const std::string& name) const {
  if (!Button(name, cur_)) return false;
  if (!Button(name, prev_)) return true;
  // Held at both frames, and still pressed again in between when its key was.
  const NamedButton* b = FindButton(name);
  // b is null for an axis name, which therefore gets no second press while held.
  return b && cur_.keysPressed.test(static_cast<size_t>(b->key));
}
bool Input::GetButtonUp(const std::string& name) const { return !Button(name, cur_) && Button(name, prev_); }

}  // namespace eng
