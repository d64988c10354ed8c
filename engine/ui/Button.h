#pragma once
// A button. `onClick` runs when a press is released over the button; `onPress` when a
// pointer goes down on it and `onRelease` when that press ends (released anywhere, or
// forced by hiding or disabling the button), which is how hold buttons send one value
// on press and another on release. A button that is not interactable sends nothing.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Button : public Selectable, public IPointerClickHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override {
    out.push_back(onClick.View("onClick"));
    out.push_back(onPress.View("onPress"));
    out.push_back(onRelease.View("onRelease"));
  }
  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnPressed(PointerEventData& e) override;
  void OnReleased(bool forced) override;
};

}  // namespace eng::ui
