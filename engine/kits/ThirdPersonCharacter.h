#pragma once
// A ready-made third-person character: a capsule (CharacterController on the same
// object) that walks, turns toward its motion, jumps and crouches, and a user control
// that turns four plain inputs into its moves each physics step:
//   Hinput, Vinput  -1..1 sideways and forward, relative to the control's camera
//                   (flattened onto the ground; world axes without a camera)
//   m_Jump          jump when grounded (held: jumps again on landing)
//   m_Crouch        crouch: slower, with a lower capsule
// Whatever fills the inputs (an on-screen stick, keys) is the caller's. An Animator on
// the object or below it, when there is one, gets the speed over the walk speed ("forward"
// parameter) and the ground contact, under names set on the character.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class CharacterController;
}  // namespace eng

namespace eng::thirdperson {

class ThirdPersonCharacter : public Component {
 public:
  float walkSpeed = 3.2f;          // m/s at full input
  float crouchSpeedFactor = 0.45f;  // share of walkSpeed while crouching
  float turnSpeed = 540;           // degrees per second toward the motion
  float jumpSpeed = 5.0f;          // m/s upward at take-off
  float gravity = 20.0f;           // m/s^2
  float crouchHeightFactor = 0.6f;  // capsule height while crouching, share of standing
  // Animator parameters fed when the object has an Animator (empty: not fed).
  std::string forwardParameter = "HorizontalSpeed";  // 0..1: speed over forwardFullSpeed
  float forwardFullSpeed = 3.2f;                     // m/s at which "forward" reads 1
  std::string groundedParameter = "IsGrounded";

  // One physics step: `move` is the wanted world direction (length up to 1; y ignored).
  void Move(Vec3 move, bool crouch, bool jump);

  bool grounded() const { return grounded_; }
  bool crouching() const { return crouching_; }
  Vec3 velocity() const { return velocity_; }

  void Awake() override;

 private:
  Ref<CharacterController> controller_;
  Ref<Animator> animator_;
  float standingHeight_ = 0;
  float verticalSpeed_ = 0;
  bool grounded_ = false;
  bool crouching_ = false;
  Vec3 velocity_{0};
};

class ThirdPersonUserControl : public Component {
 public:
  float Hinput = 0;
  float Vinput = 0;
  bool m_Jump = false;
  bool m_Crouch = false;
  // The camera the inputs are relative to (empty: world axes).
  Ref<GameObject> m_Cam;

  void Awake() override;
  void FixedUpdate() override;

  // The world direction the current inputs ask for (length up to 1).
  Vec3 MoveDirection() const;

 private:
  Ref<ThirdPersonCharacter> character_;
};

}  // namespace eng::thirdperson
