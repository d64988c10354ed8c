#include "engine/anim/TwoBoneIK.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Any unit vector perpendicular to `u`.
Vec3 AnyPerpendicular(const Vec3& u) {
  Vec3 p = glm::cross(u, std::abs(u.y) < 0.9f ? kUp : kRight);
  return glm::normalize(p);
}

}  // namespace

void SolveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, const Vec3& target, const Vec3* hint,
                    const Quat* tipRotation) {
  const Vec3 a = root.position(), b = mid.position(), c = tip.position();
  const float l1 = glm::length(b - a), l2 = glm::length(c - b);
  const Vec3 toTarget = target - a;
  const float d = glm::length(toTarget);
  if (l1 > kEpsilon && l2 > kEpsilon && d > kEpsilon) {
    const Vec3 u = toTarget / d;
    // Keep the reach inside what the two bones can span, a hair short of straight so
    // the bend plane stays defined.
    const float reach = l1 + l2;
    const float dc = Clamp(d, std::abs(l1 - l2) + 1e-4f * reach, reach * (1 - 1e-4f));

    // Bend direction: toward the hint, else toward where the middle joint is now.
    Vec3 ref = hint ? *hint - a : b - a;
    Vec3 v = ref - u * glm::dot(ref, u);
    if (glm::length(v) < 1e-5f && hint) {
      ref = b - a;
      v = ref - u * glm::dot(ref, u);
    }
    v = glm::length(v) < 1e-5f ? AnyPerpendicular(u) : glm::normalize(v);

    // Where the middle joint must be: at l1 from the root and l2 from the reach point.
    const float x = (l1 * l1 - l2 * l2 + dc * dc) / (2 * dc);
    const float h = std::sqrt(std::max(l1 * l1 - x * x, 0.0f));
    const Vec3 midGoal = a + u * x + v * h;
    const Vec3 tipGoal = a + u * dc;

    // Swing the root so the upper bone points at midGoal, carrying the bend plane with
    // it (so a hinge joint keeps bending about its own axis); a straight chain has no
    // plane and takes the shortest swing.
    const Vec3 curUpper = b - a, newUpper = midGoal - a;
    const Vec3 curN = glm::cross(curUpper, c - b), newN = glm::cross(newUpper, tipGoal - midGoal);
    Quat swing;
    if (glm::length(curN) > 1e-6f * l1 * l2 && glm::length(newN) > 1e-6f * l1 * l2)
      swing = LookRotation(newUpper, newN) * glm::inverse(LookRotation(curUpper, curN));
    else
      swing = FromToRotation(curUpper, newUpper);
    root.SetRotation(glm::normalize(swing * root.rotation()));

    // Then bend the middle joint so the lower bone ends at the reach point.
    const Vec3 b2 = mid.position(), c2 = tip.position();
    mid.SetRotation(glm::normalize(FromToRotation(c2 - b2, tipGoal - b2) * mid.rotation()));
  }
  if (tipRotation) tip.SetRotation(*tipRotation);
}

void TwoBoneIK::Awake() { world().Ext<AnimationSystem>().Add(this); }

void TwoBoneIK::OnDestroy() {
  if (auto* sys = world().FindExt<AnimationSystem>()) sys->Remove(this);
}

Animator* TwoBoneIK::OwningAnimator() const { return gameObject().GetComponentInParent<Animator>(); }

void TwoBoneIK::Solve() {
  if (weight <= 0) return;
  GameObject* r = root.get();
  GameObject* m = mid.get();
  GameObject* t = tip.get();
  GameObject* g = target.get();
  if (!r || !m || !t || !g) return;
  if (Animator* a = OwningAnimator(); a && !a->isActiveAndEnabled()) return;
  const float w = Clamp01(weight);
  Transform& tipT = t->transform();
  const Vec3 goal = Lerp(tipT.position(), g->transform().position(), w);
  Vec3 hintPos;
  const Vec3* hintPtr = nullptr;
  if (GameObject* h = hint.get()) {
    hintPos = h->transform().position();
    hintPtr = &hintPos;
  }
  const float rw = w * Clamp01(targetRotationWeight);
  Quat rot;
  const Quat* rotPtr = nullptr;
  if (rw > 0) {
    rot = Slerp(tipT.rotation(), g->transform().rotation(), rw);
    rotPtr = &rot;
  }
  SolveTwoBoneIK(r->transform(), m->transform(), tipT, goal, hintPtr, rotPtr);
}

}  // namespace eng
