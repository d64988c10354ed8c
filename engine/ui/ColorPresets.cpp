/*
 * Start paints each preset's button and binds its click to the preset's index, which PresetSelect
 * turns back into a colour for the picker.
 */
#include "engine/ui/ColorPresets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace eng::ui {

void ColorPresets::RegisterOps(OpTable<ColorPresets>& t) { t.Add("PresetSelect", &ColorPresets::PresetSelect); }

void ColorPresets::Start() {
  for (size_t i = 0; i < presets.size(); ++i) {
    Button* b = presets[i].button.get();
    // Presets without a button are skipped but keep their index.
    if (!b) continue;
    if (Image* img = b->image()) img->color = presets[i].color;
    b->onClick.AddBinding(this, "PresetSelect", static_cast<int>(i));
  }
}

void ColorPresets::PresetSelect(int i) {
  if (i < 0 || i >= static_cast<int>(presets.size())) return;
  if (ColorPickerBase* p = picker.get()) p->SetCurrentColor(presets[static_cast<size_t>(i)].color);
}

}  // namespace eng::ui
