#pragma once
// Private to the physics layer: the filtered ray and sweep queries that the public
// queries, the wheels and the character controller share.
#include "engine/physics/Internal.h"

namespace eng::physics_detail {

struct QueryFilter {
  uint32_t layerMask = ~0u;
  // When set (0..31), the collision matrix row of this layer decides instead of layerMask:
  // what a wheel or a capsule on that layer would collide with.
  int collideLayer = -1;
  bool hitTriggers = false;
  const Rigidbody* excludeBody = nullptr;     // its compound and the triggers it carries
  const Collider* excludeCollider = nullptr;
  bool skipStartInside = true;  // rays: colliders holding the origin; sweeps: overlapping at the start
};

struct QueryHit {
  float fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  Collider* collider = nullptr;
};

bool PassObject(const PhysicsWorld::Impl& im, const QueryFilter& f, const btCollisionObject* o);
bool PassCollider(const PhysicsWorld::Impl& im, const QueryFilter& f, const Collider& c);

// Nearest hit of the segment from..to.
bool RayClosest(PhysicsWorld::Impl& im, const btVector3& from, const btVector3& to, const QueryFilter& f, QueryHit& hit);
// Nearest hit of a convex shape swept from..to (no rotation).
bool SweepClosest(PhysicsWorld::Impl& im, const btConvexShape& shape, const btVector3& from, const btVector3& to,
                  const QueryFilter& f, QueryHit& hit, float startOverlapRadius);

}  // namespace eng::physics_detail
