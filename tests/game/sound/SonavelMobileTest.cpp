/*
 * Checks the mobile engine-sound synthesiser: how its layers take volume and pitch from curves,
 * and when it creates and releases their audio sources. Make supplies a near listener and a steady
 * idle layer; a test then changes fields, steps frames and inspects the sources.
 */
#include <gtest/gtest.h>

#include "game/sound/Sonavel_mobile.h"
#include "tests/game/sound/SynthTestKit.h"

namespace {

using synthtest::Flat;
using synthtest::ToneClip;

class MobileTest : public synthtest::SynthWorld {
 protected:
  Sonavel_mobile* Make() {
    listener->transform().SetPosition({0, 0, 1});
    auto* s = engineObject->AddComponent<Sonavel_mobile>();
    s->objAudioListner = listener;
    s->maxRPMLimit = 5400;
    s->idleClip = ToneClip("idle");
    s->idleVolCurve = Flat(0.5f);
    return s;
  }
};

TEST_F(MobileTest, LayersFollowTheirCurvesWithoutThrottle) {
  Sonavel_mobile* s = Make();
  s->lowOnClip = ToneClip("low");
  s->lowVolCurve = synthtest::Ramp();
  s->lowPitchCurve = eng::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
  s->pitchMultiplier = 1.2f;
  // Half of the 5400 limit, so ratio 0.5: the ramp gives volume 0.5 and the pitch curve 1.0, times
  // pitchMultiplier 1.2.
  s->engineCurrentRPM = 2700;
  s->gasPedalPressing = false;  // not read by this variant
  Frames(2);
  ASSERT_TRUE(s->lowOnSource);
  EXPECT_NEAR(s->lowOnSource->volume(), 0.5f, 1e-5f);
  EXPECT_NEAR(s->lowOnSource->pitch(), 1.0f * 1.2f, 1e-5f);
  s->gasPedalPressing = true;
  Frames(1);
  EXPECT_NEAR(s->lowOnSource->volume(), 0.5f, 1e-5f);
}

TEST_F(MobileTest, FarListenerReleasesEvenWhenSourcesAreKept) {
  Sonavel_mobile* s = Make();
  s->destroyAudioSources = false;
  Frames(2);
  ASSERT_TRUE(s->idleSource);
  // Distance overrides destroyAudioSources: 80 is out of reach, so the idle source goes although
  // its curve still says 0.5.
  listener->transform().SetPosition({0, 0, 80});
  Frames(2);
  EXPECT_FALSE(s->idleSource);
  EXPECT_EQ(SourceCount(), 0);
  listener->transform().SetPosition({0, 0, 10});
  Frames(2);
  EXPECT_TRUE(s->idleSource);
}

TEST_F(MobileTest, ReverseGearSwitchedOffRemovesItsSourceAtTheNextStep) {
  Sonavel_mobile* s = Make();
  // Rules out removal by low volume, leaving the reverse switch as the cause.
  s->destroyAudioSources = false;
  s->enableReverseGear = true;
  s->isReversing = true;
  s->reversingClip = ToneClip("reversing");
  s->reversingVolCurve = Flat(0.5f);
  s->maxRPMClip = ToneClip("limiter");
  Frames(2);
  ASSERT_TRUE(s->reversingSource);
  s->enableReverseGear = false;
  Frames(1);
  EXPECT_FALSE(s->reversingSource);
}

TEST_F(MobileTest, ReverseGearOffByDefault) {
  // Skips Make so that untouched defaults are read.
  auto* s = engineObject->AddComponent<Sonavel_mobile>();
  EXPECT_FALSE(s->enableReverseGear);
  EXPECT_EQ(s->carCurrentSpeed, 0.0f);
  EXPECT_EQ(s->carMaxSpeed, 0.0f);
}

TEST_F(MobileTest, MissingListenerKeepsTheLastState) {
  Sonavel_mobile* s = Make();
  Frames(2);
  ASSERT_TRUE(s->isCameraNear);
  // With no listener to measure, nearness keeps its last value instead of turning false and
  // dropping the sources.
  w.Destroy(listener);
  Frames(3);
  EXPECT_TRUE(s->isCameraNear);
  EXPECT_TRUE(s->idleSource);
}

TEST_F(MobileTest, LimitAtOrBelowZeroGivesRatioZero) {
  Sonavel_mobile* s = Make();
  s->maxRPMLimit = 0;
  // Dividing 4000 by a limit of 0 would give infinity.
  s->engineCurrentRPM = 4000;
  Frames(2);
  EXPECT_EQ(s->rpmRatio, 0.0f);
}

TEST_F(MobileTest, HighIsDividedWhileTheLimiterIsLoud) {
  Sonavel_mobile* s = Make();
  s->highOnClip = ToneClip("high");
  s->highVolCurve = Flat(0.66f);
  s->maxRPMClip = ToneClip("limiter");
  s->maxRPMVolCurve = Flat(1.0f);
  Frames(3);
  ASSERT_TRUE(s->highOnSource);
  // 0.66 / 3.3 = 0.2, with the limiter at full volume.
  EXPECT_NEAR(s->highOnSource->volume(), 0.2f, 1e-5f);
}

}  // namespace
