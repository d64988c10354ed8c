#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Internal.h"
#include "engine/physics/Queries.h"

namespace eng {

using namespace physics_detail;

namespace {

// Contacts farther apart than this (m) are not reported as touching.
constexpr float kContactOffset = 0.01f;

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

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

bool NearlySame(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f && a.getRotation().dot(b.getRotation()) > 1 - 1e-9f;
}

int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

bool IsController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

btEmptyShape& EmptyShape() {
  static btEmptyShape s;
  return s;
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

Rigidbody* PhysicsWorld::Impl::FindOwnerBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->state().world == &owner) return rb;
    }
  }
  return nullptr;
}

Collider* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) const {
  const ObjectInfo* i = InfoOf(o);
  if (!i) return nullptr;
  if (i->kind != ObjKind::Body) return i->collider;
  const auto& ch = i->body->state().children;
  if (childIndex < 0 || childIndex >= static_cast<int>(ch.size())) return ch.size() == 1 ? ch[0] : nullptr;
  return ch[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::Impl::LayerPass(const Collider& c, uint32_t mask) const {
  const int l = c.gameObject().layer();
  return l >= 0 && l < 32 && (mask & (1u << l)) != 0;
}

// --- Registration ------------------------------------------------------------------------------------
void PhysicsWorld::Impl::Register(Collider& c) {
  if (c.state().world) return;
  c.state().world = &owner;
  c.state().version = 0;
  colliders.push_back(&c);
  topologyDirty = true;
}

void PhysicsWorld::Impl::Unregister(Collider& c) {
  auto& s = c.state();
  if (s.world != &owner) return;
  RemoveStandalone(c);
  if (Rigidbody* b = s.owner) {
    // Take the child out of the compound at once, so that no query or step between now and
    // the rebuild sees a shape that may be about to go.
    auto& bs = b->state();
    if (bs.compound && s.childIndex >= 0 && s.childIndex < bs.compound->getNumChildShapes()) {
      const int i = s.childIndex;
      bs.compound->removeChildShapeByIndex(i);
      std::swap(bs.children[static_cast<size_t>(i)], bs.children.back());
      bs.children.pop_back();
      if (i < static_cast<int>(bs.children.size())) bs.children[static_cast<size_t>(i)]->state().childIndex = i;
    }
    bs.dirty = true;
  }
  s.owner = nullptr;
  s.childIndex = -1;
  s.world = nullptr;
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
  topologyDirty = true;
}

void PhysicsWorld::Impl::Register(Rigidbody& b) {
  if (b.state().world) return;
  b.state().world = &owner;
  b.state().dirty = true;
  bodies.push_back(&b);
  ++generation;
  topologyDirty = true;
  bodiesUnsorted = true;
}

void PhysicsWorld::Impl::Unregister(Rigidbody& b) {
  auto& s = b.state();
  if (s.world != &owner) return;
  for (Joint* j : joints)
    if (j->state().a == &b || j->state().b == &b) {
      DropJoint(*j);
      j->state().wantBuild = true;
    }
  RemoveBodyObject(b);
  for (Collider* c : s.children) {
    c->state().owner = nullptr;
    c->state().childIndex = -1;
  }
  s.children.clear();
  s.compound.reset();
  for (Collider* c : colliders)
    if (c->state().info.body == &b) RemoveStandalone(*c);  // triggers riding on it
  s.world = nullptr;
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &b), bodies.end());
  ++generation;
  topologyDirty = true;
}

void PhysicsWorld::Impl::Register(WheelCollider& w) {
  if (std::find(wheels.begin(), wheels.end(), &w) == wheels.end()) wheels.push_back(&w);
}
void PhysicsWorld::Impl::Unregister(WheelCollider& w) { wheels.erase(std::remove(wheels.begin(), wheels.end(), &w), wheels.end()); }

void PhysicsWorld::Impl::Register(Joint& j) {
  if (j.state().world) return;
  j.state().world = &owner;
  j.state().wantBuild = true;
  joints.push_back(&j);
}

void PhysicsWorld::Impl::Unregister(Joint& j) {
  if (j.state().world != &owner) return;
  DropJoint(j);
  j.state().world = nullptr;
  joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
}

// --- Building ------------------------------------------------------------------------------------------
void PhysicsWorld::Impl::EnsureShape(Collider& c) {
  auto& s = c.state();
  const Vec3 scale = c.transform().lossyScale();
  if (!s.shapeDirty && s.shape && glm::all(glm::lessThan(glm::abs(scale - s.builtScale), Vec3(1e-5f)))) return;
  const bool wasStandalone = s.inWorld;
  const bool hadShape = s.shape != nullptr;
  // A child shape can only go once the compound no longer holds it.
  if (s.owner && s.childIndex >= 0 && hadShape) {
    auto& bs = s.owner->state();
    if (bs.compound && s.childIndex < bs.compound->getNumChildShapes())
      bs.compound->removeChildShapeByIndex(s.childIndex);
    // indices are now stale: the body rebuilds its compound from scratch
    for (Collider* ch : bs.children) ch->state().childIndex = -1;
    bs.children.clear();
    bs.compound.reset(new btCompoundShape(true, 0));
    if (bs.body) bs.body->setCollisionShape(&EmptyShape());
    bs.dirty = true;
  }
  if (wasStandalone) RemoveStandalone(c);
  s.builtScale = scale;
  s.shapeDirty = false;
  s.planeShape = false;
  auto* box = dynamic_cast<BoxCollider*>(&c);
  const bool staticSolid = !c.isTrigger() && !IsController(c) && !FindOwnerBody(c);
  if (box && staticSolid) {
    const Vec3 size = glm::abs(box->size() * scale);
    if (size.x >= 1000 && size.z >= 1000) {
      const float top = (box->center().y + 0.5f * std::fabs(box->size().y)) * scale.y;
      s.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), top);
      s.planeShape = true;
    }
  }
  if (!s.planeShape) s.shape = c.BuildShape(scale);
  if (s.shape) s.shape->setUserPointer(&c);
  s.offset = s.planeShape ? btTransform::getIdentity()
                          : btTransform(btQuaternion::getIdentity(), ToBt(c.ShapeCenter() * scale));
  topologyDirty = true;
}

void PhysicsWorld::Impl::RemoveStandalone(Collider& c) {
  auto& s = c.state();
  if (s.object && s.inWorld) dynamics.removeCollisionObject(s.object.get());
  s.inWorld = false;
  s.info.body = nullptr;
}

void PhysicsWorld::Impl::AddStandalone(Collider& c) {
  auto& s = c.state();
  if (!s.shape) return;
  if (!s.object) s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setUserPointer(&s.info);
  s.info.collider = &c;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (IsController(c)) {
    s.info.kind = ObjKind::Character;
    s.info.body = nullptr;
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.setActivationState(DISABLE_DEACTIVATION);
  } else if (c.isTrigger()) {
    s.info.kind = ObjKind::Trigger;
    s.info.body = FindOwnerBody(c);
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.info.body) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      o.setActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      o.setActivationState(ACTIVE_TAG);
    }
  } else {
    s.info.kind = ObjKind::Static;
    s.info.body = nullptr;
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.setActivationState(ISLAND_SLEEPING);
  }
  o.setCollisionFlags(flags);
  o.setFriction(c.friction());
  o.setRestitution(c.bounciness());
  const Transform& t = c.transform();
  btTransform pose = IsController(c) ? btTransform(btQuaternion::getIdentity(), ToBt(t.position() + t.rotation() * c.ShapeCenter()))
                                     : PoseOf(t) * s.offset;
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  dynamics.addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  s.inWorld = true;
  s.version = t.version();
}

void PhysicsWorld::Impl::AssignOwners() {
  // Which body each collider belongs to; rebuild what changed.
  for (Collider* c : std::vector<Collider*>(colliders)) {
    EnsureShape(*c);
    auto& s = c->state();
    Rigidbody* body = IsController(*c) ? nullptr : FindOwnerBody(*c);
    const bool mesh = dynamic_cast<MeshCollider*>(c) != nullptr;
    if (body && mesh && !c->isTrigger()) {
      LogOnce("physics.meshbody." + c->gameObject().name,
              "MeshCollider on '" + c->gameObject().name + "' is under a rigid body; a mesh is static only, ignored");
      if (s.owner) s.owner->state().dirty = true;
      s.owner = nullptr;
      RemoveStandalone(*c);
      continue;
    }
    const bool child = body && !c->isTrigger();
    if (child) {
      if (s.inWorld) RemoveStandalone(*c);
      if (s.owner != body) {
        if (s.owner) s.owner->state().dirty = true;
        s.owner = body;
        body->state().dirty = true;
      } else if (s.childIndex < 0 && s.shape) {
        body->state().dirty = true;
      }
    } else {
      if (s.owner) {
        s.owner->state().dirty = true;
        s.owner = nullptr;
        s.childIndex = -1;
      }
      const bool wantBody = c->isTrigger() ? body != nullptr : false;
      if (s.inWorld && ((s.info.body != nullptr) != wantBody || (wantBody && s.info.body != body))) RemoveStandalone(*c);
      if (!s.inWorld) AddStandalone(*c);
    }
  }
  if (bodiesUnsorted) {
    for (Rigidbody* b : bodies) b->state().depth = DepthOf(b->transform());
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](Rigidbody* x, Rigidbody* y) { return x->state().depth < y->state().depth; });
    bodiesUnsorted = false;
  }
  for (Rigidbody* b : bodies)
    if (b->state().dirty || !b->state().inWorld) RebuildBody(*b);
  topologyDirty = false;
  ++generation;
}

void PhysicsWorld::Impl::RemoveBodyObject(Rigidbody& b) {
  auto& s = b.state();
  if (s.body && s.inWorld) dynamics.removeRigidBody(s.body.get());
  s.inWorld = false;
  ++generation;
}


void PhysicsWorld::Impl::RebuildBody(Rigidbody& b) {
  auto& s = b.state();
  btVector3 lin(0, 0, 0), ang(0, 0, 0);
  bool sleeping = false;
  if (s.body) {
    lin = s.body->getLinearVelocity();
    ang = s.body->getAngularVelocity();
    sleeping = s.body->getActivationState() == ISLAND_SLEEPING;
  }
  RemoveBodyObject(b);

  s.children.clear();
  for (Collider* c : colliders)
    if (c->state().owner == &b && c->state().shape) s.children.push_back(c);

  const btTransform bodyPose = PoseOf(b.transform());
  const btTransform inv = bodyPose.inverse();
  // Child poses in the body's frame, and the automatic centre of mass.
  std::vector<btTransform> local(s.children.size());
  std::vector<float> vol(s.children.size());
  float totalVol = 0;
  btVector3 centroid(0, 0, 0);
  for (size_t i = 0; i < s.children.size(); ++i) {
    Collider* c = s.children[i];
    local[i] = inv * PoseOf(c->transform()) * c->state().offset;
    c->state().childLocal = local[i];
    vol[i] = std::max(0.0f, c->Volume(c->transform().lossyScale()));
    totalVol += vol[i];
    centroid += local[i].getOrigin() * vol[i];
  }
  s.comAuto = totalVol > 0 ? FromBt(centroid / totalVol) : Vec3(0);
  const Vec3 com = b.centerOfMass();
  s.comBuilt = com;
  const btVector3 comBt = ToBt(com);

  s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
  for (size_t i = 0; i < s.children.size(); ++i) {
    btTransform shifted = local[i];
    shifted.setOrigin(shifted.getOrigin() - comBt);
    s.compound->addChildShape(shifted, s.children[i]->state().shape.get());
    s.children[i]->state().childIndex = static_cast<int>(i);
    s.children[i]->state().version = s.children[i]->transform().version();
  }

  // Inertia about the centre of mass, diagonal in the body's own axes.
  const float mass = b.mass();
  btVector3 inertia(0, 0, 0);
  if (s.children.empty()) {
    inertia = btVector3(1, 1, 1) * (0.1f * mass);
  } else {
    btMatrix3x3 I(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < s.children.size(); ++i) {
      const float mi = totalVol > 0 ? mass * vol[i] / totalVol : mass / float(s.children.size());
      btVector3 li(0, 0, 0);
      auto* shape = s.children[i]->state().shape.get();
      if (shape->isConvex()) shape->calculateLocalInertia(mi, li);
      const btMatrix3x3& R = local[i].getBasis();
      btMatrix3x3 D(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
      I += R * D * R.transpose();
      const btVector3 d = local[i].getOrigin() - comBt;
      const float d2 = d.length2();
      I += btMatrix3x3(mi * (d2 - d.x() * d.x()), -mi * d.x() * d.y(), -mi * d.x() * d.z(), -mi * d.y() * d.x(),
                       mi * (d2 - d.y() * d.y()), -mi * d.y() * d.z(), -mi * d.z() * d.x(), -mi * d.z() * d.y(),
                       mi * (d2 - d.z() * d.z()));
    }
    inertia = btVector3(std::max(I[0][0], 1e-6f * mass), std::max(I[1][1], 1e-6f * mass), std::max(I[2][2], 1e-6f * mass));
  }

  const bool kin = b.isKinematic();
  btCollisionShape* shape = s.children.empty() ? static_cast<btCollisionShape*>(&EmptyShape()) : s.compound.get();
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo ci(kin ? 0 : mass, nullptr, shape, kin ? btVector3(0, 0, 0) : inertia);
    s.body = std::make_unique<btRigidBody>(ci);
  } else {
    s.body->setCollisionShape(shape);
    s.body->setMassProps(kin ? 0 : mass, kin ? btVector3(0, 0, 0) : inertia);
  }
  btRigidBody& rb = *s.body;
  s.info.kind = ObjKind::Body;
  s.info.body = &b;
  s.info.collider = nullptr;
  rb.setUserPointer(&s.info);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  rb.setFlags(b.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
  rb.setSleepingThresholds(0.1f, 0.1f);
  btTransform pose = bodyPose;
  pose.setOrigin(bodyPose * comBt);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  const uint32_t c = b.constraints();
  rb.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  rb.setAngularFactor(1);
  if (!s.children.empty()) {
    rb.setFriction(s.children[0]->friction());
    rb.setRestitution(s.children[0]->bounciness());
  }
  // The sweep sphere of fast motion: half the thinnest half extent of the solid colliders
  // (triggers the body carries do not count).
  s.sweepRadius = 0;
  if (!kin) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool solid = false;
    for (int i = 0; i < s.compound->getNumChildShapes() && i < static_cast<int>(s.children.size()); ++i) {
      if (s.children[static_cast<size_t>(i)]->isTrigger()) continue;
      btVector3 clo, chi;
      s.compound->getChildShape(i)->getAabb(s.compound->getChildTransform(i), clo, chi);
      lo.setMin(clo);
      hi.setMax(chi);
      solid = true;
    }
    if (solid) {
      const btVector3 half = (hi - lo) * 0.5f;
      s.sweepRadius = 0.5f * std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    }
  }
  dynamics.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (!b.useGravity()) rb.setGravity(btVector3(0, 0, 0));
  s.invInertiaFull = rb.getInvInertiaDiagLocal();
  if (kin) {
    rb.setActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
    rb.setLinearVelocity(lin);
    rb.setAngularVelocity(ang);
    if (sleeping) rb.setActivationState(ISLAND_SLEEPING);
    if (s.hasPendingVel) rb.setLinearVelocity(ToBt(s.pendingVel));
    if (s.hasPendingAngVel) rb.setAngularVelocity(ToBt(s.pendingAngVel));
    if (s.hasPendingVel || s.hasPendingAngVel) rb.activate(true);
  }
  s.hasPendingVel = s.hasPendingAngVel = false;
  s.inWorld = true;
  ++generation;
  s.dirty = false;
  s.kinematicBuilt = kin;
  s.version = b.transform().version();
  ApplyFreezes(b);
  for (Joint* j : joints)
    if (j->state().a == &b || j->state().b == &b || !j->state().constraint) j->state().wantBuild = true;
}

void PhysicsWorld::Impl::ApplyFreezes(Rigidbody& b) {
  auto& s = b.state();
  if (!s.body || b.isKinematic()) return;
  const uint32_t c = b.constraints();
  btVector3 inv = s.invInertiaFull;
  if (c & kFreezeRotationX) inv.setX(0);
  if (c & kFreezeRotationY) inv.setY(0);
  if (c & kFreezeRotationZ) inv.setZ(0);
  s.body->setInvInertiaDiagLocal(inv);
  s.body->updateInertiaTensor();
  if (c & kFreezeRotation) {
    const btMatrix3x3& basis = s.body->getWorldTransform().getBasis();
    btVector3 w = basis.transpose() * s.body->getAngularVelocity();
    if (c & kFreezeRotationX) w.setX(0);
    if (c & kFreezeRotationY) w.setY(0);
    if (c & kFreezeRotationZ) w.setZ(0);
    s.body->setAngularVelocity(basis * w);
  }
}

// --- Sync ---------------------------------------------------------------------------------------------------
void PhysicsWorld::Impl::PushTransforms(bool applyMoves) {
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (!s.inWorld) continue;
    btRigidBody& rb = *s.body;
    const Transform& t = b->transform();
    // Centre of mass moved by code: shift the compound (cheap: no re-adding).
    const Vec3 com = b->centerOfMass();
    if (com != s.comBuilt) {
      const btVector3 delta = ToBt(com - s.comBuilt);
      for (int i = 0; i < s.compound->getNumChildShapes(); ++i) {
        btTransform ct = s.compound->getChildTransform(i);
        ct.setOrigin(ct.getOrigin() - delta);
        s.compound->updateChildTransform(i, ct, false);
      }
      s.compound->recalculateLocalAabb();
      btTransform pose = rb.getWorldTransform();
      const btVector3 worldDelta = pose.getBasis() * delta;
      pose.setOrigin(pose.getOrigin() + worldDelta);
      rb.setLinearVelocity(rb.getLinearVelocity() + rb.getAngularVelocity().cross(worldDelta));
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      s.comBuilt = com;
    }
    const bool moved = t.version() != s.version;
    // The latest call wins: a transform set by code after a MovePosition/MoveRotation
    // request replaces the request.
    if (moved && (s.hasMovePos || s.hasMoveRot) && t.version() != s.moveVersion) s.hasMovePos = s.hasMoveRot = false;
    const bool move = applyMoves && (s.hasMovePos || s.hasMoveRot);
    if (moved || move) {
      Vec3 p = t.position();
      Quat q = t.rotation();
      if (move) {
        if (s.hasMovePos) p = s.movePos;
        if (s.hasMoveRot) q = s.moveRot;
      }
      btTransform pose = ToBt(p, q);
      pose.setOrigin(pose * ToBt(s.comBuilt));
      rb.setWorldTransform(pose);
      if (!b->isKinematic()) {
        rb.setInterpolationWorldTransform(pose);
        if (moved) rb.activate(true);
      }
      dynamics.updateSingleAabb(&rb);
      if (!move) s.version = t.version();
    }
    if (applyMoves) {
      s.movedByRequest = move;
      s.hasMovePos = s.hasMoveRot = false;
    }
    // Children whose pose within the body changed (a part turned by code).
    for (Collider* c : s.children) {
      auto& cs = c->state();
      if (c->transform().version() == cs.version) continue;
      cs.version = c->transform().version();
      const btTransform local = PoseOf(t).inverse() * PoseOf(c->transform()) * cs.offset;
      if (NearlySame(local, cs.childLocal) || cs.childIndex < 0) continue;
      cs.childLocal = local;
      btTransform shifted = local;
      shifted.setOrigin(shifted.getOrigin() - ToBt(s.comBuilt));
      s.compound->updateChildTransform(cs.childIndex, shifted, true);
    }
  }
  for (Collider* c : colliders) {
    auto& s = c->state();
    if (!s.inWorld) continue;
    const Transform& t = c->transform();
    if (t.version() == s.version) continue;
    s.version = t.version();
    btTransform pose = IsController(*c) ? btTransform(btQuaternion::getIdentity(), ToBt(t.position() + t.rotation() * c->ShapeCenter()))
                                        : PoseOf(t) * s.offset;
    s.object->setWorldTransform(pose);
    dynamics.updateSingleAabb(s.object.get());
  }
}

void PhysicsWorld::Impl::Prepare(bool applyMoves) {
  // Re-check the body a collider belongs to when its object moved (it may have been
  // re-parented) or the set of colliders and bodies changed.
  if (!topologyDirty) {
    for (Collider* c : colliders) {
      auto& s = c->state();
      if (c->transform().version() == s.version) continue;
      if (s.shapeDirty) {
        topologyDirty = true;
        break;
      }
      if (IsController(*c)) continue;
      Rigidbody* body = FindOwnerBody(*c);
      const bool child = body && !c->isTrigger() && !dynamic_cast<MeshCollider*>(c);
      if ((child && s.owner != body) || (!child && s.owner) || (c->isTrigger() && s.info.body != body)) {
        topologyDirty = true;
        bodiesUnsorted = true;
        break;
      }
    }
  }
  for (Rigidbody* b : bodies)
    if (b->state().dirty || b->isKinematic() != b->state().kinematicBuilt) {
      b->state().dirty = true;
      topologyDirty = true;
    }
  if (topologyDirty) AssignOwners();
  PushTransforms(applyMoves);
  BuildJoints();
}

void PhysicsWorld::Impl::SyncForQuery() {
  // Every query sees what code has moved, enabled or disabled up to now. When nothing
  // changed this is one pass comparing transform versions.
  Prepare(false);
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

// Bullet's own continuous collision serves convex bodies only, and ours are compounds.
// A body whose centre of mass moved in one step farther than twice its sweep radius is
// swept from where it stood with a sphere of that radius; where the sphere meets a
// static collider first, the body is put back where the sphere touched and loses its
// speed into the surface. Without it a motorbike at speed passes through a building's
// wall in one step and ends up inside the building.
void PhysicsWorld::Impl::StopFastBodiesAtWalls() {
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (!s.inWorld || !s.body || s.sweepRadius <= 0 || b->isKinematic()) continue;
    btRigidBody& rb = *s.body;
    const btVector3 from = s.preCom, to = rb.getCenterOfMassPosition();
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
    pose.setOrigin(from + (to - from) * hit.fraction);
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

void PhysicsWorld::Impl::WriteBack() {
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (!s.inWorld) continue;
    btRigidBody& rb = *s.body;
    if (b->isKinematic()) {
      // A kinematic body follows its transform; only a MovePosition/MoveRotation placed it
      // this step, and then the transform takes the new pose. (Otherwise the transform may
      // already have moved on, carried by a parent body written back just before.)
      if (!s.movedByRequest) continue;
      const btTransform& pose = rb.getWorldTransform();
      const Vec3 p = FromBt(pose * (-ToBt(s.comBuilt)));
      const Quat q = FromBt(pose.getRotation());
      if (glm::distance(p, b->transform().position()) > 1e-6f || Angle(q, b->transform().rotation()) > 1e-4f)
        b->transform().SetPositionAndRotation(p, q);
      continue;
    }
    if (rb.getActivationState() == ISLAND_SLEEPING) {
      if (rb.getLinearVelocity().length2() > 0 || rb.getAngularVelocity().length2() > 0) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
      }
      // Asleep, it stays where it is, unless a MovePosition/MoveRotation placed it.
      if (s.movedByRequest) {
        const btTransform& pose = rb.getWorldTransform();
        b->transform().SetPositionAndRotation(FromBt(pose * (-ToBt(s.comBuilt))), FromBt(pose.getRotation()));
      }
      continue;
    }
    ApplyFreezes(*b);
    const float maxW = std::max(0.0f, b->maxAngularVelocity);
    const btVector3 w = rb.getAngularVelocity();
    if (w.length2() > maxW * maxW) rb.setAngularVelocity(w * (maxW / w.length()));
    const btTransform& pose = rb.getWorldTransform();
    const btVector3 origin = pose * (-ToBt(s.comBuilt));
    b->transform().SetPositionAndRotation(FromBt(origin), FromBt(pose.getRotation()));
  }
  for (Rigidbody* b : bodies) {
    auto& s = b->state();
    if (!s.inWorld) continue;
    // Bullet and the transform agree now, except for a kinematic body not placed by a
    // request: if a parent carried its transform along, the next step pushes it.
    if (b->isKinematic() && !s.movedByRequest) continue;
    s.version = b->transform().version();
    for (Collider* c : s.children) c->state().version = c->transform().version();
  }
  // Triggers carried by bodies follow them now, so that the next step tests them where the
  // body is.
  for (Collider* c : colliders) {
    auto& s = c->state();
    if (!s.inWorld || !s.info.body || s.info.kind != ObjKind::Trigger) continue;
    if (c->transform().version() == s.version) continue;
    s.version = c->transform().version();
    s.object->setWorldTransform(PoseOf(c->transform()) * s.offset);
    dynamics.updateSingleAabb(s.object.get());
  }
}

// --- Joints ----------------------------------------------------------------------------------------------------
void PhysicsWorld::Impl::DropJoint(Joint& j) {
  auto& s = j.state();
  if (s.constraint) dynamics.removeConstraint(s.constraint.get());
  s.constraint.reset();
  s.a = s.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoints() {
  for (Joint* j : joints) {
    auto& s = j->state();
    if (!s.wantBuild || j->broken()) continue;
    Rigidbody* a = j->gameObject().GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.get();
    if (!a || !a->bulletBody()) continue;
    if (b && !b->bulletBody()) continue;
    DropJoint(*j);
    auto c = j->Build(*a->bulletBody(), b ? *b->bulletBody() : btTypedConstraint::getFixedBody(), b == nullptr);
    s.wantBuild = false;
    if (!c) continue;
    if (std::isfinite(j->breakForce) || std::isfinite(j->breakTorque)) {
      const float dt = std::max(1e-4f, owner.world().time.fixedDeltaTime);
      c->setBreakingImpulseThreshold(std::min(j->breakForce, j->breakTorque) * dt);
    }
    dynamics.addConstraint(c.get(), !j->enableCollision);
    s.constraint = std::move(c);
    s.a = a;
    s.b = b;
  }
}

// --- Events ------------------------------------------------------------------------------------------------------
namespace {
GameObject& ReceiverOf(Collider& c) {
  if (IsController(c)) return c.gameObject();
  if (Rigidbody* b = c.attachedRigidbody()) return b->gameObject();
  return c.gameObject();
}

struct RawContact {
  btVector3 point, normalOnB;  // normal from b toward a (a is the pair's first collider)
  float distance;
  float impulse;
};
}  // namespace

void PhysicsWorld::Impl::RaiseEvents() {
  std::map<PairKey, std::vector<RawContact>> touching;
  const int nm = dispatcher.getNumManifolds();
  for (int i = 0; i < nm; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kContactOffset) continue;
      Collider* c0 = Resolve(o0, pt.m_index0);
      Collider* c1 = Resolve(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      if (!trigger && (IsController(*c0) || IsController(*c1))) continue;
      const bool swap = c1 < c0;
      PairKey key{swap ? c1 : c0, swap ? c0 : c1};
      auto& list = touching[key];
      auto it = pairs.find(key);
      if (it == pairs.end() || !it->second.a.get() || !it->second.b.get()) {
        Pair p;
        p.a = const_cast<Collider*>(key.a);
        p.b = const_cast<Collider*>(key.b);
        p.trigger = trigger;
        pairs[key] = p;
        it = pairs.find(key);
        it->second.fresh = true;
      }
      it->second.touched = true;
      if (!trigger) {
        // Bullet's normal points from body 1 toward body 0; store it from b toward a.
        const btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        list.push_back({(pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, n, pt.getDistance(),
                        pt.getAppliedImpulse()});
      }
    }
  }

  struct Event {
    int kind;  // 0 enter, 1 stay, 2 exit
    bool trigger;
    Ref<Collider> a, b;
    std::vector<RawContact> contacts;
  };
  std::vector<Event> events;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    if (p.touched) {
      Event e{p.fresh ? 0 : 1, p.trigger, p.a, p.b, {}};
      auto t = touching.find(it->first);
      if (t != touching.end()) e.contacts = std::move(t->second);
      events.push_back(std::move(e));
      p.touched = false;
      p.fresh = false;
      ++it;
    } else {
      events.push_back({2, p.trigger, p.a, p.b, {}});
      it = pairs.erase(it);
    }
  }

  static const char* const kTrig[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  static const char* const kColl[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  World& w = owner.world();
  for (Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      if (!self || !other) continue;
      GameObject& recv = ReceiverOf(*self);
      std::vector<Ref<Component>> comps;
      for (const auto& c : recv.components()) comps.emplace_back(c.get());
      // A trigger carried by a body also tells the components on its own object (a zone
      // component beside its trigger box).
      if (self->isTrigger() && &self->gameObject() != &recv)
        for (const auto& c : self->gameObject().components()) comps.emplace_back(c.get());
      if (e.trigger) {
        Ref<Collider> otherRef(other);
        for (auto& cr : comps) {
          Component* c = cr.get();
          Collider* o = otherRef.get();
          if (!c || !o || c->destroyRequested() || !c->gameObject().activeInHierarchy()) continue;
          w.Guard(c, kTrig[e.kind], [&] {
            if (e.kind == 0) c->OnTriggerEnter(*o);
            else if (e.kind == 1) c->OnTriggerStay(*o);
            else c->OnTriggerExit(*o);
          });
        }
        continue;
      }
      Collision col;
      col.collider = other;
      col.rigidbody = other->attachedRigidbody();
      col.gameObject = &other->gameObject();
      col.transform = &other->transform();
      Rigidbody* mine = self->attachedRigidbody();
      btVector3 impulse(0, 0, 0);
      const float sign = side == 0 ? 1.0f : -1.0f;  // normals are stored toward a
      for (const RawContact& rc : e.contacts) {
        ContactPoint cp;
        cp.point = FromBt(rc.point);
        cp.normal = FromBt(rc.normalOnB) * sign;
        cp.separation = rc.distance;
        cp.thisCollider = self;
        cp.otherCollider = other;
        col.contacts.push_back(cp);
        impulse += rc.normalOnB * (rc.impulse * sign);
      }
      col.impulse = FromBt(impulse);
      if (!col.contacts.empty()) {
        // With the velocities the bodies had as they met: after the step the solver has
        // already taken the approach speed away.
        const btVector3 p = ToBt(col.contacts[0].point);
        auto approach = [&p](Rigidbody* rb) {
          btRigidBody* bt = rb ? rb->bulletBody() : nullptr;
          if (!bt) return btVector3(0, 0, 0);
          const auto& st = rb->state();
          return st.preLin + st.preAng.cross(p - bt->getCenterOfMassPosition());
        };
        col.relativeVelocity = FromBt(approach(col.rigidbody) - approach(mine));
      }
      for (auto& cr : comps) {
        Component* c = cr.get();
        if (!c || c->destroyRequested() || !c->gameObject().activeInHierarchy() || !(side == 0 ? e.b : e.a).get())
          continue;
        w.Guard(c, kColl[e.kind], [&] {
          if (e.kind == 0) c->OnCollisionEnter(col);
          else if (e.kind == 1) c->OnCollisionStay(col);
          else c->OnCollisionExit(col);
        });
      }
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
  // Wheels: cast first, then apply with the count of grounded wheels per body known.
  const auto wheelStart = std::chrono::steady_clock::now();
  for (Rigidbody* b : im.bodies) b->state().wheels.clear();
  for (WheelCollider* w : im.wheels)
    if (Rigidbody* b = w->attachedRigidbody()) b->state().wheels.push_back(w);
  for (Rigidbody* b : im.bodies) {
    auto& ws = b->state().wheels;
    if (ws.empty()) continue;
    int grounded = 0;
    for (WheelCollider* w : ws) grounded += w->Probe(dt) ? 1 : 0;
    for (WheelCollider* w : ws) w->Apply(dt, grounded);
  }
  lastWheelSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wheelStart).count();
  im.ApplyForces(dt);
  for (Rigidbody* b : im.bodies) {
    auto& s = b->state();
    const bool live = s.inWorld && s.body && s.body->getActivationState() != ISLAND_SLEEPING;
    s.preLin = live ? s.body->getLinearVelocity() : btVector3(0, 0, 0);
    s.preAng = live ? s.body->getAngularVelocity() : btVector3(0, 0, 0);
    if (s.inWorld && s.body) s.preCom = s.body->getCenterOfMassPosition();
  }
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

}  // namespace eng
