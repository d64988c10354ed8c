#include "content/menu/OptionsScreen.h"

#include <array>
#include <cmath>

#include "content/menu/MenuTexts.h"
#include "content/sounds/EngineSounds.h"
#include "content/ui/RidingUi.h"
#include "content/ui/UiLayout.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/OpceosController.h"
#include "game/ui/SelecionarQualidade_Tarvesk.h"

namespace content::menu {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using namespace content::ui;

namespace {

constexpr int kFiguraL = 96, kFiguraA = 48;  // pixels of the scheme pictures

// A picture of a control scheme, drawn in code: white shapes on clear.
eng::ui::SpritePtr Figura(const char* name, bool setas) {
  std::vector<uint8_t> px(static_cast<size_t>(kFiguraL * kFiguraA * 4), 0);
  auto pinta = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kFiguraL || y >= kFiguraA) return;
    uint8_t* p = &px[static_cast<size_t>((y * kFiguraL + x) * 4)];
    p[0] = p[1] = p[2] = p[3] = 255;
  };
  const int meio = kFiguraA / 2;
  for (int y = 0; y < kFiguraA; ++y)
    for (int x = 0; x < kFiguraL; ++x) {
      const int dy = std::abs(y - meio);
      if (setas) {
        // Two arrowheads pointing apart: left and right steering buttons.
        if (x >= 8 && x <= 38 && (x - 8) >= dy * 30 / 18 && dy <= 18) {
          pinta(x, y);                 // tip at the left edge
          pinta(kFiguraL - 1 - x, y);  // tip at the right edge
        }
      } else {
        // A track with a round knob in its middle.
        if (dy <= 3 && x >= 6 && x < kFiguraL - 6) pinta(x, y);
        const int dx = x - kFiguraL / 2;
        if (dx * dx + dy * dy <= 14 * 14) pinta(x, y);
      }
    }
  auto tex = eng::Texture::FromPixels(kFiguraL, kFiguraA, px);
  return eng::ui::Sprite::Create(name, tex, {0, 0, 1, 1}, {float(kFiguraL), float(kFiguraA)});
}

eng::ui::Text* Titulo(eng::World& w, GameObject* parent, const char* name, const char* text, float y) {
  eng::ui::Text* t = NovoRotulo(w, parent, name, text, {0, 1}, {40, y}, {300, 40}, 22);
  t->alignment = eng::ui::TextAnchor::MiddleLeft;
  return t;
}

// Four toggles in a row, one group: levels 0 to 3.
std::array<eng::ui::Toggle*, 4> Niveis(eng::World& w, GameObject* parent, const char* name,
                                       const char* const (&rotulos)[4], float y, eng::Component* c,
                                       const char* op, float x = 340, float passo = 140) {
  GameObject* linha = eng::ui::CreateElement(w, name, parent);
  Fixar(linha, {0, 1}, {x, y}, {passo * 4, 40});
  auto* g = linha->AddComponent<eng::ui::ToggleGroup>();
  std::array<eng::ui::Toggle*, 4> out{};
  for (int i = 0; i < 4; ++i) {
    out[i] = NovoToggle(w, linha, std::string(name) + std::to_string(i), rotulos[i], {0, 0.5f}, {i * passo, 0},
                        {passo - 10, 34}, 18);
    out[i]->SetGroup(g);
    out[i]->onValueChanged.AddBinding(c, op);
  }
  return out;
}

// A row of quality or size levels into the records of the controller it belongs to
// (the options controller and the graphics selector name them alike).
template <class Q> void LigarQualidade(Q& q, const std::array<eng::ui::Toggle*, 4>& t) {
  q.baixa = t[0];
  q.media = t[1];
  q.alta = t[2];
  q.ultra = t[3];
}
template <class R> void LigarResolucao(R& r, const std::array<eng::ui::Toggle*, 4>& t) {
  r.toggle360 = t[0];
  r.toggle480 = t[1];
  r.toggle720 = t[2];
  r.toggle1080 = t[3];
}

// A level switched on in one row is shown in the other, silently: the options screen
// and the graphics selector keep the same two saved levels, so they never disagree, and
// whichever the player opens shows the levels saved last. Silent, because each
// selector applies a level its own way (a share of the first run's screen, or a fixed
// size): only the row the player touched applies it.
void Espelhar(const std::array<eng::ui::Toggle*, 4>& de, const std::array<eng::ui::Toggle*, 4>& para) {
  std::array<eng::Ref<eng::ui::Toggle>, 4> alvo;
  for (int i = 0; i < 4; ++i) alvo[i] = para[i];
  for (int i = 0; i < 4; ++i)
    de[i]->onValueChanged.AddListener([alvo, i](bool on) {
      if (!on) return;
      // On first, so that a group that is showing never finds itself with none on;
      // then the others off, which a hidden group does not do by itself.
      if (eng::ui::Toggle* t = alvo[i].get()) t->SetIsOnWithoutNotify(true);
      for (int j = 0; j < 4; ++j)
        if (eng::ui::Toggle* t = alvo[j].get(); t && j != i) t->SetIsOnWithoutNotify(false);
    });
}

}  // namespace

Opcoes BuildOptionsScreen(eng::World& w, GameObject* canvas, const OpcoesConfig& config) {
  Opcoes out;
  GameObject* raiz = NovoGrupo(w, "Opcoes", canvas);
  auto* c = raiz->AddComponent<OpceosController>();
  out.controller = c;
  c->gameplay = config.gameplay;

  // The frame-rate label, outside the screen; switched by its toggle.
  eng::ui::Image* fundoFps = eng::ui::CreateImage(w, "FundoFps", canvas, kPainel);
  Fixar(&fundoFps->gameObject(), config.fpsAnchor, config.fpsPos, {110, 34});
  fundoFps->raycastTarget = false;
  fundoFps->SetEnabled(false);
  eng::ui::Text* fpsText = NovoRotulo(w, &fundoFps->gameObject(), "FPSText", "", {0.5f, 0.5f}, {0, 0}, {110, 34}, 18);
  fpsText->SetEnabled(false);
  fundoFps->gameObject().AddComponent<FPSCounter>()->fps = fpsText;
  c->interfaceOp.fpsText = fpsText;
  c->interfaceOp.fundoFps = fundoFps;

  eng::ui::Image* painel = eng::ui::CreateImage(w, "PainelOpcoes", raiz, Color(0.06f, 0.07f, 0.09f, 0.94f));
  Fixar(&painel->gameObject(), {0.5f, 0.5f}, {0, 0}, {940, 600});
  GameObject* p = &painel->gameObject();
  out.painel = p;
  NovoRotulo(w, p, "Titulo", textos::kTituloOpcoes, {0.5f, 1}, {0, -20}, {400, 50}, 32);
  out.fechar = NovoBotao(w, p, "BntFechar", textos::kFechar, {1, 1}, {-20, -20}, {150, 50}, kBotaoVermelho, 20);
  out.fechar->onClick.AddListener([r = eng::Ref<GameObject>(p)] {
    if (r) r->SetActive(false);
  });

  // Control scheme: the picture between the two scheme buttons.
  Titulo(w, p, "RotuloControles", textos::kControles, -100);
  eng::ui::Button* anterior = NovoBotao(w, p, "BntControleAnterior", "<", {0, 1}, {340, -100}, {50, 44});
  anterior->onClick.AddBinding(c, "AnteriorControle");
  eng::ui::Image* figura = eng::ui::CreateImage(w, "ImagemControles", p, Color::White());
  Fixar(&figura->gameObject(), {0, 1}, {400, -98}, {96, 48});
  figura->raycastTarget = false;
  eng::ui::Button* proximo = NovoBotao(w, p, "BntControleProximo", ">", {0, 1}, {506, -100}, {50, 44});
  proximo->onClick.AddBinding(c, "ProximoControle");
  c->controles.imagemControles = figura;
  c->controles.setas = Figura("ControleSetas", true);
  c->controles.slide = Figura("ControleSlide", false);
  c->controles.Left = config.left;
  c->controles.Right = config.right;
  c->controles.ControleSlide = config.controleSlide;

  eng::ui::Toggle* fps = NovoToggle(w, p, "ToggleFps", textos::kMostrarFps, {0, 1}, {40, -170}, {400, 40});
  fps->onValueChanged.AddBinding(c, "SetShowFPS");
  c->interfaceOp.fps = fps;
  eng::ui::Toggle* espelhos = NovoToggle(w, p, "ToggleRetrovisores", textos::kRetrovisores, {0, 1}, {460, -170},
                                         {440, 40});
  espelhos->onValueChanged.AddBinding(c, "SetRetrovisoresRealista");
  c->opMoto.retrovisoresRealistas = espelhos;

  Titulo(w, p, "RotuloQualidade", textos::kQualidade, -250);
  auto q = Niveis(w, p, "Qualidade", textos::kQualidades, -250, c, "SetQualidade");
  LigarQualidade(c->qualidade, q);
  out.qualidade = q;
  Titulo(w, p, "RotuloResolucao", textos::kResolucao, -330);
  auto r = Niveis(w, p, "Resolucao", textos::kResolucoes, -330, c, "SetResolucao");
  out.resolucao = r;
  LigarResolucao(c->resolucao, r);

  Titulo(w, p, "RotuloVolume", textos::kVolumeRonco, -410);
  eng::ui::Slider* volume = NovoSlider(w, p, "SlideVolumeRonco", {0, 1}, {340, -410}, {540, 40});
  volume->onValueChanged.AddBinding(c, "SetVolumeRoncoCarro");
  // What the player hears: the engine voices' group gain follows the slider, the
  // default volume being the level the engine sounds are tuned at.
  volume->onValueChanged.AddListener([](float v) { sounds::SetVolumeRonco(v); });
  c->opMoto.slideVolumeRoncoMoto = volume;

  p->SetActive(false);
  return out;
}

Graficos BuildQualitySelector(eng::World& w, const Opcoes& opcoes, bool menu) {
  Graficos out;
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasGraficos");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 12;  // over the options screen
  // A dim sheet over the whole screen takes the pointers, and so the keys, of the
  // screens under it while the selector is open.
  eng::ui::Image* folha = eng::ui::CreateImage(w, "PainelGraficos", canvas, Color(0, 0, 0, 0.45f));
  folha->rectTransform()->Stretch();
  GameObject* sheet = &folha->gameObject();
  out.painel = sheet;
  eng::ui::Image* caixa = eng::ui::CreateImage(w, "Caixa", sheet, Color(0.06f, 0.07f, 0.09f, 0.96f));
  Fixar(&caixa->gameObject(), {0.5f, 0.5f}, {0, -20}, {940, 300});
  GameObject* p = &caixa->gameObject();
  NovoRotulo(w, p, "Titulo", textos::kGraficos, {0.5f, 1}, {0, -20}, {400, 50}, 32);
  out.fechar = NovoBotao(w, p, "BntFechar", textos::kFechar, {1, 1}, {-20, -20}, {150, 50}, kBotaoVermelho, 20);
  out.fechar->onClick.AddListener([r = eng::Ref<GameObject>(sheet)] {
    if (r) r->SetActive(false);
  });
  sheet->AddComponent<AtalhosTeclado>()->Add(eng::Key::Escape, out.fechar);

  // On the sheet, which is hidden until the player opens it: the selector starts then,
  // finding its toggles already on the saved levels (see Espelhar), so opening it
  // applies nothing.
  auto* s = sheet->AddComponent<SelecionarQualidade_Tarvesk>();
  out.selector = s;
  s->menu = menu;
  Titulo(w, p, "RotuloQualidade", textos::kQualidade, -120);
  auto q = Niveis(w, p, "Qualidade", textos::kQualidades, -120, s, "SetQualidade", 260, 165);
  LigarQualidade(s->qualidade, q);
  Titulo(w, p, "RotuloResolucao", textos::kResolucao, -200);
  auto r = Niveis(w, p, "Resolucao", textos::kTamanhos, -200, s, "SetResolucao", 260, 165);
  LigarResolucao(s->resolucao, r);

  Espelhar(opcoes.qualidade, q);
  Espelhar(q, opcoes.qualidade);
  Espelhar(opcoes.resolucao, r);
  Espelhar(r, opcoes.resolucao);
  sheet->SetActive(false);
  return out;
}

Opcoes BuildCityOptions(eng::World& w, const ui::RidingUi& riding) {
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasOpcoes");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 10;
  OpcoesConfig config;
  config.gameplay = true;
  config.left = riding.setaEsquerda;
  config.right = riding.setaDireita;
  config.controleSlide = riding.controleSlide;
  // Under the left column of buttons: clear of the riding buttons along the top and of
  // the options panel's title.
  config.fpsAnchor = {0, 1};
  config.fpsPos = {16, -336};
  const Opcoes opcoes = BuildOptionsScreen(w, canvas, config);
  // In the row of map buttons under the minimap, between them and the graphics button.
  eng::ui::Button* abrir = NovoBotao(w, riding.canvasGeral, "BntOpcoes", textos::kOpcoes, {1, 1}, {-240, -204},
                                     {104, 40}, kBotaoClaro, 14);
  abrir->onClick.AddListener([painel = eng::Ref<GameObject>(opcoes.painel)] {
    if (painel) painel->SetActive(!painel->activeSelf());
  });
  if (auto* teclas = riding.canvasGeral->GetComponent<AtalhosTeclado>()) teclas->Add(eng::Key::Escape, abrir);
  // The graphics selector, left of the options button in the same row.
  const Graficos graficos = BuildQualitySelector(w, opcoes, false);
  eng::ui::Button* abrirGraficos = NovoBotao(w, riding.canvasGeral, "BntGraficos", textos::kGraficos, {1, 1},
                                             {-352, -204}, {104, 40}, kBotaoClaro, 14);
  abrirGraficos->onClick.AddListener([painel = eng::Ref<GameObject>(graficos.painel)] {
    if (painel) painel->SetActive(true);
  });
  // The open panel covers its own button at most window shapes, so Esc closes it through
  // its close button, as in the menu.
  opcoes.painel->AddComponent<AtalhosTeclado>()->Add(eng::Key::Escape, opcoes.fechar);
  return opcoes;
}

}  // namespace content::menu
