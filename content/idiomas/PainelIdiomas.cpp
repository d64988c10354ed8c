/*
 * Builds the flag panel on its own canvas and the button that opens it. A click on a flag calls
 * SetLanguage on the SetLanguages component with that flag's number, and a second listener hides
 * the panel. The flags from Bandeiras go both to the component's sprite slots and onto the
 * buttons, so a number must mean the same language in the slots, the flags and Codigos.
 */
#include "content/idiomas/PainelIdiomas.h"

#include <string>

#include "content/idiomas/Bandeiras.h"
#include "content/idiomas/Textos.h"
#include "content/ui/UiLayout.h"
#include "engine/input/Input.h"
#include "engine/kits/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/SetLanguages.h"

namespace content::idiomas {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

// Flag buttons: six columns of three rows.
constexpr int kColunas = 6;
constexpr Vec2 kBandeira{120, 80};
// The spacing between buttons, not their size: 52 units more than the flag's height leave room for
// the name beneath it.
constexpr Vec2 kCelula{150, 132};

// Makes a click on b show or hide the panel. The listener holds a Ref and tests it, so a click
// after the panel is gone does nothing.
void Mostrar(eng::ui::Button* b, GameObject* panel, bool show) {
  eng::Ref<GameObject> alvo(panel);
  b->onClick.AddListener([alvo, show] {
    if (alvo) alvo->SetActive(show);
  });
}

}  // namespace

SetLanguages* BuildLanguageUi(eng::World& w, GameObject* parent, AtalhosTeclado* keys) {
  const auto& flags = Bandeiras();
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasIdiomas");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 40;

  // This dimming sheet covers the canvas and is the parent of the box, so switching it off hides
  // the whole chooser.
  eng::ui::Image* fundo = eng::ui::CreateImage(w, "PainelEscolherIdioma", canvas, Color(0, 0, 0, 0.55f));
  fundo->rectTransform()->Stretch();
  GameObject* panel = &fundo->gameObject();
  eng::ui::Image* caixa = eng::ui::CreateImage(w, "Caixa", panel, Color(0.06f, 0.07f, 0.09f, 0.96f));
  // Sized from the grid: 6 * 150 + 60 = 960 wide and 3 * 132 + 120 = 516 high, the extra height
  // leaving room for the title.
  ui::Fixar(&caixa->gameObject(), {0.5f, 0.5f}, {0, 0}, {kColunas * kCelula.x + 60, 3 * kCelula.y + 120});
  GameObject* box = &caixa->gameObject();
  ui::NovoRotulo(w, box, "Titulo", "idioma.titulo", {0.5f, 1}, {0, -16}, {700, 44}, 28);
  eng::ui::Button* fechar = ui::NovoBotao(w, box, "BntFecharIdioma", "geral.fechar", {1, 1}, {-16, -16}, {140, 44},
                                          ui::kBotaoVermelho, 18);
  Mostrar(fechar, panel, false);
  panel->AddComponent<AtalhosTeclado>()->Add(eng::Key::Escape, fechar);

  // On the canvas, not the panel, so that hiding the panel does not deactivate it.
  auto* langs = canvas->AddComponent<SetLanguages>();
  // Listed by choice number: slot n receives flag n in the loop below, so a swapped pair would
  // show the wrong flag.
  eng::ui::SpritePtr* slots[] = {&langs->spriteEnglish,   &langs->spritePortugues, &langs->spriteEspanhol,
                                 &langs->spriteFrances,   &langs->spriteItaliano,  &langs->spriteRusso,
                                 &langs->spriteJapones,   &langs->spriteAlemanha,  &langs->spriteThailandia,
                                 &langs->spriteIndonesia, &langs->spriteTurquia,   &langs->spriteIndia,
                                 &langs->spriteMalasia,   &langs->spriteArabe,     &langs->spriteAfricanes,
                                 &langs->spriteRomenio,   &langs->spritePolonia,   &langs->spriteUcrania};
  // Centres the columns: -5 * 150 / 2 = -375, so they run from -375 to 375.
  const float left = -(kColunas - 1) * kCelula.x / 2;
  for (int n = 0; n < SetLanguages::kIdiomas; ++n) {
    *slots[n] = flags[static_cast<size_t>(n)];
    const char* code = SetLanguages::Codigos()[static_cast<size_t>(n)];
    // Numbers fill the rows from left to right, top row first: n = 8 is column 2, row 1, at (-75,
    // -22).
    const Vec2 at{left + static_cast<float>(n % kColunas) * kCelula.x, 110 - static_cast<float>(n / kColunas) * kCelula.y};
    eng::ui::Button* b = eng::ui::CreateButton(w, std::string("Bandeira_") + code, box, "", Color::White());
    ui::Fixar(&b->gameObject(), {0.5f, 0.5f}, at + Vec2(0, 12), kBandeira);
    b->gameObject().GetComponent<eng::ui::Image>()->sprite = flags[static_cast<size_t>(n)];
    b->onClick.AddBinding(langs, "SetLanguage", n);
    Mostrar(b, panel, false);
    // The language's own name, whatever language is current.
    eng::ui::Text* nome = ui::NovoRotulo(w, &b->gameObject(), "Nome", "", {0.5f, 0}, {0, -30}, {kCelula.x, 26}, 16);
    auto* loc = nome->gameObject().AddComponent<eng::loc::LocalizedText>();
    loc->key = "idioma.nome";
    // Ties this label to its own language, unlike labels that carry only a key.
    loc->language = code;
    // Comes before the lookup below, which fills the name in while the label is still being built.
    SetLanguages::EnsureLanguage(w);
    nome->text = w.Ext<eng::loc::Localization>().GetIn(code, "idioma.nome");
  }
  panel->SetActive(false);

  eng::ui::Button* botao = eng::ui::CreateButton(w, "BntIdioma", parent, "", Color::White());
  ui::Fixar(&botao->gameObject(), {1, 1}, {-24, -24}, {84, 56});
  // Until a language is set the texts show in English, under the English flag.
  botao->gameObject().GetComponent<eng::ui::Image>()->sprite = flags[0];
  Mostrar(botao, panel, true);
  // keys may be null; the button then has no shortcut.
  if (keys) keys->Add(eng::Key::L, botao);

  langs->bntLanguage = botao;
  langs->painelEscolherIdioma = panel;
  return langs;
}

}  // namespace content::idiomas
