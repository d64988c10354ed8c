/*
 * Checks two-bone inverse kinematics at three levels: the component that corrects an animated arm,
 * the bare solver function, and the animator's own IK pass with humanoid goals. The arm fixture
 * plays a clip that raises the arm, and each world step first poses it and then lets IK pull the
 * hand toward a target. Tests move the target or hint, step, and compare world positions, mostly
 * the tip's. Wherever IK is off, the expected result is the pose left by the animation or set by
 * hand.
 */
#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/TwoBoneIK.h"

using namespace eng;
using animtest::Child;

namespace {

// The tolerance applies to each axis separately, not to the distance.
void ExpectNear(const Vec3& got, const Vec3& want, float tol, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// An arm of two 1 m bones along +x from the origin; the animation raises it to point
// straight up (tip at (0, 2, 0)); the hint in front decides which way the elbow bends.
struct Arm {
  World w;
  GameObject* rig;
  GameObject* upper;
  GameObject* lower;
  GameObject* hand;
  GameObject* target;
  GameObject* hint;
  Animator* anim;
  TwoBoneIK* ik;

  Arm() {
    rig = w.CreateObject("Rig");
    upper = Child(w, rig, "upper");
    lower = Child(w, upper, "lower", {1, 0, 0});
    hand = Child(w, lower, "hand", {1, 0, 0});
    target = w.CreateObject("target");
    hint = w.CreateObject("hint");
    // Level with the raised elbow and off to +z, so the bend direction is well defined.
    hint->transform().SetPosition({0, 1, 1});
    auto clip = std::make_shared<AnimationClip>("raise");
    // Turns local +x to +y, which raises the whole arm, since the other two joints hang below this
    // one.
    clip->AddRotationKey("upper", 0, AngleAxis(90, kForward));
    // The lower joints are keyed with no rotation so that each frame clears the bend IK left
    // there. Without these keys the previous result would feed into the next solve.
    clip->AddRotationKey("upper/lower", 0, Quat(1, 0, 0, 0));
    clip->AddRotationKey("upper/lower/hand", 0, Quat(1, 0, 0, 0));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Raised", clip);
    anim = rig->AddComponent<Animator>();
    anim->SetController(c);
    // The component sits on a child of the rig, not on the animator's own object.
    ik = Child(w, rig, "ik")->AddComponent<TwoBoneIK>();
    ik->root = upper;
    ik->mid = lower;
    ik->tip = hand;
    ik->target = target;
    ik->hint = hint;
  }
  Vec3 Tip() const { return hand->transform().position(); }
};

struct WeightCase {
  float weight;
  Vec3 target;
  Vec3 expectTip;
};

class IKWeight : public ::testing::TestWithParam<WeightCase> {};

// The animated tip is (0, 2, 0). With weight 0.5 and target (1, 1, 0) it must land on the midpoint
// (0.5, 1.5, 0), so the blend is along a straight line between positions.
TEST_P(IKWeight, TipMovesFromTheAnimatedPoseTowardTheTargetByWeight) {
  Arm arm;
  arm.target->transform().SetPosition(GetParam().target);
  arm.ik->SetWeight(GetParam().weight);
  // Several frames: the animation rewrites the pose each frame, so the result must not drift.
  arm.w.RunFrames(4, 0.02);
  ExpectNear(arm.Tip(), GetParam().expectTip, 1e-3f);
  // Bone lengths are kept.
  EXPECT_NEAR(glm::length(arm.lower->transform().position() - arm.upper->transform().position()), 1, 1e-4f);
  EXPECT_NEAR(glm::length(arm.Tip() - arm.lower->transform().position()), 1, 1e-4f);
}

// The arm reaches 2 m, so each target is within range: (1, 1, 0) is about 1.41 m from the shoulder
// and the last one about 0.71 m.
INSTANTIATE_TEST_SUITE_P(Weights, IKWeight,
                         ::testing::Values(WeightCase{1, {1, 1, 0}, {1, 1, 0}},           // reaches
                                           WeightCase{0, {1, 1, 0}, {0, 2, 0}},           // animated pose
                                           WeightCase{0.5f, {1, 1, 0}, {0.5f, 1.5f, 0}},  // halfway
                                           WeightCase{1, {0.3f, -0.4f, 0.5f}, {0.3f, -0.4f, 0.5f}}));

TEST(TwoBoneIK, UnreachableTargetStraightensTheChainTowardIt) {
  Arm arm;
  arm.target->transform().SetPosition({5, 0, 0});
  arm.w.Step(0.02);
  const Vec3 tip = arm.Tip(), mid = arm.lower->transform().position();
  // The target is 5 m away but the bones add up to 2, so the tip stops at 2 m on the line to it.
  EXPECT_NEAR(glm::length(tip), 2, 1e-3f);
  EXPECT_LT(Angle(tip, Vec3(1, 0, 0)), 0.5f);
  // The shoulder is at the origin, so mid is the upper bone's direction and tip - mid the lower's.
  // The looser limit allows a slight remaining bend.
  EXPECT_LT(Angle(mid, tip - mid), 2.0f);  // nearly straight
}

TEST(TwoBoneIK, MiddleJointBendsTowardTheHint) {
  for (float side : {1.0f, -1.0f}) {
    Arm arm;
    arm.target->transform().SetPosition({1, 1, 0});
    arm.hint->transform().SetPosition({0.5f, 0.5f, side});
    arm.w.Step(0.02);
    // The target is 1.41 m away, which puts the elbow sqrt(1 - 0.5) = 0.71 m off the line to it,
    // wholly along z here. Multiplying by side lets one comparison serve both directions.
    EXPECT_GT(arm.lower->transform().position().z * side, 0.5f) << side;
    ExpectNear(arm.Tip(), {1, 1, 0}, 1e-3f);
  }
}

TEST(TwoBoneIK, TipTakesTheTargetRotationByItsRotationWeight) {
  Arm arm;
  arm.target->transform().SetPosition({1, 1, 0});
  arm.target->transform().SetRotation(AngleAxis(40, kUp));
  arm.w.Step(0.02);
  EXPECT_LT(Angle(arm.hand->transform().rotation(), AngleAxis(40, kUp)), 0.01f);
  // With no rotation weight the hand only has to differ clearly from the target's 40 degrees; its
  // exact rotation is not checked.
  arm.ik->targetRotationWeight = 0;
  arm.w.Step(0.02);
  EXPECT_GT(Angle(arm.hand->transform().rotation(), AngleAxis(40, kUp)), 1.0f);
}

TEST(TwoBoneIK, DoesNothingWhileItsAnimatorIsDisabledOrAReferenceIsMissing) {
  Arm arm;
  arm.target->transform().SetPosition({1, 1, 0});
  arm.w.Step(0.02);
  arm.anim->SetEnabled(false);
  // Lays the arm back along +x. If IK still ran with the animator off, the tip would go to (1, 1,
  // 0) instead of staying at (2, 0, 0).
  arm.upper->transform().SetLocalRotation(Quat(1, 0, 0, 0));  // physics takes over the arm
  arm.lower->transform().SetLocalRotation(Quat(1, 0, 0, 0));
  arm.w.Step(0.02);
  ExpectNear(arm.Tip(), {2, 0, 0}, 1e-5f);
  arm.anim->SetEnabled(true);
  // With the target gone, the enabled animator's raised pose must come through uncorrected.
  arm.w.Destroy(arm.target);
  arm.w.RunFrames(2, 0.02);
  ExpectNear(arm.Tip(), {0, 2, 0}, 1e-4f);
}

struct SolveCase {
  Vec3 target;
};

class SolveDirections : public ::testing::TestWithParam<SolveCase> {};

// Calls the solver directly, without clip or animator. The bones are about 0.608 and 0.510 long,
// so reachable distances run from about 0.098 to 1.118; the targets lie between 0.21 and 1.0.
TEST_P(SolveDirections, ReachesAnyReachablePointFromABentChain) {
  World w;
  auto* a = w.CreateObject("a");
  auto* b = Child(w, a, "b", {0, -0.6f, 0.1f});
  auto* c = Child(w, b, "c", {0, -0.5f, -0.1f});
  const float l1 = glm::length(b->transform().localPosition()), l2 = glm::length(c->transform().localPosition());
  SolveTwoBoneIK(a->transform(), b->transform(), c->transform(), GetParam().target, nullptr, nullptr);
  ExpectNear(c->transform().position(), GetParam().target, 1e-3f);
  // The root stays at the origin, so the middle joint's position is also the first bone's vector.
  EXPECT_NEAR(glm::length(b->transform().position()), l1, 1e-4f);
  EXPECT_NEAR(glm::length(c->transform().position() - b->transform().position()), l2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Targets, SolveDirections,
                         ::testing::Values(SolveCase{{0, -1, 0}}, SolveCase{{0, 1, 0}}, SolveCase{{0.8f, 0, 0}},
                                           SolveCase{{-0.3f, -0.3f, -0.3f}}, SolveCase{{0, -0.2f, 0.05f}},
                                           SolveCase{{0.5f, 0.5f, 0.5f}}));

// Sets the right-hand goal in the IK pass of the layers that ask for one.
class HandReacher : public Component, public AnimatorIKReceiver {
 public:
  Vec3 goal{0};
  int calls = 0;
  // Runs inside the IK pass and sets weight and goal anew on each call; the counter shows whether
  // the pass happened.
  void OnAnimatorIK(int layer) override {
    ++calls;
    auto* a = gameObject().GetComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->SetIKPosition(AvatarIKGoal::RightHand, goal);
    (void)layer;
  }
};

TEST(AnimatorIK, LayersWithAnIKPassLetComponentsSetHumanoidGoals) {
  for (bool pass : {true, false}) {
    Arm arm;
    // Silences the arm's own IK component, so only the humanoid goal can move the hand.
    arm.ik->SetWeight(0);
    // Works on a copy of the controller, changes the flag there and then installs it.
    auto c = std::make_shared<AnimatorController>(*arm.anim->controller());
    c->layers[0].ikPass = pass;
    arm.anim->SetController(c);
    arm.anim->SetHumanBone(HumanBone::RightUpperArm, arm.upper);
    arm.anim->SetHumanBone(HumanBone::RightLowerArm, arm.lower);
    arm.anim->SetHumanBone(HumanBone::RightHand, arm.hand);
    auto* reacher = arm.rig->AddComponent<HandReacher>();
    reacher->goal = {1, 1, 0};
    arm.w.Step(0.02);
    // One step must give exactly one call when the layer asks for the pass. Without it the hand
    // keeps the animated pose.
    EXPECT_EQ(reacher->calls, pass ? 1 : 0);
    ExpectNear(arm.Tip(), pass ? Vec3(1, 1, 0) : Vec3(0, 2, 0), 1e-3f);
  }
}

}  // namespace
