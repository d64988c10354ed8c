#pragma once
// Two-bone inverse kinematics: turns a chain root -> mid -> tip (upper arm, forearm,
// hand; or thigh, shin, foot) so that the tip reaches a target, bending the middle
// joint toward a hint (pole). Solved in the animation phase after the animators and
// their own IK passes (AnimationSystem), on the pose the animation wrote this frame,
// and before LateUpdate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Animator;
class GameObject;
class Transform;

// Solves one chain in world space. The tip goes to `target` (or as close as the two
// bone lengths allow, the chain straightened toward it); the middle joint bends in the
// plane through root, target and `hint` (when given) or the chain's current bend.
// With `tipRotation` the tip's world rotation is set to it. Bone lengths are those of
// the current pose.
void SolveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, const Vec3& target, const Vec3* hint,
                    const Quat* tipRotation);

// The constraint as a component; content places one per limb (its object's position is
// irrelevant). References are weak: a constraint with a missing bone or target does
// nothing. A constraint whose nearest Animator up its own hierarchy is disabled (a
// ragdoll, say) does nothing either, so limbs are left to physics.
class TwoBoneIK : public Component {
 public:
  Ref<GameObject> root;
  Ref<GameObject> mid;
  Ref<GameObject> tip;
  Ref<GameObject> target;
  Ref<GameObject> hint;  // optional

  // 0: the animated pose alone; 1: the tip on the target; in between the tip aims at
  // the point that far along the line from its animated position to the target.
  float weight = 1;
  // Share of the target's rotation given to the tip, multiplied by `weight`.
  float targetRotationWeight = 1;

  void SetWeight(float w) { weight = Clamp01(w); }

  // One solve with the current weight (AnimationSystem calls it; tests may too).
  void Solve();

  void Awake() override;
  void OnDestroy() override;

 private:
  Animator* OwningAnimator() const;
};

}  // namespace eng
