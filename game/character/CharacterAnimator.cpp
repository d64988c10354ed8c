/*
 * Passes the result of the character's last move to its animator; Character::Update calls
 * UpdateState last in the movement step, after the capsule has moved and the grounded flag is
 * refreshed.
 */
#include "game/character/CharacterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/character/Character.h"
#include "game/character/VectorExtensions.h"

namespace OstrikCharacter {

const int CharacterAnimatorParameters::HorizontalSpeedHash = eng::Animator::StringToHash("HorizontalSpeed");
const int CharacterAnimatorParameters::VerticalSpeedHash = eng::Animator::StringToHash("VerticalSpeed");
const int CharacterAnimatorParameters::IsGroundedHash = eng::Animator::StringToHash("IsGrounded");

void CharacterAnimator::Awake() {
  _animator = gameObject().GetComponent<eng::Animator>();
  _character = gameObject().GetComponent<Character>();
}

void CharacterAnimator::UpdateState() {
  Character& c = *_character;
  eng::Animator& a = *_animator;
  const float jump = c.MovementSettings.JumpSpeed;
  // Dividing by the top speed makes this a share: with the default 8 m/s, moving at 4 m/s gives
  // 0.5.
  a.SetFloat(CharacterAnimatorParameters::HorizontalSpeedHash,
             glm::length(c.HorizontalVelocity()) / c.MovementSettings.MaxHorizontalSpeed);
  // With the default jump speed of 10, rising at 5 m/s gives 0.5, while falling at 20 m/s gives
  // -2.
  a.SetFloat(CharacterAnimatorParameters::VerticalSpeedHash,
             VectorExtensions::Remap(c.VerticalVelocity().y, -jump, jump, -1, 1));
  a.SetBool(CharacterAnimatorParameters::IsGroundedHash, c.IsGrounded());
}

}  // namespace OstrikCharacter
