// Touch-input kit.
#include "engine/kits/TouchInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::touch {

namespace {
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
constexpr const char* kButtons[] = {"Jump", "Slow Motion"};

// Creates the kit if the world has none yet. The OnDisable methods use FindExt instead, so that
// disabling a control doesn't create one.
VirtualInput* KitOf(const Component& c) { return &c.world().Ext<VirtualInput>(); }
}  // namespace

VirtualInput::VirtualInput(World& w) : world_(w) {
  w.Ext<Input>();
  hook_ = w.AddHook(Phase::Input, 20, [this] { Update(); });
  // Seeding the known names lets them be read before the first Update without being logged as
  // unknown.
  for (const char* a : kAxes) axes_[a] = 0;
  for (const char* b : kButtons) buttons_[b] = Button{};
}

// The hook's lambda captures this object, so it must not outlive it.
VirtualInput::~VirtualInput() { world_.RemoveHook(hook_); }

VirtualInput& VirtualInput::Get() { return World::Current()->Ext<VirtualInput>(); }

bool VirtualInput::KnownAxis(const std::string& name) {
  return std::any_of(std::begin(kAxes), std::end(kAxes), [&](const char* a) { return name == a; });
}
bool VirtualInput::KnownButton(const std::string& name) {
  return std::any_of(std::begin(kButtons), std::end(kButtons), [&](const char* b) { return name == b; });
}

float VirtualInput::GetAxis(const std::string& name) const {
  auto it = axes_.find(name);
  if (it != axes_.end()) return it->second;
  LogOnce("touch-axis:" + name, "touch input: unknown axis '" + name + "' reads 0");
  return 0;
}

bool VirtualInput::GetButton(const std::string& name) const {
  auto it = buttons_.find(name);
  if (it != buttons_.end()) return it->second.held;
  LogOnce("touch-button:" + name, "touch input: unknown button '" + name + "' reads released");
  return false;
}

bool VirtualInput::GetButtonDown(const std::string& name) const {
  auto it = buttons_.find(name);
  if (it != buttons_.end()) return it->second.down;
  LogOnce("touch-button:" + name, "touch input: unknown button '" + name + "' reads released");
  return false;
}

bool VirtualInput::GetButtonUp(const std::string& name) const {
  auto it = buttons_.find(name);
  if (it != buttons_.end()) return it->second.up;
  LogOnce("touch-button:" + name, "touch input: unknown button '" + name + "' reads released");
  return false;
}

void VirtualInput::SetAxis(const std::string& name, float value) {
  if (!KnownAxis(name)) {
    LogOnce("touch-axis-set:" + name, "touch input: axis '" + name + "' is not one of the kit's; ignored");
    return;
  }
  // Stored apart from axes_, which Update rebuilds; the value becomes readable at the next Update
  // and is added again each frame until set to something else.
  fed_[name] = value;
}

void VirtualInput::PressButton(const std::string& name) {
  if (!KnownButton(name)) {
    LogOnce("touch-button-set:" + name, "touch input: button '" + name + "' is not one of the kit's; ignored");
    return;
  }
  Button& b = buttons_[name];
  // A count rather than a flag, so two on-screen buttons with the same name keep it held until
  // both are released.
  ++b.holders;
  b.pressedEvent = true;
}

void VirtualInput::ReleaseButton(const std::string& name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return;
  // The floor at zero keeps a surplus release from cancelling a later press.
  it->second.holders = std::max(0, it->second.holders - 1);
}

// Rebuilds the axes from their sources, then derives the button edges by comparing with the
// previous frame's held state. Readers see the previous results until this has run.
void VirtualInput::Update() {
  const Input& in = world_.Ext<Input>();
  for (const char* a : kAxes) {
    auto f = fed_.find(a);
    // Assigns rather than adds, so last frame's sum is dropped before the other sources add
    // theirs.
    axes_[a] = f != fed_.end() ? f->second : 0;
  }
  for (Joystick* j : joysticks_) {
    if (!j->isActiveAndEnabled()) continue;
    if (j->useX && !j->horizontalAxis.empty()) axes_[j->horizontalAxis] += j->inputVector().x;
    if (j->useY && !j->verticalAxis.empty()) axes_[j->verticalAxis] += j->inputVector().y;
  }
  for (TouchPad* p : pads_) {
    if (!p->isActiveAndEnabled()) continue;
    // Must run before touchDelta() is read, as it computes this frame's movement.
    p->Sample();
    axes_[p->horizontalAxis] += p->touchDelta().x * p->sensitivity;
    axes_[p->verticalAxis] += p->touchDelta().y * p->sensitivity;
  }
  if (keyboardEnabled) {
    axes_["Horizontal"] += in.GetAxis("Horizontal");
    axes_["Vertical"] += in.GetAxis("Vertical");
  }
  // Looking around with the mouse: a drag with the right button, so that the left
  // button stays free for the on-screen controls.
  if (mouseEnabled && in.touchCount() == 0 && in.GetMouseButton(1) && !in.GetMouseButtonDown(1)) {
    // The frame in which the right button goes down is left out, so movement from before the press
    // doesn't turn the view.
    axes_["Mouse X"] += in.state().mouseDelta.x * mouseSensitivity;
    axes_["Mouse Y"] += in.state().mouseDelta.y * mouseSensitivity;
  }
  // Clamped after all sources are summed: a stick at 0.8 plus a key at 1 gives 1.8, which reads 1.
  // The mouse axes are movement amounts and stay unclamped.
  axes_["Horizontal"] = Clamp(axes_["Horizontal"], -1.0f, 1.0f);
  axes_["Vertical"] = Clamp(axes_["Vertical"], -1.0f, 1.0f);

  for (auto& [name, b] : buttons_) {
    bool key = false;
    if (keyboardEnabled) {
      if (name == "Jump") key = in.GetKey(Key::Space);
      if (name == "Slow Motion") key = in.GetKey(slowMotionKey);
    }
    const bool held = b.holders > 0 || key;
    // A press released within the same frame still counts as pressed this frame.
    b.down = (held && !b.held) || (b.pressedEvent && !b.held);
    // For a tap pressed and released between two updates, holders is 0 but pressedEvent is true:
    // down is set for one frame, while held and up stay false. The old b.held is needed for both
    // edges, so it is overwritten after them.
    b.up = !held && b.held;
    b.held = held;
    b.pressedEvent = false;
  }
}

float GetAxis(const std::string& name) { return VirtualInput::Get().GetAxis(name); }
bool GetButton(const std::string& name) { return VirtualInput::Get().GetButton(name); }
bool GetButtonDown(const std::string& name) { return VirtualInput::Get().GetButtonDown(name); }

// --- Joystick ------------------------------------------------------------------------------
void Joystick::OnEnable() {
  auto& list = KitOf(*this)->joysticks_;
  // The check prevents a double entry, which would count the stick's input twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Joystick::OnDisable() {
  Reset();
  // The kit holds raw pointers, so the stick must leave the list before it is destroyed.
  if (auto* kit = world().FindExt<VirtualInput>()) std::erase(kit->joysticks_, this);
}

void Joystick::OnPointerDown(ui::PointerEventData& e) {
  // The first pointer owns the stick until it is released; a second finger is ignored.
  if (pressed() || e.pointerId < -1) return;
  pointerId_ = e.pointerId;
  Follow(e.position);
}

void Joystick::OnDrag(ui::PointerEventData& e) {
  if (e.pointerId == pointerId_) Follow(e.position);
}

void Joystick::OnPointerUp(ui::PointerEventData& e) {
  if (e.pointerId == pointerId_) Reset();
}

void Joystick::OnInitializePotentialDrag(ui::PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::Follow(Vec2 screenPoint) {
  auto* rt = gameObject().GetComponent<ui::RectTransform>();
  // A range of zero or less would break the division below; the input then keeps its last value.
  if (!rt || movementRange <= 0) return;
  Vec2 local;
  if (!rt->ScreenPointToLocal(screenPoint, local)) return;
  Vec2 offset = local - rt->rect().center();
  if (!useX) offset.x = 0;
  if (!useY) offset.y = 0;
  const float len = glm::length(offset);
  // Scales both components to keep the direction: with a range of 100, an offset of (120, 160) has
  // length 200 and becomes (60, 80), so the input is (0.6, 0.8).
  if (len > movementRange) offset *= movementRange / len;
  input_ = offset / movementRange;
  if (ui::RectTransform* h = handle.get()) {
    // The rest position is taken once, before the handle first moves. Reading it again during a
    // drag would make the handle drift.
    if (!haveRest_) {
      restHandle_ = h->anchoredPosition;
      haveRest_ = true;
    }
    h->anchoredPosition = restHandle_ + offset;
  }
}

void Joystick::Reset() {
  pointerId_ = kNone;
  input_ = Vec2(0);
  if (haveRest_)
    if (ui::RectTransform* h = handle.get()) h->anchoredPosition = restHandle_;
}

// --- TouchPad ------------------------------------------------------------------------------
void TouchPad::OnEnable() {
  auto& list = KitOf(*this)->pads_;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void TouchPad::OnDisable() {
  pointerId_ = kNone;
  delta_ = Vec2(0);
  if (auto* kit = world().FindExt<VirtualInput>()) std::erase(kit->pads_, this);
}

void TouchPad::OnPointerDown(ui::PointerEventData& e) {
  if (pressed() || e.pointerId < -1) return;
  pointerId_ = e.pointerId;
  // Measuring starts at the press point, so the distance from the previous drag's end doesn't show
  // up as a jump.
  last_ = e.position;
}

void TouchPad::OnPointerUp(ui::PointerEventData& e) {
  if (e.pointerId != pointerId_) return;
  pointerId_ = kNone;
  delta_ = Vec2(0);
}

// Each call uses up the movement since the last one, so a second call in the same frame would give
// zero. Update calls it once per enabled pad.
void TouchPad::Sample() {
  if (!pressed()) {
    delta_ = Vec2(0);
    return;
  }
  // The pressed pointer by its id: a finger keeps being followed when others lift.
  Vec2 cur = last_;
  bool found = false;
  if (auto* es = world().FindExt<ui::EventSystem>())
    if (const ui::PointerEventData* p = es->pointer(pointerId_)) {
      cur = p->position;
      found = true;
    }
  if (!found) {
    // Fallback when the event system is absent or doesn't know the pointer: negative ids read the
    // mouse, others search the touches. A finger found in neither leaves cur at last_, giving no
    // movement.
    const Input& in = world().Ext<Input>();
    if (pointerId_ < 0) {
      cur = in.mousePosition();
    } else {
      for (const Touch& t : in.touches())
        if (t.fingerId == pointerId_) cur = t.position;
    }
  }
  delta_ = cur - last_;
  last_ = cur;
}

// --- TouchButton ---------------------------------------------------------------------------
void TouchButton::OnDisable() {
  if (!pressed_) return;
  pressed_ = false;
  // A button hidden while pressed has to give back its press, or the count in the kit would stay
  // above zero and the virtual button would remain held.
  if (auto* kit = world().FindExt<VirtualInput>()) kit->ReleaseButton(buttonName);
}

void TouchButton::OnPointerDown(ui::PointerEventData& e) {
  if (pressed_ || e.pointerId < -1) return;
  pressed_ = true;
  pointerId_ = e.pointerId;
  KitOf(*this)->PressButton(buttonName);
}

void TouchButton::OnPointerUp(ui::PointerEventData& e) {
  if (!pressed_ || e.pointerId != pointerId_) return;
  pressed_ = false;
  // Releases whatever buttonName holds now, so the name must stay the same between press and
  // release.
  KitOf(*this)->ReleaseButton(buttonName);
}

}  // namespace eng::touch
