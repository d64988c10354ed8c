/*
 * Keeps one colour in RGB and HSV form together and pushes each change to listeners, to the
 * flagged parts of the motorbike or worn helmet, and to the save. A change in one form first
 * refreshes the other, then ApplyCurrentColor sends it out. The metallic and gloss sliders take a
 * separate path through AplicarAcabamento. Start loads the target's look before it listens to the
 * sliders, and OnDestroy detaches from them.
 */
#include "game/custom/ColorPicker.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"
#include "game/custom/HsvColor.h"
#include "game/custom/LojaDeCapacete.h"
#include "game/custom/Moto.h"
#include "game/save/SaveControllerMoto.h"

using eng::ui::ColorComponent;

namespace {

// This and the two lookups below are made only where a flag needs them, so a picker with no target
// works in a scene that has neither motorbike nor helmet.
SaveControllerMoto& Save() {
  return eng::Required(SaveControllerMoto::Instance(), "the colour picker has no save controller in the scene");
}

Moto& MotoAtual() {
  return eng::Required(Moto::Instance(), "the colour picker has no motorbike in the scene");
}

Capacete& Helmet() {
  return eng::Required(Capacete::Instance(), "the colour picker has no helmet worn");
}

std::string IdPlayer() {
  PersonagemController* p = PersonagemController::Instance();
  if (!p) throw eng::MissingReference("the colour picker has no character in the scene");
  return std::to_string(p->idPlayer);
}

// All four channels must differ by less than the tolerance, so a change of alpha alone still
// counts as another colour.
bool MesmaCor(const eng::Color& a, const eng::Color& b) {
  return std::abs(a.r - b.r) < ColorPicker::kMesmaCor && std::abs(a.g - b.g) < ColorPicker::kMesmaCor &&
         std::abs(a.b - b.b) < ColorPicker::kMesmaCor && std::abs(a.a - b.a) < ColorPicker::kMesmaCor;
}

// Supplies the slot numbers for saving from the defaults of CoresPeca. Capacete reads its slots
// from the save controller's own copy, so both must hold the same numbers for a helmet's look to
// be found again.
const SaveControllerMoto::CoresPeca kCor;

// One motorbike part the picker paints: the flag that names it, its colour and finish
// on the model (the headlight has no finish), its repaint and its save slot.
struct PecaPintada {
  bool ColorPicker::*marcada;
  // Refers to the motorbike's own field, so assigning to it changes the model's data. An entry
  // must not be kept longer than the motorbike it was built from.
  eng::Color& cor;
  // Null together with brilho for a part without a finish; one test of either covers both.
  float* metalico;
  float* brilho;
  void (Moto::*repintar)();
  int slot;
};

// The six parts, in the order they are painted and read (on reading, a later flag wins).
std::array<PecaPintada, 6> PecasPintadas(Moto& m) {
  // A new part needs a row here and a larger array size; the colour loops then pick it up. If it
  // has a finish, its flag must also join the test at the top of AplicarAcabamento.
  return {{
      {&ColorPicker::corMoto, m.motoMesh.corMoto, &m.motoMesh.corMoto_Metallic, &m.motoMesh.corMoto_Glossiness,
       &Moto::MudarCorMoto, kCor.moto},
      {&ColorPicker::corRodaMoto, m.rodas.corRoda, &m.rodas.corRodaMoto_Metallic, &m.rodas.corRodaMoto_Glossiness,
       &Moto::MudarCorRodaMoto, kCor.roda},
      {&ColorPicker::corAsaMoto, m.asa.corAsa, &m.asa.corAsa_Metallic, &m.asa.corAsa_Glossiness, &Moto::MudarCorAsaMoto,
       kCor.asa},
      {&ColorPicker::corParalama, m.paralama.corParalama, &m.paralama.corParalama_Metallic,
       &m.paralama.corParalama_Glossiness, &Moto::MudarCorParalamaMoto, kCor.paralama},
      {&ColorPicker::corEscapamento, m.escapamento.corEscapamento, &m.escapamento.corEscapamento_Metallic,
       &m.escapamento.corEscapamento_Glossiness, &Moto::MudarCorEscapamentoMoto, kCor.escapamento},
      {&ColorPicker::corFarolMoto, m.sinalizadoresMoto.corFarol, nullptr, nullptr, &Moto::MudarCorFarol, kCor.farol},
  }};
}

// What a finish slider sets: the part's field, the helmet shell's, and where each is saved.
struct Acabamento {
  // Pointers to members let one function serve both sliders: this one selects metalico or brilho
  // within a table row.
  float* PecaPintada::*peca;
  float Capacete::*capacete;
  void (SaveControllerMoto::*salvar)(const std::string& idMoto, int slot, float valor);
  void (SaveControllerMoto::*salvarCapacete)(const std::string& idPlayer, int slot, float valor);
};
// The four entries must name the same finish, or a value would be painted as one and saved as the
// other.
const Acabamento kMetalico{&PecaPintada::metalico, &Capacete::corCapacete_Metallic, &SaveControllerMoto::SetMetalic,
                           &SaveControllerMoto::SetMetalicCapacete};
const Acabamento kBrilho{&PecaPintada::brilho, &Capacete::corCapacete_Glossiness, &SaveControllerMoto::SetSmoothnes,
                         &SaveControllerMoto::SetSmoothnesCapacete};

// The finish `a` at `v` on every part the picker's flags name: set, repainted, saved.
void AplicarAcabamento(const ColorPicker& p, float v, const Acabamento& a) {
  // Tested first so that a picker for the helmet alone does not ask for a motorbike. The headlight
  // flag is absent because that part has no finish.
  if (p.corRodaMoto || p.corMoto || p.corAsaMoto || p.corParalama || p.corEscapamento) {
    Moto& m = MotoAtual();
    SaveControllerMoto& save = Save();
    const std::string id = std::to_string(m.idMoto);
    for (const PecaPintada& peca : PecasPintadas(m)) {
      // Yields the address of the part's metallic or gloss field, or null for the headlight, which
      // the next line skips even when its flag is set.
      float* campo = peca.*a.peca;
      if (!campo || !(p.*peca.marcada)) continue;
      *campo = v;
      (m.*peca.repintar)();
      (save.*a.salvar)(id, peca.slot, v);
    }
  }
  if (p.corCapacete) {
    Capacete& helmet = Helmet();
    // The field is written before the repaint, because MudarCorCapacete paints from the fields.
    helmet.*a.capacete = v;
    helmet.MudarCorCapacete();
    (Save().*a.salvarCapacete)(IdPlayer(), kCor.capacete, v);
  }
}

}  // namespace

void ColorPicker::RegisterOps(eng::OpTable<ColorPicker>& t) {
  t.Add("ToggleColorSliders", &ColorPicker::ToggleColorSliders);
}

// --- Reading and writing the colour --------------------------------------------------------

void ColorPicker::SetCurrentColor(const eng::Color& c) {
  // A listener that sends the same colour back ends here, so it starts no further round of events,
  // repaints and saves.
  if (MesmaCor(c, CurrentColor())) return;
  storedR = c.r;
  storedG = c.g;
  storedB = c.b;
  storedA = c.a;
  // The HSV form is refreshed before the colour goes out, so listeners of onHSVChanged get values
  // that match the new RGB.
  UpdateHsvFromRgb();
  ApplyCurrentColor();
}

void ColorPicker::SetRgb(float& channel, float v) {
  // The comparison is exact, unlike the tolerance in SetCurrentColor, so even the smallest slider
  // step is applied.
  if (channel == v) return;
  channel = v;
  UpdateHsvFromRgb();
  ApplyCurrentColor();
}

void ColorPicker::SetHsv(float& channel, float v) {
  if (channel == v) return;
  channel = v;
  // Only RGB is derived here; H and S stay as set. At V 0 the colour is black, and recomputing
  // them from black would lose the chosen hue.
  UpdateRgbFromHsv();
  ApplyCurrentColor();
}

float ColorPicker::GetValue(ColorComponent type) const {
  switch (type) {
    case ColorComponent::R: return storedR;
    case ColorComponent::G: return storedG;
    case ColorComponent::B: return storedB;
    case ColorComponent::A: return storedA;
    case ColorComponent::Hue: return storedH;
    case ColorComponent::Saturation: return storedS;
    case ColorComponent::Value: return storedV;
  }
  // Reached only by a value that none of the cases names, such as a number cast to the enum.
  eng::LogOnce("color-picker-component-" + std::to_string(static_cast<int>(type)),
               "colour picker: no colour component " + std::to_string(static_cast<int>(type)) + "; reading 0");
  return 0;
}

void ColorPicker::AssignColor(ColorComponent type, float value) {
  switch (type) {
    case ColorComponent::R: SetR(value); return;
    case ColorComponent::G: SetG(value); return;
    case ColorComponent::B: SetB(value); return;
    case ColorComponent::Hue: SetH(value); return;
    case ColorComponent::Saturation: SetS(value); return;
    case ColorComponent::Value: SetV(value); return;
    case ColorComponent::A:
      // Alpha alone: the other form stays as it is.
      if (value != storedA) {
        // Neither conversion is needed, since alpha has no part in hue, saturation or value.
        storedA = value;
        ApplyCurrentColor();
      }
      return;
  }
  eng::LogOnce("color-picker-assign-" + std::to_string(static_cast<int>(type)),
               "colour picker: no colour component " + std::to_string(static_cast<int>(type)) + "; nothing changed");
}

void ColorPicker::UpdateHsvFromRgb() {
  const HsvValue v = HsvConversion::RgbToHsv(CurrentColor());
  storedH = v.NormalizedH();
  storedS = v.NormalizedS();
  storedV = v.NormalizedV();
}

void ColorPicker::UpdateRgbFromHsv() {
  // The hue is stored as a share of the full circle: 0.25 becomes 90 degrees.
  const float degrees = storedH * 360.0f;
  const eng::Color c = HsvConversion::HsvToRgb(degrees, storedS, storedV, storedA);
  // The alpha of the result is not taken over; storedA keeps its value through an HSV change.
  storedR = c.r;
  storedG = c.g;
  storedB = c.b;
}

// --- Start-up -----------------------------------------------------------------------------

void ColorPicker::Start() {
  // Exactly one of the two slider groups shows; with both or neither set, the RGB one.
  if (Setup.ShowRgb == Setup.ShowHsv) {
    Setup.ShowRgb = true;
    Setup.ShowHsv = false;
  }
  Setup.AlphaSlidiers.Toggle(Setup.ShowAlpha);
  Setup.ColorToggleElement.Toggle(Setup.ShowColorSliderToggle);
  Setup.RgbSliders.Toggle(Setup.ShowRgb);
  Setup.HsvSliders.Toggle(Setup.ShowHsv);
  Setup.ColorBox.Toggle(Setup.ShowColorBox);
  ApplyHeaderMode();
  UpdateSliderToggleText();
  LerCorDoAlvo();
  // SetCurrentColor returns early when the target already has the picker's colour, and with no
  // target it is not called at all. This call and the next make sure that HSV is filled and the
  // colour is sent out in those cases too.
  UpdateHsvFromRgb();
  ApplyCurrentColor();
  if (eng::ui::Slider* s = metalico.get()) {
    metalicoListener_ = s->onValueChanged.AddListener([this](float v) { OnMetallicSliderChanged(v); });
    // The slider got its value before the listener was added, so the finish is applied once by
    // hand, which also saves it.
    ApplyMetallic(s);
  }
  if (eng::ui::Slider* s = brilho.get()) {
    brilhoListener_ = s->onValueChanged.AddListener([this](float v) { OnGlossSliderChanged(v); });
    ApplyGlossiness(s);
  }
}

void ColorPicker::OnDestroy() {
  // The listeners capture this picker; a slider that outlives it would otherwise call into a
  // destroyed object.
  if (eng::ui::Slider* s = metalico.get()) s->onValueChanged.RemoveListener(metalicoListener_);
  if (eng::ui::Slider* s = brilho.get()) s->onValueChanged.RemoveListener(brilhoListener_);
}

// The target's present colour and finish, flag by flag (a later flag wins). The slider
// values are set before the picker listens to them.
void ColorPicker::LerCorDoAlvo() {
  auto acabamento = [this](float met, float gloss) {
    // Both sliders are optional, and a missing one is passed over.
    if (eng::ui::Slider* s = metalico.get()) s->SetValue(met);
    if (eng::ui::Slider* s = brilho.get()) s->SetValue(gloss);
  };
  if (moto) {
    for (const PecaPintada& peca : PecasPintadas(MotoAtual())) {
      if (!(this->*peca.marcada)) continue;
      SetCurrentColor(peca.cor);
      // The headlight has null finish pointers, so it leaves the sliders as they are.
      if (peca.metalico) acabamento(*peca.metalico, *peca.brilho);
    }
  }
  if (capacete) {
    Capacete& c = Helmet();
    if (corCapacete) {
      SetCurrentColor(c.corCapacete);
      acabamento(c.corCapacete_Metallic, c.corCapacete_Glossiness);
    }
    if (corViseira) {
      SetCurrentColor(c.corViseira);
      // The transparency has its own slider and its own saved value, read for the chosen helmet
      // and the skin the worn one shows.
      if (eng::ui::Slider* s = alfaVidro.get()) s->SetValue(GetAlfaViseira(Save(), Save().GetCapaceteEscolhido()));
    }
  }
}

// --- Applying -------------------------------------------------------------------------------

void ColorPicker::ApplyCurrentColor() {
  // One copy serves the colour event, the parts and the saves, even if a listener changes the
  // stored channels meanwhile.
  const eng::Color c = CurrentColor();
  // The events go out before any target is looked up, and also when neither moto nor capacete is
  // set.
  onValueChanged.Invoke(c);
  onHSVChanged.Invoke(storedH, storedS, storedV);
  if (moto) {
    Moto& m = MotoAtual();
    SaveControllerMoto& save = Save();
    const std::string id = std::to_string(m.idMoto);
    for (const PecaPintada& peca : PecasPintadas(m)) {
      if (!(this->*peca.marcada)) continue;
      // The part's field has to hold the new colour before its repaint is called.
      peca.cor = c;
      (m.*peca.repintar)();
      save.SetCor(id, peca.slot, c);
    }
  }
  if (capacete) {
    Capacete& helmet = Helmet();
    SaveControllerMoto& save = Save();
    if (corCapacete) {
      // While the helmet shows a skin, the repaint keeps the shell white; the colour is then only
      // stored and saved, and shows once numSkin is 0.
      helmet.corCapacete = c;
      helmet.MudarCorCapacete();
      save.SetCorCapacete(IdPlayer(), save.GetCapaceteEscolhido(), kCor.capacete, c);
    }
    if (corViseira) {
      // Painted with the shop's transparency; saved with the picker's own alpha (the
      // shop keeps the transparency under its own key).
      helmet.corViseira = c;
      LojaDeCapacete* loja = LojaDeCapacete::Instance();
      // With a picker alpha of 1 and the shop slider at 0.3, the visor is painted at 0.3 and saved
      // with 1. Without the shop or its slider, the picker's alpha is painted as well.
      if (loja && loja->alfaViseira) helmet.corViseira.a = loja->alfaViseira->value();
      helmet.MudarCorViseira();
      save.SetCorCapacete(IdPlayer(), save.GetCapaceteEscolhido(), kCor.viseira, c);
    }
  }
}

// The value passed by the event is ignored and the slider is read again, so Start and the listener
// share one path.
void ColorPicker::OnMetallicSliderChanged(float) { ApplyMetallic(metalico.get()); }
void ColorPicker::OnGlossSliderChanged(float) { ApplyGlossiness(brilho.get()); }

void ColorPicker::ApplyMetallic(eng::ui::Slider* slider) {
  if (slider) AplicarAcabamento(*this, slider->value(), kMetalico);
}

void ColorPicker::ApplyGlossiness(eng::ui::Slider* slider) {
  // Like ApplyMetallic, does nothing without a slider, so the parts keep their present finish.
  if (slider) AplicarAcabamento(*this, slider->value(), kBrilho);
}

// --- Set-up ---------------------------------------------------------------------------------

void ColorPicker::ApplyHeaderMode() {
  using Mode = eng::ui::ColorPickerSetup::ColorHeaderShowing;
  const Mode mode = Setup.ShowHeader;
  if (mode == Mode::Hide) {
    Setup.ColorHeader.Toggle(false);
    return;
  }
  Setup.ColorHeader.Toggle(true);
  // Each single mode hides the other element: ShowColorCode drops the preview and ShowColor drops
  // the code. A mode that is neither of these nor Hide shows both.
  Setup.ColorPreview.Toggle(mode != Mode::ShowColorCode);
  Setup.ColorCode.Toggle(mode != Mode::ShowColor);
}

void ColorPicker::UpdateSliderToggleText() {
  eng::ui::Text* t = Setup.SliderToggleButtonText.get();
  if (!t) return;
  // Start leaves exactly one of the two flags set, so just one of these lines takes effect.
  if (Setup.ShowRgb) t->text = "RGB";
  if (Setup.ShowHsv) t->text = "HSV";
}

void ColorPicker::ToggleColorSliders() {
  // Flipping both flags keeps exactly one set, because Start has made them differ. The colour
  // itself is untouched, so nothing is repainted or saved.
  Setup.ShowHsv = !Setup.ShowHsv;
  Setup.ShowRgb = !Setup.ShowRgb;
  Setup.HsvSliders.Toggle(Setup.ShowHsv);
  Setup.RgbSliders.Toggle(Setup.ShowRgb);
  UpdateSliderToggleText();
}
