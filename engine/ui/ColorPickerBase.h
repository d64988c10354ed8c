#pragma once
// The colour-picker control family: a picker holds one colour, and the controls
// around it (component sliders, a saturation-value box, gradient images behind the
// sliders, a hex-code field, value labels, preset swatches, a preview) read and change
// it only through the picker's current colour and components, and follow it through
// its two notifications. A game's picker derives from ColorPickerBase and decides what
// a change paints or saves; the set-up record lists which element groups it shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Text;

// A component of the picker's colour; hue, saturation and value run 0..1 here.
enum class ColorComponent : int32_t { R = 0, G = 1, B = 2, A = 3, Hue = 4, Saturation = 5, Value = 6 };

// A group of elements shown or hidden as a whole.
struct ColorPickerElements {
  std::vector<Ref<GameObject>> Elements;
  void Toggle(bool shown) const;
};

// Which groups of a picker's elements are shown.
struct ColorPickerSetup {
  enum class ColorHeaderShowing : int32_t { Hide = 0, ShowColor = 1, ShowColorCode = 2, ShowAll = 3 };

  bool ShowRgb = true;
  bool ShowHsv = false;
  bool ShowAlpha = true;
  bool ShowColorBox = true;
  bool ShowColorSliderToggle = true;
  ColorHeaderShowing ShowHeader = ColorHeaderShowing::ShowAll;

  ColorPickerElements RgbSliders;
  ColorPickerElements HsvSliders;
  ColorPickerElements ColorToggleElement;
  ColorPickerElements AlphaSlidiers;
  ColorPickerElements ColorHeader;
  ColorPickerElements ColorCode;
  ColorPickerElements ColorPreview;
  ColorPickerElements ColorBox;
  Ref<Text> SliderToggleButtonText;  // caption of the button that swaps the RGB and HSV sliders
};

class ColorPickerBase : public Component, public EventSource {
 public:
  void ListEvents(std::vector<EventView>& out) const override {
    out.push_back(onValueChanged.View("onValueChanged"));
    out.push_back(onHSVChanged.View("onHSVChanged"));
  }
  // Fired on every change of the colour, with the new colour.
  UiEvent<Color> onValueChanged;
  // Fired on every change with hue, saturation and value (each 0..1).
  UiEvent<float, float, float> onHSVChanged;

  virtual Color CurrentColor() const = 0;
  virtual void SetCurrentColor(const Color& c) = 0;
  virtual float GetValue(ColorComponent type) const = 0;
  virtual void AssignColor(ColorComponent type, float value) = 0;
};

// The usual hue-saturation-value to RGB mapping (all inputs 0..1, hue wrapping), for
// the controls' gradients.
Color HsvToColor(float h, float s, float v, float a = 1);

}  // namespace eng::ui
