#include "content/carside/CarSide.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/carside/CarModel.h"
#include "content/carside/CarSideCharacter.h"
#include "content/carside/SonsVitrine.h"
#include "content/city/Lighting.h"
#include "content/menu/Menu.h"
#include "content/periferia/Textos.h"
#include "content/periferia/Widgets.h"
#include "content/ui/SistemaEventos.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Layers.h"
#include "engine/kits/FixedJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SceneLighting.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/character/FixedButton.h"
#include "game/character/FixedTouchField.h"
#include "game/character/ThirdPersonInput.h"
#include "game/custom/CustomizacaoPersonagem.h"
#include "game/custom/rotObj.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController.h"
#include "game/save/SaveController.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/CameraPrintPersonagem.h"
#include "game/ui/LoadingBarScript.h"
#include "game/ui/MenuController.h"

namespace content::carside {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using eng::ui::Button;
using K = eng::Key;
using namespace content::periferia;
namespace tx = content::periferia::textos;

namespace {

// Where things stand, metres: the street round the origin, the showroom far off to the
// side (only the menu's camera sees it).
const Vec3 kCarroRua{0, 0, 10};
const Vec3 kPersonagemInicio{-1.6f, 0.05f, 15};  // behind the car as the camera first looks
const Vec3 kShowroom{300, 0, 0};
// The car's fuel, share of the tank (the gauges only show it).
constexpr float kGasolina = 0.62f;

eng::MaterialPtr Mat(const char* name, Color c, float gloss = 0.2f) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

GameObject* Bloco(eng::World& w, const char* name, Vec3 size, Vec3 centre, const eng::MaterialPtr& m,
                  bool collider = true) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetPosition(centre);
  eng::MeshBuilder b;
  b.Box(size);
  auto* r = go->AddComponent<eng::MeshRenderer>(b.Build(name), std::vector<eng::MaterialPtr>{m});
  r->isStatic = true;
  if (collider) go->AddComponent<eng::BoxCollider>()->SetSize(size);
  return go;
}

// Sun, sky and a short street between two rows of buildings, with a kerb each side.
void Rua(eng::World& w) {
  GameObject* sol = w.CreateObject("Sol");
  sol->transform().SetRotation(eng::Euler({50, -35, 0}));
  auto* luz = sol->AddComponent<eng::Light>();
  luz->type = eng::LightType::Directional;
  luz->intensity = 1.15f;
  luz->color = Color(1.0f, 0.95f, 0.86f);
  luz->shadows = eng::LightShadows::Soft;
  auto* ceu = w.CreateObject("Iluminacao")->AddComponent<eng::SceneLighting>();
  ceu->ambientLight = Color(0.46f, 0.5f, 0.58f);
  ceu->skybox = content::DaySkybox();
  ceu->sun = luz;
  ceu->fog = true;
  ceu->fogMode = eng::FogMode::Linear;
  ceu->fogColor = Color(0.74f, 0.81f, 0.89f);
  ceu->fogStartDistance = 80;
  ceu->fogEndDistance = 400;

  Bloco(w, "Asfalto", {14, 0.2f, 160}, {0, -0.1f, 0}, Mat("AsfaltoCarro", Color(0.2f, 0.2f, 0.22f)));
  for (float s : {-1.0f, 1.0f}) {
    Bloco(w, "Calcada", {6, 0.35f, 160}, {s * 10, 0.075f, 0}, Mat("CalcadaCarro", Color(0.62f, 0.6f, 0.56f)));
    for (int i = 0; i < 6; ++i) {
      const float h = 9.0f + static_cast<float>((i * 7 + (s > 0 ? 3 : 0)) % 5) * 4.0f;
      const Color c = i % 2 == 0 ? Color(0.78f, 0.62f, 0.48f) : Color(0.6f, 0.66f, 0.72f);
      Bloco(w, "Predio", {10, h, 18}, {s * 18, h * 0.5f, -50.0f + i * 22.0f},
            Mat(i % 2 == 0 ? "PredioTijolo" : "PredioCinza", c));
    }
  }
  for (int i = 0; i < 8; ++i)
    Bloco(w, "Faixa", {0.2f, 0.02f, 3}, {0, 0.01f, -60.0f + i * 16.0f}, Mat("FaixaCarro", Color(0.95f, 0.95f, 0.9f)),
          false);
}

eng::Camera* Camera(GameObject* go, float depth) {
  auto* cam = go->AddComponent<eng::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.1f;
  cam->depth = depth;
  return cam;
}

// A loading panel over everything and the script that changes to `cena` behind it.
LoadingBarScript* Carregamento(eng::World& w, const char* name, const char* cena) {
  GameObject* tela = Tela(w, name, 60);
  GameObject* painel = Painel(w, "PanelLoading", tela, kCentro, {0, 0}, {0, 0}, Color(0.05f, 0.055f, 0.07f, 1));
  painel->GetComponent<eng::ui::RectTransform>()->Stretch();
  NovoRotulo(w, painel, "TextoCarregando", "...", kCentro, {0, 60}, {400, 40}, 28);
  GameObject* fundo = Painel(w, "BarraFundo", painel, kCentro, {0, 0}, {640, 24}, Color(0.2f, 0.21f, 0.25f, 1));
  eng::ui::Image* barra = BarraPreenchida(w, "BarraLoading", fundo, kBotaoVerde, 0);
  eng::ui::Text* pct = NovoRotulo(w, painel, "TextoPorcentagem", "0%", kCentro, {0, -44}, {300, 36}, 24);
  painel->SetActive(false);
  auto* l = tela->AddComponent<LoadingBarScript>();
  l->LoadingSceneName = cena;
  l->loadingBar = barra;
  l->loadingText = pct;
  l->panelLoading = painel;
  return l;
}

// Runs `f` when `b` is clicked.
template <class F> void AoClicar(Button* b, F f) { b->onClick.AddListener(f); }

struct Telas {
  GameObject* menu = nullptr;        // the car menu's canvas
  GameObject* rua = nullptr;         // on foot
  GameObject* carro = nullptr;       // in the car
  GameObject* geral = nullptr;       // over both
  GameObject* personagem = nullptr;  // the character screen
  Button* irParaRua = nullptr;       // the menu's button to the street
  Button* entrar = nullptr;          // get into the car (shown beside its door)
};

// Switches between the car menu and the street: the menu's canvas and camera, or the
// street's canvases and the person camera.
std::function<void()> ModoRua(const Telas& t, GameObject* camMenu, GameObject* camRua, bool rua) {
  eng::Ref<GameObject> menuTela(t.menu), ruaTela(t.rua), geral(t.geral), camM(camMenu), camR(camRua);
  return [=] {
    if (!menuTela || !ruaTela || !geral || !camM || !camR) return;
    menuTela->SetActive(!rua);
    camM->SetActive(!rua);
    ruaTela->SetActive(rua);
    geral->SetActive(rua);
    if (auto* c = camR->GetComponent<eng::Camera>()) c->SetEnabled(rua);
  };
}

// --- The car menu ------------------------------------------------------------------------------

void MenuCarros(eng::World& w, Telas& t, MenuController* menu) {
  // The showroom: a round stand, the cars on it; the paints of car 0 in their own holder.
  Bloco(w, "PisoShowroom", {40, 0.2f, 40}, kShowroom + Vec3(0, -0.1f, 0), Mat("PisoShowroomCarro", Color(0.16f, 0.17f, 0.2f), 0.55f), false);
  Bloco(w, "ParedeShowroom", {40, 12, 0.3f}, kShowroom + Vec3(0, 6, 7), Mat("ParedeShowroomCarro", Color(0.24f, 0.26f, 0.31f)), false);
  // The stand turns the cars by itself, and a drag across it (its collider, which the
  // menu camera's raycaster reaches) spins them further.
  GameObject* mesa = w.CreateObject("MesaGiratoria");
  mesa->transform().SetPosition(kShowroom);
  mesa->transform().SetRotation(eng::Euler(0, 215, 0));
  GameObject* areaGiro = w.CreateObject("AreaGiro");
  areaGiro->transform().SetPosition(kShowroom + Vec3(0, 1.5f, 0));
  areaGiro->AddComponent<eng::BoxCollider>()->SetSize({7, 3, 7});
  areaGiro->AddComponent<rotObj>()->personagemtransform = mesa;
  GameObject* carros = w.CreateObject("VitrineCarros");
  GameObject* pinturas = w.CreateObject("VitrinePinturas");
  for (GameObject* g : {carros, pinturas}) g->transform().SetParent(&mesa->transform(), false);
  for (int i = 0; i < kCarModels; ++i) {
    Car c = BuildCar(w, ("Vitrine" + std::to_string(i)).c_str(), i, 0, false);
    c.root->transform().SetParent(&carros->transform(), false);
    AnimarCarroVitrine(c);
    menu->carros.emplace_back(c.root);
  }
  for (int s = 0; s < kCarPaints; ++s) {
    Car c = BuildCar(w, ("VitrinePintura" + std::to_string(s)).c_str(), 0, s, false);
    c.root->transform().SetParent(&pinturas->transform(), false);
    c.root->SetActive(s == 0);
    menu->carrosSkin.emplace_back(c.root);
  }
  pinturas->SetActive(false);
  for (const char* n : {"Skin0", "Skin1", "Skin2"}) {
    GameObject* s = w.CreateObject(n);
    s->transform().SetParent(&carros->transform(), false);
    (n[4] == '0' ? menu->skin0 : n[4] == '1' ? menu->skin1 : menu->skin2) = s;
  }
  // Car 0 and paint 0 are free; the others wait for a rewarded video.
  menu->precoCarro.assign(kCarModels, 1);
  menu->precoCarro[0] = 0;
  menu->precoCarroSkin.assign(kCarPaints, 1);
  menu->precoCarroSkin[0] = 0;

  t.menu = Tela(w, "CanvasMenuCarros", 5);
  NovoRotulo(w, t.menu, "Titulo", tx::kLadoCarro, kCimaMeio, {0, -20}, {400, 44}, 30);
  GameObject* lista = content::ui::NovoGrupo(w, "ListaCarros", t.menu);
  GameObject* vistaPinturas = content::ui::NovoGrupo(w, "ListaPinturas", t.menu);
  menu->carrosObj = lista;
  menu->carroSkinObj = vistaPinturas;
  auto* teclasLista = lista->AddComponent<AtalhosTeclado>();
  auto* teclasPinturas = vistaPinturas->AddComponent<AtalhosTeclado>();

  Button* anterior = NovoBotao(w, lista, "BntAnterior", tx::kAnterior, kMeioEsq, {40, 0}, {90, 110}, kBotaoClaro, 48);
  anterior->onClick.AddBinding(menu, "Anterior");
  Button* proximo = NovoBotao(w, lista, "BntProximo", tx::kProximo, kMeioDir, {-40, 0}, {90, 110}, kBotaoClaro, 48);
  proximo->onClick.AddBinding(menu, "Proximo");
  Button* selecionar =
      NovoBotao(w, lista, "BntSelecionar", tx::kSelecionar, kBaixoMeio, {0, 40}, {300, 70}, kBotaoClaro, 26);
  selecionar->onClick.AddBinding(menu, "SelecionarOCarro");
  Button* liberar =
      NovoBotao(w, lista, "BntLiberarCarro", tx::kLiberarCarro, kBaixoMeio, {0, 40}, {300, 70}, kBotaoAmarelo, 24);
  liberar->onClick.AddBinding(menu, "Liberar");
  menu->bntSelecionar = &selecionar->gameObject();
  menu->bntLiberarCarro = &liberar->gameObject();
  Button* verPinturas =
      NovoBotao(w, lista, "BntPinturas", tx::kPinturas, kBaixoEsq, {40, 40}, {200, 70}, kBotaoClaro, 24);
  verPinturas->onClick.AddBinding(menu, "DesativarTodosOsCarros");
  AoClicarMostrar(verPinturas, carros, false);
  AoClicarMostrar(verPinturas, pinturas, true);

  Button* pAnterior =
      NovoBotao(w, vistaPinturas, "BntAnteriorPintura", tx::kAnterior, kMeioEsq, {40, 0}, {90, 110}, kBotaoClaro, 48);
  pAnterior->onClick.AddBinding(menu, "AnteriorSkin");
  Button* pProximo =
      NovoBotao(w, vistaPinturas, "BntProximoPintura", tx::kProximo, kMeioDir, {-40, 0}, {90, 110}, kBotaoClaro, 48);
  pProximo->onClick.AddBinding(menu, "ProximoSkin");
  Button* liberarPintura = NovoBotao(w, vistaPinturas, "BntLiberarPintura", tx::kLiberarSkin, kBaixoMeio, {0, 40},
                                     {340, 70}, kBotaoAmarelo, 22);
  liberarPintura->onClick.AddBinding(menu, "LiberarSkinCarro");
  liberarPintura->interactable = false;  // paint 0, shown first, is free
  menu->LiberarSkin = liberarPintura;
  Button* voltarCarros =
      NovoBotao(w, vistaPinturas, "BntVoltarCarros", tx::kCarros, kBaixoEsq, {40, 40}, {200, 70}, kBotaoClaro, 24);
  AoClicarMostrar(voltarCarros, vistaPinturas, false);
  AoClicarMostrar(voltarCarros, lista, true);
  AoClicarMostrar(voltarCarros, pinturas, false);
  AoClicarMostrar(voltarCarros, carros, true);
  vistaPinturas->SetActive(false);

  for (auto [k, b] : {std::pair{K::LeftArrow, anterior}, {K::A, anterior}, {K::RightArrow, proximo}, {K::D, proximo},
                      {K::Space, selecionar}, {K::Space, liberar}, {K::P, verPinturas}})
    teclasLista->Add(k, b);
  for (auto [k, b] : {std::pair{K::LeftArrow, pAnterior}, {K::A, pAnterior}, {K::RightArrow, pProximo},
                      {K::D, pProximo}, {K::Space, liberarPintura}, {K::Backspace, voltarCarros}})
    teclasPinturas->Add(k, b);

  // To the street, and back to the main menu.
  Button* rua = NovoBotao(w, t.menu, "BntIrParaRua", tx::kJogar, kBaixoDir, {-40, 40}, {240, 90}, kBotaoVerde, 28);
  // (bound once the street's canvases exist: see Interfaces)
  t.irParaRua = rua;
  Button* voltarMenu = NovoBotao(w, t.menu, "BntMenu", tx::kVoltarMenu, kCimaEsq, {24, -24}, {150, 56}, kBotaoVermelho, 22);
  voltarMenu->onClick.AddBinding(Carregamento(w, "CanvasLoadingMenu", content::menu::kMenuScene), "MudarCena");
  auto* teclasMenu = t.menu->AddComponent<AtalhosTeclado>();
  teclasMenu->Add(K::Return, rua);
  teclasMenu->Add(K::Escape, voltarMenu);
}


// Seconds the character takes to glide between the door and the seat; its enter and
// leave steps end when they are over (the clips' ends, where an animation has them).
constexpr float kTempoPorta = 2.0f;

// The rider's seated pose is its riding pose, played straight (the mount and dismount
// clips, with their motorbike events, are skipped), with the hands on the steering
// wheel's grips, where the controller's start-up put their targets.
struct Motorista {
  eng::Ref<GameObject> visual;
  eng::Ref<eng::TwoBoneIK> maoL, maoR;
};
void Sentado(const Motorista& m, bool sim) {
  if (!m.visual) return;
  if (auto* a = m.visual->GetComponent<eng::Animator>()) {
    a->SetBool("EntrarMoto", sim);
    a->Play(sim ? "Riding" : "BT_Idle_Running", 0);
  }
  for (const auto& ik : {m.maoL, m.maoR})
    if (ik) ik->SetWeight(sim ? 1.0f : 0.0f);
}

GameObject* Grupo(eng::World& w, const char* name, GameObject* parent) { return content::ui::NovoGrupo(w, name, parent); }

// The fuel gauge: a label and a filled bar.
eng::ui::Image* Medidor(eng::World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos) {
  GameObject* painel = Painel(w, name, parent, anchor, pos, {240, 56});
  NovoRotulo(w, painel, "Rotulo", tx::kGasolina, kCimaMeio, {0, -4}, {220, 22}, 16);
  GameObject* fundo = Painel(w, "Fundo", painel, kBaixoMeio, {0, 8}, {220, 16}, Color(0.2f, 0.2f, 0.22f, 1));
  return BarraPreenchida(w, "Nivel", fundo, eng::Color::White(), kGasolina);
}

// The street's, the car's and the general canvases, the character screen, photo mode.
void Interfaces(eng::World& w, Telas& t, GameController& gc, const CarSideCharacter& pers, GameObject* camMenu,
                GameObject* camPessoa) {
  // On foot: drag the right half to look round, the stick on the left, jump on the right.
  t.rua = Tela(w, "CanvasPersonagemCarro", 1);
  gc.canvasPlayer = t.rua;
  eng::ui::Image* campo = eng::ui::CreateImage(w, "EventCF", t.rua, Color(0, 0, 0, 0));
  campo->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch({640, 0}, {0, 0});
  auto* toque = campo->gameObject().AddComponent<FixedTouchField>();
  gc.eventCF = &campo->gameObject();
  GameObject* pad = Grupo(w, "GamePadPlayer", t.rua);
  gc.gamePadPlayer = pad;
  GameObject* area = Painel(w, "Joystick", pad, kBaixoEsq, {40, 40}, {220, 220}, Color(0.05f, 0.06f, 0.08f, 0.5f));
  eng::ui::Image* pomo = eng::ui::CreateImage(w, "JoystickPomo", area, Color(0.92f, 0.94f, 0.97f, 0.85f));
  pomo->raycastTarget = false;
  pomo->gameObject().GetComponent<eng::ui::RectTransform>()->sizeDelta = {86, 86};
  auto* stick = area->AddComponent<eng::touch::FixedJoystick>();
  stick->movementRange = 80;
  stick->handle = pomo->gameObject().GetComponent<eng::ui::RectTransform>();
  GameObject* pular = Painel(w, "BntPular", t.rua, kBaixoDir, {-30, 30}, {130, 130}, Color(0.92f, 0.94f, 0.97f, 0.82f));
  NovoRotulo(w, pular, "Texto", tx::kPular, kCentro, {0, 0}, {120, 40}, 22, content::ui::kTextoEscuro);
  auto* botaoPular = pular->AddComponent<FixedButton>();
  pers.input->LeftJoystick = stick;
  pers.input->Button = botaoPular;
  pers.input->TouchField = toque;
  t.entrar = NovoBotao(w, t.rua, "BntEntrarCarro", tx::kEntrarCarro, kBaixoDir, {-30, 190}, {200, 80}, kBotaoVerde, 20);
  t.entrar->gameObject().SetActive(false);  // the zone beside the door shows it

  // On foot only: back to the car menu, the character screen. They are the street's
  // controls, so they leave with it when the character gets in (seated, the car's
  // interface and the photo-mode groups are all there is). One above the other in the
  // corner: side by side, the second reached under the banner at a 5:4 window or
  // squarer.
  Button* carros = NovoBotao(w, t.rua, "BntMenuCarros", tx::kCarros, kCimaEsq, {16, -16}, {150, 50}, kBotaoClaro, 18);
  Button* personagem =
      NovoBotao(w, t.rua, "BntPersonagem", tx::kPersonagem, kCimaEsq, {16, -74}, {150, 50}, kBotaoClaro, 18);

  // The general canvas over the street and the car, which photo mode hides and shows.
  t.geral = Tela(w, "CanvasGeralCarro", 2);
  GameObject* locais = Grupo(w, "LocaisCarro", t.geral);

  // In the car: the dashboard with the fuel gauge, the leave button, the refuelling
  // gauge, photo mode.
  t.carro = Tela(w, "CanvasCarro", 1);
  gc.canvasCarro = t.carro;
  GameObject* painel = Grupo(w, "Painel", t.carro);
  gc.gasolinaUI = Medidor(w, painel, "MedidorGasolina", kBaixoMeio, {0, 20});
  GameObject* controles = Grupo(w, "ControllerButtons", t.carro);
  Button* sair = NovoBotao(w, controles, "BntSairCarro", tx::kSairCarro, kBaixoDir, {-30, 30}, {200, 80}, kBotaoVermelho, 20);
  gc.gasolinaUIMenuAbastecer = Medidor(w, controles, "MedidorAbastecer", kCimaDir, {-16, -80});
  Button* foto = NovoBotao(w, t.carro, "BntPrintCarro", tx::kFoto, kCimaDir, {-16, -16}, {90, 50}, kBotaoClaro, 16);
  Button* logo = NovoBotao(w, t.carro, "BntLogoCarro", "◉", kCimaDir, {-16, -16}, {56, 56}, kBotaoClaro, 24);
  logo->gameObject().SetActive(false);
  t.carro->SetActive(false);

  auto* print = w.CreateObject("CameraPrint")->AddComponent<CameraPrint>();
  print->moto = {painel, controles, &foto->gameObject(), &logo->gameObject(), t.geral, locais};
  foto->onClick.AddBinding(print, "EsconderMostrarUI");
  logo->onClick.AddBinding(print, "EsconderMostrarUI");

  // Getting in: the switch, the glide to the seat, the gauges; seated when the glide is
  // over. Getting out: the reverse, on foot at the door when the glide is over.
  eng::Ref<ThirdPersonInput> input(pers.input);
  const Motorista motorista{pers.visual, pers.handConstraintL, pers.handConstraintR};
  t.entrar->onClick.AddBinding(&gc, "EntrarCarro");
  t.entrar->onClick.AddBinding(&gc, "setentrar");
  t.entrar->onClick.AddBinding(&gc, "AtualizarGasolinaCarroUI");
  t.entrar->onClick.AddBinding(&gc, "AbasterCarro");
  AoClicar(t.entrar, [input, motorista] {
    Sentado(motorista, true);
    if (input) input->Invoke("Entrar", kTempoPorta);
  });
  sair->onClick.AddBinding(&gc, "SairCarro");
  sair->onClick.AddBinding(&gc, "setsair");
  AoClicar(sair, [input, motorista] {
    Sentado(motorista, false);
    if (input) input->Invoke("Sair", kTempoPorta);
  });

  // The character screen: three pieces per category, four colours for the first four.
  t.personagem = Tela(w, "CanvasTelaPersonagem", 6);
  GameObject* lista = Painel(w, "ListaRoupas", t.personagem, kMeioDir, {-16, 30}, {470, 340});
  CustomizacaoPersonagem* dress = pers.dress;
  struct Linha {
    const char* rotulo;
    const char* pecas;    // the select operation
    const char* textura;  // the texture operation, or null
  };
  const Linha linhas[] = {{tx::kCabelo, "MudarCabelos", "MudarTexturaBones"},
                          {tx::kCamisa, "MudarCamisas", "MudarTexturaCamisa"},
                          {tx::kCalca, "MudarCalcas", "MudarTexturaCalca"},
                          {tx::kOculos, "MudarOculos", "MudarTexturaOculos"},
                          {tx::kLuvas, "MudarLuvas", nullptr},
                          {tx::kSapatos, "MudarSapatos", nullptr}};
  const Color cores[kTexturasRoupa] = {Color(0.85f, 0.15f, 0.15f), Color(0.15f, 0.3f, 0.75f),
                                       Color(0.12f, 0.12f, 0.13f), Color(0.95f, 0.8f, 0.2f)};
  NovoRotulo(w, lista, "RotuloCor", tx::kTextura, kCimaEsq, {264, -8}, {190, 26}, 14);
  float y = -38;
  for (const Linha& l : linhas) {
    NovoRotulo(w, lista, std::string("Rotulo") + l.pecas, l.rotulo, kCimaEsq, {10, y}, {90, 36}, 15);
    for (int i = 0; i < kPecasPorCategoria; ++i) {
      Button* b = NovoBotao(w, lista, std::string(l.pecas) + std::to_string(i), std::to_string(i + 1), kCimaEsq,
                            {104 + i * 46.0f, y}, {40, 36}, kBotaoClaro, 16);
      b->onClick.AddBinding(dress, l.pecas, i);
    }
    if (l.textura)
      for (int k = 0; k < kTexturasRoupa; ++k) {
        Button* b = NovoBotao(w, lista, std::string(l.textura) + std::to_string(k), "", kCimaEsq,
                              {264 + k * 48.0f, y}, {40, 36}, cores[k], 14);
        b->onClick.AddBinding(dress, l.textura, k);
      }
    y -= 48;
  }
  Button* voltar = NovoBotao(w, t.personagem, "BntVoltar", tx::kVoltar, kBaixoDir, {-16, 16}, {180, 60}, kBotaoVermelho, 20);
  Button* fotoP = NovoBotao(w, t.personagem, "BntPrintPersonagem", tx::kFoto, kCimaEsq, {16, -16}, {90, 50}, kBotaoClaro, 16);
  Button* logoP = NovoBotao(w, t.personagem, "BntLogoPersonagem", "◉", kCimaEsq, {16, -16}, {56, 56}, kBotaoClaro, 24);
  logoP->gameObject().SetActive(false);
  GameObject* carretinha = content::ui::NovoGrupo(w, "BntCarretinha", t.personagem);  // no trailer on this side
  auto* printP = t.personagem->AddComponent<CameraPrintPersonagem>();
  printP->objetos = {lista, &voltar->gameObject(), &fotoP->gameObject()};
  printP->carretinhaBnt = carretinha;
  fotoP->onClick.AddBinding(printP, "DesativarBotoes");
  AoClicarMostrar(fotoP, &logoP->gameObject(), true);
  logoP->onClick.AddBinding(printP, "AtivarBotoes");
  AoClicarMostrar(logoP, &logoP->gameObject(), false);
  t.personagem->SetActive(false);

  AoClicarMostrar(personagem, t.personagem, true);
  AoClicarMostrar(personagem, t.rua, false);
  AoClicarMostrar(personagem, t.geral, false);
  AoClicarMostrar(voltar, t.personagem, false);
  AoClicarMostrar(voltar, t.rua, true);
  AoClicarMostrar(voltar, t.geral, true);

  AoClicar(t.irParaRua, ModoRua(t, camMenu, camPessoa, true));
  AoClicar(carros, ModoRua(t, camMenu, camPessoa, false));

  // Desktop keys: E gets in and out, C the car menu, P the character screen.
  auto* teclasRua = t.rua->AddComponent<AtalhosTeclado>();
  teclasRua->Add(K::E, t.entrar);
  teclasRua->Add(K::Return, t.entrar);
  teclasRua->Add(K::C, carros);
  teclasRua->Add(K::P, personagem);
  auto* teclasCarro = t.carro->AddComponent<AtalhosTeclado>();
  teclasCarro->Add(K::E, sair);
  teclasCarro->Add(K::Return, sair);
  teclasCarro->Add(K::F, foto);
  teclasCarro->Add(K::F, logo);
  t.personagem->AddComponent<AtalhosTeclado>()->Add(K::Escape, voltar);
}

// The zone beside the driver's door that shows the enter button while the character
// stands in it.
void Zona(eng::World& w, const Car& carro, const Telas& t) {
  GameObject* zona = w.CreateObject("ZonaEntrarCarro");
  zona->transform().SetParent(&carro.door->transform(), false);
  zona->transform().SetLocalPosition({0.4f, 1, 0});
  zona->SetLayer(eng::Layers::kIgnoreRaycast);
  auto* box = zona->AddComponent<eng::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize({2.4f, 2, 3.2f});
  auto* ev = zona->AddComponent<EventosCenaPersonagem>();
  eng::Ref<GameObject> b(&t.entrar->gameObject());
  ev->PersonagemEnterEvent.AddListener([b] {
    if (b) b->SetActive(true);
  });
  ev->PersonagemExitEvent.AddListener([b] {
    if (b) b->SetActive(false);
  });
}

// A parked car of the street and its shadow projector.
struct CarroParado {
  Car carro;
  eng::Projector* sombra = nullptr;
};

CarroParado Estacionado(eng::World& w, int modelo, int pintura) {
  CarroParado p;
  p.carro = BuildCar(w, ("CarroRua" + std::to_string(modelo)).c_str(), modelo, pintura, true);
  p.carro.root->transform().SetPosition(kCarroRua);
  Camera(p.carro.camera, 1)->farClipPlane = 300;
  p.carro.camera->AddComponent<eng::AudioListener>();  // the ears follow the view: this one in the car
  p.carro.camera->SetActive(false);
  GameObject* sombra = w.CreateObject("SombraCarro");
  sombra->transform().SetParent(&p.carro.root->transform(), false);
  sombra->transform().SetLocalPosition({0, 3, 0});
  sombra->transform().SetLocalRotation(eng::Euler(90, 0, 0));
  p.sombra = sombra->AddComponent<eng::Projector>();
  p.sombra->orthographicSize = 2.7f;
  p.sombra->farClipPlane = 4;
  p.sombra->SetEnabled(false);  // the controller's start-up switches it on
  return p;
}

int CarroValido(int modelo) { return modelo >= 0 && modelo < kCarModels ? modelo : 0; }

// Points the controller and the character's input at `p`'s doors, seat, grips,
// camera, collider and shadow.
void Estacionar(GameController& gc, ThirdPersonInput& input, const CarroParado& p) {
  const Car& c = p.carro;
  gc.cam = c.camera->GetComponent<eng::Camera>();
  gc.cameraCarro = c.camera;
  gc.sombraCarro = p.sombra;
  gc.posPlayer = c.door;
  gc.posPlayerDentro = c.seat;
  gc.volante_IKL = c.gripLeft;
  gc.volante_IKR = c.gripRight;
  gc.futColisor = c.collider;
  input.VexorCameraOK = c.camera;
}

// Going to the street from the menu parks the car chosen there (on foot only: in the
// car, or on the way in or out, the car stays as it is).
void TrocaDeCarro(const Telas& t, GameController& gc, const CarSideCharacter& pers, std::vector<CarroParado> parados,
                  int escolhido) {
  eng::Ref<GameController> ctl(&gc);
  eng::Ref<ThirdPersonInput> input(pers.input);
  eng::Ref<GameObject> entrar(&t.entrar->gameObject());
  auto atual = std::make_shared<int>(escolhido);
  AoClicar(t.irParaRua, [ctl, input, entrar, parados = std::move(parados), atual] {
    SaveController* save = SaveController::Instance();
    if (!ctl || !input || !save) return;
    const int m = CarroValido(save->GetCarroEscolhido());
    if (m == *atual || !input->foraDoCarro || ctl->moverParaDentro || ctl->moverParaFora) return;
    const CarroParado& novo = parados[static_cast<size_t>(m)];
    parados[static_cast<size_t>(*atual)].carro.root->SetActive(false);
    novo.carro.root->SetActive(true);
    if (entrar) entrar->SetActive(false);  // the new car's zone shows it again
    Estacionar(*ctl, *input, novo);
    // The hands' targets move to the new steering wheel, as the controller's start-up
    // placed them on the first.
    for (auto [alvo, pega] : {std::pair{ctl->IKL, ctl->volante_IKL}, std::pair{ctl->IKR, ctl->volante_IKR}}) {
      alvo->transform().SetParent(&pega->transform(), false);
      alvo->transform().SetLocalPosition(Vec3(0));
      alvo->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    }
    novo.sombra->SetEnabled(true);
    ctl->FarClipCameras();
    *atual = m;
  });
}

}  // namespace

void BuildCarSide(eng::World& w) {
  SaveController* save = w.CreateObject("SaveController")->AddComponent<SaveController>();
  content::ui::NovoSistemaEventos(w);
  Rua(w);

  // Cameras: the person camera orbits the character; the car's sits behind the car;
  // the menu's looks at the showroom and is the one shown first.
  GameObject* camPessoa = w.CreateObject("CameraPersonagem");
  camPessoa->tag = "PersonCam";
  camPessoa->AddComponent<eng::AudioListener>();  // the ears on foot and in the menu
  Camera(camPessoa, 0)->farClipPlane = 300;
  camPessoa->transform().SetPosition(kPersonagemInicio + Vec3(0, 3, 4));
  GameObject* camMenu = w.CreateObject("CameraMenu");
  camMenu->tag = "MainCamera";
  Camera(camMenu, 2)->farClipPlane = 200;
  camMenu->AddComponent<eng::ui::PhysicsRaycaster>();  // the turntable's drag
  camMenu->transform().SetPosition(kShowroom + Vec3(0, 2.4f, -8.5f));
  camMenu->transform().SetRotation(eng::Euler(10, 0, 0));

  // One parked car per model at the same spot, each with its shadow; the chosen one
  // stands in the street.
  std::vector<CarroParado> parados;
  for (int m = 0; m < kCarModels; ++m) parados.push_back(Estacionado(w, m, save->GetSkinCarro(m)));
  CarSideCharacter pers = BuildCarSideCharacter(w, kPersonagemInicio, camPessoa);

  auto* gc = w.CreateObject("GameController")->AddComponent<GameController>();
  gc->player = pers.root;
  gc->cameraPersonagem = camPessoa;
  gc->CamPlayer01 = pers.camPlayer01;
  gc->CamPlayer02 = pers.camPlayer02;
  gc->IKL = pers.handIKL;
  gc->IKR = pers.handIKR;
  const int escolhido = CarroValido(save->GetCarroEscolhido());
  for (int m = 0; m < kCarModels; ++m) parados[static_cast<size_t>(m)].carro.root->SetActive(m == escolhido);
  Estacionar(*gc, *pers.input, parados[static_cast<size_t>(escolhido)]);

  Telas t;
  auto* menu = w.CreateObject("MenuController")->AddComponent<MenuController>();
  MenuCarros(w, t, menu);
  Interfaces(w, t, *gc, pers, camMenu, camPessoa);
  for (const CarroParado& p : parados) Zona(w, p.carro, t);
  TrocaDeCarro(t, *gc, pers, std::move(parados), escolhido);
  // The menu shows first: the street's camera and canvases wait for it.
  camPessoa->GetComponent<eng::Camera>()->SetEnabled(false);
  t.rua->SetActive(false);
  t.geral->SetActive(false);
}

void RegisterCarSide() { eng::SceneRegistry::Register(kCarSideScene, BuildCarSide); }

void BotaoLadoCarro(eng::World& w, content::menu::MenuUi& ui) {
  Button* b = NovoBotao(w, ui.principal, "BntLadoCarro", tx::kLadoCarro, kBaixoEsq, {40, 40}, {220, 80}, kBotaoAmarelo, 28);
  b->onClick.AddBinding(Carregamento(w, "CanvasLoadingCarros", kCarSideScene), "MudarCena");
  ui.teclas->Add(K::C, b);
}

}  // namespace content::carside
