#pragma once
// A scroll view: `content` moves inside `viewport` (this object's rectangle when
// unset) when dragged, horizontally and/or vertically.
//
// - Movement: Elastic lets the content be pulled past its edges and springs it back
//   (`elasticity`: seconds of the spring); Clamped keeps it inside; Unrestricted lets
//   it go anywhere.
// - Inertia: after a drag the content keeps its velocity (viewport units a second),
//   which decays by `decelerationRate` per second. When code moves the content (through
//   the normalised position or by writing the content's position) the inertia on that
//   axis stops, so it never fights a position written by code.
// - Normalised position per axis: 0 shows the content's left / bottom edge, 1 its
//   right / top edge; with content no larger than the viewport it reads 0 (or 1 when
//   the content is past the viewport's lower edge).
// Time is unscaled, so scroll views work while the game is paused.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override { out.push_back(onValueChanged.View("onValueChanged")); }
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  // Runs with the normalised position whenever the content moved this frame.
  UiEvent<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vec2(0); }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOn(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOn(1, v); }

  RectTransform* viewRect() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  // Content and view bounds in the viewport's local space.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  float NormalizedOn(int axis) const;
  void SetNormalizedPositionOn(int axis, float v);
  // How far the content must move to be back inside the view on each axis.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);
  void SyncScrollbars();
  void LinkScrollbars();
  void UnlinkScrollbars();

  Vec2 velocity_{0};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{0};
  Vec2 contentStartPosition_{0};
  Vec2 prevPosition_{0};    // content position at the end of the last LateUpdate
  Vec2 lastWritten_{0};     // content position as this scroll view last left it
  bool hasLastWritten_ = false;
  Vec2 lastNormalized_{-1, -1};
  Ref<Scrollbar> linkedH_, linkedV_;
  int hListener_ = 0, vListener_ = 0;
};

}  // namespace eng::ui
