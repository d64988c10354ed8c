#pragma once
// A text showing one component of a picker's colour: `prefix`, then the component
// mapped from 0..1 onto `minValue`..`maxValue` with `precision` decimals (0..255 by
// default, as whole numbers; hue reads well as 0..360).
#include <string>

#include "engine/ui/ColorPickerBase.h"

namespace eng::ui {

class ColorLabel : public Component {
 public:
  Ref<ColorPickerBase> picker;
  ColorComponent type = ColorComponent::R;
  Ref<Text> label;  // the text on this object when unset
  std::string prefix = "R: ";
  float minValue = 0;
  float maxValue = 255;
  int precision = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string ValueText() const;

 private:
  void Show();
  int colorListener_ = 0, hsvListener_ = 0;
};

}  // namespace eng::ui
