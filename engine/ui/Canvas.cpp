#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    const Canvas* root = transform().parent()->gameObject().GetComponentInParent<Canvas>();
    return root ? root->scaleFactor() : 1.0f;
  }
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Vec2 screen = world().Ext<CanvasSystem>().screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * Clamp01(matchWidthOrHeight));
}

Vec2 Canvas::size() const {
  if (!isRootCanvas()) {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vec2(0);
  }
  return world().Ext<CanvasSystem>().screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Canvas::UpdateRoot() {
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const float s = scaleFactor();
  const RectTransform* rt = rectTransform();
  const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  const Vec2 screen = world().Ext<CanvasSystem>().screenSize();
  const Vec3 pos(screen.x * pivot.x, screen.y * pivot.y, 0);
  if (t.parent()) {
    if (t.position() != pos) t.SetPosition(pos);
  } else if (t.localPosition() != pos) {
    t.SetLocalPosition(pos);
  }
  const Vec3 scale(s, s, 1);
  if (t.localScale() != scale) t.SetLocalScale(scale);
}

void Canvas::LayoutChildren(Transform& t, const Rect& parentRect) {
  for (Transform* ch : t.children()) {
    GameObject& go = ch->gameObject();
    if (!go.activeSelf()) continue;
    Rect r{};
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
      // A nested canvas lays out as an ordinary element.
      rt->LayoutIn(parentRect);
      r = rt->RectIn(parentRect);
    }
    LayoutChildren(*ch, r);
  }
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) {
    if (RectTransform* rt = rectTransform()) rt->ApplyLayout();
    LayoutChildren(transform(), rectTransform() ? rectTransform()->rect() : Rect{});
    return;
  }
  UpdateRoot();
  const RectTransform* rt = rectTransform();
  const Vec2 sz = size();
  const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  LayoutChildren(transform(), Rect{-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y});
}

void Canvas::OnEnable() { world().Ext<CanvasSystem>().Register(this); }
void Canvas::OnDisable() {
  if (auto* cs = world().FindExt<CanvasSystem>()) cs->Unregister(this);
}

}  // namespace eng::ui
