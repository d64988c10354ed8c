/*
 * These tests check the riding screen's controller against a full ride: the dials, the touch
 * handlers, the stunt and helmet buttons, the banner reward and the keyboard. Dial tests write
 * values into the simulation and run the controller's update directly, without stepping the world,
 * so the simulation cannot overwrite them in between. Lock-out tests switch the simulation off,
 * call a handler and let time pass on both sides of the expected moment. Input and advert tests
 * run whole frames, because their effects arrive through the world's own update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RideRig.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAds.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/AtalhosTeclado.h"
#include "engine/ui/UiBuilder.h"

namespace {

using riderig::RideRigTest;

// Joins the test framework's base with the ride rig, which supplies the loaded ride as `rig` and
// the helpers that advance frames and seconds. `Load` runs before each test, so gear, helmet and
// stunt state do not carry over.
class DashboardTest : public ::testing::Test, public RideRigTest {
 protected:
  void SetUp() override { Load(); }
  // The lock-outs on their own: the simulation's per-frame control resets the stunts of
  // a motorbike at rest every frame, so it stays out of those tests.
  void HoldSimulation() { rig.bike->SetEnabled(false); }
  // Runs the controller's frame refresh on the simulation values given, right after the
  // simulation's own step would have written them.
  void Refresh() { rig.gc->Update(); }
};

TEST_F(DashboardTest, DashboardTable) {
  struct Case {
    bool automatic;
    bool neutral;
    int gear;
    float speed, rpm, power;
    // Speed is cut to a whole number, not rounded: 12.9 shows "12" and 99.99 shows "99".
    const char* speedText;
    // In automatic mode the speed decides first: up to 1 it is "N", above that gear 0 is "R" and
    // other gears show their number. In manual mode the neutral flag takes the place of the speed
    // test, so gear 0 at standstill still shows "R".
    const char* gearText;
    eng::Color gearColor;
    // The expected angles follow rpm / 20 - 175 with an upper limit of 90. For example 3000 rpm
    // gives 150 - 175 = -25, 5300 gives exactly 90, and 7000 would give 175 but is held at 90.
    float needle;  // anguloPonteiro
    // The fill is the shift power divided by 100, so 25 gives 0.25.
    float fill;
  };
  const eng::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
  const std::vector<Case> cases = {
      {true, false, 3, 1.0f, 0, 100, "1", "N", white, -175, 1.0f},   // at speed 1 or below: neutral whatever the gear
      {true, false, 3, 12.9f, 3000, 50, "12", "3", green, -25, 0.5f},
      {true, false, 0, 5.0f, 1000, 0, "5", "R", red, -125, 0.0f},    // above speed 1 in gear 0: reverse
      {false, false, 0, 0.0f, 7000, 25, "0", "R", red, 90, 0.25f},   // manual gear 0: reverse; needle clamped
      {false, true, 2, 30.0f, 3500, 100, "30", "N", white, 0, 1.0f}, // manual neutral whatever the gear
      {false, false, 4, 99.99f, 5300, 100, "99", "4", green, 90, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gearText) + " at speed " + std::to_string(c.speed));
    BikeControl& b = *rig.bike;
    b.bikeSetting.automaticGear = c.automatic;
    b.NeutralGear = c.neutral;
    b.currentGear = c.gear;
    b.speed = c.speed;
    b.motorRPM = c.rpm;
    b.powerShift = c.power;
    Refresh();
    const auto& ui = rig.gc->BikeUI;
    EXPECT_EQ(ui.speedText->text, c.speedText);
    EXPECT_EQ(ui.GearText->text, c.gearText);
    EXPECT_EQ(ui.GearText->color, c.gearColor);
    EXPECT_NEAR(rig.gc->anguloPonteiro, c.needle, 1e-3f);
    // The needle turns by the negated angle about z, so -175 becomes a rotation of +175 degrees.
    const eng::Quat expected = eng::Euler(0, 0, -c.needle);
    EXPECT_LT(eng::Angle(ui.tachometerNeedle->transform().rotation(), expected), 0.01f);
    EXPECT_NEAR(ui.barShiftGUI->fillAmount, c.fill, 1e-5f);
    // The stored gear is the simulation's own, even where the dial shows "N": the first case
    // displays neutral but keeps 3.
    EXPECT_EQ(rig.gc->marchaAtual, c.gear);
  }
}

TEST_F(DashboardTest, DismountButtonShowsOnlyBelowSpeedPointOne) {
  // The limit itself is excluded: 0.0999 shows the button and 0.1 hides it. The closing 0 comes
  // after 40 to prove that the button returns once the motorbike has stopped.
  for (auto [speed, shown] : std::vector<std::pair<float, bool>>{{0.0999f, true}, {0.1f, false}, {40, false}, {0, true}}) {
    rig.bike->speed = speed;
    Refresh();
    EXPECT_EQ(rig.gc->bntSairMoto->activeSelf(), shown) << speed;
  }
}

TEST_F(DashboardTest, TouchInputsWriteTheSimulation) {
  GameController_Tarvesk& gc = *rig.gc;
  BikeControl& b = *rig.bike;
  // Handlers are called by name, so a name that no longer matches shows up here at run time, not
  // when compiling. No frame runs before the checks, which means the values come straight from the
  // handlers.
  gc.Call("BikeSteer", -0.5f);
  gc.Call("BikeAccelForward", 1.0f);
  gc.Call("BikeAccelBack", 0.25f);
  gc.Call("BikeHandBrake", true);
  gc.Call("BikeShift", true);
  gc.Call("BikeBabalu", true);
  EXPECT_FLOAT_EQ(b.steerAmount, -0.5f);
  EXPECT_FLOAT_EQ(b.accelFwd, 1.0f);
  EXPECT_FLOAT_EQ(b.accelBack, 0.25f);
  EXPECT_TRUE(b.brake);
  EXPECT_TRUE(b.shift);
  EXPECT_TRUE(b.babalu);
}

TEST_F(DashboardTest, WheelieToggleIsClearedWhenTheSimulationDropsTheWheelie) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.HabilitarGrau();
  ASSERT_TRUE(gc.shift);
  ASSERT_TRUE(rig.bike->shift);
  // The controller keeps its own copy of the wheelie flag, and the refresh must bring it back in
  // line. If it stayed set, the next press would switch off a wheelie that had already ended.
  rig.bike->shift = false;  // wheelie power ran out
  Refresh();
  EXPECT_FALSE(gc.shift);
  gc.HabilitarGrau();  // one press starts the next wheelie
  EXPECT_TRUE(rig.bike->shift);
}

TEST_F(DashboardTest, KneeDownButtonsLockOutForHalfASecond) {
  HoldSimulation();
  GameController_Tarvesk& gc = *rig.gc;
  auto shown = [](const eng::Ref<eng::ui::Button>& b) { return b->gameObject().activeSelf(); };
  gc.FazerManobraJoelho();
  EXPECT_TRUE(gc.manobraJoelho);
  EXPECT_FALSE(shown(gc.botoes.bntManobraJoelho));
  EXPECT_FALSE(shown(gc.botoes.bntManobraSemMaos));
  EXPECT_TRUE(rig.anim->GetBool("manobrajoelho"));
  // The samples at 0.4 and 0.6 seconds in total lie on either side of the half-second lock-out,
  // with a margin for frame length.
  Seconds(0.4);
  EXPECT_FALSE(shown(gc.botoes.bntManobraJoelho));
  Seconds(0.2);
  EXPECT_TRUE(shown(gc.botoes.bntManobraJoelho));
  gc.FazerManobraJoelho();  // off: the hands-free button comes back at once
  EXPECT_FALSE(gc.manobraJoelho);
  EXPECT_TRUE(shown(gc.botoes.bntManobraSemMaos));
  // Switching the stunt off starts a new lock-out for its own button, although the hands-free one
  // returns immediately.
  EXPECT_FALSE(shown(gc.botoes.bntManobraJoelho));
  Seconds(0.6);
  EXPECT_TRUE(shown(gc.botoes.bntManobraJoelho));
}

TEST_F(DashboardTest, HandsFreeHidesTheOtherStuntsWhileItLasts) {
  HoldSimulation();
  GameController_Tarvesk& gc = *rig.gc;
  auto shown = [](const eng::Ref<eng::ui::Button>& b) { return b->gameObject().activeSelf(); };
  gc.FazerManobraSemMaos();
  EXPECT_TRUE(rig.anim->GetBool("manobrabracos"));
  EXPECT_FALSE(rig.anim->GetBool("manobrajoelho"));
  EXPECT_TRUE(gc.botoes.blockBotoes->activeSelf());
  for (auto* b : {&gc.botoes.bntManobraJoelho, &gc.botoes.bntBabalu, &gc.botoes.bntGrau}) EXPECT_FALSE(shown(*b));
  // After 0.6 seconds only the hands-free button is back, since it is needed to end the stunt; the
  // others wait for the second press, not for time.
  Seconds(0.6);
  EXPECT_TRUE(shown(gc.botoes.bntManobraSemMaos));
  EXPECT_FALSE(shown(gc.botoes.bntGrau));
  gc.FazerManobraSemMaos();
  for (auto* b : {&gc.botoes.bntManobraJoelho, &gc.botoes.bntBabalu, &gc.botoes.bntGrau}) EXPECT_TRUE(shown(*b));
  EXPECT_FALSE(gc.botoes.blockBotoes->activeSelf());
}

TEST_F(DashboardTest, HelmetAndVisorLockOuts) {
  HoldSimulation();
  GameController_Tarvesk& gc = *rig.gc;
  auto& cap = gc.capacete;
  gc.ColocarTirarCapacete();  // helmet on
  EXPECT_TRUE(cap.colocar);
  EXPECT_TRUE(rig.anim->GetBool("capacete"));
  EXPECT_FALSE(cap.colocarTirarCapacete->interactable);
  EXPECT_FALSE(cap.abrirFecharViseira->interactable);
  EXPECT_TRUE(gc.botoes.blockBotoes->activeSelf());
  // The helmet lock-out is still on after 2.4 seconds and over by 2.6. The visor's, sampled below
  // at 1.9 and 2.1 seconds, is shorter.
  Seconds(2.4);
  EXPECT_FALSE(cap.colocarTirarCapacete->interactable);
  Seconds(0.2);
  EXPECT_TRUE(cap.colocarTirarCapacete->interactable);
  EXPECT_TRUE(cap.abrirFecharViseira->interactable);
  EXPECT_FALSE(gc.botoes.blockBotoes->activeSelf());

  gc.AbrirFecharViseira();
  EXPECT_TRUE(rig.anim->GetBool("viseira"));
  Seconds(1.9);
  EXPECT_FALSE(cap.abrirFecharViseira->interactable);
  Seconds(0.2);
  EXPECT_TRUE(cap.abrirFecharViseira->interactable);

  gc.ColocarTirarCapacete();  // helmet off: the visor stays locked after the lock-out
  Seconds(2.6);
  EXPECT_TRUE(cap.colocarTirarCapacete->interactable);
  // The visor can be used only with the helmet on, so the end of the lock-out does not free it
  // here.
  EXPECT_FALSE(cap.abrirFecharViseira->interactable);
}

TEST_F(DashboardTest, LockedHelmetDisablesBothButtons) {
  GameController_Tarvesk& gc = *rig.gc;
  SaveControllerMoto& save = *SaveControllerMoto::Instance();
  save.SetCapaceteEscolhido(3);
  // A saved price other than 0 marks the chosen helmet as locked, and setting it to 0 below
  // unlocks it. The buttons follow only when `VerificarBntsCapacetes` is called again.
  save.SetPrecoCapacete(3, 1);
  gc.VerificarBntsCapacetes();
  EXPECT_FALSE(gc.capacete.colocarTirarCapacete->interactable);
  EXPECT_FALSE(gc.capacete.abrirFecharViseira->interactable);
  save.SetPrecoCapacete(3, 0);
  // The helmet is marked as worn by hand, because an unlocked helmet alone would not enable the
  // visor button.
  gc.capacete.colocar = true;
  gc.VerificarBntsCapacetes();
  EXPECT_TRUE(gc.capacete.colocarTirarCapacete->interactable);
  EXPECT_TRUE(gc.capacete.abrirFecharViseira->interactable);
}

TEST_F(DashboardTest, RemovingTheBannerWithARewardedVideo) {
  AdmobAds& a = ads();
  // The banner has to be up before the reward can remove it: one frame lets the adverts start,
  // then the pending loads are completed by hand.
  Frames(1);
  adverts().CompleteLoads();
  ASSERT_TRUE(a.bannerView->visible());
  rig.gc->RemoverBanner();
  // The kind of reward is already saved when the video is requested, before any of it has played.
  EXPECT_EQ(eng::PrefStore::GetString("tipoAds"), "removerBanner");
  Frames(1);
  adverts().FinishVideo();  // watched to the end, then closed
  adverts().CloseRewarded();
  Frames(2);
  // The flag and the banner are both checked, since the reward has to change the controller's
  // state as well as what is on screen.
  EXPECT_TRUE(rig.gc->removerBanner);
  EXPECT_FALSE(a.bannerView->visible());
}

TEST_F(DashboardTest, GateButtonBeforeAnyGateDoesNothing) {
  ASSERT_FALSE(rig.gc->animatorPortao);
  EXPECT_NO_THROW(rig.gc->AbrirPortaoCasa());
  // The extra frame gives any work left over from the press a chance to run without a gate.
  Frames(1);
}

TEST_F(DashboardTest, ResetKeepsTheMotorbikeHeading) {
  eng::Rigidbody& rb = *rig.moto->motoMesh.rigidbodyMoto;
  // Lying on its side, heading 120 degrees, in a world whose controller faces 0.
  rig.moto->transform().SetRotation(eng::Euler(0, 120, 80));
  rig.gc->RestBike();
  Frames(3);
  const eng::Vec3 f = rb.rotation() * eng::kForward;
  // The heading is the angle of the forward vector on the ground: at 120 degrees x is about 0.87
  // and z is -0.5, and atan2 gives 120 back. A heading taken from the controller would give 0.
  // Three degrees are allowed for the physics frames in between.
  EXPECT_NEAR(std::atan2(f.x, f.z) * eng::kRad2Deg, 120.0f, 3.0f);
  EXPECT_NEAR((rb.rotation() * eng::kUp).y, 1.0f, 0.02f) << "upright";
}

TEST_F(DashboardTest, SmallButtonsIgnoreValuesOutsideTheirCases) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.PlayerMudarCamera(2);
  EXPECT_FALSE(gc.playerComponentes.VisaoCam01->activeSelf());
  EXPECT_TRUE(gc.playerComponentes.VisaoCam02->activeSelf());
  // 5 matches no camera, so the view chosen by the earlier call must stay on instead of both going
  // dark.
  gc.PlayerMudarCamera(5);
  EXPECT_TRUE(gc.playerComponentes.VisaoCam02->activeSelf());
  gc.PlayerMudarCamera(1);
  EXPECT_TRUE(gc.playerComponentes.VisaoCam01->activeSelf());
  EXPECT_NO_THROW(gc.LigarSetaMoto(0));
  EXPECT_NO_THROW(gc.LigarSetaMoto(4));
}

TEST_F(DashboardTest, YKeyTogglesTheVisor) {
  auto script = std::make_shared<eng::ScriptedInput>();
  world().Ext<eng::Input>().SetSource(script);
  // The key stays down until the script changes it, so the frames that follow see it as held.
  script->next.Set(eng::Key::Y, true);
  Frames(1);
  EXPECT_TRUE(rig.gc->teste);
  EXPECT_TRUE(rig.anim->GetBool("viseira"));
  // Three is an odd number on purpose for this check: if a held key toggled on each frame, the
  // flag would end up false.
  Frames(3);  // held: no new toggle
  EXPECT_TRUE(rig.gc->teste);
}

// A screen over the ride whose keys press a button with C or Y (the pump panel's clear,
// a paint tab's slider) takes the press: the riding view and the visor stay.
TEST_F(DashboardTest, AScreenWithItsOwnCOrYTakesThePressFromTheRide) {
  auto script = std::make_shared<eng::ScriptedInput>();
  world().Ext<eng::Input>().SetSource(script);
  eng::GameObject* tela = eng::ui::CreateCanvas(world(), "CanvasBomba");
  eng::ui::Button* limpar = eng::ui::CreateButton(world(), "BntCorrigir", tela, "C");
  eng::ui::Button* cor = eng::ui::CreateButton(world(), "BntMenos", tela, "Y");
  int limpou = 0, mexeu = 0;
  limpar->onClick.AddListener([&] { ++limpou; });
  cor->onClick.AddListener([&] { ++mexeu; });
  auto* teclas = tela->AddComponent<AtalhosTeclado>();
  teclas->Add(eng::Key::C, limpar);
  teclas->Add(eng::Key::Y, cor);
  // Each press is one frame down and one frame up; without the release, a second press of the same
  // key would look like a held key.
  auto press = [&](eng::Key k) {
    script->next.Set(k, true);
    Frames(1);
    script->next.Set(k, false);
    Frames(1);
  };
  Frames(1);
  // The closed pass uses the same panel after it was open, so it also shows that a hidden panel
  // gives its keys back to the ride.
  for (bool aberta : {true, false}) {
    SCOPED_TRACE(aberta ? "panel open" : "panel closed");
    tela->SetActive(aberta);
    Frames(1);
    const int vista = rig.gc->Switch;
    const bool viseira = rig.gc->teste;
    // Counters and view carry over from the open pass to the closed one, so each pass compares
    // with the values it started from.
    const int limpouAntes = limpou, mexeuAntes = mexeu;
    press(eng::Key::C);
    press(eng::Key::Y);
    EXPECT_EQ(limpou - limpouAntes, aberta ? 1 : 0);
    EXPECT_EQ(mexeu - mexeuAntes, aberta ? 1 : 0);
    EXPECT_EQ(rig.gc->Switch != vista, !aberta) << "the riding view changes only with the panel closed";
    EXPECT_EQ(rig.gc->teste != viseira, !aberta);
  }
}

}  // namespace
