#include "content/periferia/Widgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace content::periferia {

void Place(eng::GameObject* g, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
  auto* rt = g->GetComponent<eng::ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
}

eng::GameObject* Tela(eng::World& w, const char* name, int ordem) {
  eng::GameObject* c = eng::ui::CreateCanvas(w, name);
  c->GetComponent<eng::ui::Canvas>()->sortingOrder = ordem;
  return c;
}

eng::GameObject* Painel(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                        eng::Vec2 size, eng::Color cor) {
  eng::GameObject* p = &eng::ui::CreateImage(w, name, parent, cor)->gameObject();
  Place(p, anchor, pos, size);
  return p;
}

eng::ui::Button* Botao(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& label,
                       eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color cor, int fontSize) {
  eng::ui::Button* b = eng::ui::CreateButton(w, name, parent, label, cor);
  Place(&b->gameObject(), anchor, pos, size);
  if (eng::Transform* t = b->gameObject().transform().Find("Text"))
    if (auto* text = t->gameObject().GetComponent<eng::ui::Text>()) {
      text->fontSize = fontSize;
      text->color = kTextoEscuro;
    }
  return b;
}

eng::ui::Text* Rotulo(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                      eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize, eng::Color cor) {
  eng::ui::Text* t = eng::ui::CreateText(w, name, parent, text, fontSize, cor);
  Place(&t->gameObject(), anchor, pos, size);
  t->alignment = eng::ui::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

void AoClicarMostrar(eng::ui::Button* b, eng::GameObject* target, bool show) {
  eng::Ref<eng::GameObject> alvo(target);
  b->onClick.AddListener([alvo, show] {
    if (alvo) alvo->SetActive(show);
  });
}

}  // namespace content::periferia
