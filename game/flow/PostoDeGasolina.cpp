/*
 * Runs the pump panel around one flag, abastecer. Botoes recomputes the amount, the litres and the
 * step size from the typed text, Comprar starts the countdown, and Update advances it each frame
 * until it ends and resets the entry. OnEnable clears the entry through Corrigir, so a reopened
 * panel starts empty.
 */
#include "game/flow/PostoDeGasolina.h"

#include <charconv>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/flow/MedidorGasolina.h"

void PostoDeGasolina::RegisterOps(eng::OpTable<PostoDeGasolina>& t) {
  t.Add("Botoes", &PostoDeGasolina::Botoes);
  t.Add("Comprar", &PostoDeGasolina::Comprar);
  t.Add("Sair", &PostoDeGasolina::Sair);
  t.Add("Corrigir", &PostoDeGasolina::Corrigir);
  t.Add("Abastecer", &PostoDeGasolina::Abastecer);
  t.Add("AtualizarGasolinaCarroUI", &PostoDeGasolina::AtualizarGasolinaCarroUI);
}

std::string PostoDeGasolina::Formatar(float v) { return fmt::format("{:.2f}", v); }

void PostoDeGasolina::Mostrar(const eng::Ref<eng::ui::Text>& t, const std::string& s, const char* what) {
  if (t)
    t->text = s;
  else
    eng::LogOnce(std::string("PostoDeGasolina.") + what, std::string("pump panel: no ") + what + " text set");
}

// The gauge shows the tank from the moment the panel is there, not only once it pumps.
void PostoDeGasolina::Start() {
  precoGasolina = kPrecoGasolina;
  AtualizarGasolinaCarroUI();
}

void PostoDeGasolina::OnEnable() {
  precoGasolina = kPrecoGasolina;
  Corrigir();
  AtualizarGasolinaCarroUI();
}

void PostoDeGasolina::Botoes(int digito) {
  if (abastecer) return;  // the amount of a running fill is fixed
  // Presses past the limit are still counted but add no digit.
  if (++qtdDigitos > kMaxDigitos) return;
  valorDigitado += std::to_string(digito);
  Mostrar(dinheiro, prefixoMoeda + valorDigitado, "dinheiro");
  int lido = 0;
  std::from_chars(valorDigitado.data(), valorDigitado.data() + valorDigitado.size(), lido);
  valor = static_cast<float>(lido);
  Mostrar(qtdLitro, Formatar(valor / precoGasolina) + " LT", "qtdLitro");
  // Typing 2 then 5 gives valor 25: 25 / 5 shows 5.00 LT, the step is 1000 / 500 * 10 = 20 ml, and
  // 2500 cents take 250 steps of 20 ml, again 5 litres.
  litroEmML = 1000.0f / (precoGasolina * 100.0f) * 10.0f;
  valorPagarCentavos = valor * 100.0f;
}

void PostoDeGasolina::Comprar() {
  if (valor > 0 && valorPagarCentavos > 0) abastecer = true;
}

// Keeps the money left and the millilitres pumped, so Comprar can continue from the same point.
void PostoDeGasolina::Sair() { abastecer = false; }

void PostoDeGasolina::Corrigir() {
  Mostrar(dinheiro, "", "dinheiro");
  Mostrar(qtdLitro, "", "qtdLitro");
  abastecer = false;
  qtdCombustivel = 0;
  valorPagarCentavos = 0;
  valorDigitado.clear();
  qtdDigitos = 0;
  valor = 0;
}

void PostoDeGasolina::Update() {
  if (!abastecer) return;
  valorPagarCentavos -= 10;
  Mostrar(dinheiro, prefixoMoeda + Formatar(valorPagarCentavos / 100.0f), "dinheiro");
  qtdCombustivel += litroEmML;
  Mostrar(qtdLitro, Formatar(qtdCombustivel / 1000.0f) + " LT", "qtdLitro");
  AtualizarGasolinaCarroUI();
  // Whole money units make the cents a multiple of 10: the countdown lands on 0.
  if (valorPagarCentavos <= 0 || capacidadeAtual >= capacidadeTotal) {
    // The entry is reset but the texts are not, so the final amounts stay visible until the next
    // key press or clearing.
    abastecer = false;
    qtdDigitos = 0;
    valor = 0;
    qtdCombustivel = 0;
    valorPagarCentavos = 0;
    valorDigitado.clear();
  }
}

void PostoDeGasolina::AtualizarGasolinaCarroUI() {
  if (!gasolinaUI) {
    eng::LogOnce("PostoDeGasolina.gasolinaUI", "pump panel: no tank gauge (gasolinaUI) set");
    return;
  }
  // A capacity of 0 gives an empty gauge instead of a division by zero. The defaults give 12 / 60
  // = 0.2, below kReserva, so the gauge is red.
  gasolinaUI->fillAmount = capacidadeTotal > 0 ? capacidadeAtual / capacidadeTotal : 0.0f;
  medidor_gasolina::Colorir(*gasolinaUI);
}
