/*
 * Tests the Animator by stepping a small world at fixed times and reading back the state names and
 * the bones' local positions. The fixture builds a rig with bones A and B and a two-layer
 * controller; several tests replace that controller with a smaller one before the first step.
 * Clips hold constant poses, each with its own value, so a bone's position tells which state, or
 * what blend of two, produced it. Parameter changes take effect when the world steps, so a test
 * sets them, steps, and only then checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestRig.h"
#include "engine/anim/AnimationSystem.h"

using namespace eng;
using animtest::Child;
using animtest::HoldClip;

namespace {

// Seconds per frame, so 50 frames make one second; the frame counts in the tests are worked out
// from it.
constexpr double kDt = 0.02;

// Base layer: Idle <-> Walk by "speed", Jump from any state on "jump", back to Idle at
// the end of the (one-shot) jump. Upper layer: BaseState <-> Wave by "wave",
// BaseState <-> Point by the int "mode". Every state holds a distinct pose.
AnimatorControllerPtr MakeController() {
  // Almost every transition lasts 0 seconds, so the new state and its pose are there at the end of
  // the frame that starts it. The base layer moves only bone A and the upper layer only bone B, so
  // each layer can be read from its own bone.
  auto c = std::make_shared<AnimatorController>("test");
  c->AddFloat("speed").AddBool("wave").AddTrigger("jump").AddInt("mode");
  auto& base = c->AddLayer("Base");
  base.AddState("Idle", HoldClip("idle", "A", {0, 0, 0})).AddTransition("Walk").When(ConditionMode::Greater, "speed", 0.1f).Duration(0);
  base.AddState("Walk", HoldClip("walk", "A", {1, 0, 0})).AddTransition("Idle").When(ConditionMode::Less, "speed", 0.1f).Duration(0);
  // Exit time is a fraction of the clip: 1 of a 0.5 s clip that does not loop means leaving after
  // 0.5 s, or 25 frames. No condition is needed.
  base.AddState("Jump", HoldClip("jump", "A", {2, 0, 0}, 0.5f, false)).AddTransition("Idle").ExitTime(1).Duration(0);
  // Any state includes Jump itself, so the trigger has to be used up on entry or the jump would
  // start over.
  base.AddAnyStateTransition("Jump").When(ConditionMode::If, "jump").Duration(0);

  auto& upper = c->AddLayer("Upper");
  auto& bs = upper.AddState("BaseState", HoldClip("rest", "B", {0, 0, 0}));
  bs.AddTransition("Wave").When(ConditionMode::If, "wave").Duration(0);
  bs.AddTransition("Point").When(ConditionMode::Equals, "mode", 2).Duration(0);
  upper.AddState("Wave", HoldClip("wave", "B", {0, 1, 0})).AddTransition("BaseState").When(ConditionMode::IfNot, "wave").Duration(0);
  upper.AddState("Point", HoldClip("point", "B", {0, 2, 0})).AddTransition("BaseState").When(ConditionMode::NotEqual, "mode", 2).Duration(0);
  return c;
}

// Each test gets its own world, which owns the objects behind these raw pointers. The bones are
// created before the controller is set, so the clip paths "A" and "B" have children to resolve to.
class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = w.CreateObject("Rig");
    a = Child(w, rig, "A");
    b = Child(w, rig, "B");
    anim = rig->AddComponent<Animator>();
    anim->SetController(MakeController());
  }
  std::string State(int layer) const { return anim->GetCurrentStateInfo(layer).name; }

  World w;
  GameObject* rig = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  Animator* anim = nullptr;
};

// One row of a running scenario: apply the change, run the frames, compare both layers. The rows
// share one Animator and build on each other, so their order matters.
struct TransitionStep {
  const char* what;
  std::function<void(Animator&)> change;
  int frames;
  const char* base;
  const char* upper;
};

TEST_F(AnimatorFixture, ParameterChangesReachTheExpectedStateOnEachLayer) {
  const std::vector<TransitionStep> steps = {
      {"starts in the default states", [](Animator&) {}, 1, "Idle", "BaseState"},
      {"speed above threshold walks", [](Animator& x) { x.SetFloat("speed", 0.5f); }, 1, "Walk", "BaseState"},
      {"bool on the upper layer", [](Animator& x) { x.SetBool("wave", true); }, 1, "Walk", "Wave"},
      {"speed back to zero idles", [](Animator& x) { x.SetFloat("speed", 0); }, 1, "Idle", "Wave"},
      {"one transition per frame and layer",
       [](Animator& x) {
         // Two conditions become ready together, but Wave can go only to BaseState in this frame;
         // Point follows in the next row, with no further change.
         x.SetBool("wave", false);
         x.SetInteger("mode", 2);
       },
       1, "Idle", "BaseState"},
      {"the int condition then holds", [](Animator&) {}, 1, "Idle", "Point"},
      {"a trigger jumps from any state", [](Animator& x) { x.SetTrigger("jump"); }, 1, "Jump", "Point"},
      {"still jumping before the exit time", [](Animator&) {}, 10, "Jump", "Point"},
      {"back to idle at the exit time, trigger spent", [](Animator&) {}, 30, "Idle", "Point"},
      {"int not equal leaves Point", [](Animator& x) { x.SetInteger("mode", 3); }, 1, "Idle", "BaseState"},
  };
  for (const auto& s : steps) {
    s.change(*anim);
    // For the jump rows, 10 frames are about 0.2 s of the 0.5 s clip, so it is still playing; 30
    // more reach about 0.8 s, well past the exit.
    w.RunFrames(s.frames, kDt);
    EXPECT_EQ(State(0), s.base) << s.what;
    EXPECT_EQ(State(1), s.upper) << s.what;
  }
  // The pose follows the states: Idle holds A at 0, BaseState holds B at 0.
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 0);
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionItStarts) {
  anim->SetTrigger("jump");
  anim->SetTrigger("jump");  // setting twice is still one trigger
  w.Step(kDt);
  EXPECT_EQ(State(0), "Jump");
  // A trigger can be read like a bool: true while it waits, false once a transition has taken it.
  EXPECT_FALSE(anim->GetBool("jump"));
  // 40 frames are 0.8 s, longer than the 0.5 s jump, so a second stored trigger would have time to
  // show itself.
  w.RunFrames(40, kDt);  // the jump ends; nothing sends it back
  EXPECT_EQ(State(0), "Idle");
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0);
}

TEST_F(AnimatorFixture, ResetTriggerCancelsIt) {
  anim->SetTrigger("jump");
  // Both calls come before the step, so no transition ever sees the trigger set.
  anim->ResetTrigger("jump");
  w.Step(kDt);
  EXPECT_EQ(State(0), "Idle");
}

TEST_F(AnimatorFixture, BoolSetWhileDisabledTakesEffectOnEnable) {
  w.Step(kDt);
  anim->SetEnabled(false);
  anim->SetBool("wave", true);
  anim->SetFloat("speed", 1);
  EXPECT_TRUE(anim->GetBool("wave"));
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 1);
  w.RunFrames(5, kDt);
  EXPECT_EQ(State(1), "BaseState");
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 0);
  anim->SetEnabled(true);
  // One step is enough for both layers, since the limit of one transition per frame applies to
  // each layer separately.
  w.Step(kDt);
  EXPECT_EQ(State(0), "Walk");
  EXPECT_EQ(State(1), "Wave");
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 1);
}

TEST_F(AnimatorFixture, DisabledAnimatorKeepsItsLastPoseAndWritesNothing) {
  anim->SetFloat("speed", 1);
  w.Step(kDt);
  ASSERT_FLOAT_EQ(a->transform().localPosition().x, 1);
  anim->SetEnabled(false);
  // Meets the condition for going back to Idle, so the state check at the end proves that
  // transitions stop too, not only the pose writing.
  anim->SetFloat("speed", 0);
  a->transform().SetLocalPosition({5, 0, 0});  // someone else (physics) moves the bone
  w.RunFrames(3, kDt);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 5);
  EXPECT_EQ(State(0), "Walk");
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtANormalisedTime) {
  w.Step(kDt);
  anim->Play("Walk", 0, 0.25f);
  anim->SetFloat("speed", 1);  // keeps Walk from going back to Idle
  // Walk lasts 1 s, so starting at 0.25 and stepping 0.25 s gives a normalised time of 0.5.
  w.Step(0.25);
  const auto info = anim->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Walk"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(info.length, 1);
  EXPECT_TRUE(info.loop);
  // Layer -1 finds the state's layer.
  anim->Play("Wave");
  // Without this the upper layer would leave Wave again in the same step, as its way back to
  // BaseState is taken whenever "wave" is false.
  anim->SetBool("wave", true);
  w.Step(kDt);
  EXPECT_EQ(State(1), "Wave");
}

TEST_F(AnimatorFixture, CrossFadeBlendsOverItsDuration) {
  anim->SetFloat("speed", 1);  // Walk would be entered through a transition otherwise
  anim->Play("Walk", 0);
  w.Step(kDt);
  anim->CrossFade("Jump", 0.2f, 0);
  // The fade was requested before the step, so this step already counts: 0.1 of 0.2 s is half. The
  // jump clip's own exit, at 0.5 s, lies beyond the whole fade.
  w.Step(0.1);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_EQ(anim->GetNextStateInfo(0).name, "Jump");
  EXPECT_NEAR(a->transform().localPosition().x, 1.5f, 1e-4f);  // halfway from 1 to 2
  w.Step(0.1);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_EQ(State(0), "Jump");
  EXPECT_NEAR(a->transform().localPosition().x, 2.0f, 1e-5f);
}

TEST_F(AnimatorFixture, TransitionWithDurationCrossFades) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  auto& l = c->AddLayer("Base");
  l.AddState("From", HoldClip("f", "A", {0, 0, 0})).AddTransition("To").When(ConditionMode::If, "go").Duration(0.4f);
  l.AddState("To", HoldClip("t", "A", {4, 0, 0}));
  anim->SetController(c);
  w.Step(kDt);
  anim->SetBool("go", true);
  w.Step(kDt);  // the transition starts in this frame, at blend 0
  EXPECT_NEAR(a->transform().localPosition().x, 0, 1e-4f);
  w.Step(0.1);
  // A quarter of the fade: 0.1 / 0.4 of the way from 0 to 4 gives 1. The step before added
  // nothing, because a transition found during a step begins at blend 0.
  EXPECT_NEAR(a->transform().localPosition().x, 4 * 0.1f / 0.4f, 1e-4f);
}

// With an exit time of 0.5 in a 1 s loop the exit points are 0.5, 1.5, 2.5 and so on. Being past
// 0.5 is not enough: a condition that comes true at 0.6 has to wait until 1.5 is crossed.
TEST_F(AnimatorFixture, ExitTimeOfALoopingStateIsTestedAsEachPassCrossesIt) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  auto& l = c->AddLayer("Base");
  l.AddState("Loop", HoldClip("l", "A", {0, 0, 0}, 1.0f, true))
      .AddTransition("Next")
      .When(ConditionMode::If, "go")
      .ExitTime(0.5f)
      .Duration(0);
  l.AddState("Next", HoldClip("n", "A", {1, 0, 0}));
  anim->SetController(c);
  w.RunFrames(30, kDt);  // time 0.6: past this pass's exit point
  anim->SetBool("go", true);
  w.RunFrames(20, kDt);  // time 1.0: not yet at the next pass's exit point
  EXPECT_EQ(State(0), "Loop");
  w.RunFrames(30, kDt);  // time 1.6: crossed 1.5
  EXPECT_EQ(State(0), "Next");
}

struct LayerCase {
  float weight;
  float expectA;  // masked in: blended by weight
  float expectB;  // masked out: the base layer's value
};

// Joins the shared rig with a parameter, so SetUp runs afresh for each weight.
class LayerOverride : public AnimatorFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerOverride, OverridesBelowByWeightOnlyThroughItsMask) {
  auto c = std::make_shared<AnimatorController>();
  auto& base = c->AddLayer("Base");
  auto baseClip = std::make_shared<AnimationClip>("base");
  baseClip->AddPositionKey("A", 0, {0, 0, 0});
  baseClip->AddPositionKey("B", 0, {0, 0, 0});
  base.AddState("S", baseClip);
  auto& top = c->AddLayer("Top", GetParam().weight);
  // The mask lists A alone. The top clip moves B as well, so B staying at 0 even at full weight
  // shows the mask at work and not a missing channel.
  top.mask = std::make_shared<AvatarMask>();
  top.mask->Add("A");
  auto topClip = std::make_shared<AnimationClip>("top");
  topClip->AddPositionKey("A", 0, {10, 0, 0});
  topClip->AddPositionKey("B", 0, {10, 0, 0});
  top.AddState("S", topClip);
  anim->SetController(c);
  w.Step(kDt);
  // The result is base + weight * (top - base): with weight 0.5, 0 + 0.5 * (10 - 0) = 5.
  EXPECT_NEAR(a->transform().localPosition().x, GetParam().expectA, 1e-4f);
  EXPECT_NEAR(b->transform().localPosition().x, GetParam().expectB, 1e-4f);
  // The weight can also be changed at run time.
  anim->SetLayerWeight(1, 1);
  w.Step(kDt);
  EXPECT_NEAR(a->transform().localPosition().x, 10, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Weights, LayerOverride,
                         ::testing::Values(LayerCase{0, 0, 0}, LayerCase{0.5f, 5, 0}, LayerCase{1, 10, 0}));

TEST_F(AnimatorFixture, ChannelsTheMotionDoesNotCoverReturnToRest) {
  b->transform().SetLocalPosition({0, 0, 7});  // rest pose of B, taken at bind time
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  auto& l = c->AddLayer("Base");
  auto both = std::make_shared<AnimationClip>("both");
  both->AddPositionKey("A", 0, {1, 0, 0});
  both->AddPositionKey("B", 0, {1, 0, 0});
  l.AddState("Both", both).AddTransition("OnlyA").When(ConditionMode::If, "go").Duration(0);
  l.AddState("OnlyA", HoldClip("a", "A", {2, 0, 0}));
  // Must come after B is moved: setting the controller binds it anew and takes (0, 0, 7) as B's
  // rest pose.
  anim->SetController(c);
  w.Step(kDt);
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1);
  anim->SetBool("go", true);
  w.Step(kDt);
  // The whole vector is compared: B must go back to its rest position, not keep the (1, 0, 0) that
  // the previous state wrote last.
  EXPECT_EQ(b->transform().localPosition(), Vec3(0, 0, 7));
}

struct BadInput {
  const char* what;
  std::function<void(Animator&)> act;
};

TEST_F(AnimatorFixture, BadNamesAreIgnored) {
  const std::vector<BadInput> cases = {
      {"unknown float", [](Animator& x) { x.SetFloat("nope", 3); }},
      {"bool set as float", [](Animator& x) { x.SetFloat("wave", 3); }},
      {"float set as trigger", [](Animator& x) { x.SetTrigger("speed"); }},
      {"unknown state", [](Animator& x) { x.Play("Nowhere", 0); }},
      {"state of another layer", [](Animator& x) { x.Play("Wave", 0); }},
      {"layer out of range", [](Animator& x) { x.Play("Idle", 9); }},
      {"weight of a missing layer", [](Animator& x) { x.SetLayerWeight(7, 1); }},
  };
  w.Step(kDt);
  for (const auto& c : cases) {
    c.act(*anim);
    // A wrong request might be stored and acted on only in the next update, so a step is run
    // before checking that nothing changed.
    w.Step(kDt);
    EXPECT_EQ(State(0), "Idle") << c.what;
    EXPECT_EQ(State(1), "BaseState") << c.what;
    EXPECT_FALSE(anim->GetBool("wave")) << c.what;
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0) << c.what;
  }
  // Asking about a missing layer gives an empty name, and an unknown float reads as 0.
  EXPECT_EQ(anim->GetCurrentStateInfo(5).name, "");
  EXPECT_FLOAT_EQ(anim->GetFloat("nope"), 0);
}

TEST_F(AnimatorFixture, UnresolvedPathsAndUnknownDestinationsAreSkipped) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  auto& l = c->AddLayer("Base");
  auto clip = std::make_shared<AnimationClip>("partly");
  clip->AddPositionKey("Missing/Bone", 0, {9, 9, 9});
  clip->AddPositionKey("A", 0, {3, 0, 0});
  l.AddState("S", clip).AddTransition("Ghost").When(ConditionMode::If, "go").Duration(0);
  anim->SetController(c);
  anim->SetBool("go", true);
  // The condition holds in both frames, so the transition to the absent "Ghost" is tried
  // repeatedly while S stays current. The unresolved path does not stop the same clip from moving
  // A.
  w.RunFrames(2, kDt);
  EXPECT_EQ(State(0), "S");
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 3);
}

TEST_F(AnimatorFixture, HashesAddressTheSameParameters) {
  const int id = Animator::StringToHash("speed");
  anim->SetFloat(id, 0.75f);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.75f);
  // Names are case-sensitive, so "speed" and "Speed" must not share an id.
  EXPECT_NE(Animator::StringToHash("speed"), Animator::StringToHash("Speed"));
}

// Reads bone A in LateUpdate and sets a parameter in Update.
class OrderProbe : public Component {
 public:
  Animator* anim = nullptr;
  GameObject* bone = nullptr;
  // Starts at -1, a value no clip here produces, so a LateUpdate that never ran cannot pass for a
  // pose.
  float seenInLate = -1;
  void Update() override { anim->SetFloat("speed", 1); }
  void LateUpdate() override { seenInLate = bone->transform().localPosition().x; }
};

TEST_F(AnimatorFixture, UpdateFeedsTheSameFramesAnimationWhichLateUpdateSees) {
  auto* probe = w.CreateObject("probe")->AddComponent<OrderProbe>();
  probe->anim = anim;
  probe->bone = a;
  // A single step has to run Update, then the animation, then LateUpdate: speed becomes 1, Walk
  // puts A at x = 1, and the probe reads that 1. In another order it would read an older pose.
  w.Step(kDt);
  EXPECT_EQ(State(0), "Walk");
  EXPECT_FLOAT_EQ(probe->seenInLate, 1);
}

TEST(AnimationSystem, RegistersAnimatorsAndForgetsDestroyedOnes) {
  World w;
  auto* go = w.CreateObject("x");
  go->AddComponent<Animator>();
  auto& sys = w.Ext<AnimationSystem>();
  EXPECT_EQ(sys.animatorCount(), 1u);
  w.Destroy(go);
  w.Step(kDt);
  // The count is read after a step, which leaves room for destruction that is completed during the
  // frame.
  EXPECT_EQ(sys.animatorCount(), 0u);
  w.Step(kDt);  // nothing dangling is touched
}

}  // namespace

TEST_F(AnimatorFixture, EmptyStateOfAnUpperLayerLetsTheLayersBelowShowThrough) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("wave");
  auto& base = c->AddLayer("Base");
  base.AddState("S", HoldClip("base", "A", {3, 0, 0}));
  auto& top = c->AddLayer("Top", 1);
  // This state has no clip, so even at weight 1 the layer contributes nothing and the base pose
  // stays visible. It also serves as the starting side of the fade.
  top.AddState("BaseState").AddTransition("Wave").When(ConditionMode::If, "wave").Duration(0.2f);
  top.AddState("Wave", HoldClip("wave", "A", {5, 0, 0}));
  anim->SetController(c);
  w.Step(kDt);
  EXPECT_NEAR(a->transform().localPosition().x, 3, 1e-4f);  // not the rest value 0
  anim->SetBool("wave", true);
  w.Step(kDt);  // the fade starts
  w.RunFrames(5, kDt);  // 0.1 s of 0.2 s: halfway from the base pose to the wave
  // Halfway from 3 to 5 is 4. One frame moves the bone by 0.2, so the tolerance of 0.11 covers
  // about half a frame and a fade a full frame off would fail.
  EXPECT_NEAR(a->transform().localPosition().x, 4, 0.11f);
  // Brings the total to 0.3 s, past the 0.2 s fade, so only the wave's own pose is left.
  w.RunFrames(10, kDt);
  EXPECT_NEAR(a->transform().localPosition().x, 5, 1e-4f);
}
