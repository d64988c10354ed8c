// The engine sound in the city as a rider hears it: parked and idling, at full throttle
// through the gears and against the limiter, and resting once the listener is far from
// the motorbike.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CityScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/sound/Sonavel_mobile.h"
#include "game/sound/TrelkToSNV_Mobile.h"
#include "tests/content/sounds/SignalKit.h"

namespace {

constexpr double kFrame = 0.04;

class RideSoundTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  RideSoundTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadCity());
    for (Sonavel_mobile* s : moto->gameObject().GetComponentsInChildren<Sonavel_mobile>())
      if (s->isActiveAndEnabled()) engine = s;
    ASSERT_NE(engine, nullptr) << "the chosen exhaust note's synthesiser is active";
  }
  int Sources() const { return static_cast<int>(engine->gameObject().GetComponents<eng::AudioSource>().size()); }

  Sonavel_mobile* engine = nullptr;
};

TEST_F(RideSoundTest, IdlesParkedThenRevsAtFullThrottle) {
  // Parked beside the rider: the listener is the game controller's, on the rider.
  EXPECT_EQ(engine->objAudioListner.get(), gc->playerComponentes.audioListner.get());
  EXPECT_TRUE(engine->isCameraNear);
  EXPECT_EQ(engine->maxRPMLimit, 5400.0f);
  EXPECT_NEAR(engine->engineCurrentRPM, bike->bikeSetting.idleRPM, 50.0f) << "idling";
  EXPECT_TRUE(engine->idleSource);
  EXPECT_FALSE(engine->highOnSource);

  ASSERT_NO_FATAL_FAILURE(Mount());

  tw.Hold(eng::Key::W);
  std::vector<float> rpm;
  bool heardHigh = false, heardLimiter = false;
  for (double t = 0; t < 7; t += kFrame) {  // up to top gear, short of its limiter
    tw.Run(kFrame, kFrame);
    rpm.push_back(engine->engineCurrentRPM);
    heardHigh = heardHigh || engine->highOnSource;
    heardLimiter = heardLimiter || (engine->maxRpmSource && engine->maxRpmSource->volume() > 0.5f);
    EXPECT_EQ(engine->engineCurrentRPM, bike->motorRPM + bike->bikeSetting.idleRPM);
  }
  EXPECT_GT(*std::max_element(rpm.begin(), rpm.end()), 4000.0f) << "the revolutions climb";
  EXPECT_TRUE(heardHigh) << "the high layer sounds";
  // The automatic gearbox shifts up before the limit, so riding through the gears the
  // revolutions fall back after each shift instead of sitting on the limiter.
  EXPECT_FALSE(heardLimiter) << "shifting up keeps the engine off its limiter";
  EXPECT_LE(Sources(), 4) << "only the audible layers have sources";

  // Held past the limit (the feeder switched off, as the workshop's engine test does;
  // the limiter fades in just above the limit), the limiter layer sounds.
  for (TrelkToSNV_Mobile* feed : moto->gameObject().GetComponentsInChildren<TrelkToSNV_Mobile>()) feed->SetEnabled(false);
  for (double t = 0; t < 1 && !heardLimiter; t += kFrame) {
    engine->engineCurrentRPM = engine->maxRPMLimit * 1.12f;
    tw.Run(kFrame, kFrame);
    heardLimiter = engine->maxRpmSource && engine->maxRpmSource->volume() > 0.5f;
  }
  EXPECT_TRUE(heardLimiter) << "the limiter sounds past the limit";
}

// What the rider hears, rendered through the loopback device: riding at full throttle,
// then letting the throttle go. No voice may start, stop or jump there, at a smooth
// frame rate or a slow one (a slow machine's frames let the revolutions fall far
// between two frames).
TEST_F(RideSoundTest, LettingTheThrottleGoGivesNoClick) {
  eng::AudioSystem& audio = tw.world().Ext<eng::AudioSystem>();
  ASSERT_TRUE(audio.OpenLoopback(signalkit::kRate, 2));
  ASSERT_NO_FATAL_FAILURE(Mount());
  audio.SetCapture(true);
  struct Case {
    double throttle;  // s held
    double frame;     // s per frame after the release
  };
  for (const Case c : {Case{1.0, kFrame}, Case{2.5, kFrame}, Case{5.0, kFrame}, Case{5.0, 0.1}, Case{3.0, 0.2}}) {
    SCOPED_TRACE(testing::Message() << c.throttle << " s of throttle, frames of " << c.frame << " s");
    tw.Hold(eng::Key::W);
    CityScene::Run(c.throttle);
    audio.TakeCaptured();
    const float rpmHeld = engine->engineCurrentRPM;
    tw.Hold(eng::Key::W, false);
    tw.Run(2.0, c.frame);
    const std::vector<float> stereo = audio.TakeCaptured();
    std::vector<float> heard(stereo.size() / 2);
    for (size_t i = 0; i < heard.size(); ++i) heard[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    ASSERT_GT(signalkit::Rms(heard, 0, heard.size()), 0.005) << "the engine is heard";
    EXPECT_LT(engine->engineCurrentRPM, rpmHeld) << "the revolutions fall";
    size_t at = 0;
    // As the synthesiser's own sweep: the engine's firing onsets reach about 15.
    EXPECT_LT(signalkit::WorstJumpRatio(heard, &at), 20.0)
        << "click " << static_cast<double>(at) / signalkit::kRate << " s after the release";
    EXPECT_LT(signalkit::LargestStep(heard), 0.1f);
  }
}

TEST_F(RideSoundTest, RestsWhenTheListenerIsFar) {
  ASSERT_TRUE(engine->idleSource);
  // The rider walks off: the listener, on the rider, ends up far from the motorbike.
  eng::GameObject* listener = gc->playerComponentes.audioListner.get();
  ASSERT_NE(listener, nullptr);
  const eng::Vec3 bikeAt = engine->transform().position();
  listener->transform().SetParent(nullptr, true);
  listener->transform().SetPosition(bikeAt + eng::Vec3(0, 0, 30));
  tw.Run(0.2, kFrame);
  EXPECT_TRUE(engine->isCameraNear) << "30 m: still heard, fainter";
  listener->transform().SetPosition(bikeAt + eng::Vec3(0, 0, 70));
  tw.Run(0.2, kFrame);
  EXPECT_FALSE(engine->isCameraNear);
  EXPECT_EQ(Sources(), 0) << "every layer released";
  listener->transform().SetPosition(bikeAt + eng::Vec3(0, 0, 5));
  tw.Run(0.2, kFrame);
  EXPECT_TRUE(engine->idleSource) << "back near: the idle comes back";
}

}  // namespace
