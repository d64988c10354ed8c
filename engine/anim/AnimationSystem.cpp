/*
 * Keeps the world's list of animators and IK constraints and drives them through two hooks of the
 * animation phase. The lists hold plain pointers and own nothing, so a component has to be removed
 * before it dies. Both passes share running_, which makes removal during a pass blank the slot;
 * the end of the pass then compacts the list.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"

namespace eng {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  animHook_ = world_.AddHook(Phase::Animation, kAnimationOrder, [this] { RunAnimation(); });
  ikHook_ = world_.AddHook(Phase::Animation, kIKOrder, [this] { RunIK(); });
}

AnimationSystem::~AnimationSystem() {
  // The hooks capture this, so they must go before the system does.
  world_.RemoveHook(animHook_);
  world_.RemoveHook(ikHook_);
}

void AnimationSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  // Erasing here would shift later entries under the running index loop and make it skip one.
  if (running_) *it = nullptr;
  else animators_.erase(it);
}

void AnimationSystem::Add(TwoBoneIK* c) {
  if (std::find(constraints_.begin(), constraints_.end(), c) == constraints_.end()) constraints_.push_back(c);
}

void AnimationSystem::Remove(TwoBoneIK* c) {
  auto it = std::find(constraints_.begin(), constraints_.end(), c);
  if (it == constraints_.end()) return;
  if (running_) *it = nullptr;
  else constraints_.erase(it);
}

void AnimationSystem::RunAnimation() {
  running_ = true;
  const float dt = world_.time.deltaTime();
  // Index loop: an event may add an animator (it then starts next frame).
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || a->destroyRequested() || !a->isActiveAndEnabled()) continue;
    world_.Guard(a, "animator", [&] { a->Evaluate(dt); });
  }
  running_ = false;
  // A constraint removed during this pass leaves its empty slot until RunIK, which tests for null
  // and compacts that list too.
  std::erase(animators_, nullptr);
}

void AnimationSystem::RunIK() {
  running_ = true;
  // The size is read afresh on each step, so an entry appended during this pass is still visited
  // in the same pass.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a || a->destroyRequested() || !a->isActiveAndEnabled()) continue;
    world_.Guard(a, "animator IK", [&] { a->SolveIK(); });
  }
  for (size_t i = 0; i < constraints_.size(); ++i) {
    TwoBoneIK* c = constraints_[i];
    if (!c || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
    world_.Guard(c, "two-bone IK", [&] { c->Solve(); });
  }
  running_ = false;
  std::erase(animators_, nullptr);
  std::erase(constraints_, nullptr);
}

size_t AnimationSystem::animatorCount() const { return animators_.size(); }
size_t AnimationSystem::constraintCount() const { return constraints_.size(); }

}  // namespace eng
