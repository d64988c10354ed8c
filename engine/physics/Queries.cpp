/*
 * Answers rays, line checks, sphere sweeps and sphere overlaps against the Bullet world, and
 * gathers its debug lines. A public query checks its input, calls SyncForQuery, builds a
 * QueryFilter and runs a Bullet test. PassObject drops whole objects early, while PassCollider
 * decides on single colliders, which matters for compounds whose children differ in layer or
 * trigger flag. Hits are kept as fractions of the segment and become distances in ToHit.
 * RayClosest and SweepClosest do not sync by themselves, so code calling them directly works on
 * the world as it stands.
 */
#include "engine/physics/Queries.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/TriangleGrid.h"

namespace eng {

using namespace physics_detail;

namespace {
// Longest ray or sweep tested; "infinite" queries stop here (m).
constexpr float kMaxQueryDistance = 1.0e4f;


// A collider has a pose from its own Bullet object, or else through the compound of its owner.
// With neither in the world the identity comes back, so callers then measure as if it sat at the
// origin.
btTransform WorldPoseOf(const Collider& c) {
  const auto& s = c.state();
  if (s.object && s.inWorld) return s.object->getWorldTransform();
  if (s.owner && s.owner->bulletBody()) {
    btTransform t = s.owner->bulletBody()->getWorldTransform();
    btTransform local = s.childLocal;
    // The compound's frame has its origin at the centre of mass it was built with, so that offset
    // comes off first: a child at height 1 with comBuilt at height 0.4 sits at 0.6 in the body's
    // frame.
    local.setOrigin(local.getOrigin() - ToBt(s.owner->state().comBuilt));
    return t * local;
  }
  return btTransform::getIdentity();
}

// Distance from p to the segment [-h, h] on axis `axis`.
float SegmentDistance(const btVector3& p, int axis, float h) {
  btVector3 q(0, 0, 0);  // the nearest point of the segment
  q[axis] = std::clamp(float(p[axis]), -h, h);
  return (p - q).length();
}

// Distance from a local point to the surface of a primitive (negative inside); false when
// the shape is not a primitive.
bool SignedDistance(const btCollisionShape& shape, const btVector3& q, float& d) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      // Per axis, how far the point lies beyond the face; negative means within that slab.
      const btVector3 a = q.absolute() - h;
      const btVector3 out(std::max(a.x(), 0.0f), std::max(a.y(), 0.0f), std::max(a.z(), 0.0f));
      // Outside, the first term is the distance and the second is 0; inside, it is the other way
      // round. For a box of half extents 1, the point (4, 5, 0) gives 5, and (0.5, 0, 0) gives
      // -0.5, the depth to the nearest face.
      d = out.length() + std::min(std::max({a.x(), a.y(), a.z()}), 0.0f);
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      d = q.length() - static_cast<const btSphereShape&>(shape).getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      d = SegmentDistance(q, c.getUpAxis(), c.getHalfHeight()) - c.getRadius();
      return true;
    }
    case STATIC_PLANE_PROXYTYPE: {
      const auto& p = static_cast<const btStaticPlaneShape&>(shape);
      // The whole half-space behind the plane counts as inside, however deep the point is.
      d = p.getPlaneNormal().dot(q) - p.getPlaneConstant();
      return true;
    }
    default:
      return false;
  }
}
}  // namespace

// Tests the point in the collider's own frame. The comparison is strict, so a point exactly on the
// surface is not contained and a ray starting there can still hit.
bool PhysicsWorld::Impl::ContainsPoint(Collider& c, const btVector3& p) const {
  if (!c.state().shape) return false;
  switch (c.state().shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
    case STATIC_PLANE_PROXYTYPE:
      break;
    default:
      return false;  // a triangle mesh has no inside
  }
  const btVector3 q = WorldPoseOf(c).invXform(p);
  float d;
  return SignedDistance(*c.state().shape, q, d) && d < 0;
}

// Primitives are solved by signed distance, and touching counts as overlap. Other shapes go
// through Bullet and need an object of their own in the world; without one the answer is false.
bool PhysicsWorld::Impl::OverlapsSphere(Collider& c, const btVector3& center, float radius) {
  auto& s = c.state();
  if (!s.shape) return false;
  const btVector3 q = WorldPoseOf(c).invXform(center);
  float d;
  if (SignedDistance(*s.shape, q, d)) return d <= radius;
  // Meshes: ask the narrowphase with a temporary sphere.
  if (!s.object || !s.inWorld) return false;
  // A zero radius is raised to a tiny one so that the probe keeps some volume. Probe and shape
  // live on the stack and are never added to the world.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
  struct Cb : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                             int, int) override {
      // A contact point can have a positive distance, meaning the shapes are still apart, so only
      // touching or penetrating points count.
      if (cp.getDistance() <= 0) hit = true;
      return 0;
    }
  } cb;
  dynamics.contactPairTest(&probe, s.object.get(), cb);
  return cb.hit;
}

namespace physics_detail {

// Broadphase filter. A body passes here even if all its children would fail the layer or trigger
// test, so a hit on one must still go through PassCollider.
bool PassObject(const PhysicsWorld::Impl& im, const QueryFilter& f, const btCollisionObject* o) {
  const ObjectInfo* i = InfoOf(o);
  if (!i) return false;
  if (i->kind == ObjKind::Body) return i->body != f.excludeBody;  // children are checked one by one
  // Catches separate objects that belong to the excluded body, such as the triggers it carries.
  if (f.excludeBody && i->body == f.excludeBody) return false;
  return i->collider && PassCollider(im, f, *i->collider);
}

// The exclusions come first, then the layers. A collideLayer of 0 or more replaces layerMask
// altogether, so the mask has no effect in that case.
bool PassCollider(const PhysicsWorld::Impl& im, const QueryFilter& f, const Collider& c) {
  if (&c == f.excludeCollider) return false;
  if (c.isTrigger() && !f.hitTriggers) return false;
  if (f.excludeBody && c.state().owner == f.excludeBody) return false;
  if (f.collideLayer >= 0) return im.owner.world().layers.Collide(f.collideLayer, c.gameObject().layer());
  return im.LayerPass(c, f.layerMask);
}

namespace {
// Collects ray hits, either the nearest one in best or, with all set, a list in hits. The filter
// is held by reference and must outlive the ray test.
struct RayCb : btCollisionWorld::RayResultCallback {
  RayCb(PhysicsWorld::Impl& im, const QueryFilter& f, const btVector3& from, const btVector3& to, bool all)
      : im(im), f(f), from(from), to(to), all(all) {}
  // Replaces Bullet's own group and mask test. Besides filtering, it may solve the object on the
  // spot, and then returns false so that Bullet does not test it a second time.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!PassObject(im, f, o)) return false;
    // Planes (the street) are solved here exactly: Bullet would cut the plane into
    // triangles around the ray first. A ray starting below a plane starts inside it.
    if (f.skipStartInside && o->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE) {
      const auto& plane = static_cast<const btStaticPlaneShape&>(*o->getCollisionShape());
      const btTransform& t = o->getWorldTransform();
      const btVector3 n = t.getBasis() * plane.getPlaneNormal();
      // A point on the plane in world space; the signed heights of both ray ends are measured from
      // it.
      const btVector3 p0 = t * (plane.getPlaneNormal() * plane.getPlaneConstant());
      const float d0 = n.dot(from - p0), d1 = n.dot(to - p0);
      // Only a crossing from front to back counts. With the start 3 above and the end 1 below, d0
      // = 3 and d1 = -1, so the fraction is 3 / 4 = 0.75. The denominator cannot be zero, as d0 >=
      // 0 and d1 < 0.
      if (d0 >= 0 && d1 < 0) {
        // The method is const in Bullet's interface, yet the hit has to be stored, hence the cast.
        const float fraction = d0 / (d0 - d1);
        const_cast<RayCb*>(this)->Add(fraction, n, InfoOf(o)->collider, o);
      }
      return false;
    }
    // Static meshes: the few triangles of the grid cells under a short ray, not Bullet's
    // tree from its root (the wheels' and feet's rays, every step).
    if (const TriangleGrid* grid = GridMeshShape::GridOf(*o->getCollisionShape())) {
      const btTransform& t = o->getWorldTransform();
      // A nearest-hit search starts from the best fraction so far, while a search for all hits
      // takes the full length. Fractions mean the same in local space, because both ends go
      // through the same transform.
      float fraction = all ? 1.0f : m_closestHitFraction;
      btVector3 n;
      switch (grid->Raycast(t.invXform(from), t.invXform(to), fraction, n)) {
        case TriangleGrid::Result::Hit:
          const_cast<RayCb*>(this)->Add(fraction, (t.getBasis() * n).safeNormalize(), InfoOf(o)->collider, o);
          return false;
        case TriangleGrid::Result::Miss:
          return false;
        // The grid declines this ray, so control falls through to return true and Bullet tests the
        // mesh itself.
        case TriangleGrid::Result::TooLong:
          break;
      }
    }
    return true;
  }
  // Stores hits solved in needsCollision. In nearest mode it also lowers m_closestHitFraction, so
  // that objects tested later have to beat this hit.
  void Add(float fraction, const btVector3& normal, Collider* c, const btCollisionObject* o) {
    QueryHit h;
    h.fraction = fraction;
    h.point = from.lerp(to, fraction);
    h.normal = normal;
    h.collider = c;
    if (all) {
      hits.push_back(h);
    } else if (fraction <= m_closestHitFraction) {
      best = h;
      m_closestHitFraction = fraction;
      m_collisionObject = o;
    }
  }
  // Bullet takes the returned value as the new length of the ray. Returning m_closestHitFraction
  // unchanged ignores a hit without shortening the ray, so whatever lies behind a rejected
  // collider can still be found.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (!all && r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    const ObjectInfo* info = InfoOf(r.m_collisionObject);
    Collider* c;
    if (info && info->kind != ObjKind::Body) {
      c = info->collider;  // a collider of its own: needsCollision has filtered it
    } else {
      // A child of a body's compound: each child is filtered here.
      c = im.Resolve(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
      if (!c || !PassCollider(im, f, *c)) return m_closestHitFraction;
    }
    if (!c) return m_closestHitFraction;
    if (f.skipStartInside && im.ContainsPoint(*c, from)) return m_closestHitFraction;
    QueryHit h;
    h.fraction = r.m_hitFraction;
    h.point = from.lerp(to, r.m_hitFraction);
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.normal.safeNormalize();
    h.collider = c;
    if (all) {
      hits.push_back(h);
      // The limit stays at 1 here, since lowering it would cut off the farther hits.
      return m_closestHitFraction;
    }
    if (r.m_hitFraction <= m_closestHitFraction) {
      best = h;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }
  PhysicsWorld::Impl& im;
  const QueryFilter& f;
  btVector3 from, to;
  bool all;
  QueryHit best;
  std::vector<QueryHit> hits;
};

// Keeps the nearest hit of a swept convex shape. Colliders overlapped by a sphere of the given
// radius at the start can be left out; a negative radius turns that check off.
struct SweepCb : btCollisionWorld::ConvexResultCallback {
  SweepCb(PhysicsWorld::Impl& im, const QueryFilter& f, const btVector3& from, float radius)
      : im(im), f(f), from(from), radius(radius) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PassObject(im, f, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = im.Resolve(r.m_hitCollisionObject, child);
    if (!c || !PassCollider(im, f, *c)) return m_closestHitFraction;
    if (f.skipStartInside && radius >= 0) {
      auto it = startOverlap.find(c);
      bool overlapping;
      // One collider can report many hits, for example one per triangle, so the overlap at the
      // start is worked out once and remembered for this sweep.
      if (it == startOverlap.end()) {
        overlapping = im.OverlapsSphere(*c, from, radius);
        startOverlap[c] = overlapping;
      } else {
        overlapping = it->second;
      }
      if (overlapping) return m_closestHitFraction;
    }
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    best.fraction = r.m_hitFraction;
    // Despite the name, Bullet delivers this point in world space; only the normal may need
    // rotating.
    best.point = r.m_hitPointLocal;
    best.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    best.normal.safeNormalize();
    best.collider = c;
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
  PhysicsWorld::Impl& im;
  const QueryFilter& f;
  btVector3 from;
  float radius;
  QueryHit best;
  std::map<const Collider*, bool> startOverlap;
};
}  // namespace

// A null collider in best means that nothing was hit, and then the caller's hit stays untouched.
bool RayClosest(PhysicsWorld::Impl& im, const btVector3& from, const btVector3& to, const QueryFilter& f, QueryHit& hit) {
  RayCb cb(im, f, from, to, false);
  im.dynamics.rayTest(from, to, cb);
  if (!cb.best.collider) return false;
  hit = cb.best;
  return true;
}

bool SweepClosest(PhysicsWorld::Impl& im, const btConvexShape& shape, const btVector3& from, const btVector3& to,
                  const QueryFilter& f, QueryHit& hit, float startOverlapRadius) {
  SweepCb cb(im, f, from, startOverlapRadius);
  // Both ends have the same identity rotation, so the shape only slides; from and to are positions
  // of its origin.
  const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  im.dynamics.convexSweepTest(&shape, a, b, cb, 0);
  if (!cb.best.collider) return false;
  hit = cb.best;
  return true;
}

}  // namespace physics_detail

// --- Public queries ------------------------------------------------------------------------------------
namespace {
// UseGlobal defers to the world's queriesHitTriggers. The other fields keep their defaults, so
// public rays skip primitives that hold the origin and sweeps skip what they overlap at the start.
QueryFilter MakeFilter(const PhysicsWorld& pw, uint32_t mask, QueryTriggerInteraction t) {
  QueryFilter f;
  f.layerMask = mask;
  f.hitTriggers = t == QueryTriggerInteraction::Collide || (t == QueryTriggerInteraction::UseGlobal && pw.queriesHitTriggers);
  return f;
}

RaycastHit ToHit(const QueryHit& h, float length) {
  RaycastHit r;
  r.point = FromBt(h.point);
  r.normal = FromBt(h.normal);
  // A fraction of 0.25 on a 40 m query gives 10 m. For a sphere cast this is how far the centre
  // travels, not the distance to the contact point.
  r.distance = h.fraction * length;
  r.collider = h.collider;
  r.rigidbody = h.collider ? h.collider->attachedRigidbody() : nullptr;
  return r;
}
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  const Vec3 dir = SafeNormalize(direction);
  const float len = std::min(maxDistance, kMaxQueryDistance);
  // Written as a negation so that a NaN distance is refused too. An infinite one has already been
  // cut to kMaxQueryDistance.
  if (dir == Vec3(0) || !(len > 0)) return false;
  impl_->SyncForQuery();
  QueryHit h;
  if (!RayClosest(*impl_, ToBt(origin), ToBt(origin + dir * len), MakeFilter(*this, layerMask, triggers), h)) return false;
  hit = ToHit(h, len);
  return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  RaycastHit h;
  return Raycast(origin, direction, h, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  const Vec3 dir = SafeNormalize(direction);
  const float len = std::min(maxDistance, kMaxQueryDistance);
  if (dir == Vec3(0) || !(len > 0)) return out;
  // Must come before the ray test, so that the query does not run on a world that has yet to be
  // synced.
  impl_->SyncForQuery();
  const QueryFilter f = MakeFilter(*this, layerMask, triggers);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
  RayCb cb(*impl_, f, from, to, true);
  impl_->dynamics.rayTest(from, to, cb);
  // Bullet reports hits in no useful order. Sorting first makes the set below keep the nearest hit
  // of each collider, as a mesh may report several triangles.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
  std::set<const Collider*> seen;
  for (const QueryHit& h : cb.hits)
    if (seen.insert(h.collider).second) out.push_back(ToHit(h, len));
  return out;
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
  const float len = glm::length(end - start);
  if (!(len > 0)) return false;
  // The direction is normalised in Raycast, so the length goes along as the maximum distance and
  // hit.distance comes out in metres.
  return Raycast(start, end - start, hit, len, layerMask, triggers);
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastHit h;
  return Linecast(start, end, h, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  const Vec3 dir = SafeNormalize(direction);
  const float len = std::min(maxDistance, kMaxQueryDistance);
  if (dir == Vec3(0) || !(len > 0) || !(radius >= 0)) return false;
  impl_->SyncForQuery();
  // The shape and the start overlap test share this radius, so both agree on what the sphere
  // touches at the origin.
  const float r = std::max(radius, 1e-4f);
  btSphereShape sphere(r);
  QueryHit h;
  if (!SweepClosest(*impl_, sphere, ToBt(origin), ToBt(origin + dir * len), MakeFilter(*this, layerMask, triggers), h, r))
    return false;
  hit = ToHit(h, len);
  return true;
}

// Works in two stages: the broadphase yields objects whose bounding boxes meet the sphere's box,
// then each collider is measured exactly. The result has no particular order.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  impl_->SyncForQuery();
  const QueryFilter f = MakeFilter(*this, layerMask, triggers);
  struct Cb : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } cb;
  const btVector3 c = ToBt(center), e(radius, radius, radius);
  impl_->broadphase.aabbTest(c - e, c + e, cb);
  std::set<Collider*> seen;
  auto consider = [&](Collider* col) {
    // The cheap tests run before the exact overlap, and seen keeps a collider from being listed
    // twice.
    if (col && PassCollider(*impl_, f, *col) && !seen.count(col) && impl_->OverlapsSphere(*col, c, radius)) {
      seen.insert(col);
      out.push_back(col);
    }
  };
  for (const btCollisionObject* o : cb.objects) {
    if (!PassObject(*impl_, f, o)) continue;
    const ObjectInfo* i = InfoOf(o);
    if (i->kind == ObjKind::Body) {
      // The box of a compound covers all its children, so each child is filtered and measured by
      // itself.
      for (Collider* ch : i->body->state().children) consider(ch);
    } else {
      consider(i->collider);
    }
  }
  return out;
}

// --- Debug drawing ---------------------------------------------------------------------------------------------
void PhysicsWorld::CollectDebugLines() {
  debugLines_.clear();
  struct Drawer : btIDebugDraw {
    std::vector<DebugLine>* out;
    int mode = DBG_DrawWireframe;
    void drawLine(const btVector3& a, const btVector3& b, const btVector3& col) override {
      out->push_back({FromBt(a), FromBt(b), Color(col.x(), col.y(), col.z(), 1)});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int m) override { mode = m; }
    int getDebugMode() const override { return mode; }
  } drawer;
  drawer.out = &debugLines_;
  impl_->dynamics.setDebugDrawer(&drawer);
  impl_->dynamics.debugDrawWorld();
  // The drawer lives on this stack frame, so Bullet must not keep the pointer after the return.
  impl_->dynamics.setDebugDrawer(nullptr);
}

}  // namespace eng
