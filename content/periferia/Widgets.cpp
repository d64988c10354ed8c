/*
 * Small builders over the engine's UI for this folder's screens: three create an element and
 * return it for the caller to fill or drive, and the last wires a button to an object's
 * visibility.
 */
#include "content/periferia/Widgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace content::periferia {

eng::GameObject* Tela(eng::World& w, const char* name, int ordem) {
  eng::GameObject* c = eng::ui::CreateCanvas(w, name);
  c->GetComponent<eng::ui::Canvas>()->sortingOrder = ordem;
  return c;
}

eng::GameObject* Painel(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                        eng::Vec2 size, eng::Color cor) {
  eng::GameObject* p = &eng::ui::CreateImage(w, name, parent, cor)->gameObject();
  Fixar(p, anchor, pos, size);
  return p;
}

eng::ui::Image* BarraPreenchida(eng::World& w, const char* name, eng::GameObject* fundo, eng::Color cor,
                                float fill) {
  eng::ui::Image* barra = eng::ui::CreateImage(w, name, fundo, cor);
  // Stretched over its background, so the fill is a share of the whole width: 0.2 on a 130-wide
  // background colours 26.
  barra->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
  barra->type = eng::ui::ImageType::Filled;
  barra->fillMethod = eng::ui::FillMethod::Horizontal;
  barra->fillOrigin = 0;
  barra->fillAmount = fill;
  barra->raycastTarget = false;
  return barra;
}

void AoClicarMostrar(eng::ui::Button* b, eng::GameObject* target, bool show) {
  // The click comes long after this call returns, so the listener holds a Ref it can test, not the
  // raw pointer. Calls add up: one button can show a panel and hide itself.
  eng::Ref<eng::GameObject> alvo(target);
  b->onClick.AddListener([alvo, show] {
    if (alvo) alvo->SetActive(show);
  });
}

}  // namespace content::periferia
