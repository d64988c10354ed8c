/*
 * Copies the kit's axes and jump button into fields, so readers between two updates see the same
 * values.
 */
#include "game/character/PlayerInput.h"

#include <cmath>

#include "engine/kits/TouchInput.h"

namespace OstrikCharacter {

void PlayerInput::UpdateInput() {
  eng::Vec2 move(eng::touch::GetAxis("Horizontal"), eng::touch::GetAxis("Vertical"));
  if (std::abs(move.x) < MoveAxisDeadZone) move.x = 0;
  if (std::abs(move.y) < MoveAxisDeadZone) move.y = 0;
  const bool has = glm::dot(move, move) > 0;
  // Copied only on release; during a push it still holds the end of the push before.
  if (!has && _hasMoveInput) _lastMoveInput = _moveInput;
  _hasMoveInput = has;
  _moveInput = move;
  _cameraInput = {eng::touch::GetAxis("Mouse X"), eng::touch::GetAxis("Mouse Y")};
  _jumpInput = eng::touch::GetButton("Jump");
}

}  // namespace OstrikCharacter
