#pragma once
// A camera boom that keeps the on-foot camera out of walls. Once per frame, after every
// regular update, it sweeps a sphere from the arm backwards (against its forward axis)
// and eases `CollisionSocket`, under which the camera hangs, to where the sphere's
// centre stops, or to `TargetLength` when nothing is in the way. With a camera set, the
// sphere is just large enough to hold the camera's near-plane rectangle.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace OstrikCharacter {

class SpringArm : public eng::Component {
 public:
  float TargetLength = 3;  // m
  float SpeedDamp = 0;     // smoothing time of the boom length, s
  eng::Ref<eng::GameObject> CollisionSocket;
  float CollisionRadius = 0.25f;  // m; recomputed from the camera each frame when one is set
  uint32_t CollisionMask = 0;     // layers the boom collides with
  eng::Ref<eng::Camera> Camera;
  float CameraViewportExtentsMultipllier = 1;

  // Radius of the sphere around the camera's near-plane rectangle.
  float GetCollisionRadiusForCamera() const;
  // Boom length free of obstacles this frame.
  float GetDesiredTargetLength() const;

  void LateUpdate() override;

 private:
  void UpdateLength(float dt);
  eng::Vec3 _socketVelocity{0};
};

}  // namespace OstrikCharacter
