#pragma once
// Base of the controls: interactable state, the pressed state of the left pointer, and
// the transition that shows them on the target graphic (a colour tint multiplied into
// its colour, or a sprite swap on its image).
//
// A control is interactable when `interactable` is set and no canvas group above says
// otherwise. A control that is held when it stops being interactable, is disabled or
// is hidden releases (OnReleased) at once; the release is not followed by a click.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

class Graphic;
class Image;

enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
};

struct SpriteState {
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  // Shows the transition; taken from a Graphic on the same object at Awake when unset.
  Ref<Graphic> targetGraphic;

  // `interactable` and every canvas group above allow interaction.
  bool IsInteractable() const;
  // Held by the left pointer (or a touch) that pressed it.
  bool isPressed() const { return held_; }
  Image* image() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  // Hooks for the controls: a press taken, and its end (pointer up or a forced
  // release; `forced` for a release by disabling, hiding or losing interactability).
  virtual void OnPressed(PointerEventData&) {}
  virtual void OnReleased(bool /*forced*/) {}
  // Shows the current state on the target graphic.
  void ApplyTransition();
  int heldPointer() const { return heldPointer_; }
  // True once after a press that ended by a release of the pointer; a click takes it,
  // so that a control released by hiding, disabling or losing interactability, or
  // one pressed while not interactable, does not click.
  bool TakeClick();

 private:
  void ForceRelease();
  GroupStateCache groups_;
  bool held_ = false;
  bool clickPending_ = false;
  int heldPointer_ = 0;
};

}  // namespace eng::ui
