#include "content/bancada/BancadaMoto.h"

#include <string>

#include "content/idiomas/Textos.h"
#include "content/motos/MotoTemplate.h"
#include "content/rider/Rider.h"
#include "content/ui/SistemaEventos.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/PoliceLights.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/AtalhosTeclado.h"

namespace content {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kChao = 600;  // side of the square test ground, metres

GameObject* Child(eng::World& w, GameObject* parent, const std::string& name) {
  GameObject* go = w.CreateObject(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  return go;
}

// A grey checkerboard of 4 m squares, so speed and lean read at a glance.
eng::MaterialPtr GroundMaterial() {
  constexpr int n = 64;
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool dark = ((x / 32) + (y / 32)) % 2 == 0;
      const bool line = x % 32 == 0 || y % 32 == 0;
      const uint8_t v = line ? 200 : (dark ? 92 : 118);
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = v, p[1] = v, p[2] = static_cast<uint8_t>(v + 6), p[3] = 255;
    }
  auto m = eng::Material::Create("ChaoBancada");
  m->SetMainTexture(eng::Texture::FromPixels(n, n, px, "ChaoBancada"));
  m->SetMainTextureScale({kChao / 8, kChao / 8});
  return m;
}

eng::MaterialPtr Plain(const char* name, Color c) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  return m;
}

// A static box with its renderer and collider, tagged as street for the skid effects.
void Box(eng::World& w, GameObject* parent, const std::string& name, Vec3 size, Vec3 at, Vec3 euler,
         const eng::MaterialPtr& mat) {
  GameObject* go = Child(w, parent, name);
  go->tag = "street";
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalRotation(eng::Euler(euler));
  go->AddComponent<eng::MeshRenderer>(eng::MeshBuilder().Box(size).Build(name), std::vector{mat});
  go->AddComponent<eng::BoxCollider>()->SetSize(size);
}

void BuildGround(eng::World& w) {
  GameObject* pista = w.CreateObject("Pista");
  GameObject* chao = Child(w, pista, "Chao");
  chao->tag = "street";
  chao->AddComponent<eng::MeshRenderer>(eng::MeshBuilder().Plane({kChao, kChao}).Build("Chao"),
                                        std::vector{GroundMaterial()});
  auto* col = chao->AddComponent<eng::BoxCollider>();
  col->SetSize({kChao, 1, kChao});
  col->SetCenter({0, -0.5f, 0});

  // Ramps of rising steepness ahead of the start, and a row of cones for slaloms.
  const auto rampa = Plain("Rampa", Color(0.75f, 0.55f, 0.3f));
  for (int i = 0; i < 3; ++i) {
    const float angle = 8.0f + 6.0f * static_cast<float>(i);
    Box(w, pista, "Rampa" + std::to_string(i), {6, 0.4f, 10}, {-20.0f + 20.0f * static_cast<float>(i), 1.0f, 60},
        {-angle, 0, 0}, rampa);
  }
  const auto cone = Plain("Cone", Color(1.0f, 0.45f, 0.1f));
  for (int i = 0; i < 10; ++i) {
    GameObject* c = Child(w, pista, "Cone" + std::to_string(i));
    c->transform().SetLocalPosition({30, 0.35f, 20.0f + 12.0f * static_cast<float>(i)});
    c->AddComponent<eng::MeshRenderer>(eng::MeshBuilder().Cone(0.25f, 0.7f, 16).Build("Cone"), std::vector{cone});
  }
}

eng::ui::Text* Label(eng::World& w, GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize) {
  eng::ui::Text* t = eng::ui::CreateText(w, name, parent, "", fontSize, Color::White());
  auto* rt = t->gameObject().GetComponent<eng::ui::RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  t->alignment = eng::ui::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// The chase camera's dashboard in the lower left: speed, gear, revolutions needle and
// the wheelie-power bar; the bench's keys along the top.
GameObject* BuildDashboard(eng::World& w, BikeCamera& cam) {
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasBancada");
  eng::ui::Image* painel = eng::ui::CreateImage(w, "Painel", canvas, Color(0.08f, 0.09f, 0.11f, 0.6f));
  auto* rt = painel->rectTransform();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {20, 20};
  rt->sizeDelta = {360, 150};
  GameObject* p = &painel->gameObject();

  eng::ui::Image* dial = eng::ui::CreateImage(w, "ContaGiros", p, Color(0.15f, 0.16f, 0.2f, 0.9f));
  dial->rectTransform()->anchoredPosition = {-105, 5};
  dial->rectTransform()->sizeDelta = {120, 120};
  eng::ui::Image* needle = eng::ui::CreateImage(w, "Ponteiro", &dial->gameObject(), Color(0.95f, 0.3f, 0.25f));
  needle->rectTransform()->pivot = {0.5f, 0.1f};
  needle->rectTransform()->sizeDelta = {4, 52};
  needle->raycastTarget = false;
  cam.BikeUI.tachometerNeedle = needle;
  idiomas::Localize(Label(w, &dial->gameObject(), "RPM", {0, -34}, {110, 16}, 11), "painel.rpm");

  cam.BikeUI.speedText = Label(w, p, "Velocidade", {40, 25}, {150, 60}, 46);
  idiomas::Localize(Label(w, p, "Unidade", {40, -12}, {150, 20}, 14), "painel.kmh");
  cam.BikeUI.GearText = Label(w, p, "Marcha", {135, 25}, {60, 60}, 38);
  idiomas::Localize(Label(w, p, "MarchaRotulo", {135, -12}, {90, 20}, 14), "painel.marcha");

  eng::ui::Image* fundo = eng::ui::CreateImage(w, "BarraGrauFundo", p, Color(0.2f, 0.2f, 0.22f, 0.9f));
  fundo->rectTransform()->anchoredPosition = {80, -50};
  fundo->rectTransform()->sizeDelta = {170, 12};
  eng::ui::Image* barra = eng::ui::CreateImage(w, "BarraGrau", &fundo->gameObject(), Color(1.0f, 0.8f, 0.25f));
  barra->rectTransform()->Stretch();
  barra->rectTransform()->pivot = {0, 0.5f};  // scaled from its left end
  cam.BikeUI.barShiftGUI = barra;

  eng::ui::Text* teclas = eng::ui::CreateText(w, "Teclas", canvas, "", 15, Color::White());
  auto* trt = teclas->rectTransform();
  trt->anchorMin = trt->anchorMax = trt->pivot = {0.5f, 1};
  trt->anchoredPosition = {0, -12};
  trt->sizeDelta = {1200, 24};
  teclas->alignment = eng::ui::TextAnchor::MiddleCenter;
  idiomas::Localize(teclas, "bancada.teclas");
  return canvas;
}

// Hold controls bound to the chase camera's touch setters, each pressed by a desktop
// key as well: W / Up throttle, S / Down back, A D or Left Right steer, Space brake,
// Q wheelie, L stoppie (all held).
void BuildControls(eng::World& w, BikeCamera& cam, GameObject* canvas) {
  auto* keys = canvas->AddComponent<AtalhosTeclado>();
  struct Control {
    const char* name;
    const char* key;  // label's text key; empty for a symbol
    const char* symbol;
    Vec2 pos;
    const char* op;
    eng::OpArg press, release;
    std::vector<eng::Key> teclas;
  };
  const std::vector<Control> controls = {
      {"BntEsquerda", "", "<", {-560, 30}, "BikeSteer", -1.0f, 0.0f, {eng::Key::A, eng::Key::LeftArrow}},
      {"BntDireita", "", ">", {-450, 30}, "BikeSteer", 1.0f, 0.0f, {eng::Key::D, eng::Key::RightArrow}},
      {"BntGrau", "pilotagem.grau", "", {-340, 30}, "BikeShift", true, false, {eng::Key::Q}},
      {"BntBabalu", "pilotagem.babalu", "", {-230, 30}, "BikeBabalu", true, false, {eng::Key::L}},
      {"BntFreio", "pilotagem.freio", "", {-120, 30}, "BikeHandBrake", true, false, {eng::Key::Space}},
      {"BntRe", "pilotagem.re", "", {-120, 130}, "BikeAccelBack", -1.0f, 0.0f, {eng::Key::S, eng::Key::DownArrow}},
      {"BntAcelerar", "pilotagem.acelerar", "", {-10, 30}, "BikeAccelForward", 1.0f, 0.0f,
       {eng::Key::W, eng::Key::UpArrow}},
  };
  for (const Control& c : controls) {
    eng::ui::Button* b = eng::ui::CreateButton(w, c.name, canvas, c.symbol, Color(0.92f, 0.94f, 0.97f, 0.8f));
    auto* rt = b->gameObject().GetComponent<eng::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = {100, 90};
    if (*c.key) idiomas::Localize(b, c.key);
    b->onPress.AddBinding(&cam, c.op, c.press);
    b->onRelease.AddBinding(&cam, c.op, c.release);
    for (eng::Key k : c.teclas) keys->Add(k, b);
  }
}

}  // namespace

void BuildBancadaMoto(eng::World& w) {
  BuildGround(w);
  // The motorbike shows its saved parts and colours.
  w.CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();

  // The motorbike, ridden through the chase camera's touch setters from the first frame.
  GameObject* moto = w.Instantiate(motos::MotoPath(motos::MotoSpecs().front()), {0, 0.1f, 0}, eng::Quat(1, 0, 0, 0));
  if (!moto) return;
  auto* bc = moto->GetComponent<BikeControl>();
  bc->activeControl = true;
  // Nobody walks up to the bench's motorbike: its mount zone stays off.
  if (eng::Transform* zona = moto->transform().Find("ZonaEntrarMoto")) zona->gameObject().SetActive(false);

  // A rider on the seat: the simulation plays its stunt poses on the rider's animator.
  Moto* model = moto->GetComponent<Moto>();
  GameObject* rider = Child(w, model->player.posPlayerDentro.get(), "Piloto");
  RiderRigOptions opts;
  opts.ragdoll = false;
  opts.clipEvents = false;  // the bench's rider never mounts or dismounts
  const RiderRig rig = BuildRiderRig(*rider, opts);
  rig.animator->SetBool("EntrarMoto", true);
  rig.animator->Play("Riding", 0);
  model->player.playerAnimator = rig.animator;

  // The simulation keeps its wheelie and stunt state on the scene's hub; the bench has
  // no riding interface, so its hub never runs and only holds that state.
  GameObject* hub = w.CreateObject("GameController");
  auto* gc = hub->AddComponent<GameController_Tarvesk>();
  gc->SetEnabled(false);
  eng::SingleInstance<GameController_Tarvesk>::Set(gc);

  // Red and blue lights over the rear of the motorbike.
  auto* police = moto->AddComponent<PoliceLights>();
  for (const auto& [name, color, x] : {std::tuple{"LuzPolicialVermelha", Color(1, 0.1f, 0.1f), -0.15f},
                                       std::tuple{"LuzPolicialAzul", Color(0.15f, 0.3f, 1), 0.15f}}) {
    GameObject* l = Child(w, moto, name);
    l->transform().SetLocalPosition({x, 1.2f, -0.6f});
    auto* light = l->AddComponent<eng::Light>();
    light->type = eng::LightType::Point;
    light->color = color;
    light->intensity = 2.5f;
    light->range = 8;
    light->SetEnabled(false);
    (x < 0 ? police->redLight : police->blueLight) = light;
  }

  GameObject* camObj = w.CreateObject("CameraBancada");
  camObj->tag = "MainCamera";
  auto* camera = camObj->AddComponent<eng::Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.2f;
  camera->farClipPlane = 900;
  camObj->AddComponent<eng::AudioListener>();
  camObj->transform().SetPosition({0, 3, -5});
  auto* chase = camObj->AddComponent<BikeCamera>();
  chase->target = moto;
  chase->lineOfSightMask = eng::Layers::kDefaultRaycastMask;
  // Two fixed viewpoints: beside the ramps and high over the start.
  for (const auto& [name, at, euler] : {std::tuple{"VistaRampas", Vec3(25, 4, 45), Vec3(10, -70, 0)},
                                        std::tuple{"VistaAlto", Vec3(0, 40, -30), Vec3(55, 0, 0)}}) {
    GameObject* v = w.CreateObject(name);
    v->transform().SetPosition(at);
    v->transform().SetRotation(eng::Euler(euler));
    chase->cameraSwitchView.emplace_back(v);
  }
  GameObject* canvas = BuildDashboard(w, *chase);
  content::ui::NovoSistemaEventos(w);
  BuildControls(w, *chase, canvas);

  w.LoadSceneAsync("Manha", eng::LoadSceneMode::Additive);
}

void RegisterBancadaMoto() { eng::SceneRegistry::Register("BancadaMoto", BuildBancadaMoto); }

}  // namespace content
