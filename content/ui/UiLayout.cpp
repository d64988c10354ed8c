/*
 * Turns the engine's bare interface parts into finished widgets with one look. The builders for
 * buttons, labels, toggles and sliders create the object first and then place it with Fixar, so a
 * position is an offset from one anchor point of the parent. Toggle and slider are a clear image
 * holding decorative children that ignore touches, which leaves the whole rectangle to the
 * component on the root. NovoGrupo stretches over its parent instead.
 */
#include "content/ui/UiLayout.h"

#include "content/idiomas/Textos.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace content::ui {

// `g` must already have a RectTransform. Because both anchors coincide, sizeDelta is the full size
// and not a margin. With anchor {0, 1} and pos {12, -12}, the element's top left corner lies 12
// units right of and 12 below the parent's.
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
  // Without a child named "Text" that has a Text component, the label keeps the size and colour
  // CreateButton gave it.
  if (eng::Transform* t = b->gameObject().transform().Find("Text"))
    if (auto* text = t->gameObject().GetComponent<eng::ui::Text>()) {
      text->fontSize = fontSize;
      text->color = kTextoEscuro;
    }
  content::idiomas::LocalizeIfKey(b);
  return b;
}

eng::ui::Text* NovoRotulo(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                          eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize, eng::Color color) {
  eng::ui::Text* t = eng::ui::CreateText(w, name, parent, text, fontSize, color);
  Fixar(&t->gameObject(), anchor, pos, size);
  t->alignment = eng::ui::TextAnchor::MiddleCenter;
  // A text longer than the label's place in some language is set smaller rather than
  // lose a line or cut a word.
  t->bestFit = eng::ui::BestFit::Whole;
  t->raycastTarget = false;
  content::idiomas::LocalizeIfKey(t);
  return t;
}

eng::ui::Toggle* NovoToggle(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& label,
                            eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, int fontSize) {
  // The whole row takes the click: a clear image under the box and the label.
  eng::ui::Image* row = eng::ui::CreateImage(w, name, parent, eng::Color(1, 1, 1, 0));
  Fixar(&row->gameObject(), anchor, pos, size);
  // The box is a square as high as the row. For a size of {200, 34} it takes 34 units, and the
  // label starts at 46 and is 154 wide.
  const float lado = size.y;
  eng::ui::Image* caixa = eng::ui::CreateImage(w, "Caixa", &row->gameObject(), kBotaoClaro);
  Fixar(&caixa->gameObject(), {0, 0.5f}, {0, 0}, {lado, lado});
  caixa->raycastTarget = false;
  eng::ui::Image* marca = eng::ui::CreateImage(w, "Marca", &caixa->gameObject(), kBotaoVerde);
  marca->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch({6, 6}, {-6, -6});
  marca->raycastTarget = false;
  eng::ui::Text* t = NovoRotulo(w, &row->gameObject(), "Label", label, {0, 0.5f}, {lado + 12, 0},
                                {size.x - lado - 12, size.y}, fontSize);
  t->alignment = eng::ui::TextAnchor::MiddleLeft;
  auto* toggle = row->gameObject().AddComponent<eng::ui::Toggle>();
  toggle->graphic = marca;
  // The mark starts hidden to agree with a toggle that starts off.
  marca->SetEnabled(false);
  return toggle;
}

eng::ui::Slider* NovoSlider(eng::World& w, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                            eng::Vec2 pos, eng::Vec2 size, float min, float max) {
  eng::ui::Image* fundo = eng::ui::CreateImage(w, name, parent, eng::Color(1, 1, 1, 0));
  Fixar(&fundo->gameObject(), anchor, pos, size);
  eng::ui::Image* trilho = eng::ui::CreateImage(w, "Trilho", &fundo->gameObject(), eng::Color(0.3f, 0.32f, 0.36f, 1));
  // Cutting 35% off the top and the bottom leaves a band of 30%: in a slider 20 units high, the
  // track is 6 high.
  trilho->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch({0, size.y * 0.35f}, {0, -size.y * 0.35f});
  trilho->raycastTarget = false;
  eng::GameObject* area = eng::ui::CreateElement(w, "Area", &fundo->gameObject());
  area->GetComponent<eng::ui::RectTransform>()->Stretch();
  eng::ui::Image* fill = eng::ui::CreateImage(w, "Fill", area, kBotaoVerde);
  auto* frt = fill->gameObject().GetComponent<eng::ui::RectTransform>();
  frt->Stretch({0, size.y * 0.35f}, {0, -size.y * 0.35f});
  fill->raycastTarget = false;
  eng::ui::Image* handle = eng::ui::CreateImage(w, "Handle", area, kBotaoClaro);
  auto* hrt = handle->gameObject().GetComponent<eng::ui::RectTransform>();
  hrt->anchorMin = hrt->anchorMax = hrt->pivot = {0, 0.5f};
  // The centred pivot replaces the one just set, so the handle's middle, not its left edge, marks
  // the value.
  hrt->pivot = {0.5f, 0.5f};
  hrt->sizeDelta = {size.y * 0.8f, size.y};
  handle->raycastTarget = false;
  auto* s = fundo->gameObject().AddComponent<eng::ui::Slider>();
  s->minValue = min;
  s->maxValue = max;
  s->fillRect = frt;
  s->handleRect = hrt;
  // Set last, once range, fill and handle are known, and without raising a change event.
  s->SetValueWithoutNotify(min);
  return s;
}

eng::GameObject* NovoGrupo(eng::World& w, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* g = eng::ui::CreateElement(w, name, parent);
  g->GetComponent<eng::ui::RectTransform>()->Stretch();
  return g;
}

}  // namespace content::ui
