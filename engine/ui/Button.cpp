#include "engine/ui/Button.h"

namespace eng::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.pointerId < -1 || !TakeClick() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPressed(PointerEventData&) { onPress.Invoke(); }

// Sent for forced releases too: a hold button that is hidden while held must still
// send its released value.
void Button::OnReleased(bool) { onRelease.Invoke(); }

}  // namespace eng::ui
