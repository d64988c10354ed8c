#pragma once
// Drives the animator's own inverse-kinematics pass for the right hand and the head's
// look-at target. Independent of the rest of the game; placed on objects by content.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class IKControl : public eng::Component, public eng::AnimatorIKReceiver {
 public:
  eng::Ref<eng::Animator> animator;  // found at start
  bool ikActive = false;
  eng::Ref<eng::GameObject> rightHandObj;  // may be empty
  eng::Ref<eng::GameObject> lookObj;       // may be empty

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;
};
