#pragma once
// The gradient behind a colour slider: what the colour would be along the slider's
// range of its component, the other components held at the picker's present values.
// A hue gradient is the full rainbow whatever the colour. Redrawn on every change.
#include <memory>

#include "engine/ui/ColorPickerBase.h"

namespace eng {
class Texture;
}

namespace eng::ui {

class RawImage;

enum class SliderGradientDirection { Horizontal, Vertical };

class ColorSliderImage : public Component {
 public:
  Ref<ColorPickerBase> picker;
  ColorComponent type = ColorComponent::R;
  SliderGradientDirection direction = SliderGradientDirection::Horizontal;
  Ref<RawImage> image;  // the raw image on this object when unset
  static constexpr int kSteps = 64;  // texels along the gradient

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The colour at `t` (0..1) along the gradient.
  Color ColorAt(float t) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  void Redraw();
  std::shared_ptr<Texture> texture_;
  int listener_ = 0;
};

}  // namespace eng::ui
