/*
 * Checks clip sampling on its own first, then blending through an animator. The clip tests build
 * keys, curves or events in memory and sample them at chosen times, either on one track or on a
 * whole object tree. The blend tests put a tree of clips in a controller state, set its float
 * parameter, step the world once and read back a bone position or the state info. The last group
 * calls the weight function directly, with no world or clips. Controllers are always set before
 * their parameters, because the controller is what declares them.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "AnimTestRig.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/BlendTree.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"

using namespace eng;
using animtest::Child;
using animtest::HoldClip;

namespace {

// --- Track sampling ------------------------------------------------------------------------

struct SampleCase {
  Interpolation mode;
  float time;
  // Expected x of the sampled position; the keys below move along x only.
  float expect;
};

class TrackSampling : public ::testing::TestWithParam<SampleCase> {};

// Keys are x = 0, 10, 10 at t = 0, 1, 2. All three go to one path, so they share a single track at
// index 0. The flat stretch after the second key is what makes the Smooth case differ from a plain
// ease.
TEST_P(TrackSampling, PositionKeysInterpolate) {
  AnimationClip clip;
  clip.AddPositionKey("p", 0, {0, 0, 0});
  clip.AddPositionKey("p", 1, {10, 0, 0});
  clip.AddPositionKey("p", 2, {10, 0, 0});
  clip.SetInterpolation("p", GetParam().mode);
  EXPECT_NEAR(clip.tracks()[0].Sample(GetParam().time).x, GetParam().expect, 1e-4f);
}

// Linear at 0.25 gives 2.5, and Step at 0.75 still holds the first key. Smooth at 0.5 matches a
// cubic with slope 0 at the first key and (10 - 0) / 2 = 5 at the second: 5 + 0.125 * (0 - 5) =
// 4.375. Times -1 and 9 lie outside the keys and give the end keys' values, with no extrapolation.
INSTANTIATE_TEST_SUITE_P(
    Modes, TrackSampling,
    ::testing::Values(SampleCase{Interpolation::Linear, 0.25f, 2.5f}, SampleCase{Interpolation::Step, 0.75f, 0},
                      SampleCase{Interpolation::Smooth, 0.5f, 4.375f},  // eases out of the first key
                      SampleCase{Interpolation::Smooth, 1.0f, 10}, SampleCase{Interpolation::Linear, -1, 0},
                      SampleCase{Interpolation::Linear, 9, 10}));

// The two key quaternions have a negative dot product. Mixing them without flipping one sign would
// cancel the axis part and give about 0 degrees at the middle instead of 180.
TEST(AnimationClip, RotationsTakeTheShortWayAndLengthFollowsKeysAndEvents) {
  AnimationClip clip;
  clip.AddRotationKey("r", 0, AngleAxis(170, kUp));
  clip.AddRotationKey("r", 1, AngleAxis(-170, kUp));  // 20 degrees away, across 180
  clip.SetInterpolation("r", Interpolation::Linear);
  const Vec4 v = clip.tracks()[0].Sample(0.5f);
  // The track yields x, y, z, w, while the quaternion constructor takes w first. Normalising keeps
  // the angle check independent of the length of the mixed value.
  const Quat mid = glm::normalize(Quat(v.w, v.x, v.y, v.z));
  EXPECT_LT(Angle(mid, AngleAxis(180, kUp)), 0.01f);
  EXPECT_FLOAT_EQ(clip.length(), 1);
  // An event past the last key stretches the clip from 1 to 1.5 s; an explicit length beyond both
  // then takes effect.
  clip.AddEvent(1.5f, "Late");
  EXPECT_FLOAT_EQ(clip.length(), 1.5f);
  clip.SetLength(3);
  EXPECT_FLOAT_EQ(clip.length(), 3);
}

TEST(AnimationClip, SamplesActiveFlagsAndRegisteredProperties) {
  World w;
  auto* root = w.CreateObject("root");
  auto* lamp = Child(w, root, "lamp");
  float seen = -1;
  AnimatedProperties::Register("Test.level", [&](GameObject& go, float v) {
    if (&go == lamp) seen = v;
  });
  AnimationClip clip;
  clip.AddActiveKey("lamp", 0, true);
  clip.AddActiveKey("lamp", 1, false);
  clip.SetPropertyCurve("lamp", "Test.level", AnimationCurve::Linear(0, 0, 1, 4));
  // A curve whose property has no registered setter must be passed over without stopping the
  // others.
  clip.SetPropertyCurve("lamp", "Nobody.registered", AnimationCurve::Linear(0, 0, 1, 1));
  // The active flag is stepped, so at 0.5 the key at 0 still holds. The curve from 0 to 4 gives 2
  // there.
  clip.SampleAnimation(*root, 0.5f);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(seen, 2);
  // This one call both deactivates the lamp and delivers the curve's final 4, so property curves
  // must reach an object that is switched off.
  clip.SampleAnimation(*root, 1.0f);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(seen, 4);
}

TEST(AnimationClip, SwitchesTheRenderingComponentsOfItsTarget) {
  World w;
  auto* root = w.CreateObject("root");
  auto* lamp = Child(w, root, "lamp");
  auto* light = lamp->AddComponent<Light>();
  auto* flare = lamp->AddComponent<LensFlare>();
  AnimationClip clip;
  // A switch is driven by a float curve with one half as the threshold. This one falls from 1 to
  // 0, so it reads 0.75 (on) at t = 0.25 and 0.25 (off) at t = 0.75.
  clip.SetPropertyCurve("lamp", "Light.enabled", AnimationCurve::Linear(0, 1, 1, 0));
  clip.SetPropertyCurve("lamp", "Light.intensity", AnimationCurve::Linear(0, 2, 1, 0));
  clip.SetPropertyCurve("lamp", "LensFlare.brightness", AnimationCurve::Linear(0, 1, 1, 0));
  clip.SampleAnimation(*root, 0.25f);
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, 1.5f);
  EXPECT_FLOAT_EQ(flare->brightness, 0.75f);
  clip.SampleAnimation(*root, 0.75f);  // below one half: off
  EXPECT_FALSE(light->enabled());
  EXPECT_FLOAT_EQ(flare->brightness, 0.25f);
}

// --- Blend trees -----------------------------------------------------------------------------

struct Blend1DCase {
  float param;
  float expectX;
};

class Blend1D : public ::testing::TestWithParam<Blend1DCase> {};

TEST_P(Blend1D, BlendsTheTwoNearestChildren) {
  World w;
  auto* rig = w.CreateObject("rig");
  auto* bone = Child(w, rig, "A");
  auto tree = std::make_shared<BlendTree>();
  tree->parameter = "speed";
  // Thresholds are deliberately uneven: 0, 1 and 3. Parameter 2 is halfway between walk and run,
  // so x = (10 + 20) / 2 = 15; parameter 0.5 is halfway between idle and walk, so x = 5. Values
  // below 0 or above 3 use the end child alone.
  tree->Add(HoldClip("idle", "A", {0, 0, 0}), 0).Add(HoldClip("walk", "A", {10, 0, 0}), 1).Add(HoldClip("run", "A", {20, 0, 0}), 3);
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("speed");
  c->AddLayer("Base").AddState("Move", tree);
  auto* anim = rig->AddComponent<Animator>();
  anim->SetController(c);
  anim->SetFloat("speed", GetParam().param);
  w.Step(0.02);
  EXPECT_NEAR(bone->transform().localPosition().x, GetParam().expectX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Params, Blend1D,
                         ::testing::Values(Blend1DCase{-1, 0}, Blend1DCase{0, 0}, Blend1DCase{0.5f, 5},
                                           Blend1DCase{1, 10}, Blend1DCase{2, 15}, Blend1DCase{9, 20}));

// At 0.5 both children weigh one half, so the length is 0.5 * 2 + 0.5 * 1 = 1.5 s. One 0.3 s step
// then advances the shared time by 0.3 / 1.5 = 0.2, whatever each clip's own length.
TEST(BlendTree, ChildrenShareNormalisedTimeAndTheTreeLengthIsTheWeightedMean) {
  World w;
  auto* rig = w.CreateObject("rig");
  Child(w, rig, "A");
  auto tree = std::make_shared<BlendTree>();
  tree->parameter = "speed";
  tree->Add(HoldClip("slow", "A", {0, 0, 0}, 2.0f), 0).Add(HoldClip("fast", "A", {1, 0, 0}, 1.0f), 1);
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("speed");
  c->AddLayer("Base").AddState("Move", tree);
  auto* anim = rig->AddComponent<Animator>();
  anim->SetController(c);
  anim->SetFloat("speed", 0.5f);
  w.Step(0.3);
  const auto info = anim->GetCurrentStateInfo(0);
  EXPECT_NEAR(info.length, 1.5f, 1e-5f);
  EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);
}

struct Blend2DCase {
  Vec2 at;
  std::vector<float> expect;  // empty: only check the weights sum to 1 and are >= 0
};

class Blend2D : public ::testing::TestWithParam<Blend2DCase> {};

TEST_P(Blend2D, GradientBandWeights) {
  BlendTree t;
  t.type = BlendTree::Type::FreeformCartesian2D;
  // Weights depend only on the children's positions, so null motions are enough here.
  t.Add(nullptr, Vec2(0, 0)).Add(nullptr, Vec2(1, 0)).Add(nullptr, Vec2(-1, 0)).Add(nullptr, Vec2(0, 1));
  // One slot for each child, in the order they were added.
  std::vector<float> w(4);
  t.ComputeWeights(GetParam().at.x, GetParam().at.y, w);
  EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1, 1e-5f);
  for (float x : w) EXPECT_GE(x, 0);
  // Does not run when no exact weights are given, leaving just the sum and sign checks.
  for (size_t i = 0; i < GetParam().expect.size(); ++i) EXPECT_NEAR(w[i], GetParam().expect[i], 1e-4f) << i;
}

// At (0.5, 0) the centre and the right child each get 1 - 0.5 = 0.5, and the other two are clamped
// to 0. (5, 5) lies far outside the children, where the weights must still be normalised and not
// negative.
INSTANTIATE_TEST_SUITE_P(Points, Blend2D,
                         ::testing::Values(Blend2DCase{{0, 0}, {1, 0, 0, 0}}, Blend2DCase{{1, 0}, {0, 1, 0, 0}},
                                           Blend2DCase{{0, 1}, {0, 0, 0, 1}}, Blend2DCase{{0.5f, 0}, {0.5f, 0.5f, 0, 0}},
                                           Blend2DCase{{0.3f, 0.6f}, {}}, Blend2DCase{{5, 5}, {}}));

}  // namespace
