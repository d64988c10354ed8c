#include "game/character/SpringArm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace OstrikCharacter {

float SpringArm::GetCollisionRadiusForCamera() const {
  const eng::Camera& cam = *Camera;
  const float halfHeight =
      std::tan(cam.fieldOfView * 0.5f * eng::kDeg2Rad) * cam.nearClipPlane * CameraViewportExtentsMultipllier;
  const float halfWidth = halfHeight * cam.aspect();
  return std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
}

float SpringArm::GetDesiredTargetLength() const {
  const eng::Transform& t = transform();
  eng::RaycastHit hit;
  const float radius = std::max(0.001f, CollisionRadius);
  if (eng::PhysicsWorld::Get().SphereCast(t.position(), radius, -t.forward(), hit, TargetLength, CollisionMask,
                                          eng::QueryTriggerInteraction::Ignore))
    return hit.distance;
  return TargetLength;
}

void SpringArm::UpdateLength(float dt) {
  const float desired = GetDesiredTargetLength();
  eng::Transform& socket = CollisionSocket->transform();
  socket.SetLocalPosition(
      eng::SmoothDamp(socket.localPosition(), eng::Vec3(0, 0, -desired), _socketVelocity, SpeedDamp, dt));
}

void SpringArm::LateUpdate() {
  if (eng::Camera* cam = Camera.get()) {
    CollisionRadius = GetCollisionRadiusForCamera();
    cam->transform().SetLocalPosition({0, 0, -cam->nearClipPlane});
  }
  UpdateLength(world().time.deltaTime());
}

}  // namespace OstrikCharacter
