#include "content/workshop/Oficina.h"

#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/sounds/EngineSounds.h"
#include "content/sounds/SoundEffects.h"
#include "content/ui/UiLayout.h"
#include "content/workshop/Controles.h"
#include "content/workshop/Textos.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/camera/Vexor_Camera.h"
#include "game/camera/Vexor_CameraConfig.h"
#include "game/custom/ColorPicker.h"
#include "game/custom/OficinaControllerMotos.h"
#include "game/custom/ScrollSnapRect.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/sound/Buzina.h"
#include "game/sound/CarSimulator.h"
#include "game/sound/MixerControllerSOM.h"
#include "game/ui/AtalhosSlider.h"
#include "game/ui/AtalhosTeclado.h"

namespace content::workshop {

using content::ui::Fixar;
using content::ui::NovoBotao;
using content::ui::NovoRotulo;
using eng::GameObject;
using eng::Vec2;
using eng::ui::Button;

namespace {

// Every motorbike template offers three variants of each swappable part; a list of a
// model with fewer sends no page past its last variant.
constexpr int kVariantes = 3;

const Vec2 kCimaEsq{0, 1}, kCimaDir{1, 1}, kBaixoMeio{0.5f, 0}, kBaixoDir{1, 0}, kCimaMeio{0.5f, 1};

// Degrees the workshop's view looks down past the motorbike (see the camera below).
constexpr float kInclinacaoEnquadramento = 15;

GameObject* Child(eng::World& w, GameObject* parent, const std::string& name) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  return go;
}

std::vector<std::string> Modelos(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(std::string(textos::kVariante) + " " + std::to_string(i + 1));
  return v;
}

// The bottom panel where one tab's page shows.
GameObject* Pagina(eng::World& w, GameObject* canvas, const std::string& name, Vec2 size) {
  eng::ui::Image* p = eng::ui::CreateImage(w, name, canvas, eng::Color::Clear());
  p->raycastTarget = false;
  Fixar(&p->gameObject(), kBaixoMeio, {0, 16}, size);
  return &p->gameObject();
}

}  // namespace

void BuildCustomizacao(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc) {
  BuildOficina(w, city, gc);
  BuildLojaCapacete(w, city, gc);
}

void BuildOficina(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc) {
  // --- The orbit camera: rig, pivot, camera -------------------------------------------------
  GameObject* rig = w.CreateObject("VexorCamera");
  GameObject* pivot = Child(w, rig, "Pivot");
  // The rig aims at the motorbike; the view is turned a little further down so the
  // motorbike sits in the upper part of the screen, above the pages along the bottom
  // (the colour picker's is the tallest), wheels included. The rig resets the camera's
  // own rotation, so the turn is on an object between the two.
  GameObject* enquadramento = Child(w, pivot, "Enquadramento");
  enquadramento->transform().SetLocalRotation(eng::Euler(kInclinacaoEnquadramento, 0, 0));
  GameObject* camObj = Child(w, enquadramento, "CameraOficina");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->fieldOfView = 55;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 400;
  cam->depth = 5;
  auto* vexor = rig->AddComponent<Vexor_Camera>();
  vexor->pivot = pivot;
  vexor->thisCam = cam;
  vexor->useOrbitInTPSCameraMode = true;  // the drag area turns the view here
  rig->SetActive(false);

  // --- The controller ---------------------------------------------------------------------------
  GameObject* ctrlObj = w.CreateObject("OficinaControllerMotos");
  auto* oficina = ctrlObj->AddComponent<OficinaControllerMotos>();
  oficina->audioMixerRoncoMoto = sounds::MotoMixer();
  oficina->vexorCam = vexor;
  oficina->posMotoPlataforma = city.workshopPlatform;
  auto* mixer = ctrlObj->AddComponent<MixerControllerSOM>();
  mixer->mixer = sounds::MotoMixer();

  // --- The screen -----------------------------------------------------------------------------
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasOficina");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 3;
  canvas->AddComponent<MotoPersonalizacaoCanvas>()->mudarPeca = true;
  // Dragging anywhere behind the controls turns the camera round the motorbike.
  eng::ui::Image* arrasto = eng::ui::CreateImage(w, "ArrastarCamera", canvas, eng::Color::Clear());
  arrasto->rectTransform()->Stretch();
  arrasto->gameObject().AddComponent<Vexor_UIDrag>()->cam = vexor;
  NovoRotulo(w, canvas, "Titulo", textos::kOficina, kCimaMeio, {0, -12}, {300, 40}, 28, content::ui::kBotaoAmarelo);
  Button* sair = NovoBotao(w, canvas, "BntSairOficina", textos::kSairOficina, kCimaDir, {-16, -16}, {130, 48},
                           content::ui::kBotaoVermelho, 20);

  auto* teclas = canvas->AddComponent<AtalhosTeclado>();
  auto* teclasSliders = canvas->AddComponent<AtalhosSlider>();
  Abas abas;
  Button* abaAnterior = NovoBotao(w, canvas, "BntAbaAnterior", textos::kAbaAnterior, kCimaEsq, {16, -16}, {80, 34},
                                  content::ui::kBotaoClaro, 18);
  Button* proximaAba = NovoBotao(w, canvas, "BntProximaAba", textos::kProximaAba, kCimaEsq, {100, -16}, {80, 34},
                                 content::ui::kBotaoClaro, 18);
  abas.LigarSetas(abaAnterior, proximaAba);
  teclas->Add(eng::Key::UpArrow, abaAnterior);
  teclas->Add(eng::Key::DownArrow, proximaAba);
  teclas->Add(eng::Key::Backspace, sair);

  // Part tabs down the left edge, each with its page list.
  struct Parte {
    const char* nome;
    const char* rotulo;
    bool ScrollSnapRect::*flag;
    eng::Ref<Button>* bnt;  // the workshop's button record entry, when it has one
  };
  const Parte partes[] = {
      {"Rodas", textos::kRodas, &ScrollSnapRect::rodasMoto, nullptr},
      {"Asa", textos::kAsa, &ScrollSnapRect::asasMoto, &oficina->bnts.asa},
      {"Paralama", textos::kParalama, &ScrollSnapRect::paralamaMoto, &oficina->bnts.paralama},
      {"Escapamento", textos::kEscapamento, &ScrollSnapRect::escapamentoMoto, nullptr},
      {"RetrovisorEsquerdo", textos::kRetrovisorEsquerdo, &ScrollSnapRect::retrovisorEsquerdo, nullptr},
      {"RetrovisorDireito", textos::kRetrovisorDireito, &ScrollSnapRect::retrovisorDireito, nullptr},
      {"Bagageiro", textos::kBagageiro, &ScrollSnapRect::bagageiroMoto, &oficina->bnts.bagageiro},
      {"Rabeta", textos::kRabeta, &ScrollSnapRect::rabetaMoto, &oficina->bnts.rabeta},
      {"Frente", textos::kFrente, &ScrollSnapRect::frenteMoto, &oficina->bnts.frente},
      {"Punho", textos::kPunho, &ScrollSnapRect::punhoMoto, nullptr},
  };
  float y = -64;
  auto lista = [&](GameObject* page, const std::string& name, const std::vector<std::string>& labels) {
    ListaPaginas l = NovaListaPaginas(w, page, name, labels, kCimaMeio, {0, -8}, {380, 90});
    l.lista->moto = true;
    teclas->Add(eng::Key::LeftArrow, l.anterior);
    teclas->Add(eng::Key::RightArrow, l.proxima);
    return l;
  };
  for (const Parte& p : partes) {
    Button* tab = NovoBotao(w, canvas, std::string("Aba") + p.nome, p.rotulo, kCimaEsq, {16, y}, {170, 38},
                            content::ui::kBotaoClaro, 16);
    y -= 44;
    if (p.bnt) *p.bnt = tab;
    GameObject* page = Pagina(w, canvas, std::string("Pagina") + p.nome, {520, 130});
    ListaPaginas l = lista(page, std::string("Lista") + p.nome, Modelos(kVariantes));
    l.lista->*p.flag = true;
    abas.Adicionar(tab, page);
  }

  // Paint tabs down the right edge, one picker each.
  struct Pintura {
    const char* nome;
    const char* rotulo;
    bool ColorPicker::*flag;
    bool acabamento;
  };
  const Pintura pinturas[] = {
      {"Corpo", textos::kPintarCorpo, &ColorPicker::corMoto, true},
      {"Rodas", textos::kPintarRodas, &ColorPicker::corRodaMoto, true},
      {"Asa", textos::kPintarAsa, &ColorPicker::corAsaMoto, true},
      {"Paralama", textos::kPintarParalama, &ColorPicker::corParalama, true},
      {"Escapamento", textos::kPintarEscapamento, &ColorPicker::corEscapamento, true},
      {"Farol", textos::kPintarFarol, &ColorPicker::corFarolMoto, false},
  };
  y = -80;
  for (const Pintura& p : pinturas) {
    Button* tab = NovoBotao(w, canvas, std::string("AbaCor") + p.nome, p.rotulo, kCimaDir, {-16, y}, {190, 38},
                            content::ui::kBotaoClaro, 16);
    y -= 44;
    GameObject* page = Pagina(w, canvas, std::string("PaginaCor") + p.nome, {720, 250});
    SeletorCor s = NovoSeletorCor(w, page, std::string("Seletor") + p.nome, {0.5f, 0.5f}, {0, 0}, p.acabamento);
    s.picker->moto = true;
    s.picker->*p.flag = true;
    TeclasDoSeletor(*teclas, *teclasSliders, s);
    abas.Adicionar(tab, page);
  }

  // The sound tab: exhaust note, distortion, engine test, horn and the mixer.
  Button* abaSom = NovoBotao(w, canvas, "AbaSom", textos::kSom, kCimaDir, {-16, y}, {190, 38},
                             content::ui::kBotaoClaro, 16);
  GameObject* som = Pagina(w, canvas, "PaginaSom", {900, 250});
  eng::ui::Image* fundoSom = eng::ui::CreateImage(w, "Fundo", som, content::ui::kPainel);
  fundoSom->rectTransform()->Stretch();
  // The engine notes' names as text keys ("ronco.Original").
  std::vector<std::string> nomesRonco;
  for (const std::string& n : sounds::RoncoNames()) nomesRonco.push_back("ronco." + n);
  ListaPaginas roncos = lista(som, "ListaRonco", nomesRonco);
  roncos.lista->sonsRonco = true;
  const eng::MixerEffectRange dist = eng::RangeOf(eng::MixerEffect::Distortion);
  eng::ui::Slider* distorcao =
      NovoSlider(w, som, "SliderDistorcao", textos::kDistorcao, kCimaEsq, {16, -140}, 400, dist.min, dist.max, dist.defaultValue);
  distorcao->onValueChanged.AddDynamicBinding(oficina, "DistocerRonco");
  oficina->sliderDistorcerRonco = distorcao;
  teclasSliders->Add(eng::Key::Minus, eng::Key::Equals, distorcao);
  struct Canal {
    const char* nome;
    const char* rotulo;
    eng::MixerEffect efeito;
    const char* op;
    const char* parametro;
    eng::Key menos, mais;  // the keys that lower and raise it
  };
  using K = eng::Key;
  const Canal canais[] = {{"SliderGrave", textos::kGrave, eng::MixerEffect::BassShelfDb, "Grave", "grave", K::Y, K::U},
                          {"SliderVolume", textos::kVolume, eng::MixerEffect::VolumeDb, "Volume", "volume", K::N, K::M},
                          {"SliderAbafado", textos::kAbafado, eng::MixerEffect::LowPass, "Abafado", "abafado", K::Comma,
                           K::Period}};
  float ym = -140;
  for (const Canal& c : canais) {
    const eng::MixerEffectRange r = eng::RangeOf(c.efeito);
    float atual = r.defaultValue;
    mixer->mixer->GetFloat(c.parametro, atual);
    eng::ui::Slider* s = NovoSlider(w, som, c.nome, c.rotulo, kCimaEsq, {470, ym}, 410, r.min, r.max, atual);
    s->onValueChanged.AddDynamicBinding(mixer, c.op);
    teclasSliders->Add(c.menos, c.mais, s);
    ym -= 34;
  }
  eng::ui::Toggle* teste = NovaChave(w, som, "ChaveTesteMotor", textos::kTesteMotor, kCimaEsq, {16, -180});
  teste->onValueChanged.AddDynamicBinding(oficina, "TestarRoncoMoto");
  oficina->toggleTestarRonco = teste;
  Button* gas = NovoBotao(w, som, "BntTestarRonco", textos::kAcelerar, kCimaEsq, {226, -176}, {140, 60},
                          content::ui::kBotaoVerde, 18);
  auto* simulador = gas->gameObject().AddComponent<CarSimulator>();
  gas->onPress.AddBinding(simulador, "onPointerDownRaceButton");
  gas->onRelease.AddBinding(simulador, "onPointerUpRaceButton");
  oficina->bntTestarRonco = &gas->gameObject();
  Button* buzina = NovoBotao(w, som, "BntBuzina", textos::kBuzina, kCimaEsq, {376, -176}, {80, 60},
                             content::ui::kBotaoAmarelo, 16);
  auto* fonteBuzina = buzina->gameObject().AddComponent<eng::AudioSource>();
  fonteBuzina->SetPlayOnAwake(false);
  fonteBuzina->SetOutputMixerGroup(sounds::MotoMixer()->master());
  auto* horn = buzina->gameObject().AddComponent<Buzina>();
  horn->SomBuzina = sounds::Clip("Sons/Buzina");
  buzina->onPress.AddBinding(horn, "OnMouseDown");
  abas.Adicionar(abaSom, som);
  // The switch on the keyboard: a key flips it as a click would.
  Button* chaveTecla = NovoBotao(w, som, "BntChaveTesteTecla", "", kCimaEsq, {0, 0}, {0, 0});
  eng::Ref<eng::ui::Toggle> testeRef(teste);
  AoClicar(chaveTecla, [testeRef] {
    if (testeRef) testeRef->SetIsOn(!testeRef->isOn());
  });
  teclas->Add(eng::Key::T, chaveTecla);
  teclas->Add(eng::Key::W, gas);
  teclas->Add(eng::Key::Space, gas);
  teclas->Add(eng::Key::H, buzina);
  abas.Mostrar(0);
  canvas->SetActive(false);

  // --- Entering and leaving ----------------------------------------------------------------------
  // The button that opens the workshop shows while the motorbike stands in its zone, on
  // the riding screen: the workshop takes the motorbike with its rider, so a rider who
  // got off in the zone is not offered it, and is again once back in the saddle.
  eng::ui::Image* painel = eng::ui::CreateImage(w, "PainelOficina", gc.canvasMoto.get(), eng::Color::Clear());
  painel->rectTransform()->Stretch();
  painel->raycastTarget = false;
  Button* entrar = NovoBotao(w, &painel->gameObject(), "BntEntrarOficina", textos::kEntrarOficina, kBaixoDir,
                             {-330, 200}, {230, 64}, content::ui::kBotaoAmarelo, 20);
  painel->gameObject().AddComponent<AtalhosTeclado>()->Add(eng::Key::O, entrar);
  painel->gameObject().SetActive(false);

  // Entering hides the screens and cameras of the city that are shown and leaving shows
  // exactly those again. The entry panel is left to the zone: the platform stands
  // outside it.
  const TelasDaCidade cidade({gc.canvasMoto, gc.sistemaCameraMoto, gc.playerComponentes.canvasPlayer,
                              gc.playerComponentes.cameraPersonagem});
  const std::vector<eng::Ref<GameObject>> oficinaMostra = {canvas, rig};
  const std::vector<eng::Ref<GameObject>> oficinaEsconde = {&painel->gameObject()};
  entrar->onClick.AddBinding(oficina, "EntrarOficina");
  AoClicar(entrar, [oficinaMostra, oficinaEsconde, cidade] {
    cidade.Esconder();
    Trocar(oficinaMostra, oficinaEsconde);
  });
  sair->onClick.AddBinding(oficina, "SairOficina");
  const std::vector<eng::Ref<GameObject>> sai = {canvas, rig};
  AoClicar(sair, [sai, cidade] {
    Trocar({}, sai);
    cidade.Mostrar();
  });

  if (GameObject* zona = city.workshopEntry.object) {
    auto* moto = zona->AddComponent<EventosCenaMoto>();
    moto->oficina = true;
    eng::Ref<GameObject> p(&painel->gameObject());
    moto->MotoEnterEvent.AddListener([p] {
      if (p) p->SetActive(true);
    });
    // The platform stands outside the zone: moving the motorbike onto it leaves the
    // zone, whose banner logic shows the banner again; inside the workshop it stays hidden.
    eng::Ref<GameObject> tela(canvas);
    moto->MotoExitEvent.AddListener([p, tela] {
      if (p) p->SetActive(false);
      if (tela && tela->activeSelf()) AdmobAds::Instance()->HideBanner();
    });
    zona->AddComponent<OficinaEntrar>()->painelOficina = &painel->gameObject();
  }
}

}  // namespace content::workshop
