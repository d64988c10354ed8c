#pragma once
// The player's controller of the on-foot character: camera axes turn the control
// rotation (and the camera rig with it); the movement stick is taken relative to the
// on-foot camera's heading; the rig follows the character after it moved.
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "game/character/Controller.h"

namespace OstrikCharacter {

class PlayerCamera;
class PlayerInput;

class PlayerController : public Controller {
 public:
  eng::Ref<OstrikCharacter::PlayerCamera> PlayerCamera;
  float ControlRotationSensitivity = 3;  // degrees per unit of camera axis per frame

  void Init() override;
  void OnInputUpdate() override;
  void OnBeforeCharacterMoved() override;
  void OnAfterCharacterMoved() override;

  // The stick in world axes: forward and right of the camera, flattened; at most length 1.
  eng::Vec3 GetMovementInput() const;

 private:
  void UpdateControlRotation();
  eng::Ref<PlayerInput> _playerInput;
};

}  // namespace OstrikCharacter
