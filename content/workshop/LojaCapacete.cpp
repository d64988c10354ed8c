/*
 * Builds the helmet shop on the object of its city zone: a view camera, a screen of four tabs, an
 * entry button and the zone's enter and exit events. Buttons carry two kinds of reaction, a
 * binding by name to the `LojaDeCapacete` component for the shop's own work and, where the screen
 * changes, a click function that shows and hides objects. Both canvases start hidden: the zone
 * shows the entry canvas, its button swaps that for the shop, and leaving swaps back. The click
 * functions and zone events share one record of the hidden city screens.
 */
#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/player/PlayerTemplate.h"
#include "content/ui/UiLayout.h"
#include "content/workshop/Controles.h"
#include "content/workshop/Oficina.h"
#include "content/workshop/Textos.h"
#include "engine/kits/CameraRig.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "game/custom/ColorPicker.h"
#include "game/custom/LojaDeCapacete.h"
#include "game/custom/ScrollSnapRect.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController_Tarvesk.h"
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
// Anchors run from 0 to 1, left to right and bottom to top, so offsets from the top or right edge
// are negative and those from the bottom are positive.
const Vec2 kCimaEsq{0, 1}, kCimaDir{1, 1}, kBaixoMeio{0.5f, 0}, kBaixoDir{1, 0}, kCimaMeio{0.5f, 1}, kCentro{0.5f, 0.5f};

// The shop's view: in front of the rider, level with the helmet, 1.3 m away.
constexpr float kAlturaCabeca = 1.62f;
constexpr float kDistanciaCabeca = 1.3f;
}  // namespace

// Adds nothing when the city has no helmet shop object. The player's canvas and camera are read
// from `gc` during this call, so they must be set before it.
void BuildLojaCapacete(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc) {
  GameObject* zona = city.helmetShop.object;
  if (!zona) return;
  auto* loja = zona->AddComponent<LojaDeCapacete>();
  loja->canvasPersonagem = gc.playerComponentes.canvasPlayer;

  // The shop's view: a camera of its own on a rig that follows the rider, on the shop's
  // side (the shop front faces west, so the view looks west at the rider's face); the
  // on-foot camera is off meanwhile.
  GameObject* visao = w.CreateObject("VisaoLojaCapacete");
  auto* rig = visao->AddComponent<eng::FreeLookRig>();
  GameObject* camObj = w.CreateObject("CameraLojaCapacete");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->fieldOfView = 50;
  cam->nearClipPlane = 0.05f;
  cam->farClipPlane = 300;
  cam->depth = 2;
  camObj->transform().SetParent(&visao->transform(), false);
  rig->camera = camObj;
  rig->priority = 20;
  // World space keeps the -90 below a fixed compass side; bound to the rider's heading, the view
  // would swing round as the rider turns.
  rig->bindingMode = eng::FreeLookRig::Binding::WorldSpace;
  // Three equal orbits give the same height and radius at any value of the vertical axis. The
  // look-at offset uses the same 1.62, so the line of sight stays level.
  rig->topRig = rig->middleRig = rig->bottomRig = {kAlturaCabeca, kDistanciaCabeca};
  rig->xAxis.value = -90;  // east of the rider, looking west
  rig->yAxis.inputName.clear();
  rig->lookAtOffset = {0, kAlturaCabeca, 0};
  rig->positionDamping = 0.1f;
  visao->SetActive(false);
  loja->camPersonagem.cam01 = gc.playerComponentes.cameraPersonagem;
  loja->camPersonagem.cam02 = visao;

  // --- The screen -----------------------------------------------------------------------------
  GameObject* canvas = eng::ui::CreateCanvas(w, "CanvasLojaCapacete");
  canvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 4;
  auto* teclas = canvas->AddComponent<AtalhosTeclado>();
  auto* teclasSliders = canvas->AddComponent<AtalhosSlider>();
  NovoRotulo(w, canvas, "Titulo", textos::kLojaCapacete, kCimaMeio, {0, -12}, {360, 40}, 28,
             content::ui::kBotaoAmarelo);
  Button* sair = NovoBotao(w, canvas, "BntSairLoja", textos::kSairLoja, kCimaDir, {-16, -16}, {170, 48},
                           content::ui::kBotaoVermelho, 18);
  loja->bntSairLoja = sair;
  teclas->Add(eng::Key::Backspace, sair);

  Abas abas;
  Button* abaAnterior = NovoBotao(w, canvas, "BntAbaAnterior", textos::kAbaAnterior, kCimaEsq, {16, -16}, {80, 34},
                                  content::ui::kBotaoClaro, 18);
  Button* proximaAba = NovoBotao(w, canvas, "BntProximaAba", textos::kProximaAba, kCimaEsq, {100, -16}, {80, 34},
                                 content::ui::kBotaoClaro, 18);
  abas.LigarSetas(abaAnterior, proximaAba);
  teclas->Add(eng::Key::UpArrow, abaAnterior);
  teclas->Add(eng::Key::DownArrow, proximaAba);
  // Tabs are 40 high and their `y` goes down by 46 (-64, -110, -156, -202), which leaves 6 between
  // them.
  auto aba = [&](const char* name, const char* label, float y) {
    return NovoBotao(w, canvas, name, label, kCimaEsq, {16, y}, {180, 40}, content::ui::kBotaoClaro, 16);
  };
  // Every page is fixed to the same spot at the bottom, which works because the tabs show one page
  // at a time.
  auto pagina = [&](const std::string& name, Vec2 size) {
    eng::ui::Image* p = eng::ui::CreateImage(w, name, canvas, content::ui::kPainel);
    Fixar(&p->gameObject(), kBaixoMeio, {0, 16}, size);
    return &p->gameObject();
  };

  // Helmets: one button per helmet; the selection mark is each button's first child.
  GameObject* helmets = pagina("PaginaCapacetes", {640, 130});
  GameObject* fila = eng::ui::CreateElement(w, "FilaCapacetes", helmets);
  // The row holds four steps of 140, and each button is 130 wide. The fourth starts at 3 * 140 + 4
  // = 424; a fifth would start at 564, past the row's 560, so a larger helmet count needs a wider
  // row.
  Fixar(fila, kCimaMeio, {0, -12}, {4 * 140.0f, 60});
  for (int h = 0; h < player::kHelmetCount; ++h) {
    Button* b = NovoBotao(w, fila, "BntCapacete" + std::to_string(h), std::string(textos::kCapacete) + " " +
                          std::to_string(h + 1), {0, 0.5f}, {h * 140.0f + 4, 0}, {130, 56}, content::ui::kBotaoClaro, 16);
    eng::ui::Image* mark = eng::ui::CreateImage(w, "Marca", &b->gameObject(), content::ui::kBotaoAmarelo);
    Fixar(&mark->gameObject(), kBaixoMeio, {0, 0}, {130, 6});
    // The mark lies over the button's lower edge and must not take the clicks meant for the
    // button.
    mark->raycastTarget = false;
    mark->gameObject().transform().SetAsFirstSibling();
    mark->gameObject().SetActive(false);
    // The shop receives the index from 0, while the label shows it from 1: "BntCapacete2" reads as
    // number 3 and passes 2.
    b->onClick.AddBinding(loja, "SelecionarCapacete", h);
    eng::Ref<GameObject> row(fila), m(&mark->gameObject());
    eng::Ref<LojaDeCapacete> l(loja);
    // The row's marks are handled first and this one is turned on last, so the clicked helmet ends
    // up marked even if it was marked before.
    AoClicar(b, [row, m, l] {
      if (l) l->RemoverSelecaoBotoes(row.get());
      if (m) m->SetActive(true);
    });
    // Relies on the digit keys having consecutive values from `Alpha1`: index 2 gives `Alpha3`.
    teclas->Add(static_cast<eng::Key>(static_cast<int>(eng::Key::Alpha1) + h), b);
  }
  Button* liberar = NovoBotao(w, helmets, "BntLiberarCapacete", textos::kLiberarCapacete, kBaixoMeio, {0, 10},
                              {220, 44}, content::ui::kBotaoAmarelo, 16);
  liberar->onClick.AddBinding(loja, "LiberarCapacete");
  loja->bntLiberarCapacete = &liberar->gameObject();
  // A plain image with no click action, in exactly the same place and size as the button above, so
  // the two overlap whenever both are active. The shop component holds both.
  eng::ui::Image* escolhido = eng::ui::CreateImage(w, "BntSelecionarCapacete", helmets, content::ui::kBotaoVerde);
  Fixar(&escolhido->gameObject(), kBaixoMeio, {0, 10}, {220, 44});
  NovoRotulo(w, &escolhido->gameObject(), "Text", textos::kEscolhido, kCentro, {0, 0}, {220, 44}, 16,
             content::ui::kTextoEscuro);
  loja->bntSelecionarCapacete = &escolhido->gameObject();
  teclas->Add(eng::Key::V, liberar);
  abas.Adicionar(aba("AbaCapacetes", textos::kCapacetes, -64), helmets);

  // Skins of the chosen helmet, on a paged list; the back step leaves a locked skin.
  GameObject* skins = pagina("PaginaSkins", {640, 170});
  // Entry 0 is the plain helmet and the loop starts at 1, so a page's index equals its skin
  // number. With `kHelmetSkins` at 4 the list has four pages: no skin, then 1, 2 and 3.
  std::vector<std::string> nomes = {textos::kSemSkin};
  for (int s = 1; s < player::kHelmetSkins; ++s) nomes.push_back(std::string(textos::kSkin) + " " + std::to_string(s));
  ListaPaginas l = NovaListaPaginas(w, skins, "ListaSkins", nomes, kCimaMeio, {0, -8}, {380, 80});
  l.lista->capacete = true;
  teclas->Add(eng::Key::LeftArrow, l.anterior);
  teclas->Add(eng::Key::RightArrow, l.proxima);
  Button* voltar = NovoBotao(w, skins, "BntVoltarSkins", textos::kVoltarSkin, {0, 0}, {12, 10}, {140, 44},
                             content::ui::kBotaoClaro, 16);
  voltar->onClick.AddBinding(loja, "VoltarSkins");
  Button* liberarSkin = NovoBotao(w, skins, "BntLiberarSkin", textos::kLiberarSkin, kBaixoDir, {-12, 10}, {260, 44},
                                  content::ui::kBotaoAmarelo, 16);
  liberarSkin->onClick.AddBinding(loja, "LiberarSkinCapacete");
  liberarSkin->gameObject().SetActive(false);
  loja->bntLiberarSkin = &liberarSkin->gameObject();
  // V also unlocks helmets; the two buttons sit on different pages, and only one page shows at a
  // time.
  teclas->Add(eng::Key::V, liberarSkin);
  teclas->Add(eng::Key::Z, voltar);
  abas.Adicionar(aba("AbaSkins", textos::kSkins, -110), skins);

  // The visor's transparency, on every page.
  eng::ui::Slider* alfa = NovoSlider(w, canvas, "SliderTransparencia", textos::kTransparencia, kBaixoMeio, {0, 290},
                                     420, 0, 1, 0.5f);
  alfa->onValueChanged.AddBinding(loja, "AlfaViseira");
  loja->alfaViseira = alfa;
  // The key that lowers the value comes first, then the one that raises it.
  teclasSliders->Add(eng::Key::PageDown, eng::Key::PageUp, alfa);

  // Shell and visor colours.
  SeletorCor casco = NovoSeletorCor(w, pagina("PaginaCorCasco", {720, 250}), "SeletorCasco", {0.5f, 0.5f}, {0, 0}, true);
  casco.picker->capacete = true;
  casco.picker->corCapacete = true;
  // The tab needs the page, not the picker, and gets it as the picker's parent. This holds only
  // while the picker is a direct child of the object passed in; with a layer between, the tab
  // would switch that layer and leave the panel visible.
  abas.Adicionar(aba("AbaCorCasco", textos::kCorCasco, -156), &casco.picker->gameObject().transform().parent()->gameObject());
  SeletorCor viseira =
      NovoSeletorCor(w, pagina("PaginaCorViseira", {720, 250}), "SeletorViseira", {0.5f, 0.5f}, {0, 0}, false);
  viseira.picker->capacete = true;
  viseira.picker->corViseira = true;
  viseira.picker->alfaVidro = alfa;
  abas.Adicionar(aba("AbaCorViseira", textos::kCorViseira, -202),
                 &viseira.picker->gameObject().transform().parent()->gameObject());
  // The helmet buttons' digits are on their own page, so the colour pages have the
  // digits for their presets.
  for (const SeletorCor* s : {&casco, &viseira}) TeclasDoSeletor(*teclas, *teclasSliders, *s);
  // Comes after the last `Adicionar`, so that the pages of all four tabs are known when the first
  // is chosen. Indexes follow the order of adding: helmets, skins, shell colour, visor colour.
  abas.Mostrar(0);
  canvas->SetActive(false);

  // --- Entering and leaving ---------------------------------------------------------------------
  GameObject* entradaCanvas = eng::ui::CreateCanvas(w, "CanvasEntradaLojaCapacete");
  entradaCanvas->GetComponent<eng::ui::Canvas>()->sortingOrder = 3;
  Button* entrar = NovoBotao(w, entradaCanvas, "BntEntrarLojaCapacete", textos::kEntrarLojaCapacete, kBaixoDir,
                             {-30, 290}, {210, 60}, content::ui::kBotaoAmarelo, 18);
  // The entry canvas has its own keyboard component, apart from the shop's, so L belongs to the
  // entry screen alone.
  entradaCanvas->AddComponent<AtalhosTeclado>()->Add(eng::Key::L, entrar);
  entradaCanvas->SetActive(false);

  entrar->onClick.AddBinding(loja, "EntrarLojaCapacete");
  eng::Ref<GameObject> tela(canvas), entrada(entradaCanvas);
  // Entering, the leave button and walking away must capture copies of this one object: a
  // separately built one would have no record of what entering hid.
  const TelasDaCidade cidade;
  AoClicar(entrar, [tela, entrada, cidade] {
    Trocar({tela}, {entrada});
    cidade.Esconder();
  });
  sair->onClick.AddBinding(loja, "SairLojaCapacete");
  AoClicar(sair, [tela, entrada, cidade] {
    // The rider is still in the zone after pressing leave, so the entry button comes back.
    Trocar({entrada}, {tela});
    cidade.Mostrar();
  });

  auto* porta = zona->AddComponent<EventosCenaPersonagem>();
  eng::Ref<LojaDeCapacete> lojaRef(loja);
  porta->PersonagemEnterEvent.AddListener([entrada] {
    if (entrada) entrada->SetActive(true);
  });
  // Walking away closes the shop as its leave button would.
  porta->PersonagemExitEvent.AddListener([tela, entrada, lojaRef, cidade] {
    // Without the test for an open shop, merely crossing the zone would run the leaving steps with
    // nothing entered.
    if (tela && tela->activeSelf() && lojaRef) {
      lojaRef->SairLojaCapacete();
      tela->SetActive(false);
      cidade.Mostrar();
    }
    // Runs whether or not the shop was open. Unlike the leave button, this path ends with the
    // entry canvas hidden, since the rider is now outside.
    if (entrada) entrada->SetActive(false);
  });
}

}  // namespace content::workshop
