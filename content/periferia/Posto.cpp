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
  // The panel opens while the motorbike stands in the station's zone: a low, wide panel
  // just above the dashboard, between the helmet buttons on the left and the stunt
  // buttons on the right (room for it down to a 5:4 window), under the rider's view and
  // clear of the map, options and photo buttons. The amount and the tank on its left,
  // the keypad on its right.
  eng::GameObject* tela = Tela(w, "CanvasPosto", 4);
  eng::GameObject* painel = Painel(w, "PainelBomba", tela, kBaixoMeio, {0, 176}, {472, 204});
  auto* posto = painel->AddComponent<PostoDeGasolina>();
  posto->capacidadeTotal = kCapacidadeTanque;
  posto->capacidadeAtual = kNivelTanque;

  NovoRotulo(w, painel, "Titulo", textos::kBomba, kCimaEsq, {12, -8}, {200, 24}, 18, kBotaoAmarelo);
  NovoRotulo(w, painel, "RotuloValor", textos::kValor, kCimaEsq, {12, -38}, {66, 28}, 14);
  eng::GameObject* visor = Painel(w, "Visor", painel, kCimaEsq, {82, -38}, {130, 56}, eng::Color(0, 0, 0, 0.85f));
  posto->dinheiro = NovoRotulo(w, visor, "Dinheiro", "", kCimaMeio, {0, -2}, {126, 28}, 20, kBotaoVerde);
  posto->qtdLitro = NovoRotulo(w, visor, "Litros", "", kBaixoMeio, {0, 2}, {126, 24}, 16, eng::Color::White());
  NovoRotulo(w, painel, "RotuloLitros", textos::kLitros, kCimaEsq, {12, -66}, {66, 28}, 14);

  NovoRotulo(w, painel, "RotuloTanque", textos::kTanque, kCimaEsq, {12, -104}, {66, 20}, 14);
  eng::GameObject* barra = Painel(w, "TanqueFundo", painel, kCimaEsq, {82, -106}, {130, 16}, eng::Color(0.2f, 0.2f, 0.22f, 1));
  posto->gasolinaUI = BarraPreenchida(w, "Tanque", barra, eng::Color::White(), 1);

  // The keypad: 1 to 9 in three rows, then clear, 0 and stop; the buy button under the amount.
  auto* teclas = tela->AddComponent<AtalhosTeclado>();
  const eng::Vec2 tam{76, 40};
  auto tecla = [&](const std::string& nome, const std::string& rotulo, int col, int row, eng::Color cor) {
    return NovoBotao(w, painel, nome, rotulo, kCimaEsq, {224 + col * 80.0f, -12 - row * 46.0f}, tam, cor, 18);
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
      NovoBotao(w, painel, "BntAbastecer", textos::kAbastecer, kBaixoEsq, {12, 12}, {200, 44}, kBotaoVerde, 20);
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
