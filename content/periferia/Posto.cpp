#include <string>

#include "content/city/City.h"
#include "content/periferia/CidadePeriferia.h"
#include "content/periferia/Textos.h"
#include "content/periferia/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/PostoDeGasolina.h"
#include "game/ui/AtalhosTeclado.h"

namespace content::periferia {

namespace {

// The tank the gauge shows, litres: a fifth full, so the gauge reads red.
constexpr float kCapacidadeTanque = 60;
constexpr float kNivelTanque = 12;

}  // namespace

void BuildPosto(eng::World& w, const CityInfo& city) {
  // The panel opens while the motorbike stands in the station's zone, on the right of
  // the screen, clear of the steering and throttle buttons.
  eng::GameObject* tela = Tela(w, "CanvasPosto", 4);
  eng::GameObject* painel = Painel(w, "PainelBomba", tela, kMeioDir, {-20, 70}, {300, 420});
  auto* posto = painel->AddComponent<PostoDeGasolina>();
  posto->capacidadeTotal = kCapacidadeTanque;
  posto->capacidadeAtual = kNivelTanque;

  NovoRotulo(w, painel, "Titulo", textos::kBomba, kCimaMeio, {0, -8}, {280, 30}, 20, kBotaoAmarelo);
  NovoRotulo(w, painel, "RotuloValor", textos::kValor, kCimaEsq, {14, -44}, {80, 24}, 15);
  eng::GameObject* visor = Painel(w, "Visor", painel, kCimaDir, {-14, -42}, {180, 60}, eng::Color(0, 0, 0, 0.85f));
  posto->dinheiro = NovoRotulo(w, visor, "Dinheiro", "", kCimaMeio, {0, -2}, {176, 30}, 22, kBotaoVerde);
  posto->qtdLitro = NovoRotulo(w, visor, "Litros", "", kBaixoMeio, {0, 2}, {176, 26}, 18, eng::Color::White());
  NovoRotulo(w, painel, "RotuloLitros", textos::kLitros, kCimaEsq, {14, -72}, {80, 24}, 15);

  NovoRotulo(w, painel, "RotuloTanque", textos::kTanque, kCimaEsq, {14, -110}, {80, 20}, 14);
  eng::GameObject* barra = Painel(w, "TanqueFundo", painel, kCimaDir, {-14, -112}, {180, 16}, eng::Color(0.2f, 0.2f, 0.22f, 1));
  posto->gasolinaUI = BarraPreenchida(w, "Tanque", barra, eng::Color::White(), 1);

  // The keypad: 1 to 9 in three rows, then clear, 0 and stop; the buy button under it.
  auto* teclas = tela->AddComponent<AtalhosTeclado>();
  const eng::Vec2 tam{84, 52};
  auto tecla = [&](const std::string& nome, const std::string& rotulo, int col, int row, eng::Color cor) {
    return NovoBotao(w, painel, nome, rotulo, kCimaEsq, {18 + col * 92.0f, -140 - row * 58.0f}, tam, cor, 20);
  };
  const eng::Key digitos[10] = {eng::Key::Alpha0, eng::Key::Alpha1, eng::Key::Alpha2, eng::Key::Alpha3,
                                eng::Key::Alpha4, eng::Key::Alpha5, eng::Key::Alpha6, eng::Key::Alpha7,
                                eng::Key::Alpha8, eng::Key::Alpha9};
  for (int d = 1; d <= 9; ++d) {
    eng::ui::Button* b = tecla("Tecla" + std::to_string(d), std::to_string(d), (d - 1) % 3, (d - 1) / 3, kBotaoClaro);
    b->onClick.AddBinding(posto, "Botoes", d);
    teclas->Add(digitos[d], b);
  }
  eng::ui::Button* corrigir = tecla("BntCorrigir", textos::kCorrigir, 0, 3, kBotaoAmarelo);
  corrigir->onClick.AddBinding(posto, "Corrigir");
  eng::ui::Button* zero = tecla("Tecla0", "0", 1, 3, kBotaoClaro);
  zero->onClick.AddBinding(posto, "Botoes", 0);
  teclas->Add(eng::Key::Alpha0, zero);
  eng::ui::Button* parar = tecla("BntParar", textos::kParar, 2, 3, kBotaoVermelho);
  parar->onClick.AddBinding(posto, "Sair");
  eng::ui::Button* comprar =
      NovoBotao(w, painel, "BntAbastecer", textos::kAbastecer, kBaixoMeio, {0, 14}, {264, 40}, kBotaoVerde, 20);
  comprar->onClick.AddBinding(posto, "Comprar");
  // Desktop keys: the digits, P to pump, O to stop, C to clear.
  teclas->Add(eng::Key::P, comprar);
  teclas->Add(eng::Key::O, parar);
  teclas->Add(eng::Key::C, corrigir);

  tela->SetActive(false);
  if (!city.gasStation.object) return;
  auto* zona = city.gasStation.object->GetComponent<EventosCenas>();
  if (!zona) zona = city.gasStation.object->AddComponent<EventosCenas>();
  zona->postoCombustivel = true;
  eng::Ref<eng::GameObject> alvo(tela);
  zona->EnterEvent.AddListener([alvo] {
    if (alvo) alvo->SetActive(true);
  });
  zona->ExitEvent.AddListener([alvo] {
    if (alvo) alvo->SetActive(false);
  });
}

}  // namespace content::periferia
