/*
 * Works out an element's rectangle from its anchors, pivot and size, and writes the pivot's
 * position into its Transform. Reading rect() climbs through the parents, while ApplyLayout works
 * from the top down because each child needs its parent's finished rectangle. World corners and
 * screen tests also use the Transform matrices, so they are only as fresh as the last layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void RectTransform::RefreshLookups() const {
  const uint64_t v = world().structureVersion();
  if (lookupsVersion_ == v) return;
  const Transform* p = transform().parent();
  parentRectTransform_ = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  canvas_ = gameObject().GetComponentInParent<Canvas>();
  Canvas* here = gameObject().GetComponent<Canvas>();
  // Only a root canvas counts here; an element with a nested canvas is laid out like any other.
  rootCanvasHere_ = here && here->isRootCanvas() ? here : nullptr;
  lookupsVersion_ = v;
}

Canvas* RectTransform::rootCanvasHere() const {
  RefreshLookups();
  return rootCanvasHere_;
}

void RectTransform::Stretch(Vec2 offMin, Vec2 offMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(offMin);
  SetOffsetMax(offMax);
}

// With anchors A0, A1 of a parent of size P: the corners sit at
//   min = A0*P + anchoredPosition - pivot*sizeDelta (relative to the anchor span),
// so offsetMin = anchoredPosition - pivot * sizeDelta and
//    offsetMax = anchoredPosition + (1 - pivot) * sizeDelta.
Vec2 RectTransform::offsetMin() const { return anchoredPosition - pivot * sizeDelta; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + (Vec2(1) - pivot) * sizeDelta; }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, sizeDelta
// 100 and position 0, offsetMin is -50; setting -30 gives d = 20, sizeDelta 80 and position 10,
// and offsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += d * (Vec2(1) - pivot);
}

// The mirror case: the size grows by `d` and the pivot follows by its own fraction, which leaves
// offsetMin unchanged.
void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += d * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect p = parentRect();
  // Anchors at 0.25 and 0.75 of a 400 wide parent span 200, so a size of 300 needs a sizeDelta of
  // 100.
  const float span = (anchorMax[i] - anchorMin[i]) * p.size()[i];
  sizeDelta[i] = size - span;
}

RectTransform* RectTransform::parentRectTransform() const {
  RefreshLookups();
  return parentRectTransform_;
}

Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // A root canvas ignores its own anchors and sizeDelta. This also stops the climb through
  // parentRect().
  if (Canvas* c = rootCanvasHere()) {
    const Vec2 size = c->size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  return RectIn(parentRect());
}

// The pivot is the local origin: a width of 200 with pivot 0.25 runs from -50 to 150.
Rect RectTransform::RectIn(const Rect& p) const {
  const Vec2 size = (anchorMax - anchorMin) * p.size() + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
  RefreshLookups();
  return canvas_;
}

Vec2 RectTransform::PivotPositionIn(const Rect& p) const {
  // The reference point lies between the two anchors at the pivot's fraction. Starting from
  // `p.min()` matters because the parent's origin is its pivot, not its corner.
  const Vec2 anchorRef = p.min() + (anchorMin + (anchorMax - anchorMin) * pivot) * p.size();
  return anchorRef + anchoredPosition;
}

void RectTransform::LayoutIn(const Rect& parent) {
  Transform& t = transform();
  const Vec3 lp = t.localPosition();
  // The Transform was moved by someone else since the last layout: keep that move.
  if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y))
    anchoredPosition += Vec2(lp.x - written_.x, lp.y - written_.y);
  const Vec2 p = PivotPositionIn(parent);
  if (lp.x != p.x || lp.y != p.y) t.SetLocalPosition({p.x, p.y, lp.z});
  // Recorded even when nothing was written, since the next layout detects outside moves by
  // comparing with it.
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::ApplyLayout() {
  // Collect this element and its ancestors up to the root canvas, then lay them out
  // from the top.
  std::vector<RectTransform*> chain;
  // Without a root canvas the chain ends at the last element with a RectTransform, and layout
  // starts from an empty rectangle.
  for (RectTransform* r = this; r; r = r->parentRectTransform()) {
    chain.push_back(r);
    if (r->rootCanvasHere()) break;
  }
  Rect parent{};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    RectTransform* r = *it;
    if (Canvas* c = r->rootCanvasHere()) {
      c->UpdateRoot();
      parent = r->rect();
      continue;
    }
    r->LayoutIn(parent);
    parent = r->RectIn(parent);
  }
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  const Rect r = rect();
  const Mat4& m = transform().localToWorldMatrix();
  const Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(c[i].x, c[i].y, 0, 1));
}

Rect RectTransform::worldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  // Under rotation any corner can be the extreme one, so all four are compared.
  Vec2 lo(c[0]), hi(c[0]);
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, Vec2(c[i]));
    hi = glm::max(hi, Vec2(c[i]));
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(Vec2 sp, Vec2& local) const {
  // The screen looks along +z onto the interface: intersect that ray with the
  // element's plane, then bring the point into local space.
  const Mat4& m = transform().localToWorldMatrix();
  const Vec3 origin(m[3]);
  const Vec3 normal = glm::cross(Vec3(m[0]), Vec3(m[1]));
  // The division below needs a nonzero normal.z. A zero scale on x or y also gives a zero normal;
  // `local` is left untouched then.
  if (std::abs(normal.z) < 1e-8f) return false;
  const Vec3 p(sp.x, sp.y, 0);
  const float t = glm::dot(origin - p, normal) / normal.z;
  const Vec3 hit = p + Vec3(0, 0, t);
  local = Vec2(glm::inverse(m) * Vec4(hit, 1));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 sp) const {
  Vec2 local;
  return ScreenPointToLocal(sp, local) && rect().Contains(local);
}

}  // namespace eng::ui
