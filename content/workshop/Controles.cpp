/*
 * Builds the controls the workshop's screens are assembled from: captioned sliders, switches,
 * tabs, a paged list and a colour picker, along with helpers that hide the city's interface and
 * swap groups of objects. TelasDaCidade and Abas keep their data behind a shared pointer, so
 * copies of one, such as those held by click handlers, act on the same state. In the picker, the
 * sliders, labels, swatches and hex field all refer to one ColorPicker. TeclasDoSeletor takes the
 * finished SeletorCor and relies on the order in which its sliders and presets were added.
 */
#include "content/workshop/Controles.h"

#include "content/ui/UiLayout.h"
#include "content/workshop/Textos.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorImage.h"
#include "engine/ui/ColorLabel.h"
#include "engine/ui/ColorPresets.h"
#include "engine/ui/ColorSlider.h"
#include "engine/ui/ColorSliderImage.h"
#include "engine/ui/HexColorField.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SVBoxSlider.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/custom/ColorPicker.h"
#include "game/custom/ScrollSnapRect.h"
#include "game/ui/AtalhosSlider.h"
#include "game/ui/AtalhosTeclado.h"

namespace content::workshop {

using content::ui::Fixar;
using content::ui::NovoBotao;
using content::ui::NovoRotulo;
using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::ui::ColorComponent;

namespace {

// Anchors run from 0 to 1 with y pointing up, so offsets from kCimaEsq go down with a negative y.
const Vec2 kCentro{0.5f, 0.5f}, kMeioEsq{0, 0.5f}, kCimaEsq{0, 1}, kBaixoMeio{0.5f, 0};
const Color kTrilho{0.25f, 0.26f, 0.3f, 0.95f};
const Color kPomo{0.92f, 0.94f, 0.97f, 1};
const Color kPagina{0.16f, 0.17f, 0.21f, 0.95f};
const Color kPonto{0.5f, 0.5f, 0.55f, 1};

GameObject* Elemento(eng::World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* g = eng::ui::CreateElement(w, name, parent);
  Fixar(g, anchor, pos, size);
  return g;
}

// A slider's track, fill and handle in a rectangle already placed.
eng::ui::Slider* Trilho(eng::World& w, GameObject* go, bool vertical, float min, float max, float value,
                        bool fill = true) {
  // `go` serves as the track and must already have its place and size. Callers pass `fill` as
  // false where the track shows a colour gradient, which a fill would cover.
  auto* slider = go->AddComponent<eng::ui::Slider>();
  slider->direction = vertical ? eng::ui::SliderDirection::BottomToTop : eng::ui::SliderDirection::LeftToRight;
  GameObject* area = eng::ui::CreateElement(w, "Area", go);
  area->GetComponent<eng::ui::RectTransform>()->Stretch();
  if (fill) {
    eng::ui::Image* f = eng::ui::CreateImage(w, "Fill", area, Color(0.45f, 0.85f, 0.45f, 0.9f));
    f->raycastTarget = false;
    // The slider moves the anchors along its axis; across it the fill spans the track.
    f->rectTransform()->Stretch();
    slider->fillRect = f->rectTransform();
  }
  eng::ui::Image* h = eng::ui::CreateImage(w, "Handle", area, kPomo);
  h->raycastTarget = false;
  eng::ui::RectTransform* hr = h->rectTransform();
  // The handle spans the track crosswise, and the slider sets its anchors along the axis.
  // sizeDelta therefore adds nothing across and gives the thickness along it: 8 units when
  // vertical, 10 when horizontal.
  hr->anchorMin = {0, 0};
  hr->anchorMax = {1, 1};
  hr->sizeDelta = vertical ? Vec2(0, 8) : Vec2(10, 0);
  slider->handleRect = h->rectTransform();
  slider->minValue = min;
  slider->maxValue = max;
  // The range has to be in place before the value that is measured against it. No change event is
  // raised, so building a screen does not trigger its listeners.
  slider->SetValueWithoutNotify(value);
  return slider;
}

}  // namespace

// `tambem` lists the extra objects the caller wants hidden. `escondidas` records what Esconder
// really switched off, which is all that Mostrar may switch on again.
struct TelasDaCidade::Estado {
  std::vector<eng::Ref<GameObject>> tambem;
  std::vector<eng::Ref<GameObject>> escondidas;
};

TelasDaCidade::TelasDaCidade(std::vector<eng::Ref<GameObject>> tambem) : estado_(std::make_shared<Estado>()) {
  estado_->tambem = std::move(tambem);
}

void TelasDaCidade::Esconder() const {
  auto esconder = [&](GameObject* g) {
    // An object that is already off is not recorded. If CanvasClima was off beforehand, Mostrar
    // leaves it off, and a second Esconder in a row adds no duplicates.
    if (!g || !g->activeSelf()) return;
    g->SetActive(false);
    estado_->escondidas.emplace_back(g);
  };
  for (const auto& g : estado_->tambem) esconder(g.get());
  // The two canvases are looked up by name at each call, so they need not exist when this object
  // is made. A name that is not found is skipped.
  if (eng::World* w = eng::World::Current())
    for (const char* name : {"CanvasGeral", "CanvasClima"}) esconder(w->Find(name));
}

void TelasDaCidade::Mostrar() const {
  // Objects destroyed in the meantime are skipped. Clearing the list afterwards makes a repeated
  // call do nothing until Esconder runs again.
  for (const auto& g : estado_->escondidas)
    if (g) g->SetActive(true);
  estado_->escondidas.clear();
}

void Trocar(const std::vector<eng::Ref<GameObject>>& show, const std::vector<eng::Ref<GameObject>>& hide) {
  // Hiding comes first, so an object present in both lists ends up shown.
  for (const auto& g : hide)
    if (g) g->SetActive(false);
  for (const auto& g : show)
    if (g) g->SetActive(true);
}

void AoClicar(eng::ui::Button* b, std::function<void()> fn) {
  // This adds to the button's listeners and replaces none; calling it twice on one button runs
  // both functions at each click.
  b->onClick.AddListener([fn = std::move(fn)] { fn(); });
}

eng::ui::Slider* NovoSlider(eng::World& w, GameObject* parent, const std::string& name, const std::string& caption,
                            Vec2 anchor, Vec2 pos, float width, float min, float max, float value) {
  GameObject* row = Elemento(w, name, parent, anchor, pos, {width, 26});
  eng::ui::Text* t = NovoRotulo(w, row, "Rotulo", caption, kMeioEsq, {0, 0}, {110, 26}, 14);
  t->alignment = eng::ui::TextAnchor::MiddleLeft;
  eng::ui::Image* track = eng::ui::CreateImage(w, "Trilho", row, kTrilho);
  // The caption takes the first 110 units and the track starts at 114. A row 340 wide leaves a
  // track of 226 by 14.
  track->rectTransform()->Stretch({114, 6}, {0, -6});
  return Trilho(w, &track->gameObject(), false, min, max, value);
}

eng::ui::Toggle* NovaChave(eng::World& w, GameObject* parent, const std::string& name, const std::string& caption,
                           Vec2 anchor, Vec2 pos) {
  eng::ui::Image* box = eng::ui::CreateImage(w, name, parent, kTrilho);
  Fixar(&box->gameObject(), anchor, pos, {200, 34});
  auto* toggle = box->gameObject().AddComponent<eng::ui::Toggle>();
  eng::ui::Image* mark = eng::ui::CreateImage(w, "Marca", &box->gameObject(), Color(0.45f, 0.85f, 0.45f, 1));
  Fixar(&mark->gameObject(), kMeioEsq, {6, 0}, {22, 22});
  // Neither the mark nor the label takes touches, so a click anywhere on the 200 by 34 box reaches
  // the toggle.
  mark->raycastTarget = false;
  toggle->graphic = mark;
  eng::ui::Text* t = NovoRotulo(w, &box->gameObject(), "Rotulo", caption, kMeioEsq, {36, 0}, {160, 30}, 15);
  t->alignment = eng::ui::TextAnchor::MiddleLeft;
  return toggle;
}

// --- Tabs ------------------------------------------------------------------------------------

struct Abas::Estado {
  // Both lists run in parallel: a tab and its page share an index, and `atual` is an index into
  // them.
  std::vector<eng::Ref<eng::ui::Button>> tabs;
  std::vector<eng::Ref<GameObject>> pages;
  int atual = 0;
};

Abas::Abas() : estado_(std::make_shared<Estado>()) {}

void Abas::Adicionar(eng::ui::Button* tab, GameObject* page) const {
  // The index is read before the page is added, so the first page gets 0. The handler holds a copy
  // of this Abas, which keeps the shared state alive after the caller's own copy is gone. Nothing
  // is shown or hidden here: pages keep their active state until Mostrar is called.
  const int i = static_cast<int>(estado_->pages.size());
  estado_->tabs.push_back(tab);
  estado_->pages.push_back(page);
  AoClicar(tab, [self = *this, i] { self.Mostrar(i); });
}

void Abas::LigarSetas(eng::ui::Button* anterior, eng::ui::Button* proxima) const {
  const auto passo = [self = *this](int d) {
    // The count is read at each click, so pages added after the arrows were wired take part too.
    const int n = static_cast<int>(self.estado_->pages.size());
    if (n == 0) return;
    // Steps over tabs that cannot be used on this motorbike.
    for (int k = 1; k <= n; ++k) {
      // In C++ the remainder of a negative number is negative, hence the added n. With four tabs,
      // going back from 0 gives -1, then 3, the last tab.
      const int i = ((self.estado_->atual + d * k) % n + n) % n;
      eng::ui::Button* b = self.estado_->tabs[static_cast<size_t>(i)].get();
      // A tab whose button no longer exists counts as usable. The last step, k equal to n, comes
      // back to the current tab, so if no tab can be used the click changes nothing.
      if (!b || b->IsInteractable()) {
        self.Mostrar(i);
        return;
      }
    }
  };
  AoClicar(anterior, [passo] { passo(-1); });
  AoClicar(proxima, [passo] { passo(1); });
}

void Abas::Mostrar(int i) const {
  // The index is not checked: one outside the list hides every page and highlights no tab. Entries
  // whose object is gone are skipped.
  estado_->atual = i;
  for (size_t k = 0; k < estado_->pages.size(); ++k) {
    if (GameObject* p = estado_->pages[k].get()) p->SetActive(static_cast<int>(k) == i);
    if (eng::ui::Button* b = estado_->tabs[k].get())
      if (eng::ui::Image* img = b->image())
        img->color = static_cast<int>(k) == i ? content::ui::kBotaoAmarelo : content::ui::kBotaoClaro;
  }
}

// --- Paged list ----------------------------------------------------------------------------

ListaPaginas NovaListaPaginas(eng::World& w, GameObject* parent, const std::string& name,
                              const std::vector<std::string>& labels, Vec2 anchor, Vec2 pos, Vec2 size) {
  ListaPaginas out;
  // The extra 120 units of width hold a 50 unit button and a 10 unit gap on each side. The extra
  // 24 of height hold the dots, 12 high and 2 above the bottom edge, which leaves 10 below the
  // pages.
  GameObject* root = Elemento(w, name, parent, anchor, pos, {size.x + 120, size.y + 24});
  eng::ui::Image* view = eng::ui::CreateImage(w, "Visor", root, Color(0, 0, 0, 0.25f));
  Fixar(&view->gameObject(), {0.5f, 1}, {0, 0}, size);
  view->gameObject().AddComponent<eng::ui::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
  // Dragging works sideways only, and the scroll view itself neither glides on after release nor
  // holds the content at its ends.
  scroll->vertical = false;
  scroll->inertia = false;
  scroll->movementType = eng::ui::MovementType::Unrestricted;
  GameObject* conteudo = eng::ui::CreateElement(w, "Conteudo", &view->gameObject());
  scroll->content = conteudo->GetComponent<eng::ui::RectTransform>();
  for (size_t i = 0; i < labels.size(); ++i) {
    eng::ui::Image* page = eng::ui::CreateImage(w, "Pagina" + std::to_string(i), conteudo, kPagina);
    // Pages are a little smaller than the view, which leaves a margin around each. They get a size
    // here but no position.
    page->rectTransform()->sizeDelta = size - Vec2(16, 8);
    NovoRotulo(w, &page->gameObject(), "Rotulo", labels[i], kCentro, {0, 0}, size - Vec2(16, 8), 24);
  }
  auto* list = view->gameObject().AddComponent<ScrollSnapRect>();
  out.lista = list;
  out.anterior = NovoBotao(w, root, "Anterior", textos::kAnterior, {0, 1}, {0, 0}, {50, size.y}, content::ui::kBotaoClaro, 28);
  out.proxima = NovoBotao(w, root, "Proxima", textos::kProxima, {1, 1}, {0, 0}, {50, size.y}, content::ui::kBotaoClaro, 28);
  list->prevButton = out.anterior;
  list->nextButton = out.proxima;
  // Page dots: every dot starts as an unmarked page; the list marks the current one.
  static const auto normal = eng::Texture::Solid(kPonto, 4, 4, "PaginaNormal");
  // Both textures are made at the first call and shared by later lists, while the sprites are
  // created anew for each list.
  static const auto atual = eng::Texture::Solid(content::ui::kBotaoAmarelo, 4, 4, "PaginaAtual");
  list->spritePaginaNormal = eng::ui::Sprite::Create("PaginaNormal", normal, {0, 0, 1, 1}, {4, 4});
  list->spritePaginaAtual = eng::ui::Sprite::Create("PaginaAtual", atual, {0, 0, 1, 1}, {4, 4});
  GameObject* dots = Elemento(w, "Icones", root, kBaixoMeio, {0, 2}, {static_cast<float>(labels.size()) * 16, 12});
  for (size_t i = 0; i < labels.size(); ++i) {
    eng::ui::Image* d = eng::ui::CreateImage(w, "Icone", dots, Color::White());
    Fixar(&d->gameObject(), {0, 0.5f}, {i * 16.0f + 2, 0}, {10, 10});
    d->sprite = list->spritePaginaNormal;
    d->raycastTarget = false;
  }
  // Handed over once the row is filled, with one dot per label in the same order as the pages.
  list->iconesPaginas = dots;
  return out;
}

// --- Colour picker ---------------------------------------------------------------------------

SeletorCor NovoSeletorCor(eng::World& w, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                          bool acabamento) {
  SeletorCor out;
  eng::ui::Image* panel = eng::ui::CreateImage(w, name, parent, content::ui::kPainel);
  Fixar(&panel->gameObject(), anchor, pos, {720, 250});
  GameObject* p = &panel->gameObject();
  ColorPicker* picker = p->AddComponent<ColorPicker>();
  out.picker = picker;
  // This is a reference, so what is filled in below changes the picker's own setup.
  eng::ui::ColorPickerSetup& setup = picker->Setup;

  // Saturation-value box with its handle, and the hue bar beside it.
  GameObject* box = Elemento(w, "CaixaSV", p, kCimaEsq, {12, -12}, {180, 180});
  box->AddComponent<eng::ui::RawImage>();
  auto* sv = box->AddComponent<eng::ui::SVBoxSlider>();
  sv->picker = picker;
  eng::ui::Image* handle = eng::ui::CreateImage(w, "Marcador", box, Color::White());
  handle->rectTransform()->sizeDelta = {10, 10};
  handle->raycastTarget = false;
  sv->handle = handle->rectTransform();
  setup.ColorBox.Elements = {box};

  GameObject* hue = Elemento(w, "BarraMatiz", p, kCimaEsq, {200, -12}, {24, 180});
  hue->AddComponent<eng::ui::RawImage>();
  auto* hueImage = hue->AddComponent<eng::ui::ColorSliderImage>();
  hueImage->picker = picker;
  hueImage->type = ColorComponent::Hue;
  hueImage->direction = eng::ui::SliderGradientDirection::Vertical;
  auto* hueSlider = hue->AddComponent<eng::ui::ColorSlider>();
  hueSlider->hsvpicker = picker;
  hueSlider->type = ColorComponent::Hue;
  // The bar is its own track and goes without a fill, so the hue gradient stays visible. It runs
  // from 0 at the bottom to 1 at the top.
  hueSlider->slider = Trilho(w, hue, true, 0, 1, 0, false);
  setup.ColorBox.Elements.push_back(hue);

  // Component sliders: one group of RGB, one of HSV, in the same place.
  auto grupo = [&](const char* gname, std::initializer_list<std::pair<const char*, ColorComponent>> comps) {
    // Both groups take the same rectangle, so only one should be visible at a time. Their three
    // rows start at 0, -36 and -72 and are 30 high, ending at 102 of the 110 units.
    GameObject* g = Elemento(w, gname, p, kCimaEsq, {236, -12}, {300, 110});
    float y = 0;
    for (auto [caption, comp] : comps) {
      GameObject* row = Elemento(w, caption, g, kCimaEsq, {0, y}, {300, 30});
      eng::ui::Image* track = eng::ui::CreateImage(w, "Trilho", row, Color(0, 0, 0, 1));
      Fixar(&track->gameObject(), kMeioEsq, {30, 0}, {200, 18});
      track->gameObject().AddComponent<eng::ui::RawImage>();
      auto* gradient = track->gameObject().AddComponent<eng::ui::ColorSliderImage>();
      gradient->picker = picker;
      gradient->type = comp;
      // The plain image turns clear so that its black does not mix with the gradient drawn in the
      // same rectangle.
      track->color = Color::Clear();
      auto* cs = track->gameObject().AddComponent<eng::ui::ColorSlider>();
      cs->hsvpicker = picker;
      cs->type = comp;
      cs->slider = Trilho(w, &track->gameObject(), false, 0, 1, 0, false);
      // Filled in the order the groups are built: R, G, B, then H, S, V. TeclasDoSeletor picks
      // keys from this position, so reordering groups or rows changes which slider a key moves.
      out.componentes.push_back(cs->slider.get());
      eng::ui::Text* value = NovoRotulo(w, row, "Valor", "", kMeioEsq, {236, 0}, {64, 26}, 14);
      auto* label = value->gameObject().AddComponent<eng::ui::ColorLabel>();
      label->picker = picker;
      label->type = comp;
      label->prefix = "";
      // The sliders run from 0 to 1, but hue is read out on a scale up to 360 and saturation and
      // value up to 100. R, G and B keep the label's default maximum.
      if (comp == ColorComponent::Hue) label->maxValue = 360;
      if (comp == ColorComponent::Saturation || comp == ColorComponent::Value) label->maxValue = 100;
      NovoRotulo(w, row, "Letra", caption, kMeioEsq, {0, 0}, {26, 26}, 15);
      y -= 36;
    }
    return g;
  };
  setup.RgbSliders.Elements = {grupo("SlidersRGB", {{"R", ColorComponent::R}, {"G", ColorComponent::G}, {"B", ColorComponent::B}})};
  setup.HsvSliders.Elements = {
      grupo("SlidersHSV", {{"H", ColorComponent::Hue}, {"S", ColorComponent::Saturation}, {"V", ColorComponent::Value}})};
  // The picker opens with the RGB group; the HSV group in the same place starts hidden.
  setup.ShowRgb = true;
  setup.ShowHsv = false;
  setup.ShowAlpha = false;
  eng::ui::Button* toggle = NovoBotao(w, p, "TrocarSliders", textos::kRgb, kCimaEsq, {236, -124}, {80, 30},
                                      content::ui::kBotaoClaro, 14);
  // The method is bound by its name as text, so the compiler will not notice if ToggleColorSliders
  // is renamed in ColorPicker.
  toggle->onClick.AddBinding(picker, "ToggleColorSliders");
  setup.ColorToggleElement.Elements = {&toggle->gameObject()};
  if (eng::Transform* t = toggle->gameObject().transform().Find("Text"))
    setup.SliderToggleButtonText = t->gameObject().GetComponent<eng::ui::Text>();
  out.trocarSliders = toggle;

  // Header: preview swatch and hex code.
  GameObject* header = Elemento(w, "Cabecalho", p, kCimaEsq, {326, -124}, {220, 30});
  eng::ui::Image* preview = eng::ui::CreateImage(w, "Amostra", header, Color::White());
  Fixar(&preview->gameObject(), kMeioEsq, {0, 0}, {60, 30});
  preview->gameObject().AddComponent<eng::ui::ColorImage>()->picker = picker;
  eng::ui::Image* hexBox = eng::ui::CreateImage(w, "Hex", header, Color(1, 1, 1, 0.92f));
  Fixar(&hexBox->gameObject(), kMeioEsq, {68, 0}, {120, 30});
  // NovoRotulo makes a text that takes no touches, so a click on the code lands on the box, which
  // carries the input field.
  eng::ui::Text* hexText = NovoRotulo(w, &hexBox->gameObject(), "Text", "", kCentro, {0, 0}, {116, 28}, 16,
                                      content::ui::kTextoEscuro);
  auto* field = hexBox->gameObject().AddComponent<eng::ui::InputField>();
  field->textComponent = hexText;
  hexBox->gameObject().AddComponent<eng::ui::HexColorField>()->hsvpicker = picker;
  setup.ColorHeader.Elements = {header};
  setup.ColorPreview.Elements = {&preview->gameObject()};
  setup.ColorCode.Elements = {&hexBox->gameObject()};
  setup.ShowHeader = eng::ui::ColorPickerSetup::ColorHeaderShowing::ShowAll;

  // Preset swatches.
  auto* presets = p->AddComponent<eng::ui::ColorPresets>();
  presets->picker = picker;
  const Color cores[] = {Color(0.85f, 0.08f, 0.08f), Color(1, 0.5f, 0), Color(1, 0.85f, 0.1f), Color(0.1f, 0.65f, 0.2f),
                         Color(0.1f, 0.35f, 0.85f), Color(0.45f, 0.15f, 0.7f), Color(1, 1, 1), Color(0.08f, 0.08f, 0.08f)};
  // The count is fixed and must match the entries in `cores`. Swatches stand 36 units apart, the
  // first at 236 and the last at 488.
  for (int i = 0; i < 8; ++i) {
    eng::ui::Button* b = eng::ui::CreateButton(w, "Preset" + std::to_string(i), p, "", cores[i]);
    Fixar(&b->gameObject(), kCimaEsq, {236 + i * 36.0f, -164}, {30, 30});
    // The colour is given twice: to the button, which shows it, and to the preset entry. The list
    // returned to the caller keeps the same order, which decides the number keys.
    presets->presets.push_back({b, cores[i]});
    out.presets.push_back(b);
  }

  // Finish: metallic and gloss.
  if (acabamento) {
    // The two sliders fill one row of the 720 unit panel: 12 to 352 and 368 to 708. Without
    // `acabamento` they are not created, and TeclasDoSeletor then gives them no keys.
    picker->metalico = NovoSlider(w, p, "Metalico", textos::kMetalico, kCimaEsq, {12, -208}, 340, 0, 1, 0);
    picker->brilho = NovoSlider(w, p, "Brilho", textos::kBrilho, kCimaEsq, {368, -208}, 340, 0, 1, 0);
  }
  return out;
}

void TeclasDoSeletor(AtalhosTeclado& botoes, AtalhosSlider& sliders, const SeletorCor& s) {
  // Preset 0 gets the key 1 and preset 7 the key 8. This counts on the number keys having
  // consecutive values in eng::Key.
  for (size_t k = 0; k < s.presets.size(); ++k)
    botoes.Add(static_cast<eng::Key>(static_cast<int>(eng::Key::Alpha1) + static_cast<int>(k)), s.presets[k]);
  botoes.Add(eng::Key::Tab, s.trocarSliders);
  using K = eng::Key;
  const std::pair<K, K> linhas[] = {{K::Y, K::U}, {K::H, K::J}, {K::N, K::M}};
  for (size_t i = 0; i < s.componentes.size(); ++i) {
    // The remainder gives both groups the same keys row by row. Index 4, saturation, yields 1 and
    // so H and J, just like index 1, green.
    const auto [menos, mais] = linhas[i % 3];
    sliders.Add(menos, mais, s.componentes[i]);
  }
  // The finish sliders are optional, so each gets its keys only if it exists.
  if (eng::ui::Slider* m = s.picker->metalico.get()) sliders.Add(K::Comma, K::Period, m);
  if (eng::ui::Slider* b = s.picker->brilho.get()) sliders.Add(K::Minus, K::Equals, b);
}

}  // namespace content::workshop
