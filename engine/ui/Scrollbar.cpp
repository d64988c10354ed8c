/*
 * Turns presses and drags into a 0..1 value and shows it through the handle's anchors. A press
 * fixes the grab offset, which ValueAt uses for the drags that follow. Pointer input and code both
 * end in Set, which stores, redraws and perhaps notifies. UpdateVisuals and ValueAt must stay
 * inverses, or the handle would drift from the pointer.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

bool Scrollbar::horizontal() const {
  return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
}
bool Scrollbar::reversed() const {
  return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
}

float Scrollbar::value() const {
  float v = Clamp01(value_);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5; value_ itself stays unsnapped.
  if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return v;
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  const float before = value();
  // NaN fails v == v and is stored as 0.
  value_ = v == v ? Clamp01(v) : 0;
  UpdateVisuals();
  // Compares snapped values, so a drag within one step raises no event.
  if (notify && value() != before) onValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  const int axis = horizontal() ? 0 : 1;
  const float s = Clamp01(size);
  float lo = value() * (1 - s);
  // Mirrors the handle: size 0.2 and value 0.25 give lo 0.2, reversed 0.6, so the anchors span 0.6
  // to 0.8.
  if (reversed()) lo = 1 - s - lo;
  h->anchorMin[axis] = lo;
  h->anchorMax[axis] = lo + s;
}

float Scrollbar::ValueAt(Vec2 screenPoint) const {
  RectTransform* h = handleRect.get();
  RectTransform* area = h ? h->parentRectTransform() : nullptr;
  if (!area) area = gameObject().GetComponent<RectTransform>();
  Vec2 local;
  if (!area || !area->ScreenPointToLocal(screenPoint, local)) return value();
  const Rect r = area->rect();
  const int axis = horizontal() ? 0 : 1;
  const float len = r.size()[axis];
  const float free = len * (1 - Clamp01(size));
  // A handle that fills the bar has no travel; returning here also avoids dividing by zero.
  if (free <= 0) return value();
  // Where the handle's lower edge would be, keeping the grab point under the pointer.
  const float handleLen = len * Clamp01(size);
  // With length 200, size 0.2 and no grab offset, a pointer 120 along gives 120 - 20 = 100, and
  // 100 / 160 = 0.625.
  float lower = local[axis] - r.min()[axis] - grabOffset_ - handleLen * 0.5f;
  float v = Clamp01(lower / free);
  if (reversed()) v = 1 - v;
  return v;
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::OnPressed(PointerEventData& e) {
  // Grabbing the handle keeps the grab point; a press beside it jumps there.
  grabOffset_ = 0;
  if (RectTransform* h = handleRect.get()) {
    Vec2 local;
    if (h->ContainsScreenPoint(e.position) && h->ScreenPointToLocal(e.position, local)) {
      const int axis = horizontal() ? 0 : 1;
      grabOffset_ = local[axis] - h->rect().center()[axis];
      return;
    }
  }
  SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!isPressed() || e.pointerId != heldPointer() || !IsInteractable()) return;
  SetValue(ValueAt(e.position));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace eng::ui
