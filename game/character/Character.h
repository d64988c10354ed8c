#pragma once
// The on-foot movement component of the player's character object (beside its
// character controller and animator). The game controller keeps a reference to it
// and switches it off while the rider is on the motorbike. Its movement (input,
// acceleration, gravity, jumping, turning) and its animation-event operations belong
// to the on-foot character and are added to this class.
//
// Once per frame (Character.cpp): the controller reads input and sets the control
// rotation, movement and jump input; the horizontal speed eases toward its target, the
// vertical speed follows gravity and jumps; the capsule moves; the character turns
// toward its motion; then the controller moves the camera rig and the animator feeder
// reads the result. Units are metres and seconds, angles degrees, world axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/character/CharacterSettings.h"

namespace eng {
class CharacterController;
class GameObject;
}  // namespace eng

namespace OstrikCharacter {

class CharacterAnimator;
class Controller;

class Character : public eng::Component {
 public:
  OstrikCharacter::MovementSettings MovementSettings;
  OstrikCharacter::GravitySettings GravitySettings;
  OstrikCharacter::RotationSettings RotationSettings;

  bool DanceOff = false;     // while true the movement step is skipped (dancing)
  bool dancecontrol = true;  // false while inside the motorbike's outside mounting point

  // --- Reads ----------------------------------------------------------------------------
  // What the capsule actually achieved in its last move (after collisions), m/s.
  eng::Vec3 Velocity() const;
  eng::Vec3 HorizontalVelocity() const;
  eng::Vec3 VerticalVelocity() const;
  bool IsGrounded() const { return _isGrounded; }
  eng::Vec2 GetControlRotation() const { return _controlRotation; }

  // --- Input (the controller calls these) -------------------------------------------------
  // Pitch (x) wraps into (-360, 360) keeping its sign and is clamped to the pitch limits;
  // yaw (y) wraps the same way.
  void SetControlRotation(const eng::Vec2& rotation);
  // World-space movement; longer than 1 counts as 1.
  void SetMovementInput(const eng::Vec3& input);
  void SetJumpInput(bool jump) { _jumpInput = jump; }

  // --- Operations bound to the interface and to animation events -----------------------------
  void SetDance(bool danceOff) { DanceOff = danceOff; }
  void Entrar();  // the car side's seated step (DentroCarro); logs once where there is no car side
  void Sair();    // the car side's out step (ForaCarro); likewise
  void AbrirPortaL() {}
  void FecharPortaL() {}
  void SETENTER();  // the motorbike mount's glide onto the seat starts
  void SETEXIT();   // the same as SETENTER without the log line (see the source)

  static void RegisterOps(eng::OpTable<Character>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Speeds, for tests and tools: current horizontal speed (m/s) and vertical (up +).
  float horizontalSpeed() const { return _horizontalSpeed; }
  float verticalSpeed() const { return _verticalSpeed; }

 private:
  void UpdateHorizontalSpeed(float dt);
  void UpdateVerticalSpeed(float dt);
  eng::Vec3 GetMovementDirection() const;
  void OrientToMovement(const eng::Vec3& horizontalMovement, float dt);
  void UpdateDanceButton();

  eng::Ref<eng::CharacterController> _characterController;
  eng::Ref<Controller> _controller;
  eng::Ref<CharacterAnimator> _characterAnimator;
  float _targetHorizontalSpeed = 0;
  float _horizontalSpeed = 0;
  float _verticalSpeed = 0;
  eng::Vec2 _controlRotation{0};
  eng::Vec3 _movementInput{0};
  eng::Vec3 _lastMovementInput{0};
  bool _hasMovementInput = false;
  bool _jumpInput = false;
  bool _isGrounded = false;
  eng::Ref<eng::GameObject> _danceButton;
};

}  // namespace OstrikCharacter
