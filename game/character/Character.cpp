#include "game/character/Character.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/character/CharacterAnimator.h"
#include "game/character/Controller.h"
#include "game/character/VectorExtensions.h"
#include "game/flow/GameController.h"
#include "game/flow/GameController_Tarvesk.h"

namespace OstrikCharacter {

namespace {

// The motorbike's outside mounting point carries a trigger of this name; no dancing there.
constexpr const char* kMountPointTrigger = "Pos_Player_Fora";

eng::Vec3 ClampLength1(const eng::Vec3& v) {
  const float sq = glm::dot(v, v);
  return sq > 1.0f ? v / std::sqrt(sq) : v;
}

}  // namespace

void Character::RegisterOps(eng::OpTable<Character>& t) {
  t.Add("SetDance", &Character::SetDance);
  t.Add("Entrar", &Character::Entrar);
  t.Add("Sair", &Character::Sair);
  t.Add("AbrirPortaL", &Character::AbrirPortaL);
  t.Add("FecharPortaL", &Character::FecharPortaL);
  t.Add("SETENTER", &Character::SETENTER);
  t.Add("SETEXIT", &Character::SETEXIT);
}

eng::Vec3 Character::Velocity() const { return _characterController->velocity(); }
eng::Vec3 Character::HorizontalVelocity() const { return VectorExtensions::WithY(Velocity(), 0); }
eng::Vec3 Character::VerticalVelocity() const { return VectorExtensions::Multiply(Velocity(), 0, 1, 0); }

void Character::SetControlRotation(const eng::Vec2& rotation) {
  const float pitch =
      eng::Clamp(std::fmod(rotation.x, 360.0f), RotationSettings.MinPitchAngle, RotationSettings.MaxPitchAngle);
  const float yaw = std::fmod(rotation.y, 360.0f);
  _controlRotation = {pitch, yaw};
}

void Character::SetMovementInput(const eng::Vec3& input) {
  const bool has = glm::dot(input, input) > 0;
  if (!has && _hasMovementInput) _lastMovementInput = _movementInput;
  _movementInput = input;
  _hasMovementInput = has;
}

// The car side's enter and leave steps, where the scene has a car side; the motorbike
// city has none and logs once.
void Character::Entrar() {
  if (GameController* gc = GameController::Instance())
    gc->DentroCarro();
  else
    eng::LogOnce("Character.Entrar", "character: no car-side game controller to enter");
}
void Character::Sair() {
  if (GameController* gc = GameController::Instance())
    gc->ForaCarro();
  else
    eng::LogOnce("Character.Sair", "character: no car-side game controller to leave");
}

void Character::SETENTER() {
  GameController_Tarvesk* hub = GameController_Tarvesk::Instance();
  if (!hub) throw eng::MissingReference("character: no game controller for the mount");
  hub->SetEntrarMoto();
  eng::LogInfo("CAIU AQUI");
}

// The same glide onto the seat as SETENTER, without its log line, whatever its name
// says. A dismount clip starts the glide off the seat through the rider's own event
// "SairMoto" (EventosAnimacaoPlayer); none of the clips raises this one.
void Character::SETEXIT() {
  GameController_Tarvesk* hub = GameController_Tarvesk::Instance();
  if (!hub) throw eng::MissingReference("character: no game controller for the mount");
  hub->SetEntrarMoto();
}

void Character::Awake() {
  _characterController = gameObject().GetComponent<eng::CharacterController>();
  _controller = gameObject().GetComponent<Controller>();
  _characterAnimator = gameObject().GetComponent<CharacterAnimator>();
}

void Character::Start() {
  dancecontrol = true;
  GameController_Tarvesk* hub = GameController_Tarvesk::Instance();
  if (!hub) throw eng::MissingReference("character: no game controller for the dance button");
  _danceButton = hub->playerComponentes.DanceButton;
}

void Character::Update() {
  if (!DanceOff) {
    const float dt = world().time.deltaTime();
    Controller& controller = *_controller;
    controller.OnInputUpdate();
    controller.OnBeforeCharacterMoved();
    UpdateHorizontalSpeed(dt);
    UpdateVerticalSpeed(dt);
    const eng::Vec3 movement = _horizontalSpeed * GetMovementDirection() + _verticalSpeed * eng::kUp;
    eng::CharacterController& capsule = *_characterController;
    capsule.Move(movement * dt);
    OrientToMovement(VectorExtensions::WithY(movement, 0), dt);
    _isGrounded = capsule.isGrounded();
    controller.OnAfterCharacterMoved();
    _characterAnimator->UpdateState();
  }
  UpdateDanceButton();
}

void Character::UpdateDanceButton() {
  const bool show = _characterController->isGrounded() && dancecontrol;
  _danceButton->SetActive(show);
}

void Character::UpdateHorizontalSpeed(float dt) {
  const eng::Vec3 input = ClampLength1(_movementInput);
  _targetHorizontalSpeed = glm::length(input) * MovementSettings.MaxHorizontalSpeed;
  const float rate = _hasMovementInput ? MovementSettings.Acceleration : MovementSettings.Decceleration;
  _horizontalSpeed = eng::MoveTowards(_horizontalSpeed, _targetHorizontalSpeed, rate * dt);
}

// Uses the ground contact of the previous frame's move.
void Character::UpdateVerticalSpeed(float dt) {
  if (_isGrounded) {
    _verticalSpeed = -GravitySettings.GroundedGravity;
    if (_jumpInput) {
      _verticalSpeed = MovementSettings.JumpSpeed;
      _isGrounded = false;
    }
    return;
  }
  // Letting go of jump while rising cuts the jump short.
  if (!_jumpInput && _verticalSpeed > 0)
    _verticalSpeed = eng::MoveTowards(_verticalSpeed, -GravitySettings.MaxFallSpeed, MovementSettings.JumpAbortSpeed * dt);
  _verticalSpeed = eng::MoveTowards(_verticalSpeed, -GravitySettings.MaxFallSpeed, GravitySettings.Gravity * dt);
}

// After the input is released the character keeps sliding along the last input's
// direction while its speed decays.
eng::Vec3 Character::GetMovementDirection() const {
  return ClampLength1(_hasMovementInput ? _movementInput : _lastMovementInput);
}

void Character::OrientToMovement(const eng::Vec3& h, float dt) {
  eng::Transform& t = transform();
  if (RotationSettings.OrientRotationToMovement() && glm::dot(h, h) > 0) {
    // Turns fastest from rest and slowest at the target speed.
    float k = 1;
    if (_targetHorizontalSpeed > 0) k = eng::Clamp01(_horizontalSpeed / _targetHorizontalSpeed);
    const float rate = eng::Lerp(RotationSettings.MaxRotationSpeed, RotationSettings.MinRotationSpeed, k);
    t.SetRotation(eng::RotateTowards(t.rotation(), eng::LookRotation(h, eng::kUp), rate * dt));
  } else if (RotationSettings.UseControlRotation()) {
    t.SetRotation(eng::AngleAxis(_controlRotation.y, eng::kUp));
  }
}

void Character::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().name == kMountPointTrigger) dancecontrol = false;
}

void Character::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().name == kMountPointTrigger) dancecontrol = true;
}

}  // namespace OstrikCharacter
