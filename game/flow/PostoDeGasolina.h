#pragma once
// The gas station's pump panel: the player types an amount of money on a keypad (up
// to three digits), the panel shows how many litres that buys at the fixed price, and
// the buy button runs the pump, which counts the money down and the litres up, one
// 10-cent step per frame, until the money is spent, the tank is full or the stop button
// is pressed. It is a display only: no vehicle's fuel changes, no money is charged and
// nothing is saved. The panel's buttons call the public operations.
//
// Amounts show two decimals with a point whatever the system's locale. The keypad is
// ignored while the pump runs; clearing the entry also stops a running fill, and an
// amount of 0 never starts one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PostoDeGasolina : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> gasolinaUI;  // tank gauge (fill amount 0..1)
  eng::Ref<eng::ui::Text> dinheiro;     // money display
  eng::Ref<eng::ui::Text> qtdLitro;     // litres display
  std::string prefixoMoeda = "$B: ";    // before the money shown
  std::string valorDigitado;            // digits typed so far
  int qtdDigitos = 0;                   // keypad presses since the last clearing
  float valor = 0;                      // typed amount of money
  bool abastecer = false;               // pumping
  float precoGasolina = 5;              // money per litre
  float capacidadeTotal = 60;           // tank capacity, litres
  float capacidadeAtual = 12;           // tank level, litres; nothing changes it
  float qtdCombustivel = 0;             // millilitres pumped so far
  float litroEmML = 0;                  // millilitres pumped per 10-cent step
  float valorPagarCentavos = 0;         // money left to pump, cents

  static constexpr int kMaxDigitos = 3;
  static constexpr float kPrecoGasolina = 5;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Botoes(int digito);
  void Comprar();
  void Sair();
  void Corrigir();
  void Abastecer() {}
  void AtualizarGasolinaCarroUI();

  // Two decimals with a point, whatever the locale ("12.50").
  static std::string Formatar(float v);

  static void RegisterOps(eng::OpTable<PostoDeGasolina>& t);

 private:
  void Mostrar(const eng::Ref<eng::ui::Text>& t, const std::string& s, const char* what);
};
