/*
 * Supplies what drawable elements share: a guaranteed RectTransform, cached lookups of that and of
 * the enclosing canvas, a rectangle hit test and the final vertex colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Graphic::RefreshLookups() const {
  const uint64_t v = world().structureVersion();
  // Null results are cached too: a graphic outside a canvas keeps returning null until the version
  // changes.
  if (lookupsVersion_ == v) return;
  rectTransform_ = gameObject().GetComponent<RectTransform>();
  canvas_ = gameObject().GetComponentInParent<Canvas>();
  lookupsVersion_ = v;
}

RectTransform* Graphic::rectTransform() const {
  RefreshLookups();
  return rectTransform_;
}

Canvas* Graphic::canvas() const {
  RefreshLookups();
  return canvas_;
}

bool Graphic::IsRaycastHit(Vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

// The alphas multiply: 0.8 in the colour, 0.5 in the tint and 0.5 from the groups give 0.2.
uint32_t Graphic::DrawColor(float alpha) const {
  return PackColor({color.r * transitionTint.r, color.g * transitionTint.g, color.b * transitionTint.b,
                    color.a * transitionTint.a * alpha});
}

}  // namespace eng::ui
