/*
 * Each press records its pointer's id, so the latest one's lift releases.
 */
#include "game/character/FixedButton.h"

void FixedButton::OnPointerDown(eng::ui::PointerEventData& e) {
  Pressed = true;
  pointerId_ = e.pointerId;
}

void FixedButton::OnPointerUp(eng::ui::PointerEventData& e) {
  if (e.pointerId == pointerId_) Pressed = false;
}
