#pragma once
// An on/off control. A click flips it; `onValueChanged` runs on every change of the
// value, made by a click or by SetIsOn from code; SetIsOnWithoutNotify changes it
// silently. `graphic` (the check mark) is shown while on. In a group, switching one
// toggle on switches the group's other toggles off (each notifying) before this one
// notifies; without `allowSwitchOff` the group's toggle that is on cannot be switched
// off by a click.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override {
    out.push_back(onValueChanged.View("onValueChanged"));
  }
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng::ui
