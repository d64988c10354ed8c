/*
 * Eases a scroll list to an item after a drag. OnEndDrag starts SnapToItem, which lets PlanSnap
 * choose the item and duration and then moves the view once a frame; OnBeginDrag cancels it.
 * currentPosition carries the resting place from one drag to the next, so Start and SnapToItem set
 * it together with the view.
 */
#include "game/ui/DragSnapper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

float DragSnapper::ItemPosition(int item, int itemCount) {
  // One item would make the divisor 0. Item 2 of 5 gives 2 / 4 = 0.5.
  if (itemCount < 2) return 0;
  return static_cast<float>(item) / static_cast<float>(itemCount - 1);
}

DragSnapper::Snap DragSnapper::PlanSnap(int itemCount, float currentPosition, float start, float snapPercentage,
                                        float speed) {
  Snap s;
  if (itemCount < 2) {
    s.targetItem = -1;
    return s;
  }
  const float step = 1.0f / static_cast<float>(itemCount - 1);
  // Rounding finds the nearest item, since a snap stopped midway leaves currentPosition between
  // two.
  s.targetItem = static_cast<int>(eng::RoundHalfEven(currentPosition / step));
  // With 5 items the step is 0.25; a drag from 0.5 to 0.42 is -0.32 items, past -0.2, so item 2
  // becomes 1 and, at speed 0.5, the 0.17 left takes 0.34 seconds.
  const float moved = (start - currentPosition) / step;  // in items
  if (moved > snapPercentage)
    ++s.targetItem;
  else if (moved < -snapPercentage)
    --s.targetItem;
  s.targetItem = eng::Clamp(s.targetItem, 0, itemCount - 1);
  s.end = static_cast<float>(s.targetItem) * step;
  s.duration = speed > 0 ? std::abs(s.end - start) / speed : 0;
  return s;
}

float DragSnapper::Position() const {
  return direction == SnapDirection::Horizontal ? scrollRect->horizontalNormalizedPosition()
                                                : scrollRect->verticalNormalizedPosition();
}

void DragSnapper::SetPosition(float p) {
  if (direction == SnapDirection::Horizontal)
    scrollRect->SetHorizontalNormalizedPosition(p);
  else
    scrollRect->SetVerticalNormalizedPosition(p);
}

void DragSnapper::Start() {
  eng::Transform* container = transform().Find("Container");
  itemCount = container ? container->childCount() : 0;
  if (!container) eng::LogWarn("list '{}': no child \"Container\" holding its items", gameObject().name);
  scrollRect = gameObject().GetComponent<eng::ui::ScrollRect>();
  targetItem = startItem;
  eng::ui::ScrollRect& view = *scrollRect;
  view.horizontal = direction == SnapDirection::Horizontal;
  view.vertical = direction == SnapDirection::Vertical;
  // A startItem of 9 in a list of 4 opens at item 3.
  currentPosition = ItemPosition(eng::Clamp(startItem, 0, std::max(itemCount - 1, 0)), itemCount);
  if (direction == SnapDirection::Horizontal)
    view.SetNormalizedPosition({currentPosition, 0});
  else
    view.SetNormalizedPosition({0, currentPosition});
}

void DragSnapper::OnBeginDrag(eng::ui::PointerEventData&) {
  StopRoutine("SnapToItem");
  // The stopped routine does not reach its own reset, so the flag is cleared here.
  snapping_ = false;
}

void DragSnapper::OnEndDrag(eng::ui::PointerEventData&) { StartRoutine("SnapToItem", SnapToItem()); }

eng::Routine DragSnapper::SnapToItem() {
  const float start = Position();
  const Snap s = PlanSnap(itemCount, currentPosition, start, snapPercentage, speed);
  if (s.targetItem < 0) {
    eng::LogWarn("Item count must be 2 or more");
    co_return;
  }
  targetItem = s.targetItem;
  snapping_ = true;
  // Interface time: a snap also finishes while the game is paused or slowed.
  float timer = s.duration > 0 ? 0.0f : 1.0f;
  do {
    if (s.duration > 0) timer = std::min(1.0f, timer + world().time.unscaledDeltaTime() / s.duration);
    const float p = eng::Clamp01(start + (s.end - start) * decelerationCurve.Evaluate(timer));
    currentPosition = p;
    SetPosition(p);
    // Tested after the move, so a zero duration still places the list once.
    if (timer >= 1) break;
    co_await eng::EndOfFrame{};
  } while (true);
  snapping_ = false;
}
