#pragma once
// The animation facility of a world. It runs in Phase::Animation, between the frame's
// Update (and due routines) and LateUpdate, in two hooks whose order is fixed:
//   order 0  (kAnimationOrder): every enabled animator on an active object evaluates
//            its layers, raises clip events and writes its pose;
//   order 10 (kIKOrder): each such animator runs its IK pass, then every enabled
//            TwoBoneIK constraint solves, in the order the constraints were created.
// So a LateUpdate (a camera, say) sees the final pose, and an Update's changes to
// parameters or constraint weights take effect in the same frame.
#include <vector>

#include "engine/core/World.h"

namespace eng {

class Animator;
class TwoBoneIK;

class AnimationSystem : public Extension {
 public:
  static constexpr int kAnimationOrder = 0;
  static constexpr int kIKOrder = 10;

  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;

  // Animators and constraints register themselves when they awake.
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(TwoBoneIK* c);
  void Remove(TwoBoneIK* c);

  // The two hooks, public for tests and benchmarks.
  void RunAnimation();
  void RunIK();

  size_t animatorCount() const;
  size_t constraintCount() const;

 private:
  World& world_;
  World::HookId animHook_ = 0, ikHook_ = 0;
  std::vector<Animator*> animators_;
  std::vector<TwoBoneIK*> constraints_;
  bool running_ = false;  // removals while iterating only clear the slot
};

}  // namespace eng
