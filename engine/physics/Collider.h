#pragma once
// Colliders: the shapes the simulation and the queries see. A collider belongs to the
// nearest rigid body at or above its object (several colliders under one body form
// that body's compound shape); with no body above it, it is static. Its tag and layer
// are those of its object; the core's layer collision matrix decides which pairs meet.
//
// Shape values are in the collider object's local axes and are scaled by the object's
// lossy scale when the shape is built. Setting any of them rebuilds the shape at the
// next physics step (or query).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderState;
}

// Axis-aligned box in world space.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Triggers take part in no collision response; they report OnTriggerEnter/Stay/Exit
  // for every collider of a rigid body or character controller overlapping them.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // Surface material. Contact friction is the mean of the two colliders' frictions,
  // bounciness the larger of the two.
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }  // 0..1 restitution
  void SetBounciness(float b);

  // A massless collider under a rigid body shapes the body's contacts but weighs in
  // neither its automatic centre of mass nor its inertia: a bumper added to a body whose
  // handling was tuned without it.
  bool massless() const { return massless_; }
  void SetMassless(bool massless);

  // The rigid body this collider moves with, or nullptr when static.
  Rigidbody* attachedRigidbody() const;
  // World-space bounding box of the shape as last built (empty before the first step).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- Internal (used by the physics layer) ----------------------------------------
  // Builds the Bullet shape in the collider's local axes, with `scale` applied;
  // nullptr when the shape is degenerate (logged once).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;
  // Volume in cubic metres (after `scale`), for the automatic centre of mass.
  virtual float Volume(const Vec3& scale) const = 0;
  // Local offset of the shape's centre within the collider's object (before scale).
  virtual Vec3 ShapeCenter() const = 0;
  physics_detail::ColliderState& state() { return *state_; }
  const physics_detail::ColliderState& state() const { return *state_; }

 protected:
  void MarkShapeDirty();

 private:
  std::unique_ptr<physics_detail::ColliderState> state_;
  bool isTrigger_ = false;
  bool massless_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
};

// A box of `size` (metres) centred on `center`. A static, non-trigger box at least
// 1000 m wide along both x and z acts as the infinite half-space below its top face
// (a plane is cheaper and exact under rays).
class BoxCollider : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& c);
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& s);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
  Vec3 ShapeCenter() const override { return center_; }

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

// What the sphere and the capsule share: a centre and a radius (metres).
class RoundCollider : public Collider {
 public:
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);

  Vec3 ShapeCenter() const override { return center_; }

 protected:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

// A sphere of `radius` (metres; scaled by the largest scale component).
class SphereCollider : public RoundCollider {
 public:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;
};

// A capsule whose total `height` (end to end, caps included) lies along the local axis
// `direction` (0 = x, 1 = y, 2 = z). A height below twice the radius gives a sphere.
class CapsuleCollider : public RoundCollider {
 public:
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // out-of-range values log and keep the old axis

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;

 private:
  float height_ = 2.0f;
  int direction_ = 1;
};

// Triangles in the owning object's local axes. Shared between colliders.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

// A static triangle mesh (level geometry). It only collides as static geometry: under a
// rigid body it is ignored with a log line. Indices out of range drop their triangle.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh);

  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const override;
  float Volume(const Vec3&) const override { return 0; }
  Vec3 ShapeCenter() const override { return Vec3(0); }

 private:
  struct Cache;
  std::shared_ptr<const TriangleMesh> mesh_;
  mutable std::shared_ptr<Cache> cache_;  // Bullet's index arrays, kept alive with the shape
};

}  // namespace eng
