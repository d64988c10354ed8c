#include "content/boasvindas/BoasVindas.h"

#include "content/idiomas/Textos.h"
#include "content/ui/UiLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/Tutorial_Tarvesk.h"

namespace content::boasvindas {

Tutorial_Tarvesk* BuildWelcomeDialog(eng::World& w) {
  // Shown once a run: the first time the menu is built.
  static bool mostrado = false;
  const bool mostrar = !mostrado;
  mostrado = true;

  eng::GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasBoasVindas");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 30;
  // The dialog holds the screen while it shows: a clear sheet over the whole menu takes
  // the pointers (and so the keys) that would reach the buttons under it.
  eng::ui::Image* folha = eng::ui::CreateImage(w, "PainelTutorial1", canvas, eng::Color(0, 0, 0, 0.35f));
  folha->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
  eng::ui::Image* painel = eng::ui::CreateImage(w, "Caixa", &folha->gameObject(), eng::Color(0.06f, 0.07f, 0.09f, 0.95f));
  ui::Fixar(&painel->gameObject(), {0.5f, 0.5f}, {0, 0}, {720, 280});
  eng::ui::Text* texto = ui::NovoRotulo(w, &painel->gameObject(), "Texto", "", {0.5f, 1}, {0, -24}, {660, 170}, 24);
  texto->fontStyle = eng::ui::FontStyle::Bold;
  idiomas::Localize(texto, "boasvindas.0");
  eng::ui::Button* continuar = ui::NovoBotao(w, &painel->gameObject(), "BntContinuar", "boasvindas.continuar",
                                             {0.5f, 0}, {0, 24}, {260, 60}, ui::kBotaoVerde, 24);

  auto* tutorial = canvas->AddComponent<Tutorial_Tarvesk>();
  Tutorial_Tarvesk::Tutorial1& t = tutorial->tutorial1;
  t.painelTutorial1 = &folha->gameObject();
  t.texto = texto;
  t.texto0 = "boasvindas.0";
  t.texto1 = "boasvindas.1";
  t.texto2 = "boasvindas.2";
  t.texto3 = "boasvindas.3";
  t.texto4 = "boasvindas.4";
  continuar->onClick.AddBinding(tutorial, "SkipTutorial1");
  auto* teclas = canvas->AddComponent<AtalhosTeclado>();
  teclas->Add(eng::Key::Return, continuar);
  teclas->Add(eng::Key::Space, continuar);
  folha->gameObject().SetActive(mostrar);
  return tutorial;
}

}  // namespace content::boasvindas
