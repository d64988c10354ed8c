// The car side, headless: from the car menu to the street, into the car and out again
// with the flags, parents and order of the switch; the cameras' far clipping by
// quality; the fuel gauges; what a restart keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/character/ThirdPersonInput.h"
#include "game/custom/CustomizacaoPersonagem.h"
#include "game/flow/GameController.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/MenuController.h"

namespace {

using eng::Vec3;

class CarSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ResetLogOnce();
    tw = std::make_unique<testsupport::TestWorld>();
    tw->world().MakeCurrent();
    ASSERT_TRUE(tw->Load("LadoCarro"));
    tw->Frames(3);
    gc = GameController::Instance();
    ASSERT_TRUE(gc);
    input = gc->player->GetComponent<ThirdPersonInput>();
    ASSERT_TRUE(input);
  }
  void TearDown() override {
    tw.reset();
    eng::PrefStore::Close();  // the next case opens a fresh store
  }
  void Click(const char* name) {
    eng::GameObject* go = tw->FindAny(name);
    ASSERT_TRUE(go) << name;
    go->GetComponent<eng::ui::Button>()->onClick.Invoke();
  }
  bool Active(const eng::Ref<eng::GameObject>& g) const { return g && g->activeInHierarchy(); }
  eng::GameObject& Visual() const { return gc->player->transform().GetChild(0)->gameObject(); }
  float Dist(const eng::Ref<eng::GameObject>& a) const {
    return glm::length(gc->player->transform().position() - a->transform().position());
  }
  // The two hand constraints: those aiming at the controller's hand targets.
  std::vector<eng::TwoBoneIK*> Hands() const {
    std::vector<eng::TwoBoneIK*> out;
    for (eng::TwoBoneIK* ik : gc->player->GetComponentsInChildren<eng::TwoBoneIK>(true))
      if (ik->target.get() == gc->IKL.get() || ik->target.get() == gc->IKR.get()) out.push_back(ik);
    return out;
  }
  void GoToStreet() {
    Click("BntIrParaRua");
    tw->Frames(2);
  }

  std::unique_ptr<testsupport::TestWorld> tw;
  GameController* gc = nullptr;
  ThirdPersonInput* input = nullptr;
};

TEST_F(CarSideTest, EnteringSwitchesToTheCarAndGlidesToTheSeat) {
  GoToStreet();
  CameraPrint* foto = CameraPrint::Instance();
  ASSERT_TRUE(foto);
  ASSERT_EQ(Hands().size(), 2u);
  for (eng::TwoBoneIK* ik : Hands()) EXPECT_EQ(ik->weight, 0.0f) << "free hands on foot";
  EXPECT_EQ(gc->IKL->transform().parent(), &gc->volante_IKL->transform()) << "targets on the wheel from the start";
  EXPECT_EQ(gc->IKR->transform().parent(), &gc->volante_IKR->transform());
  Click("BntEntrarCarro");
  // The switch, at once.
  EXPECT_FALSE(Active(gc->eventCF));
  EXPECT_FALSE(Active(gc->gamePadPlayer));
  EXPECT_FALSE(Active(gc->CamPlayer01));
  EXPECT_TRUE(Active(gc->cameraCarro));
  EXPECT_FALSE(gc->cameraPersonagem->activeSelf());
  EXPECT_EQ(gc->cameraPersonagem->transform().parent(), &gc->cameraCarro->transform());
  EXPECT_NEAR(glm::length(gc->cameraPersonagem->transform().localPosition()), 0, 1e-4f);
  EXPECT_FALSE(gc->Shadow->GetComponent<eng::Projector>()->enabled());
  EXPECT_TRUE(Active(gc->canvasCarro));
  EXPECT_FALSE(Active(foto->moto.dashboard)) << "photo-mode groups hidden until seated";
  EXPECT_FALSE(Active(gc->canvasPlayer));
  EXPECT_FALSE(gc->player->GetComponent<eng::CharacterController>()->enabled());
  EXPECT_NEAR(Dist(gc->posPlayer), 0, 1e-3f) << "placed at the door first";
  EXPECT_FALSE(Active(gc->futColisor));
  EXPECT_TRUE(gc->moverParaDentro);

  // The glide closes in on the seat.
  const float start = Dist(gc->posPlayerDentro);
  tw->Run(1.0);
  EXPECT_LT(Dist(gc->posPlayerDentro), start * 0.5f);
  EXPECT_TRUE(input->foraDoCarro);

  // Seated: the glide stops, the photo-mode groups come back, the person camera rides
  // with the car's.
  tw->Run(1.2);
  EXPECT_FALSE(gc->moverParaDentro);
  EXPECT_FALSE(input->foraDoCarro);
  EXPECT_TRUE(Active(foto->moto.dashboard));
  tw->Frames(1);
  EXPECT_NEAR(glm::length(input->CameraOK->transform().position() - gc->cameraCarro->transform().position()), 0,
              1e-3f);
  // The driver's hands hold the wheel's grips.
  for (eng::TwoBoneIK* ik : Hands()) {
    EXPECT_EQ(ik->weight, 1.0f);
    EXPECT_LT(glm::length(ik->tip->transform().position() - ik->target->transform().position()), 0.05f)
        << ik->gameObject().name;
  }
}

TEST_F(CarSideTest, LeavingGlidesToTheDoorAndGivesTheStreetBack) {
  GoToStreet();
  Click("BntEntrarCarro");
  tw->Run(2.2);
  ASSERT_FALSE(input->foraDoCarro);
  const eng::Quat doorTurn = gc->posPlayer->transform().rotation();

  Click("BntSairCarro");
  EXPECT_FALSE(Active(gc->canvasCarro));
  EXPECT_TRUE(Visual().activeSelf());
  EXPECT_EQ(gc->player->transform().parent(), nullptr);
  EXPECT_NEAR(Dist(gc->posPlayerDentro), 0, 1e-3f) << "out from the seat";
  EXPECT_TRUE(Active(gc->futColisor));
  EXPECT_TRUE(gc->moverParaFora);

  for (eng::TwoBoneIK* ik : Hands()) EXPECT_EQ(ik->weight, 0.0f) << "hands off the wheel";
  tw->Run(2.1);  // the leave step's end
  EXPECT_TRUE(input->foraDoCarro);
  EXPECT_FALSE(gc->moverParaFora);
  EXPECT_EQ(gc->cameraPersonagem->transform().parent(), nullptr);
  EXPECT_TRUE(gc->cameraPersonagem->activeSelf());
  EXPECT_FALSE(Active(gc->cameraCarro));
  EXPECT_TRUE(gc->Shadow->GetComponent<eng::Projector>()->enabled());
  EXPECT_TRUE(Active(gc->canvasPlayer));
  EXPECT_TRUE(Active(gc->eventCF));
  EXPECT_TRUE(Active(gc->gamePadPlayer));
  EXPECT_TRUE(Active(gc->CamPlayer01));
  EXPECT_TRUE(gc->player->GetComponent<eng::CharacterController>()->enabled());
  tw->Run(0.2);
  EXPECT_LT(glm::length(Vec3(gc->player->transform().position() - gc->posPlayer->transform().position()) *
                        Vec3(1, 0, 1)),
            0.2f);
  EXPECT_GT(std::abs(glm::dot(gc->player->transform().rotation(), doorTurn)), 0.999f) << "turned to the door's rotation";
}

// Seated, only the car's interface and the photo-mode groups are there: the street's
// Personagem and Carros (P and C) are neither shown nor pressed by their keys, and the
// on-foot interface does not come back over the car's.
TEST_F(CarSideTest, SeatedTheStreetsScreensAndTheirKeysAreOff) {
  GoToStreet();
  Click("BntEntrarCarro");
  tw->Run(2.2);
  ASSERT_FALSE(input->foraDoCarro);
  ASSERT_TRUE(Active(CameraPrint::Instance()->moto.canvasGeral)) << "the photo-mode groups are back";
  for (const char* nome : {"BntPersonagem", "BntMenuCarros"}) {
    auto* b = tw->FindAny(nome)->GetComponent<eng::ui::Button>();
    EXPECT_FALSE(b->isActiveAndEnabled()) << nome << " is not shown in the car";
  }
  for (eng::Key k : {eng::Key::P, eng::Key::C}) {
    tw->Hold(k);
    tw->Frames(2);
    tw->ReleaseAll();
    tw->Frames(2);
    EXPECT_FALSE(Active(gc->canvasPlayer));
    EXPECT_FALSE(tw->FindAny("CanvasTelaPersonagem")->activeInHierarchy());
    EXPECT_FALSE(tw->FindAny("CanvasMenuCarros")->activeInHierarchy());
    EXPECT_TRUE(Active(gc->canvasCarro)) << "still in the car";
  }
  // Out again, P opens the character screen.
  Click("BntSairCarro");
  tw->Run(2.5);
  ASSERT_TRUE(input->foraDoCarro);
  tw->Hold(eng::Key::P);
  tw->Frames(2);
  tw->ReleaseAll();
  tw->Frames(1);
  EXPECT_TRUE(tw->FindAny("CanvasTelaPersonagem")->activeInHierarchy());
}

TEST_F(CarSideTest, AMissingShadowCasterSkipsOnlyTheShadowStep) {
  GoToStreet();
  tw->FindAny(GameController::kNomeSombra)->SetActive(false);
  Click("BntEntrarCarro");
  EXPECT_TRUE(Active(gc->canvasCarro));
  EXPECT_FALSE(Active(gc->canvasPlayer));
  EXPECT_FALSE(gc->player->GetComponent<eng::CharacterController>()->enabled());
  EXPECT_FALSE(Active(gc->futColisor));
}

TEST_F(CarSideTest, FarClippingFollowsTheQualityLevel) {
  struct Q {
    int stored;  // -1: nothing stored
    float far;
  };
  // Nothing saved reads as the lowest level here (the save controller's getter would say 2).
  for (const Q& q : std::vector<Q>{{-1, 110}, {0, 110}, {1, 150}, {2, 300}, {3, 600}, {9, 600}}) {
    if (q.stored >= 0) eng::PrefStore::SetInt("Qualidade", q.stored);
    gc->FarClipCameras();
    EXPECT_EQ(gc->cam->farClipPlane, q.far) << q.stored;
    EXPECT_EQ(gc->cameraPersonagem->GetComponent<eng::Camera>()->farClipPlane, q.far) << q.stored;
  }
}

// The scene's own start-up: a fresh install starts at 110 m; a saved level, at two
// levels, gives its own distance on both cameras.
TEST_F(CarSideTest, StartUpTakesTheFarClippingFromTheSavedLevelOrTheLowest) {
  EXPECT_EQ(gc->cam->farClipPlane, 110) << "fresh store";
  EXPECT_EQ(gc->cameraPersonagem->GetComponent<eng::Camera>()->farClipPlane, 110) << "fresh store";
  for (auto [stored, far] : {std::pair{1, 150.0f}, {3, 600.0f}}) {
    tw.reset();
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    eng::PrefStore::SetInt("Qualidade", stored);
    tw = std::make_unique<testsupport::TestWorld>();
    tw->world().MakeCurrent();
    ASSERT_TRUE(tw->Load("LadoCarro"));
    tw->Frames(3);
    GameController* g = GameController::Instance();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->cam->farClipPlane, far) << stored;
    EXPECT_EQ(g->cameraPersonagem->GetComponent<eng::Camera>()->farClipPlane, far) << stored;
  }
}

TEST_F(CarSideTest, FuelGaugesAreRedAtThirtyPercentAndGreenAbove) {
  for (float fill : {0.3f, 0.31f, 0.0f, 1.0f}) {
    gc->gasolinaUI->fillAmount = fill;
    gc->gasolinaUIMenuAbastecer->fillAmount = fill;
    gc->AtualizarGasolinaCarroUI();
    gc->AbasterCarro();
    const eng::Color want = fill <= 0.3f ? eng::Color(1, 0, 0, 1) : eng::Color(0, 1, 0, 1);
    EXPECT_EQ(gc->gasolinaUI->color, want) << fill;
    EXPECT_EQ(gc->gasolinaUIMenuAbastecer->color, want) << fill;
    EXPECT_EQ(gc->gasolinaUI->fillAmount, fill) << "colouring leaves the fill";
  }
}

TEST_F(CarSideTest, GoingToTheStreetParksTheCarChosenInTheMenu) {
  MenuController* menu = MenuController::Instance();
  ASSERT_TRUE(menu);
  menu->Anterior();  // from car 0 round to the last
  menu->LiberarCarroDpsDoAds();
  menu->SelecionarOCarro();
  GoToStreet();
  const std::string last = "CarroRua" + std::to_string(menu->carros.size() - 1);
  ASSERT_TRUE(Active(gc->posPlayer));
  EXPECT_EQ(gc->posPlayer->transform().root()->gameObject().name, last);
  EXPECT_FALSE(Active(tw->FindAny("CarroRua0")));
  EXPECT_EQ(gc->cameraCarro->transform().root()->gameObject().name, last);
  EXPECT_EQ(input->VexorCameraOK.get(), gc->cameraCarro.get());
  EXPECT_EQ(gc->IKL->transform().parent(), &gc->volante_IKL->transform()) << "the hands' targets on the new wheel";
  EXPECT_TRUE(gc->sombraCarro->enabled());

  Click("BntEntrarCarro");
  tw->Run(2.2);
  EXPECT_FALSE(input->foraDoCarro);
  EXPECT_LT(Dist(gc->posPlayerDentro), 0.2f) << "seated in the new car";
  for (eng::TwoBoneIK* ik : Hands())
    EXPECT_LT(glm::length(ik->tip->transform().position() - ik->target->transform().position()), 0.05f);
}

TEST_F(CarSideTest, ARestartKeepsTheCarItsUnlockAndTheClothes) {
  MenuController* menu = MenuController::Instance();
  ASSERT_TRUE(menu);
  menu->Proximo();
  EXPECT_FALSE(Active(menu->bntSelecionar)) << "car 1 starts locked";
  menu->LiberarCarroDpsDoAds();
  EXPECT_TRUE(Active(menu->bntSelecionar));
  menu->SelecionarOCarro();
  menu->DesativarTodosOsCarros();
  menu->ProximoSkin();
  menu->LiberarSkinCarroDpsDoAds();
  EXPECT_EQ(menu->precoCarroSkin[1], 0);
  gc->player->GetComponent<CustomizacaoPersonagem>()->MudarCamisas(2);

  tw.reset();  // the store stays open: a restart
  SetUp();
  menu = MenuController::Instance();
  EXPECT_EQ(menu->indiceAtual, 1);
  EXPECT_TRUE(Active(menu->carros[1]));
  EXPECT_TRUE(Active(menu->bntSelecionar)) << "the unlock was saved";
  EXPECT_EQ(menu->precoCarroSkin[1], 1) << "a skin's unlock lasts while the menu lives";
  auto* dress = gc->player->GetComponent<CustomizacaoPersonagem>();
  EXPECT_TRUE(dress->Camisas[2]->activeSelf());
  EXPECT_FALSE(dress->Camisas[0]->activeSelf());
  EXPECT_TRUE(Active(tw->FindAny("CarroRua1"))) << "the street's car is the one chosen";
  EXPECT_FALSE(Active(tw->FindAny("CarroRua0")));
}

// The showroom stand turns by itself at 200 degrees a second and a press on it reaches
// its drag area; the car on it opens and shuts its door on its clip, and its sound
// source wakes half a second after start.
TEST_F(CarSideTest, TheShowcaseStandTurnsAndTheCarsDoorSwings) {
  eng::GameObject* mesa = tw->FindAny("MesaGiratoria");
  eng::GameObject* carro = tw->FindAny("Vitrine0");
  ASSERT_TRUE(mesa && carro);
  eng::Transform* porta = carro->transform().Find("PortaEsquerda");
  ASSERT_TRUE(porta);
  auto* fonte = carro->GetComponent<eng::AudioSource>();
  ASSERT_TRUE(fonte);
  const eng::Quat antes = mesa->transform().rotation();
  tw->Frames(30);  // half a second
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(antes) * mesa->transform().rotation())), 100, 1.5);
  tw->Frames(3);
  EXPECT_TRUE(fonte->enabled());
  auto aberta = [&] {
    const float y = eng::ToEuler(porta->localRotation()).y;
    return std::min(y, 360 - y);
  };
  EXPECT_NEAR(aberta(), 0, 1);
  tw->Run(3.0);  // 3.5 s: the door stands open
  EXPECT_NEAR(aberta(), 60, 1);
  tw->Run(2.0);  // 5.5 s: shut again
  EXPECT_NEAR(aberta(), 0, 1);

  // A press in the middle of the screen, where the stand stands, reaches its drag area.
  const auto hits = tw->world().Ext<eng::ui::EventSystem>().RaycastAll(
      {static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject->name, "AreaGiro");
}

}  // namespace
