#pragma once
// Preset swatches: buttons that each set the picker's colour to their own. A swatch's
// image shows its colour.
#include <vector>

#include "engine/ui/ColorPickerBase.h"

namespace eng::ui {

class Button;

class ColorPresets : public Component {
 public:
  struct Preset {
    Ref<Button> button;
    Color color;
  };
  Ref<ColorPickerBase> picker;
  std::vector<Preset> presets;

  void Start() override;
  // Sets the picker's colour to preset `i` (a number out of range does nothing).
  void PresetSelect(int i);

  static void RegisterOps(OpTable<ColorPresets>& t);
};

}  // namespace eng::ui
