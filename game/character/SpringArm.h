#pragma once
// A camera boom that keeps the on-foot camera out of walls. Once per frame, after every
// regular update, it sweeps a sphere from the arm backwards (against its forward axis)
// and eases `CollisionSocket`, under which the camera hangs, to where the sphere's
// centre stops, or to `TargetLength` when nothing is in the way. With a camera set, the
// sphere is just large enough to hold the camera's near-plane rectangle. A boom pressed
// shorter than MinLength lifts the camera over the character's head instead.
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
  // Shortest boom that keeps the camera out of the character's head, m (0: no rule).
  // When a wall presses the boom shorter (the character's back to it), the socket rises
  // along the arm's up axis by the shortfall, over the head, as far as the ceiling lets
  // the sphere go.
  float MinLength = 0;

  // Radius of the sphere around the camera's near-plane rectangle.
  float GetCollisionRadiusForCamera() const;
  // Boom length free of obstacles this frame.
  float GetDesiredTargetLength() const;
  // How far the socket rises over the arm for a boom of `length` (see MinLength).
  float GetLiftForLength(float length) const;

  void LateUpdate() override;

 private:
  void UpdateLength(float dt);
  eng::Vec3 _socketVelocity{0};
};

}  // namespace OstrikCharacter
