/*
 * Tests the engine-sound synthesiser frame by frame: which layers get an audio source, with what
 * volume and pitch, and how distance, activation, reversing and the simulated throttle change
 * them. Make puts a synthesiser on the fixture's current engineObject, so a test needing several
 * independent ones replaces that object between them. Curves are flat or straight lines, which
 * makes the expected volumes easy to work out by hand. Clips and curves must be set before the
 * step whose result is checked.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioReverbZone.h"
#include "game/character/PersonagemController.h"
#include "game/sound/Sonavel.h"
#include "tests/game/sound/SynthTestKit.h"

namespace {

using synthtest::Flat;
using synthtest::ToneClip;

class SonavelTest : public synthtest::SynthWorld {
 protected:
  // A synthesiser heard from 1 m, throttle not simulated, limit 5400.
  Sonavel* Make() {
    listener->transform().SetPosition({0, 0, 1});
    auto* s = engineObject->AddComponent<Sonavel>();
    s->objAudioListner = listener;
    // Leaves gasPedalValue as the test writes it; the pedal and shake tests switch this to
    // Simulated.
    s->gasPedalValueSetting = Sonavel::GasPedalSetting::NotSimulated;
    s->maxRPMLimit = 5400;
    return s;
  }
};

// Each case: the idle curve's volume, whether a source exists afterwards. A source is
// created strictly above the threshold and removed strictly below it.
TEST_F(SonavelTest, ThresholdsCreateStrictlyAboveAndRemoveStrictlyBelow) {
  struct Case {
    float before;     // curve volume for the first frames
    float after;      // then this
    bool sourceAfter;
  };
  const Case cases[] = {
      {0.0100f, 0.0100f, false},  // equal: never created
      {0.0101f, 0.0101f, true},   // just above: created
      {0.5f, 0.0100f, true},      // falls to equal: kept
      {0.5f, 0.0099f, false},     // falls below: removed
      {0.0f, 0.5f, true},         // rises: created
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    // Earlier engines stay in the world with their sources, so the expected count of 1 holds for
    // the current engineObject alone.
    engineObject = w.CreateObject("engine");
    Sonavel* s = Make();
    s->idleClip = ToneClip("idle");
    s->idleVolCurve = Flat(c.before);
    // Lets the source appear if it is going to, so that the second volume tests keeping or
    // removing it.
    Frames(3);
    s->idleVolCurve = Flat(c.after);
    Frames(2);
    EXPECT_EQ(static_cast<bool>(s->idleSource), c.sourceAfter);
    EXPECT_EQ(SourceCount(), c.sourceAfter ? 1 : 0);
  }
}

TEST_F(SonavelTest, LayerWeightedToZeroGetsNoSource) {
  Sonavel* s = Make();
  s->lowOnClip = ToneClip("lowOn");
  s->lowOffClip = ToneClip("lowOff");
  s->lowVolCurve = Flat(0.5f);
  s->gasPedalValue = 1;  // all on-throttle: the off layer weighs 0
  int created = 0;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    created += s->lowOffSource ? 1 : 0;
    created += SourceCount() > 1 ? 1 : 0;
  }
  EXPECT_EQ(created, 0) << "no silent off-throttle source, not even for one frame";
  ASSERT_TRUE(s->lowOnSource);
  EXPECT_FLOAT_EQ(s->lowOnSource->volume(), 0.5f);

  // Swaps the weights: the shared low curve's 0.5 now goes entirely to the off layer.
  s->gasPedalValue = 0;
  Frames(1);
  // The on-throttle voice is silenced first and goes a frame later: cut while it still
  // sounded at 0.5, it would click.
  ASSERT_TRUE(s->lowOnSource);
  EXPECT_FLOAT_EQ(s->lowOnSource->volume(), 0.0f);
  ASSERT_TRUE(s->lowOffSource);
  EXPECT_FLOAT_EQ(s->lowOffSource->volume(), 0.5f);
  Frames(1);
  EXPECT_FALSE(s->lowOnSource);
}

TEST_F(SonavelTest, LimitAtOrBelowZeroGivesRatioZero) {
  // A plain division would give infinity for 0 and -30 for -100; both must end as ratio 0.
  for (float limit : {0.0f, -100.0f}) {
    Sonavel* s = Make();
    s->maxRPMLimit = limit;
    s->engineCurrentRPM = 3000;
    s->idleClip = ToneClip("idle");
    s->idleVolCurve = synthtest::Ramp();  // volume = ratio
    Frames(3);
    EXPECT_EQ(s->rpmRatio, 0.0f) << limit;
    EXPECT_FALSE(s->idleSource) << "ratio 0 gives volume 0";
    // Must follow the checks: Make in the next pass uses this new object.
    engineObject = w.CreateObject("engine");
  }
}

TEST_F(SonavelTest, ListenerSetBeforeStartUpIsKept) {
  // A rider holder exists, whose body the start-up would otherwise take.
  auto* riderObject = w.CreateObject("rider");
  auto* holder = riderObject->AddComponent<PersonagemController>();
  holder->SetEnabled(false);
  holder->personagem.player = riderObject;
  // 500 is far outside the reach, so taking the rider by mistake would also turn isCameraNear
  // false.
  riderObject->transform().SetPosition({500, 0, 0});

  Sonavel* s = Make();  // the feeder's listener, 1 m away
  Frames(20);           // start-up, and the restart after the first frame
  EXPECT_EQ(s->objAudioListner.get(), listener);
  EXPECT_TRUE(s->isCameraNear);

  // Without a listener set, the start-up takes the rider's body.
  auto* other = w.CreateObject("other")->AddComponent<Sonavel>();
  Frames(2);
  EXPECT_EQ(other->objAudioListner.get(), riderObject);
}

TEST_F(SonavelTest, HighOnIsDividedWhileTheLimiterIsLoud) {
  // Either side of the 0.95 cutoff, which is inclusive: 0.95 divides 0.66 by 3.3 to 0.2, while
  // 0.949 leaves 0.66 alone.
  for (float limiter : {0.95f, 0.949f}) {
    Sonavel* s = Make();
    s->highOnClip = ToneClip("highOn");
    s->highVolCurve = Flat(0.66f);
    s->maxRPMClip = ToneClip("limiter");
    s->maxRPMVolCurve = Flat(limiter);
    Frames(3);
    ASSERT_TRUE(s->maxRpmSource);
    ASSERT_TRUE(s->highOnSource);
    const float expected = limiter >= 0.95f ? 0.66f / 3.3f : 0.66f;
    EXPECT_NEAR(s->highOnSource->volume(), expected, 1e-5f) << limiter;
    engineObject = w.CreateObject("engine");
  }
}

TEST_F(SonavelTest, LimiterFallingWithoutRemovalIsCappedAndKept) {
  Sonavel* s = Make();
  s->destroyAudioSources = false;
  s->maxRPMClip = ToneClip("limiter");
  s->maxRPMVolCurve = Flat(0.8f);
  Frames(2);
  ASSERT_TRUE(s->maxRpmSource);
  // Below the 0.01 removal threshold. With removal off the source survives, but its volume must
  // come down with the curve rather than stay at 0.8.
  s->maxRPMVolCurve = Flat(0.005f);
  Frames(1);
  ASSERT_TRUE(s->maxRpmSource);
  EXPECT_FLOAT_EQ(s->maxRpmSource->volume(), 0.005f);

  s->destroyAudioSources = true;
  Frames(1);
  EXPECT_FALSE(s->maxRpmSource);
}

TEST_F(SonavelTest, MissingLimiterAndReversingClipsSwitchTheirLayersOff) {
  Sonavel* s = Make();
  // Set on purpose without a clip: the synthesiser must clear the request itself.
  s->isReversing = true;
  Frames(2);
  EXPECT_FALSE(s->useRPMLimit);
  EXPECT_FALSE(s->enableReverseGear);
  EXPECT_FALSE(s->isReversing);
}

TEST_F(SonavelTest, ReversingStartsFromTheRatioThenFollowsTheSpeed) {
  Sonavel* s = Make();
  s->pitchMultiplier = 2;
  s->engineCurrentRPM = 2700;  // ratio 0.5
  s->carCurrentSpeed = 11;     // speed / 55 = 0.2
  s->isReversing = true;
  s->reversingClip = ToneClip("reversing");
  s->reversingVolCurve = synthtest::Ramp();
  // The curve rises from 1 to 2, so ratio 0.5 gives 1.5, doubled to 3 on the first frame; speed
  // ratio 0.2 then gives a plain 1.2.
  s->reversingPitchCurve = eng::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
  s->maxRPMClip = ToneClip("limiter");
  s->maxRPMVolCurve = Flat(0.0f);
  Frames(1);
  ASSERT_TRUE(s->reversingSource);
  EXPECT_NEAR(s->reversingSource->volume(), 0.5f, 1e-5f) << "first frame: ratio";
  EXPECT_NEAR(s->reversingSource->pitch(), 1.5f * 2, 1e-5f) << "first frame: with the pitch factor";
  Frames(1);
  EXPECT_NEAR(s->reversingSource->volume(), 0.2f, 1e-5f) << "then: speed / 55";
  EXPECT_NEAR(s->reversingSource->pitch(), 1.2f, 1e-5f) << "then: without the pitch factor";
  s->isReversing = false;
  Frames(1);
  EXPECT_FALSE(s->reversingSource);
}

TEST_F(SonavelTest, FarListenerReleasesOnceAndNearRecreatesWithTheReverbZone) {
  Sonavel* s = Make();
  s->idleClip = ToneClip("idle");
  s->idleVolCurve = Flat(0.5f);
  s->reverbZoneSetting = eng::AudioReverbPreset::Hangar;
  Frames(3);
  ASSERT_TRUE(s->idleSource);
  ASSERT_NE(engineObject->GetComponent<eng::AudioReverbZone>(), nullptr);

  // The reach is 50, so 60 is far and the later 40 near again.
  listener->transform().SetPosition({0, 0, 60});
  Frames(2);
  EXPECT_FALSE(s->isCameraNear);
  EXPECT_TRUE(s->sourcesReleased);
  EXPECT_FALSE(s->idleSource);
  EXPECT_EQ(SourceCount(), 0);
  EXPECT_EQ(engineObject->GetComponent<eng::AudioReverbZone>(), nullptr);

  listener->transform().SetPosition({0, 0, 40});
  Frames(2);
  EXPECT_TRUE(s->isCameraNear);
  EXPECT_FALSE(s->sourcesReleased);
  EXPECT_TRUE(s->idleSource);
  auto* zone = engineObject->GetComponent<eng::AudioReverbZone>();
  ASSERT_NE(zone, nullptr) << "the reverb zone comes back with the listener";
  EXPECT_EQ(zone->reverbPreset, eng::AudioReverbPreset::Hangar);
}

TEST_F(SonavelTest, ListenerExactlyAtMaxDistanceIsNear) {
  Sonavel* s = Make();
  listener->transform().SetPosition({0, 0, 50});
  Frames(2);
  EXPECT_TRUE(s->isCameraNear);
  // The comparison is inclusive at 50; a hundredth beyond it already counts as far, after one
  // step.
  listener->transform().SetPosition({0, 0, 50.01f});
  Frames(1);
  EXPECT_FALSE(s->isCameraNear);
}

TEST_F(SonavelTest, DeactivationRemovesEverySourceAndActivationBringsThemBack) {
  Sonavel* s = Make();
  s->idleClip = ToneClip("idle");
  s->idleVolCurve = Flat(0.5f);
  s->lowOnClip = ToneClip("lowOn");
  s->lowVolCurve = Flat(0.5f);
  Frames(3);
  EXPECT_EQ(SourceCount(), 2);
  engineObject->SetActive(false);
  Frames(1);
  EXPECT_FALSE(s->idleSource);
  EXPECT_FALSE(s->lowOnSource);
  // Clips and curves are not set again: the synthesiser keeps them and rebuilds both sources from
  // them.
  engineObject->SetActive(true);
  Frames(2);
  EXPECT_EQ(SourceCount(), 2);
}

TEST_F(SonavelTest, SimulatedPedalFollowsTheFlagAtItsRate) {
  Sonavel* s = Make();
  s->gasPedalValueSetting = Sonavel::GasPedalSetting::Simulated;
  s->gasPedalValue = 0;
  s->gasPedalPressing = true;
  Frames(1);
  // Lerp(0, 1, 0.02 × 5.5)
  EXPECT_NEAR(s->gasPedalValue, 0.11f, 1e-4f);
  // The gap to the target shrinks to 0.89 of itself per frame, and 0.89 to the power 100 is about
  // 0.00001, well within the tolerance.
  Frames(100);
  EXPECT_NEAR(s->gasPedalValue, 1.0f, 1e-3f);
  s->gasPedalPressing = false;
  Frames(100);
  EXPECT_NEAR(s->gasPedalValue, 0.0f, 1e-3f);
}

// The shake, seeded: the throttle wobbles within centre ± amplitude (0.65..1 with the
// defaults), the ratio within ± amplitude / 10, and each shake ends in 9 to 100 frames.
TEST_F(SonavelTest, ShakeStaysInItsRanges) {
  for (auto mode : {Sonavel::ShakeLengthSetting::Fix, Sonavel::ShakeLengthSetting::Random}) {
    Sonavel* s = Make();
    s->gasPedalValueSetting = Sonavel::GasPedalSetting::Simulated;
    s->engineShakeSetting = Sonavel::EngineShakeSetting::AllwaysOn;
    s->shakeLenghtSetting = mode;
    s->random.Seed(7);
    s->engineCurrentRPM = 2700;  // base ratio 0.5
    // Amplitude and centre are worked out during a step: 0.825 ± 0.175 spans 0.65 to 1, and a
    // tenth of 0.175 is the ratio's 0.0175.
    Frames(1);
    EXPECT_NEAR(s->shakeAmplitude, 0.175f, 1e-6f);
    EXPECT_NEAR(s->shakeCentre, 0.825f, 1e-6f);
    for (int press = 0; press < 20; ++press) {
      s->gasPedalPressing = true;
      int frames = 0;
      float lastProgress = s->shakeProgress;
      // The cap of 200 ends the loop if progress never reaches 1.
      while (s->shakeProgress < 1 && frames < 200) {
        Frames(1);
        ++frames;
        EXPECT_GE(s->gasPedalValue, 0.65f - 1e-5f);
        EXPECT_LE(s->gasPedalValue, 1.0f + 1e-5f);
        EXPECT_NEAR(s->rpmRatio, 0.5f, 0.0175f + 1e-5f);
        // Steps of 0.01 to 0.12 explain the frame limits: 1 / 0.12 is 8.3, so at least 9 frames,
        // and 1 / 0.01 is 100.
        const float step = s->shakeProgress - lastProgress;
        EXPECT_GE(step, 0.01f - 1e-5f);
        EXPECT_LE(step, 0.12f + 1e-5f);
        lastProgress = s->shakeProgress;
      }
      EXPECT_GE(frames, 9);
      EXPECT_LE(frames, 100);
      // A frame with the pedal up resets the shake; without it the next press would find progress
      // already at 1 and skip the loop.
      s->gasPedalPressing = false;
      Frames(1);
      EXPECT_EQ(s->shakeProgress, 0.0f);
    }
    engineObject = w.CreateObject("engine");
  }
}

TEST_F(SonavelTest, RandomShakeChanceBounds) {
  struct Case {
    float chance;
    int minShaken, maxShaken;  // of 40 presses
  };
  // A press shakes when its roll, between 0.1 and 1, falls below the chance. So 0.1 never shakes
  // and 1.01 always does; 0.55 is the middle of the range, about 20 of 40 for even rolls, and 8 to
  // 32 leaves wide room.
  for (const Case& c : {Case{0.1f, 0, 0}, Case{1.01f, 40, 40}, Case{0.55f, 8, 32}}) {
    Sonavel* s = Make();
    s->gasPedalValueSetting = Sonavel::GasPedalSetting::Simulated;
    s->engineShakeSetting = Sonavel::EngineShakeSetting::Random;
    s->randomChance = c.chance;
    s->random.Seed(11);
    int shaken = 0;
    for (int press = 0; press < 40; ++press) {
      s->gasPedalPressing = true;
      Frames(1);
      EXPECT_GE(s->pressRoll, 0.1f);
      EXPECT_LE(s->pressRoll, 1.0f);
      shaken += s->shakeProgress > 0 ? 1 : 0;
      // Release clears the roll to 0, ready for the next press to draw its own.
      s->gasPedalPressing = false;
      Frames(1);
      EXPECT_EQ(s->pressRoll, 0.0f);
    }
    EXPECT_GE(shaken, c.minShaken) << c.chance;
    EXPECT_LE(shaken, c.maxShaken) << c.chance;
    engineObject = w.CreateObject("engine");
  }
}

}  // namespace
