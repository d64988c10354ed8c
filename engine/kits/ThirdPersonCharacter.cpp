/*
 * Turns a wanted direction and the crouch and jump wishes into one CharacterController move, then
 * faces the object along that direction and feeds the Animator. The user control supplies these
 * wishes from its input fields on each FixedUpdate. Ground contact is kept from the controller's
 * collision flags, so one step's contact decides whether the next may jump or crouch.
 */
#include "engine/kits/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace eng::thirdperson {

void ThirdPersonCharacter::Awake() {
  controller_ = gameObject().GetComponent<CharacterController>();
  animator_ = gameObject().GetComponentInChildren<Animator>();
  // Crouching scales this stored height, not the controller's current one, so repeated crouch
  // steps don't shrink the capsule further.
  if (controller_) standingHeight_ = controller_->height;
}

void ThirdPersonCharacter::Move(Vec3 move, bool crouch, bool jump) {
  CharacterController* cc = controller_.get();
  if (!cc || !cc->enabled()) {
    if (!cc) LogOnce("ThirdPersonCharacter.controller", "third-person character: no CharacterController on its object");
    return;
  }
  const float dt = world().time.deltaTime();
  move.y = 0;
  const float len = glm::length(move);
  if (len > 1) move /= len;

  crouching_ = crouch && grounded_;
  cc->height = standingHeight_ * (crouching_ ? crouchHeightFactor : 1.0f);
  const float speed = walkSpeed * (crouching_ ? crouchSpeedFactor : 1.0f);

  if (grounded_) {
    // Fall speed restarts here, so it doesn't build up while standing. The controller also needs
    // downward motion to report kCollisionBelow.
    verticalSpeed_ = jump && !crouching_ ? jumpSpeed : -1.0f;  // a little push keeps it on slopes
  } else {
    verticalSpeed_ -= gravity * dt;
  }
  const Vec3 motion = move * speed * dt + Vec3(0, verticalSpeed_ * dt, 0);
  const uint32_t flags = cc->Move(motion);
  grounded_ = (flags & kCollisionBelow) != 0;
  // Otherwise the character would hang under a ceiling until gravity used up the jump speed.
  if ((flags & kCollisionAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;
  velocity_ = cc->velocity();

  // Turn toward the motion, at most turnSpeed a second.
  if (glm::length(move) > 0.05f) {
    Transform& t = transform();
    const Quat want = LookRotation(glm::normalize(move), kUp);
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(t.rotation()) * want)));
    // Share of the remaining angle to cover: at 540 degrees a second and a 0.02 s step, 10.8 of 90
    // degrees gives 0.12. A zero angle skips the division.
    const float step = angle > 0 ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
    t.SetRotation(glm::slerp(t.rotation(), want, step));
  }

  if (Animator* a = animator_.get()) {
    const Vec3 h(velocity_.x, 0, velocity_.z);
    if (!forwardParameter.empty()) a->SetFloat(forwardParameter, std::min(1.0f, glm::length(h) / std::max(forwardFullSpeed, 0.01f)));
    if (!groundedParameter.empty()) a->SetBool(groundedParameter, grounded_);
  }
}

void ThirdPersonUserControl::Awake() { character_ = gameObject().GetComponent<ThirdPersonCharacter>(); }

Vec3 ThirdPersonUserControl::MoveDirection() const {
  Vec3 forward = kForward, right = kRight;
  if (const GameObject* cam = m_Cam.get()) {
    const Transform& t = cam->transform();
    forward = t.forward();
    forward.y = 0;
    // A camera looking straight down leaves nothing to normalize, so kForward stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : kForward;
    right = glm::cross(kUp, forward);
  }
  Vec3 m = Vinput * forward + Hinput * right;
  const float len = glm::length(m);
  return len > 1 ? m / len : m;
}

void ThirdPersonUserControl::FixedUpdate() {
  if (ThirdPersonCharacter* c = character_.get())
    c->Move(MoveDirection(), m_Crouch, m_Jump);
  else
    LogOnce("ThirdPersonUserControl.character", "third-person control: no ThirdPersonCharacter on its object");
}

}  // namespace eng::thirdperson
