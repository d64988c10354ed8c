#include "content/ui/RidingUi.h"

#include <cctype>
#include <cmath>
#include <string>

#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/ui/GpsRoads.h"
#include "content/ui/SistemaEventos.h"
#include "content/ui/UiLayout.h"
#include "engine/kits/Gps.h"
#include "engine/kits/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/flow/MapaGPS.h"
#include "game/flow/UpdatePosCursor.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/BotaoLuzMoto.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/SlideDirecao.h"

namespace content::ui {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::ui::Button;

namespace {

// Palette of the controls.
const Color kFundo{0.08f, 0.09f, 0.11f, 0.55f};
const Color kBotao{0.92f, 0.94f, 0.97f, 0.82f};
const Color kAcelerar{0.45f, 0.85f, 0.45f, 0.85f};
const Color kFreio{0.95f, 0.45f, 0.4f, 0.85f};
const Color kAviso{1.0f, 0.8f, 0.25f, 0.9f};

// Corners and edges of the screen, as anchors (and pivots).
const Vec2 kBaixoEsq{0, 0}, kBaixoDir{1, 0}, kCimaEsq{0, 1}, kCimaDir{1, 1}, kBaixoMeio{0.5f, 0}, kCimaMeio{0.5f, 1};

// The layout helpers of UiLayout, with this screen's button colour and font size.
void Place(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size) { Fixar(g, anchor, pos, size); }

GameObject* Grupo(eng::World& w, const char* name, GameObject* parent) { return NovoGrupo(w, name, parent); }

Button* Botao(eng::World& w, GameObject* parent, const char* name, const std::string& label, Vec2 anchor, Vec2 pos,
              Vec2 size, Color color = kBotao, int fontSize = 18) {
  return NovoBotao(w, parent, name, label, anchor, pos, size, color, fontSize);
}

// Sends `press` when pressed and `release` when the press ends (a hold control).
void Segurar(Button* b, GameController_Tarvesk& gc, const char* op, eng::OpArg press, eng::OpArg release) {
  b->onPress.AddBinding(&gc, op, press);
  b->onRelease.AddBinding(&gc, op, release);
}

void Clicar(Button* b, eng::Component* target, const char* op, eng::OpArg arg = {}) {
  b->onClick.AddBinding(target, op, arg);
}

eng::ui::Text* Rotulo(eng::World& w, GameObject* parent, const char* name, const std::string& text, Vec2 anchor,
                      Vec2 pos, Vec2 size, int fontSize, Color color = Color::White()) {
  return NovoRotulo(w, parent, name, text, anchor, pos, size, fontSize, color);
}

// --- Riding canvas --------------------------------------------------------------------------

// Speedometer, gear, revolutions dial with its needle and the wheelie-power bar.
GameObject* Painel(eng::World& w, GameObject* canvas, GameController_Tarvesk& gc) {
  GameObject* painel = &eng::ui::CreateImage(w, "Painel", canvas, kFundo)->gameObject();
  Place(painel, kBaixoMeio, {0, 16}, {380, 150});
  GameObject* dial = &eng::ui::CreateImage(w, "ContaGiros", painel, Color(0.15f, 0.16f, 0.2f, 0.9f))->gameObject();
  Place(dial, {0, 0.5f}, {14, 6}, {120, 120});
  dial->GetComponent<eng::ui::RectTransform>()->pivot = {0, 0.5f};
  eng::ui::Image* needle = eng::ui::CreateImage(w, "Ponteiro", dial, kFreio);
  needle->raycastTarget = false;
  auto* nrt = needle->gameObject().GetComponent<eng::ui::RectTransform>();
  // The needle turns about the dial's centre; at rest (angle 0) it points straight up.
  nrt->anchorMin = nrt->anchorMax = {0.5f, 0.5f};
  nrt->pivot = {0.5f, 0.05f};
  nrt->sizeDelta = {6, 54};
  Rotulo(w, dial, "RPM", "painel.rpm", {0.5f, 0.5f}, {0, 22}, {110, 16}, 11);
  // Scale marks where the needle points at each thousand revolutions. The needle is
  // turned about z by 175 - rpm / 20 degrees, and a positive z turn runs counter-
  // clockwise on screen, taking straight up (0, 1) to (-sin a, cos a): 0 sits just
  // left of straight down and the scale climbs clockwise over the top to 5 at the right.
  for (int k = 0; k <= 5; ++k) {
    const float r = (175.0f - k * 1000.0f / 20.0f) * eng::kDeg2Rad;
    Rotulo(w, dial, "Marca", std::to_string(k), {0.5f, 0.5f}, Vec2(-std::sin(r), std::cos(r)) * 47.0f, {18, 16},
           12);
  }

  gc.BikeUI.tachometerNeedle = needle;
  gc.BikeUI.speedText = Rotulo(w, painel, "Velocidade", "0", {0.5f, 0.5f}, {40, 18}, {150, 60}, 48);
  Rotulo(w, painel, "Unidade", "painel.kmh", {0.5f, 0.5f}, {40, -22}, {150, 20}, 14);
  gc.BikeUI.GearText = Rotulo(w, painel, "Marcha", "N", {1, 0.5f}, {-40, 18}, {60, 60}, 40);
  Rotulo(w, painel, "MarchaRotulo", "painel.marcha", {1, 0.5f}, {-40, -22}, {80, 20}, 14);

  GameObject* barra = &eng::ui::CreateImage(w, "BarraGrauFundo", painel, Color(0.2f, 0.2f, 0.22f, 0.9f))->gameObject();
  Place(barra, kBaixoMeio, {60, 10}, {220, 12});
  eng::ui::Image* fill = eng::ui::CreateImage(w, "BarraGrau", barra, kAviso);
  fill->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
  fill->type = eng::ui::ImageType::Filled;
  fill->fillMethod = eng::ui::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->raycastTarget = false;
  gc.BikeUI.barShiftGUI = fill;
  return painel;
}

struct RidingControls {
  GameObject* group = nullptr;
  Button *left = nullptr, *right = nullptr, *throttle = nullptr, *back = nullptr, *brake = nullptr;
  Button *grau = nullptr, *babalu = nullptr, *joelho = nullptr, *semMaos = nullptr;
  Button *capacete = nullptr, *viseira = nullptr, *camera = nullptr, *farol = nullptr;
  Button *setaEsq = nullptr, *setaDir = nullptr, *alerta = nullptr, *reset = nullptr, *semAnuncios = nullptr;
};

RidingControls Controles(eng::World& w, GameObject* canvas, GameController_Tarvesk& gc) {
  RidingControls c;
  c.group = Grupo(w, "ControllerButtons", canvas);
  GameObject* g = c.group;
  // Steering on the left thumb, throttle and brakes on the right.
  c.left = Botao(w, g, "BntEsquerda", "<", kBaixoEsq, {30, 30}, {120, 120}, kBotao, 40);
  c.right = Botao(w, g, "BntDireita", ">", kBaixoEsq, {165, 30}, {120, 120}, kBotao, 40);
  Segurar(c.left, gc, "BikeSteer", -1.0f, 0.0f);
  Segurar(c.right, gc, "BikeSteer", 1.0f, 0.0f);
  c.throttle = Botao(w, g, "BntAcelerar", "pilotagem.acelerar", kBaixoDir, {-30, 30}, {130, 170}, kAcelerar, 20);
  Segurar(c.throttle, gc, "BikeAccelForward", 1.0f, 0.0f);
  c.brake = Botao(w, g, "BntFreio", "pilotagem.freio", kBaixoDir, {-175, 30}, {115, 110}, kFreio, 20);
  Segurar(c.brake, gc, "BikeHandBrake", true, false);
  c.back = Botao(w, g, "BntRe", "pilotagem.re", kBaixoDir, {-175, 155}, {115, 70}, kBotao, 20);
  Segurar(c.back, gc, "BikeAccelBack", -1.0f, 0.0f);  // the back throttle is negative while held

  // Stunts above the throttle; the cover blocks them while a stunt or the helmet runs.
  c.grau = Botao(w, g, "BntGrau", "pilotagem.grau", kBaixoDir, {-30, 215}, {130, 70}, kAviso, 20);
  Clicar(c.grau, &gc, "HabilitarGrau");
  c.babalu = Botao(w, g, "BntBabalu", "pilotagem.babalu", kBaixoDir, {-30, 295}, {130, 60}, kAviso, 18);
  Segurar(c.babalu, gc, "BikeBabalu", true, false);
  c.joelho = Botao(w, g, "BntManobraJoelho", "pilotagem.joelho", kBaixoDir, {-175, 240}, {115, 55}, kBotao, 18);
  Clicar(c.joelho, &gc, "FazerManobraJoelho");
  c.semMaos = Botao(w, g, "BntManobraSemMaos", "pilotagem.semMaos", kBaixoDir, {-175, 305}, {115, 55}, kBotao, 16);
  Clicar(c.semMaos, &gc, "FazerManobraSemMaos");
  eng::ui::Image* block = eng::ui::CreateImage(w, "BlockBotoes", g, Color(0, 0, 0, 0.25f));
  Place(&block->gameObject(), kBaixoDir, {-20, 205}, {300, 170});
  block->gameObject().SetActive(false);
  gc.botoes = {&block->gameObject(), c.joelho, c.semMaos, c.grau, c.babalu};

  // Helmet and visor on the left, over the steering.
  c.capacete = Botao(w, g, "BntCapacete", "pilotagem.capacete", kBaixoEsq, {30, 170}, {120, 55}, kBotao, 16);
  Clicar(c.capacete, &gc, "ColocarTirarCapacete");
  c.viseira = Botao(w, g, "BntViseira", "pilotagem.viseira", kBaixoEsq, {165, 170}, {120, 55}, kBotao, 16);
  Clicar(c.viseira, &gc, "AbrirFecharViseira");
  c.viseira->interactable = false;  // the helmet starts off
  gc.capacete.colocarTirarCapacete = c.capacete;
  gc.capacete.abrirFecharViseira = c.viseira;

  // A row of small buttons along the top left, under the banner's strip.
  const Vec2 s{92, 44};
  float x = 16;
  auto topo = [&](const char* name, const char* label, Color color = kBotao) {
    Button* b = Botao(w, g, name, label, kCimaEsq, {x, kTopoAbaixoDoBanner}, s, color, 14);
    x += s.x + 8;
    return b;
  };
  c.camera = topo("BntCamera", "pilotagem.camera");
  Clicar(c.camera, &gc, "CameraSwitch");
  // The light buttons turn amber while their light is on.
  auto luz = [](Button* b, BotaoLuzMoto::Luz which) {
    auto* l = b->gameObject().AddComponent<BotaoLuzMoto>();
    l->grafico = b->targetGraphic.get();
    l->luz = which;
    l->corDesligado = kBotao;
  };
  c.farol = topo("BntFarol", "pilotagem.farol");
  Clicar(c.farol, &gc, "LigarDesligarFarol");
  luz(c.farol, BotaoLuzMoto::Luz::Farol);
  c.setaEsq = topo("BntSetaEsquerda", "pilotagem.setaEsq");
  Clicar(c.setaEsq, &gc, "LigarSetaMoto", 1);
  luz(c.setaEsq, BotaoLuzMoto::Luz::SetaEsquerda);
  c.setaDir = topo("BntSetaDireita", "pilotagem.setaDir");
  Clicar(c.setaDir, &gc, "LigarSetaMoto", 2);
  luz(c.setaDir, BotaoLuzMoto::Luz::SetaDireita);
  c.alerta = topo("BntAlerta", "pilotagem.alerta");
  Clicar(c.alerta, &gc, "LigarSetaMoto", 3);
  luz(c.alerta, BotaoLuzMoto::Luz::Alerta);
  c.reset = topo("BntReset", "pilotagem.levantar");
  Clicar(c.reset, &gc, "RestBike");
  c.semAnuncios = topo("BntRemoverBanner", "pilotagem.semAnuncio", kAviso);
  Clicar(c.semAnuncios, &gc, "RemoverBanner");
  return c;
}

// --- On-foot canvas ---------------------------------------------------------------------------

struct OnFoot {
  Button *mount = nullptr, *dance = nullptr, *cam1 = nullptr, *cam2 = nullptr, *jump = nullptr;
  GameObject *cams = nullptr, *joystick = nullptr, *acoes = nullptr;
};

OnFoot AoPe(eng::World& w, GameObject* canvas, GameController_Tarvesk& gc) {
  OnFoot f;
  // Looking around: drag anywhere on the right half (behind the buttons).
  eng::ui::Image* look = eng::ui::CreateImage(w, "EventCF", canvas, Color(0, 0, 0, 0));
  look->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch({640, 0}, {0, 0});
  look->gameObject().AddComponent<eng::touch::TouchPad>();
  gc.playerComponentes.eventCF = &look->gameObject();

  GameObject* pad = Grupo(w, "GamePadPlayer", canvas);
  gc.playerComponentes.gamePadPlayer = pad;
  // The stick must read on pale pavement as on dark asphalt: a dark, half-clear field
  // edged by a light outline, and a light knob inside a dark rim.
  eng::ui::Image* area = eng::ui::CreateImage(w, "Joystick", pad, Color(0.05f, 0.06f, 0.08f, 0.5f));
  Place(&area->gameObject(), kBaixoEsq, {40, 40}, {220, 220});
  const Color contorno{0.92f, 0.94f, 0.97f, 0.85f};
  constexpr float kContorno = 3;  // outline width, canvas units
  // Left, right, bottom and top edges as (anchor, size) inside the field.
  const Vec2 bordas[4][2] = {{{0, 0.5f}, {kContorno, 220}},
                             {{1, 0.5f}, {kContorno, 220}},
                             {{0.5f, 0}, {220, kContorno}},
                             {{0.5f, 1}, {220, kContorno}}};
  for (const auto& b : bordas) {
    eng::ui::Image* borda = eng::ui::CreateImage(w, "JoystickContorno", &area->gameObject(), contorno);
    borda->raycastTarget = false;
    Place(&borda->gameObject(), b[0], {0, 0}, b[1]);
  }
  eng::ui::Image* handle =
      eng::ui::CreateImage(w, "JoystickHandle", &area->gameObject(), Color(0.05f, 0.05f, 0.07f, 0.9f));
  handle->raycastTarget = false;
  handle->gameObject().GetComponent<eng::ui::RectTransform>()->sizeDelta = {90, 90};
  eng::ui::Image* pomo = eng::ui::CreateImage(w, "JoystickPomo", &handle->gameObject(), contorno);
  pomo->raycastTarget = false;
  pomo->gameObject().GetComponent<eng::ui::RectTransform>()->Stretch({4, 4}, {-4, -4});
  auto* stick = area->gameObject().AddComponent<eng::touch::Joystick>();
  stick->movementRange = 80;
  stick->handle = handle->gameObject().GetComponent<eng::ui::RectTransform>();
  f.joystick = &area->gameObject();

  // The action buttons share one group, which photo mode hides with the pad.
  f.acoes = Grupo(w, "BotoesAcao", canvas);
  f.jump = Botao(w, f.acoes, "Jump", "pe.pular", kBaixoDir, {-30, 30}, {130, 130}, kBotao, 22);
  f.jump->gameObject().AddComponent<eng::touch::TouchButton>()->buttonName = "Jump";
  f.dance = Botao(w, f.acoes, "DanceButton", "pe.dancar", kBaixoDir, {-180, 30}, {110, 110}, kBotao, 18);
  Clicar(f.dance, &gc, "PlayerDanceOnOF");
  gc.playerComponentes.DanceButton = &f.dance->gameObject();
  f.mount = Botao(w, f.acoes, "BntEntrarMoto", "pe.subir", kBaixoDir, {-30, 190}, {190, 80}, kAcelerar, 20);
  Clicar(f.mount, &gc, "EntrarMoto");
  f.mount->gameObject().SetActive(false);  // the zone beside the motorbike shows it
  gc.auxMoto.bntEntrarMoto = f.mount;

  f.cams = eng::ui::CreateElement(w, "Cams", canvas);
  Place(f.cams, kCimaEsq, {16, kTopoAbaixoDoBanner}, {200, 44});
  f.cam1 = Botao(w, f.cams, "BntCamera1", "pe.camera1", kCimaEsq, {0, 0}, {96, 44}, kBotao, 14);
  Clicar(f.cam1, &gc, "PlayerMudarCamera", 1);
  f.cam2 = Botao(w, f.cams, "BntCamera2", "pe.camera2", kCimaEsq, {104, 0}, {96, 44}, kBotao, 14);
  Clicar(f.cam2, &gc, "PlayerMudarCamera", 2);
  return f;
}

// The label key of a destination: "mapa." and its name in lower case ("mapa.oficina").
std::string ChaveDestino(const char* nome) {
  std::string key = "mapa.";
  for (const char* c = nome; *c; ++c) key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return key;
}

// A GPS destination: its name on the map button and where it is.
struct DestinoGps {
  const char* nome;
  eng::Vec3 posicao;
};

// --- General canvas: GPS ----------------------------------------------------------------------

struct Gps {
  MapaGPS* mapa = nullptr;
  Button *abrir = nullptr, *fechar = nullptr;
  std::vector<Button*> destinos;
  GameObject* locais = nullptr;
};

Gps Mapa(eng::World& w, GameObject* canvas, const std::vector<DestinoGps>& destinos) {
  Gps g;
  GameObject* panel = w.CreateObject("MapaGPS");
  g.mapa = panel->AddComponent<MapaGPS>();
  auto* nav = panel->AddComponent<eng::gps::GpsNavigator>();
  nav->roads = CityRoadGraph(kCitySeed);
  g.mapa->navigator = nav;
  // The player's place on the map: a cursor that takes the ridden motorbike's pose, and
  // the character's on foot. The navigator guides it and the map draws its arrow.
  GameObject* cursor = w.CreateObject("CursorMapa");
  cursor->AddComponent<UpdatePosCursor>()->cursorTransform = cursor;
  nav->tracked = cursor;

  GameObject* mapObj = eng::ui::CreateElement(w, "MiniMapa", canvas);
  auto* view = mapObj->AddComponent<eng::gps::GpsMapView>();
  view->navigator = nav;
  // Wide enough to show the streets around the player with the next ones in view.
  view->minimapMetres = 400;
  view->roadWidthMetres = content::city::kStreetWidth;
  // 180 units square in the top right corner, with its row of buttons under it: all of
  // it above the stunt buttons, also on the short canvas of a 21:9 window.
  view->minimapRect.sizeDelta = {180, 180};
  view->ShowMinimap();
  g.mapa->map = view;
  eng::ui::Image* icon = eng::ui::CreateImage(w, "TargetIcon", canvas, Color::Clear());
  Place(&icon->gameObject(), kCimaDir, {-214, -22}, {14, 14});
  icon->raycastTarget = false;
  g.mapa->targetIcon = icon;

  g.abrir = Botao(w, canvas, "BntAbrirMapa", "mapa.mapa", kCimaDir, {-128, -204}, {104, 40}, kBotao, 14);
  Clicar(g.abrir, g.mapa, "AbrirMapa");
  g.fechar = Botao(w, canvas, "BntFecharMapa", "mapa.minimapa", kCimaDir, {-16, -204}, {104, 40}, kBotao, 14);
  Clicar(g.fechar, g.mapa, "FecharMapa");

  // The map's places: one button per destination, and one that clears the route.
  g.locais = eng::ui::CreateElement(w, "LocaisMapa", canvas);
  g.locais->GetComponent<eng::ui::RectTransform>()->Stretch();
  // Down the left edge, under the top row of buttons, clear of the riding controls.
  float y = kTopoAbaixoDoBanner - 56;
  for (size_t i = 0; i < destinos.size(); ++i) {
    GameObject* alvo = w.CreateObject(std::string("Destino_") + destinos[i].nome);
    alvo->transform().SetPosition(destinos[i].posicao);
    GameObject* marcador = w.CreateObject("Marcador");
    marcador->transform().SetParent(&alvo->transform(), false);
    marcador->SetActive(false);
    g.mapa->targets.push_back(alvo);
    Button* b = Botao(w, g.locais, (std::string("BntDestino_") + destinos[i].nome).c_str(), ChaveDestino(destinos[i].nome), kCimaEsq,
                      {16, y}, {150, 34}, kBotao, 14);
    Clicar(b, g.mapa, "SetDestino", static_cast<int>(i));
    g.destinos.push_back(b);
    y -= 40;
  }
  Button* limpar = Botao(w, g.locais, "BntLimparGPS", "mapa.limpar", kCimaEsq, {16, y}, {150, 34}, kFreio, 14);
  Clicar(limpar, g.mapa, "LimparGPS");
  return g;
}

}  // namespace

RidingUi BuildRidingUi(eng::World& w, GameController_Tarvesk& gc, const CityInfo& city) {
  RidingUi out;
  const std::vector<DestinoGps> destinos = {{"Oficina", city.workshopEntry.center},
                                            {"Posto", city.gasStation.center},
                                            {"Capacetes", city.helmetShop.center},
                                            {"Roupas", city.clothesShop.center}};
  if (city.workshopEntry.object) {
    out.zonaOficina = city.workshopEntry.object->AddComponent<EventosCenas>();
    out.zonaOficina->oficinaCarro = true;
  }
  if (city.gasStation.object) {
    out.zonaPosto = city.gasStation.object->AddComponent<EventosCenas>();
    out.zonaPosto->postoCombustivel = true;
  }
  if (!w.Find("EventSystem")) NovoSistemaEventos(w);

  out.canvasGeral = eng::ui::CreateCanvas(w, "CanvasGeral");
  out.canvasGeral->GetComponent<eng::ui::Canvas>()->sortingOrder = 2;
  out.canvasPlayer = eng::ui::CreateCanvas(w, "CanvasPersonagem");
  out.canvasPlayer->GetComponent<eng::ui::Canvas>()->sortingOrder = 1;
  out.canvasMoto = eng::ui::CreateCanvas(w, "CanvasPilotagem");
  out.canvasMoto->GetComponent<eng::ui::Canvas>()->sortingOrder = 1;
  gc.playerComponentes.canvasPlayer = out.canvasPlayer;
  gc.canvasMoto = out.canvasMoto;

  // Riding.
  GameObject* dashboard = Painel(w, out.canvasMoto, gc);
  RidingControls rc = Controles(w, out.canvasMoto, gc);
  // The slide scheme's steering, over the arrows' place; the options show one or the other.
  eng::ui::Slider* slide = NovoSlider(w, rc.group, "ControleSlide", kBaixoEsq, {30, 60}, {255, 70}, -1, 1);
  slide->SetValueWithoutNotify(0);
  slide->onValueChanged.AddDynamicBinding(&gc, "BikeSteer");
  slide->gameObject().AddComponent<SlideDirecao>()->slider = slide;
  slide->gameObject().SetActive(false);
  out.setaEsquerda = &rc.left->gameObject();
  out.setaDireita = &rc.right->gameObject();
  out.controleSlide = &slide->gameObject();
  // With the controls, so photo mode clears it too.
  // Under the top row, which runs past the middle of the screen.
  Button* sair = Botao(w, rc.group, "BntSairMoto", "pilotagem.descer", kCimaMeio, {0, kTopoAbaixoDoBanner - 56},
                       {150, 50}, kAcelerar, 18);
  Clicar(sair, &gc, "SairMoto");
  gc.bntSairMoto = &sair->gameObject();
  // The photo button left of the minimap, under the banner's strip; the logo button that
  // brings the interface back stays in the corner (the banner is hidden while it shows).
  Button* printMoto =
      Botao(w, out.canvasMoto, "BntPrintMoto", "geral.foto", kCimaDir, {-250, kTopoAbaixoDoBanner}, {80, 44}, kBotao, 14);
  Button* logoMoto = Botao(w, out.canvasMoto, "BntLogoMoto", "◉", kCimaDir, {-16, -16}, {56, 56}, kBotao, 24);
  logoMoto->gameObject().SetActive(false);

  // On foot.
  OnFoot of = AoPe(w, out.canvasPlayer, gc);
  Button* printPlayer = Botao(w, out.canvasPlayer, "BntPrintPlayer", "geral.foto", kCimaDir, {-250, kTopoAbaixoDoBanner},
                             {80, 44}, kBotao, 14);
  Button* logoPlayer = Botao(w, out.canvasPlayer, "BntLogoPlayer", "◉", kCimaDir, {-16, -16}, {56, 56}, kBotao, 24);
  logoPlayer->gameObject().SetActive(false);

  // GPS and the map's places.
  Gps gps = Mapa(w, out.canvasGeral, destinos);
  out.mapaGps = gps.mapa;

  // Photo mode.
  GameObject* fotoObj = w.CreateObject("CameraPrint");
  CameraPrint* foto = fotoObj->AddComponent<CameraPrint>();
  foto->moto = {dashboard, rc.group, &printMoto->gameObject(), &logoMoto->gameObject(), out.canvasGeral, gps.locais};
  foto->player = {out.canvasGeral, gps.locais, &printPlayer->gameObject(), &logoPlayer->gameObject(),
                  of.cams, of.acoes, of.joystick};
  Clicar(printMoto, foto, "EsconderMostrarUI");
  Clicar(logoMoto, foto, "EsconderMostrarUI");
  Clicar(printPlayer, foto, "EsconderMostrarUIPlayer");
  Clicar(logoPlayer, foto, "EsconderMostrarUIPlayer");
  out.cameraPrint = foto;

  // Desktop keys: each canvas's keys work while that canvas is shown.
  auto* keysMoto = out.canvasMoto->AddComponent<AtalhosTeclado>();
  using K = eng::Key;
  for (auto [k, b] : std::vector<std::pair<K, Button*>>{
           {K::W, rc.throttle}, {K::UpArrow, rc.throttle}, {K::S, rc.back}, {K::DownArrow, rc.back},
           {K::A, rc.left}, {K::LeftArrow, rc.left}, {K::D, rc.right}, {K::RightArrow, rc.right},
           {K::Space, rc.brake}, {K::B, rc.babalu}, {K::G, rc.grau}, {K::K, rc.joelho}, {K::H, rc.semMaos},
           {K::X, rc.capacete}, {K::V, rc.viseira}, {K::L, rc.farol}, {K::Z, rc.setaEsq}, {K::N, rc.setaDir},
           {K::J, rc.alerta}, {K::R, rc.reset}, {K::F, printMoto}, {K::F, logoMoto}, {K::Return, sair}})
    keysMoto->Add(k, b);
  auto* keysPlayer = out.canvasPlayer->AddComponent<AtalhosTeclado>();
  for (auto [k, b] : std::vector<std::pair<K, Button*>>{{K::Return, of.mount}, {K::E, of.mount}, {K::Alpha1, of.cam1},
                                                        {K::Alpha2, of.cam2}, {K::F, printPlayer}, {K::F, logoPlayer}})
    keysPlayer->Add(k, b);
  auto* keysMapa = out.canvasGeral->AddComponent<AtalhosTeclado>();
  keysMapa->Add(K::M, gps.abrir);
  keysMapa->Add(K::Backspace, gps.fechar);

  out.canvasMoto->SetActive(false);
  return out;
}

}  // namespace content::ui
