#pragma once
// On a scroll view whose child "Container" holds the items (equally spaced): when a
// drag ends, the list eases to an item. A drag shorter than `snapPercentage` of one
// item's spacing returns to the item where the last snap ended; a longer one goes one
// item on in the drag's direction, never more than one, and never past the ends. A
// new drag stops a snap that is still running. A list of fewer than two items has
// nothing to snap between: it stays at its start with one log line.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

class DragSnapper : public eng::Component, public eng::ui::IBeginDragHandler, public eng::ui::IEndDragHandler {
 public:
  enum class SnapDirection { Horizontal = 0, Vertical = 1 };

  // Where a snap goes, from the list's position where the last snap ended and its
  // position when the drag ended (normalised 0..1 on the snapping axis).
  struct Snap {
    int targetItem = 0;
    float end = 0;       // normalised position of `targetItem`
    float duration = 0;  // seconds; 0 ends the snap at once
  };
  // Fewer than two items: no snap (targetItem -1).
  static Snap PlanSnap(int itemCount, float currentPosition, float start, float snapPercentage, float speed);
  // Normalised position of `item` in a list of `itemCount` items (0 for fewer than two).
  static float ItemPosition(int item, int itemCount);

  SnapDirection direction = SnapDirection::Horizontal;
  eng::AnimationCurve decelerationCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  float speed = 0.5f;           // normalised distance a second
  float snapPercentage = 0.2f;  // share of one spacing a drag must pass to move on
  int startItem = 0;
  eng::Ref<eng::ui::ScrollRect> scrollRect;  // taken at start
  int itemCount = 0;                         // children of "Container", taken at start
  float currentPosition = 0;                 // where the last snap ended
  int targetItem = 0;

  void Start() override;
  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData& e) override;

  eng::Routine SnapToItem();
  bool snapping() const { return snapping_; }

 private:
  float Position() const;
  void SetPosition(float p);
  bool snapping_ = false;
};
