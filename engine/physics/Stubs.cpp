// Temporary definitions so that the layer links while it is being written.
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

namespace eng {
namespace physics_detail {
// Creating or destroying a unique_ptr needs the complete type, and Rigidbody.h only declares
// BodyState. These definitions must therefore stand above the constructors and destructors that
// use them.
struct ColliderState {};
struct BodyState {};
struct ControllerState {};
}  // namespace physics_detail
// Nested types are defined in the namespace of their class, so these stand outside physics_detail.
// Joint and PhysicsWorld allocate theirs with make_unique further down, which needs the full
// definition first.
struct Joint::State {};
struct PhysicsWorld::Impl {};
struct MeshCollider::Cache {};

// The faces count as inside: with corners (0,0,0) and (1,1,1), the point (1,0.5,0) is contained
// and (1.001,0.5,0) is not. A NaN coordinate fails its comparison, so the result is false, as it
// is for every point when min exceeds max on an axis.
bool Bounds::Contains(const Vec3& p) const {
  return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
}
Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}
Collider::~Collider() = default;
void Collider::SetTrigger(bool t) { isTrigger_ = t; }
void Collider::SetFriction(float f) { friction_ = f; }
void Collider::SetBounciness(float b) { bounciness_ = b; }
// The search runs again at each call and nothing is cached here, so the answer follows the
// hierarchy as it stands at that moment.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }
Bounds Collider::bounds() const { return {}; }
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}
void Collider::MarkShapeDirty() {}
void BoxCollider::SetCenter(const Vec3& c) { center_ = c; }
void BoxCollider::SetSize(const Vec3& s) { size_ = s; }
// The caller owns the result and must test it before use, because it is null. Destroying a
// unique_ptr of this type needs the full btCollisionShape, which the Bullet header supplies.
std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3&) const { return nullptr; }
// A weighted centre divides by the summed volumes, so a caller must allow for a sum of zero.
float BoxCollider::Volume(const Vec3&) const { return 0; }
void SphereCollider::SetCenter(const Vec3& c) { center_ = c; }
void SphereCollider::SetRadius(float r) { radius_ = r; }
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3&) const { return nullptr; }
float SphereCollider::Volume(const Vec3&) const { return 0; }
void CapsuleCollider::SetCenter(const Vec3& c) { center_ = c; }
void CapsuleCollider::SetRadius(float r) { radius_ = r; }
void CapsuleCollider::SetHeight(float h) { height_ = h; }
void CapsuleCollider::SetDirection(int a) { direction_ = a; }
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3&) const { return nullptr; }
float CapsuleCollider::Volume(const Vec3&) const { return 0; }
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;
// The pointer is taken by value and moved in, which spares a second reference count change. The
// mesh held before loses this owner at the assignment, and passing null just lets go of it.
void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> m) { mesh_ = std::move(m); }
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3&) const { return nullptr; }

// state() dereferences state_ without a test, so the constructor has to allocate it.
Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>()) {}
Rigidbody::~Rigidbody() = default;
void Rigidbody::SetMass(float m) { mass_ = m; }
void Rigidbody::SetDrag(float d) { drag_ = d; }
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = d; }
void Rigidbody::SetUseGravity(bool g) { useGravity_ = g; }
void Rigidbody::SetKinematic(bool k) { isKinematic_ = k; }
// Replaces the whole mask instead of adding to it. kFreezePositionX | kFreezeRotationZ is 2 + 64 =
// 66; to freeze one more axis and keep the rest, pass constraints() | flag.
void Rigidbody::SetConstraints(uint32_t c) { constraints_ = c; }
Vec3 Rigidbody::centerOfMass() const { return Vec3(0); }
void Rigidbody::SetCenterOfMass(const Vec3&) {}
void Rigidbody::ResetCenterOfMass() {}
Vec3 Rigidbody::worldCenterOfMass() const { return Vec3(0); }
Vec3 Rigidbody::velocity() const { return Vec3(0); }
void Rigidbody::SetVelocity(const Vec3&) {}
Vec3 Rigidbody::angularVelocity() const { return Vec3(0); }
void Rigidbody::SetAngularVelocity(const Vec3&) {}
Vec3 Rigidbody::GetPointVelocity(const Vec3&) const { return Vec3(0); }
Vec3 Rigidbody::position() const { return Vec3(0); }
// GLM's quaternion constructor takes w first, so this is the identity. Written as (0, 0, 0, 1) it
// would be a half turn about z.
Quat Rigidbody::rotation() const { return Quat(1, 0, 0, 0); }
void Rigidbody::AddForce(const Vec3&, ForceMode) {}
void Rigidbody::AddRelativeForce(const Vec3&, ForceMode) {}
void Rigidbody::AddForceAtPosition(const Vec3&, const Vec3&, ForceMode) {}
void Rigidbody::AddTorque(const Vec3&, ForceMode) {}
void Rigidbody::AddRelativeTorque(const Vec3&, ForceMode) {}
void Rigidbody::MovePosition(const Vec3&) {}
void Rigidbody::MoveRotation(const Quat&) {}
bool Rigidbody::IsSleeping() const { return false; }
void Rigidbody::Sleep() {}
void Rigidbody::WakeUp() {}
void Rigidbody::Awake() {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() {}
// Callers must test for null. The parent walk in WheelCollider::attachedRigidbody, for one, passes
// over a Rigidbody whose bulletBody() is null.
btRigidBody* Rigidbody::bulletBody() const { return nullptr; }

Joint::Joint() : state_(std::make_unique<State>()) {}
Joint::~Joint() = default;
void Joint::Rebuild() {}
void Joint::OnEnable() {}
void Joint::OnDisable() {}
void Joint::OnDestroy() {}
Quat Joint::FrameRotation(const Vec3&) const { return Quat(1, 0, 0, 0); }
// Both bodies come by reference, so a caller needs two existing bodies before it can ask for a
// constraint. Ownership of the result passes to the caller.
std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody&, btRigidBody&, bool) { return nullptr; }
std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody&, btRigidBody&, bool) { return nullptr; }
std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody&, btRigidBody&, bool) { return nullptr; }

float WheelFrictionCurve::Evaluate(float) const { return 0; }
// h is overwritten even when the result is false, so its contents mean a contact only after a true
// return.
bool WheelCollider::GetGroundHit(WheelHit& h) const { h = hit_; return grounded_; }
float WheelCollider::rpm() const { return 0; }
void WheelCollider::GetWorldPose(Vec3& p, Quat& r) const { p = transform().position(); r = transform().rotation(); }
Rigidbody* WheelCollider::attachedRigidbody() const { return body_; }
void WheelCollider::OnEnable() {}
void WheelCollider::OnDisable() {}
void WheelCollider::OnDestroy() {}
bool WheelCollider::Probe(float) { return false; }
void WheelCollider::Apply(float, int) {}
Vec3 WheelCollider::SuspensionTop() const { return Vec3(0); }

CharacterController::CharacterController() : state_(std::make_unique<physics_detail::ControllerState>()) {}
CharacterController::~CharacterController() = default;
// m is a displacement, not a speed: no time step enters, so a caller scales by it first. From
// (1,0,0), a move of (0,0,0.5) ends at (1,0,0.5). The returned mask has no bits set.
uint32_t CharacterController::Move(const Vec3& m) { transform().SetPosition(transform().position() + m); return 0; }
bool CharacterController::SimpleMove(const Vec3&) { return false; }
void CharacterController::OnEnable() {}
void CharacterController::OnDisable() {}
void CharacterController::OnDestroy() {}

GameObject* RaycastHit::gameObject() const { return nullptr; }
Transform* RaycastHit::transform() const { return nullptr; }
PhysicsWorld::PhysicsWorld(World& w) : world_(w), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
// The current world is dereferenced without a test, so one must exist before the first call.
PhysicsWorld& PhysicsWorld::Get() { return World::Current()->Ext<PhysicsWorld>(); }
void PhysicsWorld::SetGravity(const Vec3& g) { gravity_ = g; }
// On false the RaycastHit is left as the caller passed it, so a reused one still holds its earlier
// contents. Read it only after true; the same holds for the Linecast and SphereCast overloads that
// take one.
bool PhysicsWorld::Raycast(const Vec3&, const Vec3&, RaycastHit&, float, uint32_t, QueryTriggerInteraction) { return false; }
bool PhysicsWorld::Raycast(const Vec3&, const Vec3&, float, uint32_t, QueryTriggerInteraction) { return false; }
// No hits is an empty vector, so callers can loop over the result without a separate check.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3&, const Vec3&, float, uint32_t, QueryTriggerInteraction) { return {}; }
bool PhysicsWorld::Linecast(const Vec3&, const Vec3&, RaycastHit&, uint32_t, QueryTriggerInteraction) { return false; }
bool PhysicsWorld::Linecast(const Vec3&, const Vec3&, uint32_t, QueryTriggerInteraction) { return false; }
bool PhysicsWorld::SphereCast(const Vec3&, float, const Vec3&, RaycastHit&, float, uint32_t, QueryTriggerInteraction) { return false; }
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3&, float, uint32_t, QueryTriggerInteraction) { return {}; }
void PhysicsWorld::Simulate(float) {}
void PhysicsWorld::SyncTransforms() {}
int PhysicsWorld::bodyCount() const { return 0; }
int PhysicsWorld::colliderCount() const { return 0; }
}  // namespace eng
