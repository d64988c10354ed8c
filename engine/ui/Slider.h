#pragma once
// A slider: a value between `minValue` and `maxValue` (whole numbers only when
// `wholeNumbers`, rounded half to even), set by pressing or dragging along it, or from
// code. `onValueChanged` runs whenever the value changes (by the pointer or by
// SetValue); SetValueWithoutNotify changes it silently. The fill rectangle's anchors and
// the handle's anchors follow the value along `direction`.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override {
    out.push_back(onValueChanged.View("onValueChanged"));
  }
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  // The value, clamped to the current range (and rounded with wholeNumbers).
  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a share of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 protected:
  void OnPressed(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screenPoint);
  float value_ = 0;
};

}  // namespace eng::ui
