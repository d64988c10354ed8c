// The car menu's showcase: each car on the stand plays a loop whose events raise every
// sound of the car model (doors, boot, sound box, wheel), each while the part it
// belongs to is seen moving: the boot open over the sound box as the box changes, the
// wheel off while it is turned and back on when it is tightened.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestWorld.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ui/MenuController.h"

namespace {

// Stands beside the car's sound component and notes each event with what the car
// shows at that moment.
class Ouvinte : public eng::Component {
 public:
  std::map<std::string, int> vezes;
  float menorAnguloMala = 180;  // at the sound-box changes, degrees from shut
  bool caixaSempreVista = true;
  float rodaForaNaVolta = 0, rodaForaNoAperto = 1;  // metres from its place

  eng::Vec3 lugarRoda{0};
  eng::Transform* mala = nullptr;
  eng::Transform* caixa = nullptr;
  eng::Transform* roda = nullptr;

  void Porta() { ++vezes["AbrirPortaCarro"]; }
  void FechaPorta() { ++vezes["FecharPortaCarro"]; }
  void Mala() { ++vezes["AbrirPortaMalaCarro"]; }
  void FechaMala() { ++vezes["FecharPortaMalaCarro"]; }
  void Som() {
    ++vezes["SomEfeitoSom"];
    const float angulo = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(mala->localRotation().w))));
    menorAnguloMala = std::min(menorAnguloMala, angulo);
    caixaSempreVista = caixaSempreVista && caixa->gameObject().activeInHierarchy();
  }
  void Roda() {
    const int n = ++vezes["SomEfeitoRodas"];
    const float fora = glm::length(roda->localPosition() - lugarRoda);
    if (n == 2) rodaForaNaVolta = fora;
    if (n == 3) rodaForaNoAperto = fora;
  }
  static void RegisterOps(eng::OpTable<Ouvinte>& t) {
    t.Add("AbrirPortaCarro", &Ouvinte::Porta);
    t.Add("FecharPortaCarro", &Ouvinte::FechaPorta);
    t.Add("AbrirPortaMalaCarro", &Ouvinte::Mala);
    t.Add("FecharPortaMalaCarro", &Ouvinte::FechaMala);
    t.Add("SomEfeitoSom", &Ouvinte::Som);
    t.Add("SomEfeitoRodas", &Ouvinte::Roda);
  }
};

TEST(Vitrine, EveryCarOnTheStandRaisesEachSoundWithItsPartMoving) {
  testsupport::TestWorld tw;
  ASSERT_TRUE(tw.Load("LadoCarro"));
  tw.Frames(2);
  MenuController* menu = MenuController::Instance();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->carros.size(), 3u);
  for (size_t i = 0; i < menu->carros.size(); ++i) {
    if (i > 0) menu->Proximo();
    eng::GameObject* carro = menu->carros[i].get();
    ASSERT_TRUE(carro && carro->activeInHierarchy()) << i;
    auto* o = carro->AddComponent<Ouvinte>();
    o->mala = carro->transform().Find("PortaMala");
    o->caixa = carro->transform().Find("CaixaSom");
    o->roda = carro->transform().Find("Roda0");
    ASSERT_TRUE(o->mala && o->caixa && o->roda) << carro->name;
    EXPECT_FALSE(o->caixa->gameObject().activeSelf()) << "the box shows only while the boot is open";
    o->lugarRoda = o->roda->localPosition();
    tw.Run(16.0);  // one loop
    const std::map<std::string, int> esperado = {{"AbrirPortaCarro", 1},     {"FecharPortaCarro", 1},
                                                 {"AbrirPortaMalaCarro", 1}, {"FecharPortaMalaCarro", 1},
                                                 {"SomEfeitoSom", 4},        {"SomEfeitoRodas", 3}};
    EXPECT_EQ(o->vezes, esperado) << carro->name;
    EXPECT_GT(o->menorAnguloMala, 60) << carro->name << ": the boot stands open while the box changes";
    EXPECT_TRUE(o->caixaSempreVista) << carro->name;
    EXPECT_GT(o->rodaForaNaVolta, 0.4f) << carro->name << ": the wheel is off while it turns";
    EXPECT_LT(o->rodaForaNoAperto, 0.05f) << carro->name << ": and back on when tightened";
    EXPECT_FALSE(o->caixa->gameObject().activeSelf()) << carro->name << ": hidden again with the boot shut";
  }
  eng::PrefStore::Close();
}

}  // namespace
