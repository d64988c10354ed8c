/*
 * Sets the right hand and look-at goals on each animator IK callback, or zeroes their weights
 * while ikActive is false.
 */
#include "game/character/IKControl.h"

void IKControl::Start() { animator = gameObject().GetComponent<eng::Animator>(); }

void IKControl::OnAnimatorIK(int) {
  eng::Animator* a = animator.get();
  if (!a) return;
  if (!ikActive) {
    a->SetIKPositionWeight(eng::AvatarIKGoal::RightHand, 0);
    a->SetIKRotationWeight(eng::AvatarIKGoal::RightHand, 0);
    a->SetLookAtWeight(0);
    return;
  }
  // Each target is optional by itself: an empty one skips its calls, leaving the other to work
  // alone.
  if (eng::GameObject* look = lookObj.get()) {
    a->SetLookAtWeight(1);
    a->SetLookAtPosition(look->transform().position());
  }
  if (eng::GameObject* hand = rightHandObj.get()) {
    a->SetIKPositionWeight(eng::AvatarIKGoal::RightHand, 1);
    a->SetIKRotationWeight(eng::AvatarIKGoal::RightHand, 1);
    a->SetIKPosition(eng::AvatarIKGoal::RightHand, hand->transform().position());
    a->SetIKRotation(eng::AvatarIKGoal::RightHand, hand->transform().rotation());
  }
}
