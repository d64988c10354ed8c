/*
 * Steps a particle system by hand with Simulate and checks its pool after known amounts of time.
 * Particles come either from the emission rate while playing or directly from Emit, and later
 * steps move, fade and age them until they are removed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace eng;

TEST(Particles, EmitAtTheirRateLiveTheirLifetimeAndFall) {
  World w;
  auto* ps = w.CreateObject("Fumaca")->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 20;
  ps->startLifetime = 0.5f;
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ASSERT_TRUE(ps->isPlaying());
  for (int i = 0; i < 10; ++i) ps->Simulate(0.02f);
  EXPECT_EQ(ps->particleCount(), 4);               // 20/s for 0.2 s
  EXPECT_LT(ps->particles()[0].velocity.y, 0.0f);  // the oldest has fallen longest
  // Emission off: no new ones, the living ones age out.
  ps->emission.enabled = false;
  for (int i = 0; i < 30; ++i) ps->Simulate(0.02f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(Particles, LongFrameNeverOverflowsThePool) {
  World w;
  auto* ps = w.CreateObject("Poeira")->AddComponent<ParticleSystem>();
  ps->maxParticles = 16;
  ps->emission.rateOverTime = 1000;
  ps->startLifetime = 100;
  // 5 s at 1000 per second asks for 5000 particles against a limit of 16, and the long lifetime
  // keeps them from expiring meanwhile.
  ps->Simulate(5);
  EXPECT_EQ(ps->particleCount(), 16);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Stop();
  ps->Simulate(1);
  EXPECT_EQ(ps->particleCount(), 0);
  // Emit works on a stopped system too; stopping ends just the emission by rate.
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST(Particles, FadeAndGrowOverTheirLife) {
  World w;
  auto* ps = w.CreateObject("Fumaca")->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->startSize = 1;
  ps->endSizeMultiplier = 3;
  ps->startColor = Color(1, 1, 1, 0.8f);
  ps->endAlpha = 0;
  ps->startLifetime = 1;
  ps->Emit(1);
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  // Half the lifetime has passed: size is halfway from 1 to 3, alpha halfway from 0.8 to 0.
  EXPECT_NEAR(ps->particles()[0].size, 2.0f, 1e-4f);
  EXPECT_NEAR(ps->particles()[0].color.a, 0.4f, 1e-4f);
}

}  // namespace
