#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Internal.h"
#include "engine/physics/Queries.h"

namespace eng {

using namespace physics_detail;

namespace {

Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w) {
  if (Collider* c = ColliderOfShape(w->getCollisionShape())) return c;
  const ObjectInfo* i = InfoOf(w->getCollisionObject());
  return i ? i->collider : nullptr;
}

// Layers of the children of compounds: the broadphase sees whole bodies, so each child
// pair is checked against the layer matrix here.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  const Collider* a = ColliderOfShape(s0);
  const Collider* b = ColliderOfShape(s1);
  if (!a || !b) return true;
  return a->gameObject().world().layers.Collide(a->gameObject().layer(), b->gameObject().layer());
}

// Friction is the mean of the two colliders', bounciness the larger.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  const Collider* a = ColliderOfWrapper(w0);
  const Collider* b = ColliderOfWrapper(w1);
  if (a && b) {
    cp.m_combinedFriction = 0.5f * (a->friction() + b->friction());
    cp.m_combinedRestitution = std::max(a->bounciness(), b->bounciness());
  }
  return true;
}

void InstallGlobalCallbacks() {
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  gContactAddedCallback = &ContactAdded;
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// --- Impl ------------------------------------------------------------------------------------------
PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), dynamics(&dispatcher, &broadphase, &solver, &config) {
  InstallGlobalCallbacks();
  dynamics.getPairCache()->setOverlapFilterCallback(this);
  // Static objects keep their boxes; the ones we move get theirs refreshed by hand.
  dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (Joint* j : joints) DropJoint(*j);
  for (Collider* c : colliders) {
    RemoveStandalone(*c);
    c->state().world = nullptr;
    c->state().owner = nullptr;
  }
  for (Rigidbody* b : bodies) {
    RemoveBodyObject(*b);
    b->state().world = nullptr;
  }
  for (WheelCollider* w : wheels) (void)w;
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const ObjectInfo* a = InfoOf(o0);
  const ObjectInfo* b = InfoOf(o1);
  if (!a || !b) return true;
  if (a->body && a->body == b->body) return false;
  const bool trigA = a->kind == ObjKind::Trigger, trigB = b->kind == ObjKind::Trigger;
  const bool movingA = a->kind == ObjKind::Body || a->kind == ObjKind::Character || (trigA && a->body);
  const bool movingB = b->kind == ObjKind::Body || b->kind == ObjKind::Character || (trigB && b->body);
  if (trigA || trigB) {
    if (!movingA && !movingB) return false;
  } else {
    const bool dynA = a->kind == ObjKind::Body && !a->body->isKinematic();
    const bool dynB = b->kind == ObjKind::Body && !b->body->isKinematic();
    if (!dynA && !dynB) return false;
  }
  if (a->kind != ObjKind::Body && b->kind != ObjKind::Body)
    return owner.world().layers.Collide(a->collider->gameObject().layer(), b->collider->gameObject().layer());
  return true;
}

void PhysicsWorld::Impl::ApplyForces(float dt) {
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (!s.inWorld || b->isKinematic()) {
      s.force = s.torque = Vec3(0);
      continue;
    }
    btRigidBody& rb = *s.body;
    // Drag as 1 / (1 + drag * dt) per step, expressed as Bullet's per-second damping.
    auto damping = [dt](float d) { return d <= 0 ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + d * dt), 1.0f / dt); };
    rb.setDamping(damping(b->drag()), damping(b->angularDrag()));
    if (s.force != Vec3(0) || s.torque != Vec3(0)) {
      rb.applyCentralForce(ToBt(s.force));
      rb.applyTorque(ToBt(s.torque));
      rb.activate(true);
    }
    s.force = s.torque = Vec3(0);
  }
}

// Wheels: cast first, then apply with the count of grounded wheels per body known.
void PhysicsWorld::Impl::StepWheels(float dt) {
  for (Rigidbody* b : bodies) b->state().wheels.clear();
  for (WheelCollider* w : wheels)
    if (Rigidbody* b = w->attachedRigidbody()) b->state().wheels.push_back(w);
  for (Rigidbody* b : bodies) {
    auto& ws = b->state().wheels;
    if (ws.empty()) continue;
    int grounded = 0;
    for (WheelCollider* w : ws) grounded += w->Probe(dt) ? 1 : 0;
    for (WheelCollider* w : ws) w->Apply(dt, grounded);
  }
}

// Velocities and centres of mass as the step starts: collision events report how fast
// bodies met, and the fast-motion sweep starts where each body stood.
void PhysicsWorld::Impl::RecordPreStepMotion() {
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    const bool live = s.inWorld && s.body && s.body->getActivationState() != ISLAND_SLEEPING;
    s.preLin = live ? s.body->getLinearVelocity() : btVector3(0, 0, 0);
    s.preAng = live ? s.body->getAngularVelocity() : btVector3(0, 0, 0);
    if (s.inWorld && s.body) {
      s.preCom = s.body->getCenterOfMassPosition();
      s.preSweep = s.body->getWorldTransform() * (s.sweepCentre - ToBt(s.comBuilt));
    }
  }
}

// Bullet's own continuous collision serves convex bodies only, and ours are compounds.
// A body whose middle (the centre of its solid colliders' bounds) moved in one step
// farther than twice its sweep radius is swept from where it stood with a sphere of
// that radius; where the sphere meets a static collider first, the body is put back
// where the sphere touched and loses its speed into the surface. Without it a
// motorbike at speed passes through a building's wall in one step and ends up inside
// the building. The sweep starts from the middle, not the centre of mass: a centre of
// mass placed below the ground swept under the road, met the edge of the next ground
// mesh every step and held the body there, frozen, with its speed kept.
void PhysicsWorld::Impl::StopFastBodiesAtWalls() {
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (!s.inWorld || !s.body || s.sweepRadius <= 0 || b->isKinematic()) continue;
    btRigidBody& rb = *s.body;
    const btVector3 from = s.preSweep, to = rb.getWorldTransform() * (s.sweepCentre - ToBt(s.comBuilt));
    if ((to - from).length2() <= 4 * s.sweepRadius * s.sweepRadius) continue;
    QueryFilter f;
    f.collideLayer = b->gameObject().layer();
    f.excludeBody = b;
    f.hitTriggers = false;
    QueryHit hit;
    btSphereShape sphere(s.sweepRadius);
    if (!SweepClosest(*this, sphere, from, to, f, hit, s.sweepRadius)) continue;
    if (!hit.collider || hit.collider->attachedRigidbody()) continue;  // bodies meet in the solver
    btTransform pose = rb.getWorldTransform();
    pose.setOrigin(pose.getOrigin() + (from + (to - from) * hit.fraction - to));
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    btVector3 n = hit.normal;
    if (n.length2() > 1e-8f) {
      n.normalize();
      btVector3 v = rb.getLinearVelocity();
      const btScalar into = v.dot(n);
      if (into < 0) rb.setLinearVelocity(v - n * into);
    }
  }
}

// --- PhysicsWorld ----------------------------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
  impl_->dynamics.setGravity(ToBt(gravity_));
  hook_ = world_.AddHook(Phase::Physics, 0, [this] {
    if (autoSimulation) Simulate(world_.time.fixedDeltaTime);
  });
}

PhysicsWorld::~PhysicsWorld() { world_.RemoveHook(hook_); }

PhysicsWorld& PhysicsWorld::Get() { return World::Current()->Ext<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  impl_->dynamics.setGravity(ToBt(g));
  for (Rigidbody* b : impl_->bodies)
    if (b->bulletBody() && !b->useGravity()) b->bulletBody()->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::SyncTransforms() { impl_->Prepare(false); }

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0)) return;
  Impl& im = *impl_;
  im.Prepare(true);
  const auto wheelStart = std::chrono::steady_clock::now();
  im.StepWheels(dt);
  lastWheelSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wheelStart).count();
  im.ApplyForces(dt);
  im.RecordPreStepMotion();
  im.dynamics.stepSimulation(dt, 0, dt);
  im.StopFastBodiesAtWalls();
  // Joints that broke this step.
  for (Joint* j : im.joints) {
    auto& s = j->state();
    if (s.constraint && !s.constraint->isEnabled()) {
      im.DropJoint(*j);
      j->broken_ = true;
    }
  }
  im.WriteBack();
  im.RaiseEvents();
  if (debugDrawColliders) CollectDebugLines();
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
uint64_t PhysicsWorld::standalonePushCount() const { return impl_->standalonePushes; }
uint64_t PhysicsWorld::bodyPushCount() const { return impl_->bodyPushes; }

}  // namespace eng
