#include "engine/anim/Animator.h"

// The inverse-kinematics pass: after the pose is written, the layers that ask for it let
// their receivers set goals, which are then solved on the humanoid limbs, and the head
// turns toward the look-at point.
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

void Animator::SolveIK() {
  if (!controller_) return;
  const AnimatorController& ctrl = *controller_;
  static constexpr HumanBone kChains[4][3] = {
      {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
      {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
      {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
      {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
  };
  for (size_t l = 0; l < ctrl.layers.size(); ++l) {
    if (!ctrl.layers[l].ikPass) continue;
    // Held as weak handles: a receiver may destroy another during its pass.
    std::vector<Ref<Component>>& receivers = impl_->ikReceivers;
    receivers.clear();
    for (const auto& c : gameObject().components())
      if (c.get() != this && !c->destroyRequested() && c->enabled() && dynamic_cast<AnimatorIKReceiver*>(c.get()))
        receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      Component* c = r.get();
      if (!c) continue;
      world().Guard(c, "OnAnimatorIK", [&] { dynamic_cast<AnimatorIKReceiver*>(c)->OnAnimatorIK(static_cast<int>(l)); });
    }
    for (int g = 0; g < 4; ++g) {
      const Goal& goal = goals_[g];
      if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
      Transform* root = GetBoneTransform(kChains[g][0]);
      Transform* mid = GetBoneTransform(kChains[g][1]);
      Transform* tip = GetBoneTransform(kChains[g][2]);
      if (!root || !mid || !tip) continue;
      const Vec3 target = Lerp(tip->position(), goal.position, goal.positionWeight);
      const Quat rot = Slerp(tip->rotation(), goal.rotation, goal.rotationWeight);
      SolveTwoBoneIK(*root, *mid, *tip, target, nullptr, goal.rotationWeight > 0 ? &rot : nullptr);
    }
    if (lookAtWeight_ > 0) {
      // The neck takes part of the turn and the head the rest, so the head does not
      // twist on a still neck.
      auto turn = [&](Transform* t, float share) {
        if (!t) return;
        const Vec3 to = lookAtPosition_ - t->position();
        if (glm::length(to) < kEpsilon) return;
        const Quat full = FromToRotation(t->forward(), to);
        t->SetRotation(Slerp(Quat(1, 0, 0, 0), full, share * lookAtWeight_) * t->rotation());
      };
      turn(GetBoneTransform(HumanBone::Neck), 0.4f);
      turn(GetBoneTransform(HumanBone::Head), 1.0f);
    }
  }
}

}  // namespace eng
