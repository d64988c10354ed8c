#pragma once
// The hex-code field: shows the picker's colour as "#RRGGBB" ("#RRGGBBAA" with
// `displayAlpha`) and, when an edit ends, takes a typed code as the new colour. Codes
// may drop the '#', and may be 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB,
// RRGGBBAA); anything else is refused with one log line and the field shows the
// colour again.
#include <string>

#include "engine/ui/ColorPickerBase.h"

namespace eng::ui {

class InputField;

class HexColorField : public Component {
 public:
  Ref<ColorPickerBase> hsvpicker;
  Ref<InputField> field;  // the input field on this object when unset
  bool displayAlpha = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static std::string ToHex(const Color& c, bool alpha);
  // False, leaving `out` alone, for text that is no colour code.
  static bool ParseHex(const std::string& text, Color& out);

 private:
  void Show();
  int pickerListener_ = 0, fieldListener_ = 0;
};

}  // namespace eng::ui
