#pragma once
// A scroll bar: a handle of relative `size` (0..1 of the bar) whose position is the
// value 0..1 along `direction`; dragging the handle or pressing the bar moves it.
// With `numberOfSteps` above 1 the value snaps to that many even steps. A scroll view
// links to its bars: each follows the other.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler,
                  public IInitializePotentialDragHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override { out.push_back(onValueChanged.View("onValueChanged")); }
  Ref<RectTransform> handleRect;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  float size = 0.2f;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnEnable() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 protected:
  void OnPressed(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  bool horizontal() const;
  bool reversed() const;
  // Value for a screen point, keeping the handle's offset from where it was grabbed.
  float ValueAt(Vec2 screenPoint) const;
  float value_ = 0;
  float grabOffset_ = 0;  // along the bar, local units
};

}  // namespace eng::ui
