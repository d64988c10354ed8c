/*
 * Holds a rigid body's settings and passes changes on to its Bullet body when there is one in the
 * world. Mass, gravity and kinematic changes only mark the state dirty, while velocities and
 * position freezes are written through at once. Forces and torques add up in BodyState as plain
 * newtons and newton metres, whatever the ForceMode, and move targets are recorded there too.
 * OnEnable registers the body with the physics world; OnDisable, OnDestroy and the destructor
 * unregister it if a world is set.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Internal.h"

namespace eng {

using namespace physics_detail;

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// A NaN or infinite value would poison the body for good (and everything it touches):
// refuse it with one log line per body and call.
bool Accept(const Rigidbody& rb, bool finite, const char* what) {
  if (finite) return true;
  LogOnce("physics.nonfinite." + std::string(what) + "." + rb.gameObject().name,
          std::string(what) + " on the rigid body of '" + rb.gameObject().name + "' is not a finite value; ignored");
  return false;
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

// Gives null while the body is out of the world, even if a btRigidBody object still exists, so
// callers have to test the result.
btRigidBody* Rigidbody::bulletBody() const { return state_->inWorld ? state_->body.get() : nullptr; }

void Rigidbody::SetMass(float kg) {
  // Not-finite input becomes 1 kg, and zero or negative input the minimum of 0.0001 kg. That keeps
  // the mass positive, since Bullet treats a mass of 0 as static.
  const float m = std::max(1e-4f, std::isfinite(kg) ? kg : 1.0f);
  if (m == mass_) return;
  mass_ = m;
  state_->dirty = true;
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::isfinite(d) ? std::max(0.0f, d) : 0.0f;
}
// Bad input falls back to 0.05 here, but to 0 in SetDrag. Neither setter marks the state dirty.
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = std::isfinite(d) ? std::max(0.0f, d) : 0.05f; }

void Rigidbody::SetUseGravity(bool g) {
  if (g == useGravity_) return;
  useGravity_ = g;
  state_->dirty = true;
}

void Rigidbody::SetKinematic(bool k) {
  if (k == isKinematic_) return;
  isKinematic_ = k;
  state_->dirty = true;
}

void Rigidbody::SetConstraints(uint32_t c) {
  if (c == constraints_) return;
  constraints_ = c;
  if (btRigidBody* b = bulletBody()) {
    // A factor of 0 stops forces and impulses from changing the velocity along that axis; freezing
    // only Y gives (1, 0, 1).
    b->setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    state_->world->impl().ApplyFreezes(*this);
  }
}

Vec3 Rigidbody::centerOfMass() const { return state_->comSet ? state_->comUser : state_->comAuto; }

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  if (!Accept(*this, Finite(local), "SetCenterOfMass")) return;
  if (state_->comSet && local == state_->comUser) return;
  state_->comSet = true;
  state_->comUser = local;
}

// The old comUser value stays but is ignored. SetCenterOfMass tests comSet first, so setting the
// same point again after a reset still takes effect.
void Rigidbody::ResetCenterOfMass() { state_->comSet = false; }

// The body's own centre is exact as of the last update in Bullet; without a body the point is
// worked out from the transform.
Vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = bulletBody()) return FromBt(b->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass());
}

Vec3 Rigidbody::velocity() const {
  // A velocity set before the body exists reads back at once from the pending value.
  if (state_->hasPendingVel) return state_->pendingVel;
  btRigidBody* b = bulletBody();
  if (!b || IsSleeping()) return Vec3(0);
  return FromBt(b->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!Accept(*this, Finite(v), "SetVelocity")) return;
  state_->pendingVel = v;
  state_->hasPendingVel = true;
  if (btRigidBody* b = bulletBody()) {
    b->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake the body, so stopping one that sleeps leaves it asleep.
    if (glm::dot(v, v) > 0) b->activate(true);
    state_->hasPendingVel = false;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (state_->hasPendingAngVel) return state_->pendingAngVel;
  btRigidBody* b = bulletBody();
  if (!b || IsSleeping()) return Vec3(0);
  return FromBt(b->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!Accept(*this, Finite(w), "SetAngularVelocity")) return;
  state_->pendingAngVel = w;
  state_->hasPendingAngVel = true;
  if (btRigidBody* b = bulletBody()) {
    b->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) b->activate(true);
    state_->hasPendingAngVel = false;
  }
}

// Adds the spin's share at the offset from the centre of mass: turning at (0, 2, 0) rad/s, a point
// at (3, 0, 0) gains (0, 0, -6). Pending velocities are not counted.
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  btRigidBody* b = bulletBody();
  if (!b || IsSleeping()) return Vec3(0);
  return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

// Converts each mode to the constant force that has the same effect over one fixed step. With 2 kg
// and a step of 0.02 s, an impulse of 3 becomes 150 N, which yields 1.5 m/s; a velocity change of
// 3 becomes 300 N.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!Accept(*this, Finite(force), "AddForce")) return;
  // The lower limit keeps the divisions below finite when the step is zero.
  const float dt = std::max(1e-6f, world().time.fixedDeltaTime);
  switch (mode) {
    case ForceMode::Force: state_->force += force; break;
    case ForceMode::Acceleration: state_->force += force * mass_; break;
    case ForceMode::Impulse: state_->force += force / dt; break;
    case ForceMode::VelocityChange: state_->force += force * mass_ / dt; break;
  }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  // Both values are checked up front, so a bad point cannot leave the force applied without its
  // torque.
  if (!Accept(*this, Finite(force) && Finite(worldPoint), "AddForceAtPosition")) return;
  AddForce(force, mode);
  const float dt = std::max(1e-6f, world().time.fixedDeltaTime);
  Vec3 f = force;
  switch (mode) {
    case ForceMode::Force: break;
    case ForceMode::Acceleration: f *= mass_; break;
    case ForceMode::Impulse: f /= dt; break;
    case ForceMode::VelocityChange: f *= mass_ / dt; break;
  }
  // The lever arm needs the converted force, not the raw argument. An arm of (0, 0, 1) and a force
  // of (10, 0, 0) give a torque of (0, 10, 0).
  state_->torque += glm::cross(worldPoint - worldCenterOfMass(), f);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!Accept(*this, Finite(torque), "AddTorque")) return;
  const float dt = std::max(1e-6f, world().time.fixedDeltaTime);
  if (mode == ForceMode::Force) {
    state_->torque += torque;
    return;
  }
  if (mode == ForceMode::Impulse) {
    state_->torque += torque / dt;
    return;
  }
  // Acceleration and velocity change do not depend on the inertia: turn them into a
  // torque through the world inertia tensor of the body.
  Vec3 alpha = mode == ForceMode::Acceleration ? torque : torque / dt;
  btRigidBody* b = bulletBody();
  if (!b) {
    state_->torque += alpha * mass_;  // no tensor yet: a unit-radius guess
    return;
  }
  const btMatrix3x3& invI = b->getInvInertiaTensorWorld();
  // Solve I * x = alpha with I = inverse(invI); frozen axes make invI singular, so go
  // through the diagonal inertia in the body frame.
  const btMatrix3x3 basis = b->getWorldTransform().getBasis();
  const btVector3 local = basis.transpose() * ToBt(alpha);
  const btVector3& inv = state_->invInertiaFull;
  // In the body frame the inertia is diagonal, so dividing by its inverse gives the torque: 3
  // rad/s² with an inverse of 0.5 needs 6. An axis with a zero inverse gets none, which also
  // avoids dividing by zero.
  const btVector3 tl(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                     inv.z() > 0 ? local.z() / inv.z() : 0);
  (void)invI;
  state_->torque += FromBt(basis * tl);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

// Only records the target; position() keeps reading the transform. The transform's version is
// stored along with it, in a field shared with MoveRotation, so the later call sets it for both.
void Rigidbody::MovePosition(const Vec3& p) {
  if (!Accept(*this, Finite(p), "MovePosition")) return;
  state_->movePos = p;
  state_->hasMovePos = true;
  state_->moveVersion = transform().version();
}

void Rigidbody::MoveRotation(const Quat& q) {
  // A zero quaternion has no direction and could not be normalised.
  if (!Accept(*this, Finite(q) && glm::dot(q, q) > 0, "MoveRotation")) return;
  state_->moveRot = glm::normalize(q);
  state_->hasMoveRot = true;
  state_->moveVersion = transform().version();
}

// Kinematic bodies and those out of the world never count as asleep.
bool Rigidbody::IsSleeping() const {
  btRigidBody* b = bulletBody();
  return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = bulletBody()) {
    if (isKinematic_) return;
    // Bullet keeps velocities through sleep, so without this the body would carry on with its old
    // motion once woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = bulletBody()) b->activate(true);
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() { world().Ext<PhysicsWorld>().impl().Register(*this); }

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

void Rigidbody::OnDestroy() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

}  // namespace eng
