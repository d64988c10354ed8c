#pragma once
// An on-screen button of the car side's character that reports whether it is held.
// The press follows one pointer: another finger lifting elsewhere does not release it.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class FixedButton : public eng::Component, public eng::ui::IPointerDownHandler, public eng::ui::IPointerUpHandler {
 public:
  bool Pressed = false;

  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;
  void OnDisable() override { Pressed = false; }

 private:
  int pointerId_ = 0;
};
