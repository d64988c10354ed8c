/*
 * Tracks one holding pointer per control and paints the resulting state on the target graphic. A
 * press sets both the held and click-pending flags; a normal release clears only the first, so
 * TakeClick can still succeed, while a forced release clears both. LateUpdate polls
 * interactability, so changes made by plain field writes or by canvas groups also take effect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace eng::ui {

bool Selectable::IsInteractable() const { return interactable && groups_.Of(gameObject()).interactable; }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
  // Must come before the resets below, because it applies the transition again and would overwrite
  // them.
  ForceRelease();
  // A disabled control shows its normal look again (it may be enabled later).
  if (Graphic* g = targetGraphic.get()) {
    if (transition == Transition::ColorTint) g->transitionTint = Color::White();
    if (transition == Transition::SpriteSwap)
      if (Image* img = image()) img->overrideSprite = nullptr;
  }
}

void Selectable::LateUpdate() {
  if (held_ && !IsInteractable()) ForceRelease();
  ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  // Only the left mouse button (or a touch) presses controls, one pointer at a time.
  if (e.pointerId < -1 || held_ || !IsInteractable()) return;
  // State is set before the hook runs, so OnPressed in a derived control already sees isPressed()
  // and heldPointer().
  held_ = true;
  clickPending_ = true;
  heldPointer_ = e.pointerId;
  OnPressed(e);
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Another pointer's release must not end this hold.
  if (!held_ || e.pointerId != heldPointer_) return;
  held_ = false;
  OnReleased(false);
  ApplyTransition();
}

bool Selectable::TakeClick() {
  // The pending flag is consumed even when the answer is false, so a second call cannot report the
  // same press.
  const bool c = clickPending_ && !held_;
  clickPending_ = false;
  return c;
}

void Selectable::ForceRelease() {
  clickPending_ = false;
  if (held_) {
    held_ = false;
    OnReleased(true);
  }
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const bool on = IsInteractable();
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      // Disabled wins over pressed.
      const Color& c = !on ? colors.disabledColor : (held_ ? colors.pressedColor : colors.normalColor);
      const float m = colors.colorMultiplier;
      g->transitionTint = Color(c.r * m, c.g * m, c.b * m, c.a * m);
      break;
    }
    case Transition::SpriteSwap:
      if (Image* img = image())
        img->overrideSprite = !on ? spriteState.disabledSprite : (held_ ? spriteState.pressedSprite : nullptr);
      break;
  }
}

}  // namespace eng::ui
