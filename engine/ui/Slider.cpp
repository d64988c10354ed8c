/*
 * Maps a pointer position or a value from code onto the range between minValue and maxValue, and
 * mirrors it in the fill and handle anchors. Pointer input becomes a 0..1 share, then a value
 * through SetNormalizedValue, and ends in Set like the other setters. Reads clamp again, so a
 * range changed after the last write is respected at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {
bool IsHorizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Clamp(float v) const {
  // The limits may be given in either order; std::clamp needs them sorted.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!(v == v)) v = lo;  // NaN
  v = std::clamp(v, lo, hi);
  // Rounding comes last: 12.5 becomes 12 and 13.5 becomes 14.
  if (wholeNumbers) v = RoundHalfEven(v);
  return v;
}

float Slider::value() const { return Clamp(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (minValue == maxValue) return 0;
  // Works for an inverted range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::Set(float v, bool notify) {
  const float nv = Clamp(v);
  const bool changed = nv != value_;
  value_ = nv;
  // Runs even when the value is unchanged, since the range or direction may have changed; it also
  // precedes the event, so listeners find the visuals up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
  const int axis = IsHorizontal(direction) ? 0 : 1;
  const bool rev = IsReversed(direction);
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    // A reversed fill grows from the far end: t = 0.25 spans 0.75 to 1.
    fill->anchorMin[axis] = rev ? 1 - t : 0;
    fill->anchorMax[axis] = rev ? 1 : t;
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin[axis] = h->anchorMax[axis] = rev ? 1 - t : t;
  }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  // The area the value runs along: the handle's (or fill's) parent, else the slider.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRectTransform();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocal(screenPoint, local)) return;
  const Rect r = area->rect();
  const int axis = IsHorizontal(direction) ? 0 : 1;
  const float len = r.size()[axis];
  if (len <= 0) return;
  float t = Clamp01((local[axis] - r.min()[axis]) / len);
  // Undoes the mirroring of UpdateVisuals, keeping the handle under the pointer.
  if (IsReversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into the current range and places the visuals without raising an
  // event.
  Set(value_, false);
}

void Slider::OnPressed(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::OnDrag(PointerEventData& e) {
  if (!isPressed() || e.pointerId != heldPointer() || !IsInteractable()) return;
  SetFromPointer(e.position);
}

// The handle follows the pointer at once, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace eng::ui
