/*
 * Finds how far a camera can sit behind the arm and eases a socket there. A sphere swept backwards
 * gives the boom length, a second sweep upwards from that point gives the lift, and both become
 * one local target position. The radius has to be refreshed before the sweeps, because both use
 * it.
 */
#include "game/character/SpringArm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace OstrikCharacter {

float SpringArm::GetCollisionRadiusForCamera() const {
  const eng::Camera& cam = *Camera;
  // With a 60 degree view, a near plane at 0.3, factor 1 and a 16:9 aspect, the half height is
  // 0.173, the half width 0.308 and the radius 0.353.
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

float SpringArm::GetLiftForLength(float length) const {
  if (MinLength <= 0 || length >= MinLength) return 0;
  // With MinLength 1 and a boom of 0.4 the socket should rise 0.6, less if the sweep meets a
  // ceiling first.
  const float want = MinLength - length;
  const eng::Transform& t = transform();
  const eng::Vec3 from = t.position() - t.forward() * length;
  eng::RaycastHit hit;
  const float radius = std::max(0.001f, CollisionRadius);
  if (eng::PhysicsWorld::Get().SphereCast(from, radius, t.up(), hit, want, CollisionMask,
                                          eng::QueryTriggerInteraction::Ignore))
    return hit.distance;
  return want;
}

void SpringArm::UpdateLength(float dt) {
  const float desired = GetDesiredTargetLength();
  const float lift = GetLiftForLength(desired);
  eng::Transform& socket = CollisionSocket->transform();
  socket.SetLocalPosition(
      eng::SmoothDamp(socket.localPosition(), eng::Vec3(0, lift, -desired), _socketVelocity, SpeedDamp, dt));
}

void SpringArm::LateUpdate() {
  if (eng::Camera* cam = Camera.get()) {
    CollisionRadius = GetCollisionRadiusForCamera();
    // Moving the camera back by the near distance puts its near plane on the socket, the centre of
    // the swept sphere.
    cam->transform().SetLocalPosition({0, 0, -cam->nearClipPlane});
  }
  UpdateLength(world().time.deltaTime());
}

}  // namespace OstrikCharacter
