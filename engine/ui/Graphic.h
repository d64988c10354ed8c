#pragma once
// Base of everything an interface draws (images, raw images, texts). A graphic needs
// a RectTransform on its object (one is added when missing) and is drawn when it and
// its object are active, inside a canvas, in hierarchy order (parents first, siblings
// by index), so later elements cover earlier ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Canvas;
class DrawList;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether pointer events can hit this graphic.
  bool raycastTarget = true;
  // Multiplied into `color` when drawn; a control's colour-tint transition writes it,
  // so the graphic's own colour stays as the game set it.
  Color transitionTint = Color::White();

  void Awake() override;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Appends this graphic's triangles. `alpha` is the product of the enclosing canvas
  // groups' alphas.
  virtual void Populate(DrawList& out, float alpha) = 0;
  // Whether a screen point hits this graphic; by default, whether it lies inside the
  // rectangle.
  virtual bool IsRaycastHit(Vec2 screenPoint) const;

 protected:
  // color x transitionTint with alpha multiplied by `alpha`, packed for the draw list.
  uint32_t DrawColor(float alpha) const;

 private:
  // Found by walking the hierarchy; cached until the scene's structure changes
  // (World::structureVersion: re-parenting, enabling, disabling, destroying).
  void RefreshLookups() const;
  mutable uint64_t lookupsVersion_ = 0;
  mutable RectTransform* rectTransform_ = nullptr;
  mutable Canvas* canvas_ = nullptr;
};

}  // namespace eng::ui
