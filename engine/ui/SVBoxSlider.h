#pragma once
// The saturation-value box: a square showing every saturation (left to right) and
// value (bottom to top) of the picker's present hue. Pressing or dragging in it sets
// both; the handle marks the present pair.
#include <memory>

#include "engine/ui/ColorPickerBase.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class Texture;
}

namespace eng::ui {

class RawImage;
class RectTransform;

class SVBoxSlider : public Component, public IPointerDownHandler, public IInitializePotentialDragHandler,
                    public IDragHandler {
 public:
  Ref<ColorPickerBase> picker;
  Ref<RawImage> image;            // the raw image on this object when unset
  Ref<RectTransform> handle;      // placed by its anchors at (saturation, value)
  static constexpr int kSize = 32;  // texels per side

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  void SetFromPointer(Vec2 screen);
  void Show();
  std::shared_ptr<Texture> texture_;
  float drawnHue_ = -1;
  int listener_ = 0;
};

}  // namespace eng::ui
