#include "content/periferia/Widgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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

void AoClicarMostrar(eng::ui::Button* b, eng::GameObject* target, bool show) {
  eng::Ref<eng::GameObject> alvo(target);
  b->onClick.AddListener([alvo, show] {
    if (alvo) alvo->SetActive(show);
  });
}

}  // namespace content::periferia
