#pragma once
// A capsule moved by code with collide-and-slide. It is not simulated: gravity and
// velocity are the caller's; Move() moves it by a displacement and reports what it
// touched. It stands on slopes up to slopeLimit, climbs ledges up to stepOffset, slides
// along walls, and is seen by triggers and queries (as a collider of its own object).
// Disabled, it neither moves nor collides; teleport it by setting its transform while
// disabled (or at any time: a transform set by code is simply where the next Move starts).
// It is a Collider of its own (never part of a rigid body's compound), so trigger zones
// receive it in OnTriggerEnter/Stay/Exit and GetComponent<Collider>() finds it. Its
// trigger flag and material are not used.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace physics_detail {
struct ControllerState;
}

enum CollisionFlags : uint32_t {
  kCollisionNone = 0,
  kCollisionSides = 1,
  kCollisionAbove = 2,
  kCollisionBelow = 4,
};

class CharacterController : public Collider {
 public:
  CharacterController();
  ~CharacterController() override;

  // Shape, in the object's local axes (the capsule stays upright along world y).
  float height = 2.0f;  // m, end to end
  float radius = 0.5f;  // m
  Vec3 center{0};       // m, offset of the capsule's centre from the object's origin
  float stepOffset = 0.3f;      // m: highest ledge climbed without a jump
  float slopeLimit = 45.0f;     // degrees: steeper ground is a wall
  float skinWidth = 0.08f;      // m kept between the capsule and what it touches
  float minMoveDistance = 0.001f;  // m: shorter moves are skipped

  // Moves by `motion` (world metres) and returns what the capsule touched on the way.
  uint32_t Move(const Vec3& motion);
  // Moves at `speed` (m/s, horizontal; y ignored) for this frame with gravity; returns
  // whether it is grounded afterwards.
  bool SimpleMove(const Vec3& speed);

  bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
  uint32_t collisionFlags() const { return flags_; }
  // Displacement actually achieved by the last Move, divided by the frame time (m/s).
  Vec3 velocity() const { return velocity_; }

  // --- Internal ----------------------------------------------------------------------
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  float Volume(const Vec3&) const override { return 0; }
  Vec3 ShapeCenter() const override { return center; }
  physics_detail::ControllerState& controllerState() { return *state_; }

 private:
  std::unique_ptr<physics_detail::ControllerState> state_;
  uint32_t flags_ = kCollisionNone;
  Vec3 velocity_{0};
  float simpleFall_ = 0;  // m/s downward speed kept by SimpleMove
};

}  // namespace eng
