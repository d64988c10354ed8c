#pragma once
// Reads the touch-input kit once per frame (the kit also carries the keyboard and the
// mouse on the desktop): movement axes with a per-axis dead zone, the camera axes and
// the held jump button.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace OstrikCharacter {

class PlayerInput : public eng::Component {
 public:
  // Per axis: a component whose magnitude is below this reads 0 (equal to it stays).
  float MoveAxisDeadZone = 0.2f;

  const eng::Vec2& MoveInput() const { return _moveInput; }
  const eng::Vec2& LastMoveInput() const { return _lastMoveInput; }  // the last non-zero one
  const eng::Vec2& CameraInput() const { return _cameraInput; }
  bool JumpInput() const { return _jumpInput; }
  bool HasMoveInput() const { return _hasMoveInput; }

  void UpdateInput();

 private:
  eng::Vec2 _moveInput{0};
  eng::Vec2 _lastMoveInput{0};
  eng::Vec2 _cameraInput{0};
  bool _jumpInput = false;
  bool _hasMoveInput = false;
};

}  // namespace OstrikCharacter
