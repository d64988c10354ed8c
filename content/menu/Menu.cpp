#include "content/menu/Menu.h"

#include "content/carside/CarSide.h"
#include "content/boasvindas/BoasVindas.h"
#include "content/idiomas/PainelIdiomas.h"
#include "content/links/BotoesLinks.h"
#include "content/menu/MenuTexts.h"
#include "content/menu/OptionsScreen.h"
#include "content/menu/Showroom.h"
#include "content/ui/SistemaEventos.h"
#include "content/ui/UiLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/CoresBotoes.h"
#include "game/ui/LoadingBarScript.h"
#include "game/ui/MenuController_Tarvesk.h"

namespace content::menu {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::ui::Button;
using K = eng::Key;
using namespace content::ui;

namespace {

const Vec2 kEsquerda{0, 0.5f}, kDireita{1, 0.5f}, kBaixoMeio{0.5f, 0}, kBaixoEsq{0, 0}, kBaixoDir{1, 0},
    kCimaEsq{0, 1}, kCentro{0.5f, 0.5f};

void Clicar(Button* b, eng::Component* target, const char* op) { b->onClick.AddBinding(target, op); }

// The showcase buttons: paging, select and unlock.
void BotoesVitrine(eng::World& w, MenuUi& ui) {
  MenuController_Tarvesk* menu = ui.menu;
  Button* anterior = NovoBotao(w, ui.principal, "BntAnterior", textos::kAnterior, kEsquerda, {40, 0}, {90, 110},
                               kBotaoClaro, 48);
  Clicar(anterior, menu, "Anterior");
  Button* proximo =
      NovoBotao(w, ui.principal, "BntProximo", textos::kProximo, kDireita, {-40, 0}, {90, 110}, kBotaoClaro, 48);
  Clicar(proximo, menu, "Proximo");
  // The two share a place: one of them shows, by the lock state of the motorbike shown.
  Button* selecionar = NovoBotao(w, ui.principal, "BntSelecionar", textos::kSelecionar, kBaixoMeio, {0, 40},
                                 {320, 72}, kBotaoClaro, 26);
  Clicar(selecionar, menu, "SelecionarMoto");
  Button* liberar = NovoBotao(w, ui.principal, "BntLiberar", textos::kLiberar, kBaixoMeio, {0, 40}, {320, 72},
                              kBotaoAmarelo, 26);
  Clicar(liberar, menu, "Liberar");
  menu->bntSelecionar = &selecionar->gameObject();
  menu->bntLiberar = &liberar->gameObject();
  for (auto [k, b] : {std::pair{K::LeftArrow, anterior}, {K::A, anterior}, {K::RightArrow, proximo}, {K::D, proximo},
                      {K::Space, selecionar}, {K::Space, liberar}})
    ui.teclas->Add(k, b);
}

// Quit, top left; Esc presses it. It and the options button share the corner left of
// the banner, which starts about 300 units from the edge at a 5:4 window.
void BotaoSair(eng::World& w, MenuUi& ui) {
  Button* sair = NovoBotao(w, ui.principal, "BntSair", textos::kSair, kCimaEsq, {24, -24}, {130, 56}, kBotaoVermelho,
                           22);
  Clicar(sair, ui.menu, "Sair");
  ui.teclas->Add(K::Escape, sair);
}

// The loading panel over everything, and the play button that opens it.
void Jogar(eng::World& w, MenuUi& ui) {
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasLoading");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 50;
  eng::ui::Image* painel = eng::ui::CreateImage(w, "PanelLoading", canvas, Color(0.05f, 0.055f, 0.07f, 1));
  painel->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
  NovoRotulo(w, &painel->gameObject(), "TextoCarregando", textos::kCarregando, kCentro, {0, 70}, {600, 50}, 30);
  eng::ui::Image* fundo = eng::ui::CreateImage(w, "BarraFundo", &painel->gameObject(), Color(0.2f, 0.21f, 0.25f, 1));
  Fixar(&fundo->gameObject(), kCentro, {0, 0}, {640, 26});
  fundo->raycastTarget = false;
  eng::ui::Image* barra = eng::ui::CreateImage(w, "BarraLoading", &fundo->gameObject(), kBotaoVerde);
  barra->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
  barra->type = eng::ui::ImageType::Filled;
  barra->fillMethod = eng::ui::FillMethod::Horizontal;
  barra->fillOrigin = 0;
  barra->fillAmount = 0;
  barra->raycastTarget = false;
  eng::ui::Text* pct = NovoRotulo(w, &painel->gameObject(), "TextoPorcentagem", "0%", kCentro, {0, -48}, {300, 40}, 26);
  painel->gameObject().SetActive(false);

  auto* loading = canvas->AddComponent<LoadingBarScript>();
  loading->LoadingSceneName = kCidadeScene;
  loading->loadingBar = barra;
  loading->loadingText = pct;
  loading->panelLoading = &painel->gameObject();

  Button* jogar =
      NovoBotao(w, ui.principal, "BntJogar", textos::kJogar, kBaixoDir, {-40, 40}, {260, 96}, kBotaoVerde, 34);
  Clicar(jogar, loading, "MudarCena");
  ui.teclas->Add(K::Return, jogar);
}

// The options screen over the menu; while it is open the menu's buttons hide, and Esc
// closes it.
void BotaoOpcoes(eng::World& w, MenuUi& ui) {
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasOpcoes");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 10;
  OpcoesConfig config;
  config.gameplay = false;
  config.fpsAnchor = {1, 0};
  config.fpsPos = {-16, 150};
  const Opcoes opcoes = BuildOptionsScreen(w, canvas, config);
  Button* abrir =
      NovoBotao(w, ui.principal, "BntOpcoes", textos::kOpcoes, kCimaEsq, {162, -24}, {130, 56}, kBotaoClaro, 22);
  eng::Ref<GameObject> painel(opcoes.painel), principal(ui.principal);
  abrir->onClick.AddListener([painel, principal] {
    if (painel) painel->SetActive(true);
    if (principal) principal->SetActive(false);
  });
  opcoes.fechar->onClick.AddListener([principal] {
    if (principal) principal->SetActive(true);
  });
  ui.teclas->Add(K::O, abrir);
  opcoes.painel->AddComponent<AtalhosTeclado>()->Add(K::Escape, opcoes.fechar);

  // The graphics selector, opened from the right-hand column under the flag (G).
  const Graficos graficos = BuildQualitySelector(w, opcoes, true);
  Button* abrirGraficos = NovoBotao(w, ui.principal, "BntGraficos", textos::kGraficos, {1, 1}, {-24, -100},
                                    {200, 48}, kBotaoClaro, 20);
  abrirGraficos->onClick.AddListener([painel = eng::Ref<GameObject>(graficos.painel)] {
    if (painel) painel->SetActive(true);
  });
  ui.teclas->Add(K::G, abrirGraficos);
}

// Asks the advert service again for a banner and a rewarded video (one that failed to
// load, say), in the right-hand column under the graphics button.
void BotaoAnuncios(eng::World& w, MenuUi& ui) {
  Button* recarregar = NovoBotao(w, ui.principal, "BntRecarregarAnuncios", textos::kRecarregarAnuncios, {1, 1},
                                 {-24, -156}, {200, 48}, kBotaoClaro, 18);
  Clicar(recarregar, ui.menu, "RequestBannerEVideo");
}

// The menus' button colour and the buttons that wear it, for screens that ask.
void CoresDosBotoes(MenuUi& ui) {
  auto* cores = ui.canvas->AddComponent<CoresBotoes>();
  cores->corBotoes = kBotaoClaro;
  for (Button* b : ui.principal->GetComponentsInChildren<Button>(true))
    if (eng::ui::Image* img = b->image(); img && img->color == kBotaoClaro) cores->botoes.emplace_back(img);
}

void Versao(eng::World& w, MenuUi& ui) {
  eng::ui::Text* versao = NovoRotulo(w, ui.canvas, "AppVersion", "", kBaixoEsq, {16, 10}, {240, 24}, 14,
                                     Color(0.8f, 0.82f, 0.86f, 0.9f));
  versao->alignment = eng::ui::TextAnchor::LowerLeft;
  ui.menu->appVersion = versao;
}

}  // namespace

void BuildMenu(eng::World& w) {
  w.CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
  // Creates the advert controller (kept across scenes) and shows its banner.
  w.CreateObject("IniciarAdmob")->AddComponent<IniciarAdmob>();

  const Showroom sala = BuildShowroom(w);

  NovoSistemaEventos(w);
  MenuUi ui;
  ui.canvas = eng::ui::CreateCanvas(w, "CanvasMenu");
  ui.principal = NovoGrupo(w, "MenuPrincipal", ui.canvas);
  ui.teclas = ui.principal->AddComponent<AtalhosTeclado>();
  ui.menu = w.CreateObject("MenuController")->AddComponent<MenuController_Tarvesk>();
  for (GameObject* v : sala.vitrines) ui.menu->motos.emplace_back(v);
  // Motorbike 0 is free; every other one is locked until a rewarded video unlocks it.
  ui.menu->precoMoto.assign(sala.vitrines.size(), 1);
  if (!ui.menu->precoMoto.empty()) ui.menu->precoMoto[0] = 0;

  // The menu's buttons, one builder each. A new button goes in `ui.principal` (hidden
  // while another screen of the menu is open), with its keys in `ui.teclas`.
  BotoesVitrine(w, ui);
  BotaoSair(w, ui);
  Jogar(w, ui);
  BotaoOpcoes(w, ui);
  Versao(w, ui);
  carside::BotaoLadoCarro(w, ui);

  // The language button and its flag panel, the link buttons and the welcome dialog.
  idiomas::BuildLanguageUi(w, ui.principal, ui.teclas);
  links::BuildLinkButtons(w, ui.principal);
  BotaoAnuncios(w, ui);
  CoresDosBotoes(ui);
  boasvindas::BuildWelcomeDialog(w);
}

void RegisterMenu() { eng::SceneRegistry::Register(kMenuScene, BuildMenu); }

}  // namespace content::menu
