/*
 * Moves a content element inside a view by changing its `anchoredPosition`, from drags, inertia,
 * scrollbars or code. Drag handlers place the content directly, and LateUpdate then applies
 * inertia and edge correction, measures drag speed, updates the scrollbars and reports a changed
 * position. Both sides rely on CalculateOffset, which says how far the content must shift to cover
 * the view again. The last position seen is remembered, so a move made elsewhere can be recognised
 * and stops the inertia.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace eng::ui {

namespace {
// How far an elastic pull of `over` units shows inside a view `viewSize` long: it
// approaches the view size and never reaches it.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43; the sign of `over` is
  // kept.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * Sign(over);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  // The corners are read from the Transforms, so pending layout has to be written first. Going
  // through world space takes in the content's own scale and rotation.
  c->ApplyLayout();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  const Mat4 toView = v->transform().worldToLocalMatrix();
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec3& w : corners) {
    const Vec2 p(toView * Vec4(w, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

// Returns the shift that brings the content's edges back to the view after a move by `delta`, zero
// on an axis that needs none. With a view from 0 to 100 and content moved to 10 to 210, it is -10.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset(0);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect cb = ContentBounds();
  const bool axes[2] = {horizontal, vertical};
  for (int i = 0; i < 2; ++i) {
    if (!axes[i]) continue;
    float lo = cb.min()[i] + delta[i], hi = cb.max()[i] + delta[i];
    // Content smaller than the view is treated as the view's size about its pivot.
    const float gap = view.size()[i] - (hi - lo);
    // In a view from 0 to 100, content from 30 to 70 with pivot 0 is widened to 30 to 130 and gets
    // -30, which aligns its low edge; with pivot 0.5 it becomes 0 to 100 and stays put.
    if (gap > 0) {
      const float pivot = content->pivot[i];
      lo -= gap * pivot;
      hi += gap * (1 - pivot);
    }
    if (lo > view.min()[i])
      offset[i] = view.min()[i] - lo;
    else if (hi < view.max()[i])
      offset[i] = view.max()[i] - hi;
  }
  return offset;
}

float ScrollRect::NormalizedOn(int axis) const {
  if (!content) return 0;
  const Rect view = ViewBounds();
  const Rect cb = ContentBounds();
  const float hidden = cb.size()[axis] - view.size()[axis];
  // Content that fits has no hidden length to divide by, so the result is one end or the other.
  // Otherwise, for a view from 0 to 100 and content from -50 to 250, the result is 50 / 200 =
  // 0.25.
  if (hidden <= 0) return view.min()[axis] > cb.min()[axis] ? 1.0f : 0.0f;
  return (view.min()[axis] - cb.min()[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedPositionOn(0, p.x);
  SetNormalizedPositionOn(1, p.y);
}

// The inverse of NormalizedOn: with 200 hidden and a view starting at 0, v = 0.25 puts the
// content's low edge at -50. `v` is not clamped, so values outside 0 to 1 go past the ends.
void ScrollRect::SetNormalizedPositionOn(int axis, float v) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = ViewBounds();
  const Rect cb = ContentBounds();
  const float hidden = cb.size()[axis] - view.size()[axis];
  const float wantedMin = view.min()[axis] - v * hidden;
  const float delta = wantedMin - cb.min()[axis];
  if (std::abs(delta) > 1e-4f) {
    c->anchoredPosition[axis] += delta;
    c->ApplyLayout();
  }
  // A position written by code ends the inertia on that axis.
  velocity_[axis] = 0;
  // Recorded so that LateUpdate does not take this move for someone else's.
  lastWritten_ = c->anchoredPosition;
  hasLastWritten_ = true;
}

// Drags and inertia both move the content through here, so a locked axis holds its position for
// either.
void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p != c->anchoredPosition) {
    c->anchoredPosition = p;
    c->ApplyLayout();
  }
}

void ScrollRect::OnEnable() {
  LinkScrollbars();
  if (RectTransform* c = content.get()) {
    // Layout folds outside Transform moves into `anchoredPosition`, so it must run before the
    // position is remembered.
    c->ApplyLayout();
    prevPosition_ = lastWritten_ = c->anchoredPosition;
    hasLastWritten_ = true;
  }
}

void ScrollRect::OnDisable() {
  UnlinkScrollbars();
  dragging_ = false;
  velocity_ = Vec2(0);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.pointerId < -1) return;
  // A press halts coasting content at once, even if no drag follows.
  velocity_ = Vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  if (e.pointerId < -1 || !content || !v) return;
  if (!v->ScreenPointToLocal(e.position, pointerStartLocal_)) return;
  // Each drag step is measured from these two starting points and not from the step before, so
  // corrections at the edges do not build up.
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  if (!dragging_ || !content || !v) return;
  Vec2 local;
  if (!v->ScreenPointToLocal(e.position, local)) return;
  Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
  const Vec2 offset = CalculateOffset(pos - content->anchoredPosition);
  // This puts the content exactly at the edge; the elastic case then gives part of the overshoot
  // back. Pulled 100 too far in a view of 200, the content shows about 43 past the edge.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    for (int i = 0; i < 2; ++i)
      if (offset[i] != 0) pos[i] -= RubberDelta(offset[i], view.size()[i]);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId < -1) return;
  // The velocity is kept, and LateUpdate carries the content on with it.
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  c->ApplyLayout();
  const float dt = world().time.unscaledDeltaTime();
  // Someone else moved the content since this scroll view last did: stop the inertia
  // on that axis so it does not fight the written position.
  if (hasLastWritten_)
    for (int i = 0; i < 2; ++i)
      if (c->anchoredPosition[i] != lastWritten_[i]) velocity_[i] = 0;

  if (!dragging_ && dt > 0) {
    const Vec2 offset = CalculateOffset(Vec2(0));
    if (offset != Vec2(0) || velocity_ != Vec2(0)) {
      Vec2 pos = c->anchoredPosition;
      for (int i = 0; i < 2; ++i) {
        if (movementType == MovementType::Elastic && offset[i] != 0) {
          float speed = velocity_[i];
          // The floor keeps the smoothing time above zero when `elasticity` is 0.
          const float smooth = std::max(elasticity, 1e-4f);
          pos[i] = SmoothDamp(c->anchoredPosition[i], c->anchoredPosition[i] + offset[i], speed, smooth, dt);
          if (std::abs(speed) < 1) speed = 0;
          velocity_[i] = speed;
        } else if (inertia) {
          // The rate is the share of speed left after one second, whatever the frame length: at
          // 0.25, half a second keeps 0.5 and two such steps keep 0.25. Speeds under one unit per
          // second are cut to zero so the motion ends.
          velocity_[i] *= std::pow(Clamp01(decelerationRate), dt);
          if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
          pos[i] += velocity_[i] * dt;
        } else {
          velocity_[i] = 0;
        }
      }
      // Tests the proposed position, not the present one, so the content stops at the edge within
      // the same frame.
      if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition);
      SetContentPosition(pos);
    }
  }
  if (dragging_ && inertia && dt > 0) {
    const Vec2 v = (c->anchoredPosition - prevPosition_) / dt;
    // Blending evens out jerky pointer movement: a 0.02 s frame counts for 20 percent, and one of
    // 0.1 s or longer replaces the old velocity.
    velocity_ = glm::mix(velocity_, v, Clamp01(dt * 10));
  }
  prevPosition_ = c->anchoredPosition;
  lastWritten_ = c->anchoredPosition;
  hasLastWritten_ = true;

  SyncScrollbars();
  const Vec2 n = normalizedPosition();
  if (n != lastNormalized_) {
    // A stored (-1, -1) stands for no position yet, so the value is recorded without an event.
    const bool first = lastNormalized_ == Vec2(-1, -1);
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(n);
  }
}

void ScrollRect::SyncScrollbars() {
  const Rect view = ViewBounds();
  const Rect cb = ContentBounds();
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int i = 0; i < 2; ++i) {
    Scrollbar* b = bars[i];
    if (!b) continue;
    // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
    b->size = cb.size()[i] > 0 ? Clamp01(view.size()[i] / cb.size()[i]) : 1;
    // Notifying here would call back into SetNormalizedPositionOn through the linked listener and
    // zero the velocity.
    b->SetValueWithoutNotify(NormalizedOn(i));
  }
}

void ScrollRect::LinkScrollbars() {
  // Dropping earlier links first keeps a repeated call from adding a second listener.
  UnlinkScrollbars();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    linkedH_ = h;
    hListener_ = h->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    linkedV_ = v;
    vListener_ = v->onValueChanged.AddListener([this](float x) { SetVerticalNormalizedPosition(x); });
  }
}

// Uses the bars remembered at linking time, so listeners come off the right ones even if the
// public scrollbar fields have changed since.
void ScrollRect::UnlinkScrollbars() {
  if (Scrollbar* h = linkedH_.get()) h->onValueChanged.RemoveListener(hListener_);
  if (Scrollbar* v = linkedV_.get()) v->onValueChanged.RemoveListener(vListener_);
  linkedH_.reset();
  linkedV_.reset();
}

}  // namespace eng::ui
