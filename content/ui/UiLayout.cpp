#include "content/ui/UiLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace content::ui {

void Fixar(eng::GameObject* g, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
  auto* rt = g->GetComponent<eng::ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
}

eng::ui::Button* NovoBotao(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& label,
                           eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color color, int fontSize) {
  eng::ui::Button* b = eng::ui::CreateButton(w, name, parent, label, color);
  Fixar(&b->gameObject(), anchor, pos, size);
  if (eng::Transform* t = b->gameObject().transform().Find("Text"))
    if (auto* text = t->gameObject().GetComponent<eng::ui::Text>()) {
      text->fontSize = fontSize;
      text->color = kTextoEscuro;
    }
  return b;
}

eng::ui::Text* NovoRotulo(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                          eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize, eng::Color color) {
  eng::ui::Text* t = eng::ui::CreateText(w, name, parent, text, fontSize, color);
  Fixar(&t->gameObject(), anchor, pos, size);
  t->alignment = eng::ui::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

eng::GameObject* NovoGrupo(eng::World& w, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* g = eng::ui::CreateElement(w, name, parent);
  g->GetComponent<eng::ui::RectTransform>()->Stretch();
  return g;
}

}  // namespace content::ui
