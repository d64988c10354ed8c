/*
 * Checks the fuel pump panel from typed digits to a finished fill. Botoes builds the amount and
 * shows the litres it buys, Comprar starts the pump, and each world step then moves 10 cents from
 * the money display into litres until the amount is spent, the tank is full, or Sair or Corrigir
 * stops it. The cases rely on the panel's price of 5 per litre and on a tank of 50 litres.
 * Corrigir between cases clears what the last one typed.
 */
#include "game/flow/PostoDeGasolina.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiBuilder.h"

namespace {

// The panel over plain texts and a gauge; the tank a fifth full unless a case says so.
class PumpTest : public ::testing::Test {
 protected:
  // The panel's references and tank values are set before the first step, so its first frame
  // already finds them. A tank of 10 out of 50 leaves 40 litres free, more than any fill below
  // needs.
  void SetUp() override {
    world.MakeCurrent();
    eng::GameObject* canvas = eng::ui::CreateCanvas(world, "Canvas");
    gauge = eng::ui::CreateImage(world, "Gauge", canvas);
    money = eng::ui::CreateText(world, "Money", canvas, "", 20);
    litres = eng::ui::CreateText(world, "Litres", canvas, "", 20);
    pump = world.CreateObject("Posto")->AddComponent<PostoDeGasolina>();
    pump->gasolinaUI = gauge;
    pump->dinheiro = money;
    pump->qtdLitro = litres;
    pump->capacidadeTotal = 50;
    pump->capacidadeAtual = 10;
    world.Step(1.0 / 60);
  }
  void Type(const std::vector<int>& digits) {
    for (int d : digits) pump->Botoes(d);
  }
  // Frames until the pump stops (at most `limit`).
  int RunPump(int limit = 10000) {
    // The limit keeps a pump that never stops from hanging the test; the callers compare the count
    // exactly, so such a run still fails.
    int n = 0;
    while (pump->abastecer && n < limit) {
      world.Step(1.0 / 60);
      ++n;
    }
    return n;
  }

  // The pointers below refer to objects made in this world, and the fixture never deletes them.
  eng::World world;
  eng::ui::Image* gauge = nullptr;
  eng::ui::Text* money = nullptr;
  eng::ui::Text* litres = nullptr;
  PostoDeGasolina* pump = nullptr;
};

struct TypeCase {
  std::vector<int> digits;
  std::string money, litres;
  float valor;
};

// Litres are the amount divided by the price: 7 / 5 = 1.40 and 125 / 5 = 25.00. Leading zeros stay
// in the text but not in the value, so 003 is worth 3.
TEST_F(PumpTest, TypingShowsTheAmountAndTheLitresItBuys) {
  const std::vector<TypeCase> cases = {
      {{7}, "$B: 7", "1.40 LT", 7},
      {{1, 2, 5}, "$B: 125", "25.00 LT", 125},
      {{0, 0, 3}, "$B: 003", "0.60 LT", 3},
      {{9, 9, 9, 4}, "$B: 999", "199.80 LT", 999},  // a fourth digit changes nothing
      {{0}, "$B: 0", "0.00 LT", 0},
  };
  for (const TypeCase& c : cases) {
    pump->Corrigir();
    Type(c.digits);
    EXPECT_EQ(money->text, c.money);
    EXPECT_EQ(litres->text, c.litres);
    EXPECT_EQ(pump->valor, c.valor);
    EXPECT_EQ(pump->valorPagarCentavos, c.valor * 100);
  }
  // One litre costs 500 cents, so a 10-cent step buys 10 / 500 of 1000 ml, which is 20 ml.
  EXPECT_EQ(pump->litroEmML, 20.0f) << "20 ml per 10-cent step at the price of 5";
}

TEST_F(PumpTest, PressesPastTheThirdAreCountedButIgnoredUntilCleared) {
  Type({1, 2, 5, 6, 7});
  // qtdDigitos counts presses, not accepted digits: it reaches 5 while valorDigitado keeps three
  // characters.
  EXPECT_EQ(pump->qtdDigitos, 5);
  EXPECT_EQ(pump->valorDigitado, "125");
  pump->Corrigir();
  EXPECT_EQ(money->text, "");
  EXPECT_EQ(litres->text, "");
  Type({4});
  EXPECT_EQ(money->text, "$B: 4");
}

struct FillCase {
  std::vector<int> digits;
  int frames;            // frames the pump runs
  std::string litres;    // shown at the end
};

// The frame count follows from the amount: 7 is 700 cents, or 70 steps of 10, and 70 times 20 ml
// gives 1.40 litres.
TEST_F(PumpTest, BuyingCountsMoneyDownAndLitresUpOneStepAFrame) {
  const std::vector<FillCase> cases = {
      {{7}, 70, "1.40 LT"},
      {{1}, 10, "0.20 LT"},
      {{2, 0}, 200, "4.00 LT"},
  };
  for (const FillCase& c : cases) {
    pump->Corrigir();
    Type(c.digits);
    pump->Comprar();
    ASSERT_TRUE(pump->abastecer);
    world.Step(1.0 / 60);
    // valor keeps the typed amount during the fill, so 7 is expected to show 6.90 after one step.
    EXPECT_EQ(money->text, "$B: " + PostoDeGasolina::Formatar(pump->valor - 0.1f)) << "first step: 10 cents";
    // One frame has already been run above, hence one fewer here.
    EXPECT_EQ(RunPump(), c.frames - 1);
    EXPECT_EQ(money->text, "$B: 0.00");
    EXPECT_EQ(litres->text, c.litres);
    // The end of a fill clears the typed amount but leaves the final texts on display.
    EXPECT_EQ(pump->valor, 0);
    EXPECT_EQ(pump->qtdDigitos, 0);
    EXPECT_EQ(pump->valorDigitado, "");
  }
}

TEST_F(PumpTest, NothingTypedOrOnlyZerosNeverStartsAFill) {
  for (const std::vector<int>& d : std::vector<std::vector<int>>{{}, {0}, {0, 0, 0}}) {
    pump->Corrigir();
    Type(d);
    pump->Comprar();
    EXPECT_FALSE(pump->abastecer) << d.size() << " zeros";
  }
  // A spent amount never starts again either.
  pump->valor = 5;
  // The cents still to pay decide whether a fill starts; a valor of 5 alone is not enough.
  pump->valorPagarCentavos = 0;
  pump->Comprar();
  EXPECT_FALSE(pump->abastecer);
}

TEST_F(PumpTest, KeysWhilePumpingAreIgnored) {
  Type({5});
  pump->Comprar();
  world.Step(1.0 / 60);
  pump->Botoes(9);
  pump->Botoes(9);
  EXPECT_EQ(pump->valorDigitado, "5");
  EXPECT_EQ(pump->valor, 5);
  // An amount of 5 takes 50 steps, one of which has run. The two ignored presses of 9 must not
  // lengthen it.
  EXPECT_EQ(RunPump(), 49);
  EXPECT_EQ(litres->text, "1.00 LT");
}

TEST_F(PumpTest, StopFreezesTheDisplaysAndBuyResumes) {
  Type({3});
  pump->Comprar();
  for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
  pump->Sair();
  // Copies, because the live texts are compared with them after another frame.
  const std::string m = money->text, l = litres->text;
  // Ten steps take 1.00 from 3.00 and deliver 200 ml. Sair keeps the remainder, so Comprar goes on
  // with the other 20 steps and the litres count up from 0.20, not from zero.
  EXPECT_EQ(m, "$B: 2.00");
  EXPECT_EQ(l, "0.20 LT");
  world.Step(1.0 / 60);
  EXPECT_EQ(money->text, m);
  pump->Comprar();
  EXPECT_EQ(RunPump(), 20);
  EXPECT_EQ(money->text, "$B: 0.00");
  EXPECT_EQ(litres->text, "0.60 LT");
}

TEST_F(PumpTest, ClearingWhilePumpingStopsTheFill) {
  Type({9});
  pump->Comprar();
  world.Step(1.0 / 60);
  pump->Corrigir();
  EXPECT_FALSE(pump->abastecer);
  // The extra frames show that a cleared pump does not go on counting.
  for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(money->text, "") << "the countdown never runs below zero";
  EXPECT_EQ(pump->valorPagarCentavos, 0);
}

// The tank is checked after a step has been taken, so even a full one lets a single step of 10
// cents through: 5.00 becomes 4.90.
TEST_F(PumpTest, AFullTankStopsAfterTheFirstStep) {
  pump->capacidadeAtual = pump->capacidadeTotal;
  Type({5});
  pump->Comprar();
  EXPECT_EQ(RunPump(), 1);
  EXPECT_EQ(money->text, "$B: 4.90");
}

TEST_F(PumpTest, TankGaugeIsRedAtTheReserveAndGreenAbove) {
  struct G {
    float atual;
    eng::Color cor;
  };
  // The reserve includes its limit: 15 of 50 is red and 15.5 is green. The colour depends on the
  // tank alone, so no fill is needed.
  for (const G& g : std::vector<G>{{15, {1, 0, 0, 1}}, {15.5f, {0, 1, 0, 1}}, {0, {1, 0, 0, 1}}, {50, {0, 1, 0, 1}}}) {
    pump->capacidadeAtual = g.atual;
    pump->AtualizarGasolinaCarroUI();
    EXPECT_FLOAT_EQ(gauge->fillAmount, g.atual / 50);
    EXPECT_EQ(gauge->color, g.cor) << g.atual;
  }
}

// A decimal comma in the program's C++ locale, and in its C locale where the machine
// has a comma locale installed.
struct Virgula : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(PumpTest, AmountsUseAPointWhateverTheLocale) {
  // The locale takes ownership of the facet, so the new needs no delete. The previous global
  // locale is kept for the restore at the end.
  const std::locale antes = std::locale::global(std::locale(std::locale::classic(), new Virgula));
  const char* c = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string cAntes = c ? c : "C";
  // The first locale that is installed wins. Where neither is, the C locale stays as it was and
  // only the C++ one has a comma.
  for (const char* nome : {"de_DE.UTF-8", "pt_BR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, nome)) break;
  Type({7});
  EXPECT_EQ(litres->text, "1.40 LT");
  pump->Comprar();
  world.Step(1.0 / 60);
  EXPECT_EQ(money->text, "$B: 6.90");
  EXPECT_EQ(PostoDeGasolina::Formatar(12.5f), "12.50");
  // Both locales belong to the whole process and must be put back, or later tests would format
  // with a comma. The checks above are EXPECT and not ASSERT, since an early return would skip
  // this.
  std::setlocale(LC_NUMERIC, cAntes.c_str());
  std::locale::global(antes);
}

TEST_F(PumpTest, EnablingThePanelClearsIt) {
  Type({4, 2});
  // Hiding and showing the object must clear the panel just as Corrigir does, without touching the
  // price.
  pump->gameObject().SetActive(false);
  pump->gameObject().SetActive(true);
  EXPECT_EQ(pump->valorDigitado, "");
  EXPECT_EQ(money->text, "");
  EXPECT_EQ(pump->precoGasolina, 5);
}

TEST_F(PumpTest, TheGaugeShowsTheTankFromTheMomentThePanelOpens) {
  struct T {
    float atual;
    eng::Color cor;
  };
  for (const T& t : std::vector<T>{{10, {1, 0, 0, 1}}, {40, {0, 1, 0, 1}}}) {
    SCOPED_TRACE(t.atual);
    // A panel built hidden, its gauge still the full white bar it was made as.
    eng::GameObject* tela = world.CreateObject("Tela");
    // The panel is hidden before the pump is placed under it, so the pump is inactive while its
    // gauge and tank are set and is enabled with everything in place.
    tela->SetActive(false);
    eng::GameObject* canvas = eng::ui::CreateCanvas(world, "CanvasBomba");
    eng::ui::Image* medidor = eng::ui::CreateImage(world, "Medidor", canvas);
    // A full bar differs from both expected values, 10 / 50 = 0.2 and 40 / 50 = 0.8, so an
    // untouched gauge fails.
    medidor->fillAmount = 1;
    auto* bomba = world.CreateObject("Bomba")->AddComponent<PostoDeGasolina>();
    bomba->gameObject().transform().SetParent(&tela->transform(), false);
    bomba->gasolinaUI = medidor;
    bomba->capacidadeTotal = 50;
    bomba->capacidadeAtual = t.atual;
    tela->SetActive(true);
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(medidor->fillAmount, t.atual / 50) << "before any pump step";
    EXPECT_EQ(medidor->color, t.cor);
    EXPECT_FALSE(bomba->abastecer);
  }
}

}  // namespace
