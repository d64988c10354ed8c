// The handling bench: the motorbike's own chase camera follows it, cycles its views,
// refreshes the dashboard, resets the motorbike at most once per cool-down and
// switches the police lights; it starts and restarts without claiming missing what it
// leaves out on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/PoliceLights.h"
#include "game/flow/GameController_Tarvesk.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

constexpr double kFrame = 1.0 / 50;

class BancadaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tw.Load("BancadaMoto"));
    tw.Run(1.0, kFrame);
    cam = BikeCamera::Instance();
    ASSERT_TRUE(cam);
    bike = cam->target->GetComponent<BikeControl>();
    ASSERT_TRUE(bike);
  }
  void Press(eng::Key k) {
    tw.Hold(k);
    tw.Run(kFrame, kFrame);
    tw.Hold(k, false);
    tw.Run(kFrame, kFrame);
  }

  testsupport::TestWorld tw;
  BikeCamera* cam = nullptr;
  BikeControl* bike = nullptr;
};

TEST_F(BancadaTest, ChaseViewSitsBehindAndAboveTheMotorbikeAsItRides) {
  tw.Hold(eng::Key::W);
  tw.Run(4.0, kFrame);
  tw.ReleaseAll();
  EXPECT_GT(bike->speed, 20) << "the bench rides with the desktop keys";
  const eng::Vec3 pivot = bike->transform().position() + eng::Vec3(0, cam->height, 0);
  const eng::Vec3 toCam = cam->transform().position() - pivot;
  EXPECT_NEAR(glm::length(toCam), cam->distance, 0.05f) << "nothing blocks the view on the open ground";
  EXPECT_LT(glm::dot(toCam, bike->transform().forward()), -3.0f) << "behind the motorbike";
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->Angle, 0.5f) << "at the fixed pitch";
}

TEST_F(BancadaTest, CKeyCyclesThroughTheViewpointsAndBack) {
  ASSERT_EQ(cam->cameraSwitchView.size(), 2u);
  const std::vector<int> expected{1, 2, 0, 1};
  for (int want : expected) {
    Press(eng::Key::C);
    EXPECT_EQ(cam->Switch, want);
  }
  tw.Run(1.0, kFrame);
  EXPECT_NEAR(glm::distance(cam->transform().position(), cam->cameraSwitchView[0]->transform().position()), 0, 1e-3f);
}

TEST_F(BancadaTest, DashboardShowsGearSpeedAndNeedle) {
  struct Case {
    bool automatic;
    bool neutral;
    int gear;
    float speed;
    const char* text;
    eng::Color color;
  };
  const eng::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
  const std::vector<Case> cases = {
      {true, false, 1, 0.9f, "N", white}, {true, false, 0, 1.5f, "R", red},  {true, false, 3, 40, "3", green},
      {false, true, 0, 30, "N", white},   {false, false, 0, 3, "R", red},    {false, false, 2, 0, "2", green},
  };
  for (const Case& c : cases) {
    bike->bikeSetting.automaticGear = c.automatic;
    bike->NeutralGear = c.neutral;
    bike->currentGear = c.gear;
    bike->speed = c.speed;
    cam->ShowBikeUI();
    EXPECT_EQ(cam->BikeUI.GearText->text, c.text) << c.gear << " at " << c.speed;
    EXPECT_EQ(cam->BikeUI.GearText->color, c.color) << c.gear << " at " << c.speed;
    EXPECT_EQ(cam->BikeUI.speedText->text, std::to_string(static_cast<int>(c.speed)));
  }
  struct Needle {
    float rpm, angle;
  };
  for (const Needle n : {Needle{0, -175}, Needle{1500, -100}, Needle{5300, 90}, Needle{5400, 90}, Needle{9000, 90}}) {
    bike->motorRPM = n.rpm;
    cam->ShowBikeUI();
    EXPECT_FLOAT_EQ(cam->anguloPonteiro, n.angle) << n.rpm;
  }
  bike->powerShift = 25;
  cam->ShowBikeUI();
  EXPECT_FLOAT_EQ(cam->BikeUI.barShiftGUI->transform().localScale().x, 0.25f);
}

TEST_F(BancadaTest, ResetKeyPushesOncePerCoolDownOfScaledTime) {
  eng::Rigidbody& rb = *cam->rigidbodyMoto;
  const auto lifts = [&] {
    Press(eng::Key::G);
    return rb.velocity().y > 1.0f;
  };
  EXPECT_TRUE(lifts()) << "the first press lifts the motorbike";
  tw.Run(1.5, kFrame);
  EXPECT_FALSE(lifts()) << "a second press within 2 s does nothing";
  tw.Run(1.0, kFrame);
  EXPECT_TRUE(lifts()) << "after the cool-down it works again";

  // At half speed the cool-down takes twice as long in real time.
  tw.world().time.timeScale = 0.5f;
  tw.Run(3.0, kFrame);
  EXPECT_GT(cam->tempoRestBike, 0.2f);
  tw.Run(1.5, kFrame);
  EXPECT_EQ(cam->tempoRestBike, 0);
}

TEST_F(BancadaTest, CrashedMotorbikeIsWatchedWhileTheDashboardKeepsUp) {
  testlog::LogCapture log;
  bike->crash = true;
  const eng::Vec3 held = cam->transform().position();
  bike->transform().SetPosition(bike->transform().position() + eng::Vec3(10, 0, 10));
  bike->motorRPM = 5300;
  tw.Run(0.2, kFrame);
  EXPECT_NEAR(glm::distance(cam->transform().position(), held), 0, 1e-4f);
  // The crashed step goes on working the revolutions out; the needle follows them.
  EXPECT_FLOAT_EQ(cam->anguloPonteiro, std::clamp(bike->motorRPM / 20 - 175, -180.0f, 90.0f));
  bike->motorRPM = 5300;
  cam->ShowBikeUI();
  EXPECT_FLOAT_EQ(cam->anguloPonteiro, 90);
  // The crashed step runs whole on the bench, which has no character on foot.
  EXPECT_EQ(cam->rigidbodyMoto->constraints(), eng::kConstraintsNone) << "the body rolls freely";
  for (const auto& l : log.lines()) EXPECT_LT(l.level, spdlog::level::warn) << l.text;
}

TEST_F(BancadaTest, EKeyTogglesThePoliceLights) {
  PoliceLights* lights = cam->target->GetComponent<PoliceLights>();
  ASSERT_TRUE(lights);
  Press(eng::Key::E);
  EXPECT_TRUE(lights->activeLight);
  tw.Run(1.0, kFrame);
  int redOn = 0, blueOn = 0;
  for (int i = 0; i < 50; ++i) {
    tw.Run(kFrame, kFrame);
    redOn += lights->redLight->enabled();
    blueOn += lights->blueLight->enabled();
    EXPECT_NE(lights->redLight->enabled(), lights->blueLight->enabled()) << "in turn";
  }
  EXPECT_GT(redOn, 10);
  EXPECT_GT(blueOn, 10);
  Press(eng::Key::E);
  EXPECT_FALSE(lights->activeLight);
  EXPECT_FALSE(lights->redLight->enabled());
  EXPECT_FALSE(lights->blueLight->enabled());
}

// The bench has no one on foot, no on-foot camera, no mount button, no stunt buttons and
// no city: starting it and restarting it with R logs no warning about any of them.
TEST(BancadaLogTest, StartAndRestartLogNoWarning) {
  eng::ResetLogOnce();
  testlog::LogCapture log;
  testsupport::TestWorld tw;
  ASSERT_TRUE(tw.Load("BancadaMoto"));
  tw.Run(1.0, kFrame);
  for (int i = 0; i < 2; ++i) {
    BikeCamera* before = BikeCamera::Instance();
    ASSERT_TRUE(before);
    tw.Hold(eng::Key::R);
    tw.Run(kFrame, kFrame);
    tw.Hold(eng::Key::R, false);
    tw.Run(1.0, kFrame);
    ASSERT_TRUE(BikeCamera::Instance());
    EXPECT_NE(BikeCamera::Instance(), before) << "R built the bench again";
  }
  std::string warnings;
  for (const auto& l : log.lines())
    if (l.level >= spdlog::level::warn) warnings += l.text + "\n";
  EXPECT_EQ(warnings, "");
}

// A riding screen with some of the stunt buttons still says which one it lacks.
TEST_F(BancadaTest, HubWithSomeStuntButtonsLogsTheMissingOnes) {
  GameController_Tarvesk* hub = GameController_Tarvesk::Instance();
  ASSERT_TRUE(hub);
  eng::ui::Button* grau = eng::ui::CreateButton(tw.world(), "BntGrau", nullptr, "", eng::Color::White());
  grau->gameObject().SetActive(false);
  hub->botoes.bntGrau = grau;
  eng::ResetLogOnce();
  testlog::LogCapture log;
  tw.Run(0.2, kFrame);  // at rest the stunt state is reset every frame
  EXPECT_TRUE(grau->gameObject().activeSelf()) << "the button it has is shown";
  std::string missing;
  for (const auto& l : log.lines())
    if (l.text.find("is not set") != std::string::npos) missing += l.text + "\n";
  for (const char* name : {"'bntManobraSemMaos'", "'bntManobraJoelho'", "'bntBabalu'", "'blockBotoes'"})
    EXPECT_NE(missing.find(name), std::string::npos) << name << " in:\n" << missing;
  EXPECT_EQ(missing.find("'bntGrau'"), std::string::npos) << missing;
}

}  // namespace
