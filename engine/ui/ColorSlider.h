#pragma once
// A slider bound to one component of a picker's colour: moving it assigns that
// component; a change of the colour from anywhere else moves it without echoing back.
// The slider runs 0..1 (hue, saturation and value as the picker holds them).
#include "engine/ui/ColorPickerBase.h"

namespace eng::ui {

class Slider;

class ColorSlider : public Component {
 public:
  Ref<ColorPickerBase> hsvpicker;
  ColorComponent type = ColorComponent::R;
  Ref<Slider> slider;  // the slider on this object when unset

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPickerValue();
  bool listen_ = true;
  int colorListener_ = 0, hsvListener_ = 0, sliderListener_ = 0;
};

}  // namespace eng::ui
