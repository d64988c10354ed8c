/*
 * Carries a frame's input to the character and the camera rig. Before the move it turns the camera
 * and then derives the walking direction from it; after the move it brings the rig to the new
 * position. Init has to run before these hooks.
 */
#include "game/character/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/character/Character.h"
#include "game/character/PlayerCamera.h"
#include "game/character/PlayerInput.h"

namespace OstrikCharacter {

void Controller::Init() { _character = gameObject().GetComponent<Character>(); }

void PlayerController::Init() {
  Controller::Init();
  _playerInput = gameObject().GetComponent<PlayerInput>();
}

void PlayerController::OnInputUpdate() { _playerInput->UpdateInput(); }

void PlayerController::UpdateControlRotation() {
  Character& c = *_character;
  const eng::Vec2 camera = _playerInput->CameraInput();
  const eng::Vec2 r = c.GetControlRotation();
  c.SetControlRotation({r.x - camera.y * ControlRotationSensitivity, r.y + camera.x * ControlRotationSensitivity});
}

void PlayerController::OnBeforeCharacterMoved() {
  UpdateControlRotation();
  Character& c = *_character;
  PlayerCamera->SetControlRotation(c.GetControlRotation());
  c.SetMovementInput(GetMovementInput());
  c.SetJumpInput(_playerInput->JumpInput());
}

void PlayerController::OnAfterCharacterMoved() {
  PlayerCamera->Rig->transform().SetPosition(_character->transform().position());
}

eng::Vec3 PlayerController::GetMovementInput() const {
  const eng::Transform& cam = PlayerCamera->Camera->transform();
  // Without the flattening, a camera pitched down would turn part of a forward push into the
  // ground.
  const eng::Vec3 forward = eng::SafeNormalize(eng::Vec3(cam.forward().x, 0, cam.forward().z));
  const eng::Vec3 right = eng::SafeNormalize(eng::Vec3(cam.right().x, 0, cam.right().z));
  const eng::Vec2 move = _playerInput->MoveInput();
  eng::Vec3 v = forward * move.y + right * move.x;
  // Shorter input keeps its length: (1, 1) measures 1.41 and is cut to 1, while (0.5, 0) stays
  // 0.5.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  return v;
}

}  // namespace OstrikCharacter
