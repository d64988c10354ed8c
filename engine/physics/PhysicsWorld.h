#pragma once
// The physics world of an eng::World: one Bullet dynamics world for all loaded scenes,
// stepped once per fixed step from a Phase::Physics hook, and the scene queries.
//
// Each fixed step, after the components' FixedUpdate:
//   1. colliders, bodies and joints changed since the last step are (re)built;
//   2. transforms moved by code and kinematic bodies are pushed into Bullet;
//   3. wheels cast and apply their forces, accumulated forces are applied;
//   4. Bullet steps world.time.fixedDeltaTime;
//   5. simulated poses are written back to the transforms (parents before children);
//   6. collision and trigger enter/stay/exit events are raised on the components of the
//      object carrying the body (or the collider when static), each callback guarded; a
//      trigger carried by a body tells the components on its own object as well.
//
// Queries see the colliders as of the last step, plus whatever code has moved, enabled or
// disabled since then (each query brings Bullet up to date first). Wheel
// colliders are invisible to queries. A ray or sphere that starts inside a collider does
// not hit that collider.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;
class CharacterController;
class Joint;
class GameObject;
class Transform;

enum class QueryTriggerInteraction {
  UseGlobal,  // PhysicsWorld::queriesHitTriggers decides
  Ignore,
  Collide,
};

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  // Along the ray from its origin (m). For a sphere cast, how far the sphere's centre
  // travelled before touching.
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, or nullptr when static

  GameObject* gameObject() const;
  Transform* transform() const;
};

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public Extension {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // The physics world of World::Current() (created on first use).
  static PhysicsWorld& Get();
  World& world() const { return world_; }

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  // Whether queries hit triggers when asked with QueryTriggerInteraction::UseGlobal.
  bool queriesHitTriggers = true;
  // When false the hook does not step; call Simulate yourself.
  bool autoSimulation = true;

  // --- Queries --------------------------------------------------------------------------
  // `direction` need not be unit length (a zero direction hits nothing).
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = Layers::kDefaultRaycastMask,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
               uint32_t layerMask = Layers::kDefaultRaycastMask,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first (one per collider).
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = Layers::kDefaultRaycastMask,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A ray from start to end.
  bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, uint32_t layerMask = Layers::kDefaultRaycastMask,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Linecast(const Vec3& start, const Vec3& end, uint32_t layerMask = Layers::kDefaultRaycastMask,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps a sphere of `radius` from `origin` along `direction`; colliders the sphere
  // already overlaps at the start are ignored.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = kInfinity, uint32_t layerMask = Layers::kDefaultRaycastMask,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                       uint32_t layerMask = Layers::kDefaultRaycastMask,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- Stepping ---------------------------------------------------------------------------
  // One step of `dt` seconds: everything the hook does (see the top of this file).
  void Simulate(float dt);
  // Pushes transforms moved by code into Bullet now (queries do this on their own).
  void SyncTransforms();

  // --- Debug drawing ------------------------------------------------------------------------
  // When set, each step collects the wireframe of every collider into debugLines() for
  // the renderer to draw.
  bool debugDrawColliders = false;
  struct DebugLine {
    Vec3 from, to;
    Color color;
  };
  const std::vector<DebugLine>& debugLines() const { return debugLines_; }

  // --- Statistics -----------------------------------------------------------------------------
  int bodyCount() const;
  int colliderCount() const;
  // Poses of colliders without a body (static colliders, triggers, character capsules)
  // pushed into Bullet since the world was made: only what code moved is pushed.
  uint64_t standalonePushCount() const;
  // Poses of bodies pushed into Bullet since the world was made: a body is pushed when
  // it or a parent moved since its last push, before the step or query that follows.
  uint64_t bodyPushCount() const;
  // Seconds the last step spent on wheel colliders (casting, suspension and tyres).
  double lastWheelSeconds() const { return lastWheelSeconds_; }

  // --- Internal: registration by the components ------------------------------------------------
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  void CollectDebugLines();
  World& world_;
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0, -9.81f, 0};
  std::vector<DebugLine> debugLines_;
  double lastWheelSeconds_ = 0;
  World::HookId hook_ = 0;
};

}  // namespace eng
