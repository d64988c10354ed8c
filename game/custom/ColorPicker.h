#pragma once
// The colour picker of the workshop and the helmet shop: one colour held both as RGBA
// and as hue, saturation and value, kept in step. Every change is applied at once to
// the parts its flags name: written into the motorbike or helmet model, repainted, and
// saved. Its metallic and gloss sliders do the same for the finish of those parts.
// The part flags take effect for the colour only with their group flag (`moto` for
// the six motorbike parts, `capacete` for the helmet shell and visor); the finish
// sliders follow the part flags alone.
#include "engine/ui/ColorPickerBase.h"

namespace eng::ui {
class Slider;
}

class ColorPicker : public eng::ui::ColorPickerBase {
 public:
  bool moto = false;
  bool capacete = false;
  bool corMoto = false;
  bool corRodaMoto = false;
  bool corAsaMoto = false;
  bool corParalama = false;
  bool corEscapamento = false;
  bool corFarolMoto = false;  // colour only
  bool corCapacete = false;
  bool corViseira = false;    // colour only
  eng::Ref<eng::ui::Slider> metalico;   // 0..1, may be empty
  eng::Ref<eng::ui::Slider> brilho;     // 0..1, may be empty
  eng::Ref<eng::ui::Slider> alfaVidro;  // shows the saved visor transparency
  float storedH = 0, storedS = 0, storedV = 0;  // 0..1 (hue in turns)
  float storedR = 1, storedG = 0, storedB = 0, storedA = 1;
  eng::ui::ColorPickerSetup Setup;

  // Two colours closer than half a 1/255 step on every channel count as the same.
  static constexpr float kMesmaCor = 0.5f / 255.0f;

  eng::Color CurrentColor() const override { return {storedR, storedG, storedB, storedA}; }
  void SetCurrentColor(const eng::Color& c) override;
  float GetValue(eng::ui::ColorComponent type) const override;
  void AssignColor(eng::ui::ColorComponent type, float value) override;

  float R() const { return storedR; }
  float G() const { return storedG; }
  float B() const { return storedB; }
  float H() const { return storedH; }
  float S() const { return storedS; }
  float V() const { return storedV; }
  void SetR(float v) { SetRgb(storedR, v); }
  void SetG(float v) { SetRgb(storedG, v); }
  void SetB(float v) { SetRgb(storedB, v); }
  void SetH(float v) { SetHsv(storedH, v); }
  void SetS(float v) { SetHsv(storedS, v); }
  void SetV(float v) { SetHsv(storedV, v); }

  // The button that swaps the RGB and HSV sliders.
  void ToggleColorSliders();

  void Start() override;
  void OnDestroy() override;

  static void RegisterOps(eng::OpTable<ColorPicker>& t);

 private:
  void SetRgb(float& channel, float v);
  void SetHsv(float& channel, float v);
  void ApplyCurrentColor();
  void ApplyMetallic(eng::ui::Slider* slider);
  void ApplyGlossiness(eng::ui::Slider* slider);
  void UpdateHsvFromRgb();
  void UpdateRgbFromHsv();
  void ApplyHeaderMode();
  void UpdateSliderToggleText();
  void OnMetallicSliderChanged(float);
  void OnGlossSliderChanged(float);
  void LerCorDoAlvo();
  int metalicoListener_ = 0, brilhoListener_ = 0;
};
