#pragma once
// The on-foot camera rig: `Rig` turns about the vertical axis (yaw) and is moved onto
// the character each frame; `Pivot`, under it, pitches. `Camera` is the on-foot camera,
// whose forward and right axes define the movement directions.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace OstrikCharacter {

class PlayerCamera : public eng::Component {
 public:
  // Share of the way to the target rotation per second (spherical); 0 snaps at once.
  float RotationSpeed = 0;
  eng::Ref<eng::GameObject> Rig;
  eng::Ref<eng::GameObject> Pivot;
  eng::Ref<eng::Camera> Camera;  // taken from the game controller when the scene starts

  // Pitch `p` about the pivot's x axis, yaw about the vertical, degrees.
  void SetControlRotation(const eng::Vec2& pitchYaw);
  void SetPosition(const eng::Vec3& position);

  void Start() override;

 private:
  eng::Quat _pivotTargetRotation{1, 0, 0, 0};
  eng::Quat _rigTargetRotation{1, 0, 0, 0};
};

}  // namespace OstrikCharacter
