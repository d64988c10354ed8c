/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks and both setters end in Set,
 * which may refuse a switch-off, then stores the value, has the group turn the others off, updates
 * the graphic and notifies last. OnEnable and OnDisable add the toggle to its group's list and
 * take it out, so the group's methods act on registered toggles alone.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // While the group or this toggle is inactive or disabled, the group's rules are skipped and the
  // toggle changes alone.
  const bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that does not allow all off stays on.
  if (!on && isOn_ && inGroup && !g->allowSwitchOff) {
    bool otherOn = false;
    for (const auto& r : g->toggles())
      if (Toggle* t = r.get(); t && t != this && t->isOn()) otherOn = true;
    if (!otherOn) return;
  }
  if (on == isOn_) {
    ShowGraphic();
    return;
  }
  // Stored before the group is told, so handlers run by the toggles going off already read this
  // one as on.
  isOn_ = on;
  if (on && inGroup) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = g;
  // A disabled toggle only remembers the group; OnEnable registers it later.
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.pointerId < -1 || !TakeClick() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Without this, Set would refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  // A copy, because handlers run in the loop may register or unregister toggles and change
  // toggles_.
  const auto list = toggles_;
  for (const auto& r : list)
    if (Toggle* t = r.get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
  // Entries whose toggle is gone are dropped here, and a toggle already listed is not added twice.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  const auto list = toggles_;
  for (const auto& r : list) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn()) continue;
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;  // the others go off even without switch-off allowed
    notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
  }
}

}  // namespace eng::ui
