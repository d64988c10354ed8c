/*
 * Holds the collider components' settings and turns them into Bullet shapes. Setters store a value
 * and mark the shape dirty. The physics world, entered in OnEnable and left on disable, destroy or
 * destruction, is told through its topologyDirty flag. BuildShape then applies the object's scale
 * and yields a shape, or nullptr when the result has no usable geometry. Friction and bounciness
 * skip the rebuild and go straight to the collider's own collision object, if it has one.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Internal.h"
#include "engine/physics/TriangleGrid.h"

namespace eng {

using namespace physics_detail;

namespace {
constexpr float kPi = 3.14159265358979f;
float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

// Faces count as inside. A default Bounds therefore still contains one point, the world origin.
bool Bounds::Contains(const Vec3& p) const {
  return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
}

// --- Collider ------------------------------------------------------------------------------
Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

// Unregisters only while state_->world is set, so a collider never enabled has nothing to undo
// here.
Collider::~Collider() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A collider changes between compound child and standalone object: redo the assignment.
  if (state_->world) {
    // Kept in a local because state_->world is set only while registered, and Register needs the
    // pointer after Unregister has run.
    PhysicsWorld* w = state_->world;
    w->impl().Unregister(*this);
    w->impl().Register(*this);
  }
}

void Collider::SetMassless(bool massless) {
  if (massless_ == massless) return;
  massless_ = massless;
  MarkShapeDirty();  // the body's mass properties are rebuilt with its shape
}

void Collider::SetFriction(float f) {
  // Negative values become 0, and so does NaN, since std::max returns its first argument when the
  // comparison fails.
  friction_ = std::max(0.0f, f);
  // Only static colliders, triggers and characters own an object; a collider inside a body's
  // compound just stores the value here.
  if (state_->object) state_->object->setFriction(friction_);
}

void Collider::SetBounciness(float b) {
  bounciness_ = Clamp01(b);
  if (state_->object) state_->object->setRestitution(bounciness_);
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the physics world decides the owner; otherwise the nearest Rigidbody at or
  // above the object is looked up in the hierarchy.
  if (state_->world) return state_->world->impl().FindOwnerBody(*this);
  return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  if (!state_->shape) return {};
  btTransform t;
  if (state_->object) {
    t = state_->object->getWorldTransform();
  } else if (state_->owner && state_->owner->bulletBody()) {
    // A compound child has no pose of its own in Bullet: the body's world pose times the child's
    // last pose in the body frame places it.
    t = state_->owner->bulletBody()->getWorldTransform() * state_->childLocal;
  } else {
    return {};
  }
  btVector3 lo, hi;
  state_->shape->getAabb(t, lo, hi);
  const Vec3 a = FromBt(lo), b = FromBt(hi);
  // Corners to centre and half size: lo (0,0,0) and hi (2,4,6) give centre (1,2,3) and extents
  // (1,2,3).
  return {(a + b) * 0.5f, (b - a) * 0.5f};
}

void Collider::OnEnable() { world().Ext<PhysicsWorld>().impl().Register(*this); }

void Collider::OnDisable() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

void Collider::OnDestroy() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

void Collider::MarkShapeDirty() {
  // Nothing is built here, so several setters in a row cost one rebuild. An unregistered collider
  // just keeps the flag.
  state_->shapeDirty = true;
  if (state_->world) state_->world->impl().topologyDirty = true;
}

// --- Box -------------------------------------------------------------------------------------
void BoxCollider::SetCenter(const Vec3& c) {
  center_ = c;
  MarkShapeDirty();
}
void BoxCollider::SetSize(const Vec3& s) {
  size_ = s;
  MarkShapeDirty();
}
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
  const Vec3 half = glm::abs(size_ * scale) * 0.5f;
  // Written as a negated "greater than" so that NaN fails too; the sum catches an infinite side.
  if (!(half.x > 0 && half.y > 0 && half.z > 0) || !std::isfinite(half.x + half.y + half.z)) {
    LogOnce("physics.box." + gameObject().name, "BoxCollider on '" + gameObject().name + "' has no volume; ignored");
    return nullptr;
  }
  return std::make_unique<btBoxShape>(ToBt(half));
}
float BoxCollider::Volume(const Vec3& scale) const {
  const Vec3 s = glm::abs(size_ * scale);
  return s.x * s.y * s.z;
}

// --- Sphere and capsule ----------------------------------------------------------------------
void RoundCollider::SetCenter(const Vec3& c) {
  center_ = c;
  MarkShapeDirty();
}
void RoundCollider::SetRadius(float r) {
  radius_ = r;
  MarkShapeDirty();
}

// --- Sphere ------------------------------------------------------------------------------------
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) const {
  // A sphere cannot stretch, so the largest scale component wins: radius 0.5 under scale (1,-3,2)
  // gives 1.5.
  const float r = std::fabs(radius_) * MaxAbs(scale);
  if (!(r > 0) || !std::isfinite(r)) {
    LogOnce("physics.sphere." + gameObject().name, "SphereCollider on '" + gameObject().name + "' has no radius; ignored");
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}
float SphereCollider::Volume(const Vec3& scale) const {
  const float r = std::fabs(radius_) * MaxAbs(scale);
  return 4.0f / 3.0f * kPi * r * r * r;
}

// --- Capsule -------------------------------------------------------------------------------------
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  MarkShapeDirty();
}
void CapsuleCollider::SetDirection(int axis) {
  // CapsuleDims indexes the scale vector with this value, so it must stay within 0 to 2.
  if (axis < 0 || axis > 2) {
    LogWarn("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; kept {}", gameObject().name, axis, direction_);
    return;
  }
  direction_ = axis;
  MarkShapeDirty();
}

namespace {
// Radius and cylinder length of a capsule along `axis` under `scale`.
void CapsuleDims(float radius, float height, int axis, const Vec3& scale, float& r, float& cyl) {
  const Vec3 s = glm::abs(scale);
  // The radius follows the larger of the two scales across the axis, the height the scale along
  // it. Radius 0.5, height 2, axis y: scale (1,3,1) gives r 0.5 and cyl 5, while scale (2,1,1)
  // gives r 1 and cyl 0, a sphere.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  r = std::fabs(radius) * across;
  const float h = std::fabs(height) * s[axis];
  cyl = std::max(0.0f, h - 2 * r);
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) const {
  float r, cyl;
  CapsuleDims(radius_, height_, direction_, scale, r, cyl);
  if (!(r > 0) || !std::isfinite(r + cyl)) {
    LogOnce("physics.capsule." + gameObject().name, "CapsuleCollider on '" + gameObject().name + "' has no radius; ignored");
    return nullptr;
  }
  // Bullet's capsules take the length between the cap centres, not the full height; the plain
  // btCapsuleShape lies along y.
  if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
  if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
  return std::make_unique<btCapsuleShape>(r, cyl);
}
float CapsuleCollider::Volume(const Vec3& scale) const {
  float r, cyl;
  CapsuleDims(radius_, height_, direction_, scale, r, cyl);
  return kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r;
}

// --- Mesh ----------------------------------------------------------------------------------------
struct MeshCollider::Cache {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  // Points into the two vectors above, which must not grow or move once it exists.
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  MarkShapeDirty();
}

namespace {
// A triangle-mesh shape that owns the arrays it points into.
class OwningMeshShape : public GridMeshShape {
 public:
  OwningMeshShape(btTriangleIndexVertexArray* array, const std::vector<float>& vertices, const std::vector<int>& indices,
                  std::shared_ptr<void> keep)
      : GridMeshShape(array, vertices, indices), keep_(std::move(keep)) {}

 private:
  // Held as void because Cache is a private type of MeshCollider; the shared pointer still frees
  // it properly.
  std::shared_ptr<void> keep_;
};
}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) const {
  if (!mesh_ || mesh_->indices.size() < 3 || mesh_->vertices.empty()) {
    LogOnce("physics.mesh." + gameObject().name, "MeshCollider on '" + gameObject().name + "' has no triangles; ignored");
    return nullptr;
  }
  // A fresh cache per build leaves the arrays of an earlier shape untouched while that shape is
  // still in use.
  auto cache = std::make_shared<Cache>();
  cache->vertices.reserve(mesh_->vertices.size() * 3);
  for (const Vec3& v : mesh_->vertices) {
    Vec3 s = v * scale;
    // Replaced rather than skipped, so that later vertices keep the positions the indices refer
    // to.
    if (!(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z))) s = Vec3(0);  // unused: see below
    cache->vertices.insert(cache->vertices.end(), {s.x, s.y, s.z});
  }
  const size_t n = mesh_->vertices.size();
  // A vertex that is not a finite point would spoil the whole tree of the mesh.
  std::vector<bool> usable(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3& v = mesh_->vertices[i];
    const Vec3 sv = v * scale;
    usable[i] = std::isfinite(sv.x) && std::isfinite(sv.y) && std::isfinite(sv.z);
  }
  size_t dropped = 0;
  // One or two leftover indices are ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
    const uint32_t a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
    // The range tests come first because they guard the lookups in usable.
    if (a >= n || b >= n || c >= n || !usable[a] || !usable[b] || !usable[c]) {
      ++dropped;
      continue;
    }
    cache->indices.insert(cache->indices.end(), {int(a), int(b), int(c)});
  }
  if (dropped)
    LogOnce("physics.meshidx." + gameObject().name, "MeshCollider on '" + gameObject().name + "': " +
                                                        std::to_string(dropped) + " triangles index past the vertices or use a non-finite one; dropped");
  if (cache->indices.empty()) return nullptr;
  // Made last, as it stores raw pointers to the filled vectors.
  cache->array = std::make_unique<btTriangleIndexVertexArray>(
      int(cache->indices.size() / 3), cache->indices.data(), int(3 * sizeof(int)), int(n), cache->vertices.data(),
      int(3 * sizeof(btScalar)));
  cache_ = cache;
  return std::make_unique<OwningMeshShape>(cache->array.get(), cache->vertices, cache->indices, cache);
}

}  // namespace eng
