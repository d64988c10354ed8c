/*
 * Brings Bullet's objects in line with the scene's colliders and bodies. AssignOwners drives it:
 * it refreshes each collider's shape, sorts the collider into a body's compound or a collision
 * object of its own, and last rebuilds the bodies marked dirty. The steps pass work on through
 * shared state, chiefly owner, childIndex, inWorld and dirty. Shapes and owners must be settled
 * before the bodies, because RebuildBody gathers its children from them.
 */
#include "engine/physics/Internal.h"

// Building the Bullet side of colliders and bodies: each collider's shape, the standalone
// objects of static colliders, triggers and characters, which body each collider belongs
// to, and a body's compound shape, mass properties and rotation freezes.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

using namespace physics_detail;

namespace {

// Counts ancestors: a root gives 0, its grandchild 2. AssignOwners sorts by this so that a parent
// body is rebuilt before the bodies below it.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Replaces the shape when it is marked dirty, absent, or built for a scale that differs by 1e-5 or
// more on some axis. Whatever in Bullet points at the old shape is detached first; AssignOwners
// then puts the collider back.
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
    // The body holds a plain pointer to its shape, so it gets the empty one until RebuildBody
    // installs a new compound.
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
    // A solid box this wide with no body becomes a plane through its top face, which has no edges.
    if (size.x >= 1000 && size.z >= 1000) {
      // Height of the top face in the collider's unscaled frame: centre y -0.5, size y 1 and scale
      // 1 give 0. The height already includes the centre, so the plane's offset below is the
      // identity.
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

// Takes the object out of the world but keeps it allocated, so AddStandalone can use it again.
void PhysicsWorld::Impl::RemoveStandalone(Collider& c) {
  auto& s = c.state();
  if (s.object && s.inWorld) dynamics.removeCollisionObject(s.object.get());
  s.inWorld = false;
  s.info.body = nullptr;
}

// Gives a character, trigger or static collider its own Bullet object. Kind, flags and pose are
// worked out afresh on each call, so a change of role is made by removing the collider and adding
// it again.
void PhysicsWorld::Impl::AddStandalone(Collider& c) {
  auto& s = c.state();
  // Without a shape inWorld stays false, and the next AssignOwners tries again.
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
    // A trigger carried by a body moves with it, hence kinematic and kept awake.
    if (s.info.body) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      o.setActivationState(DISABLE_DEACTIVATION);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // Bullet skips a pair when both objects are inactive, so a fixed trigger stays active to
      // keep noticing sleeping bodies.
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
  // A character's shape stays upright: the object's rotation moves its centre but does not turn
  // the shape.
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
        // Still the same owner, but EnsureShape emptied the compound, so the body must take the
        // shape in again.
        body->state().dirty = true;
      }
    } else {
      if (s.owner) {
        s.owner->state().dirty = true;
        s.owner = nullptr;
        s.childIndex = -1;
      }
      const bool wantBody = c->isTrigger() ? body != nullptr : false;
      // A trigger that gained, lost or changed its body needs other flags or another info.body, so
      // it is removed here and added afresh below.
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
  // Cleared only now, because the EnsureShape calls above may have set it again.
  topologyDirty = false;
  ++generation;
}

void PhysicsWorld::Impl::RemoveBodyObject(Rigidbody& b) {
  auto& s = b.state();
  if (s.body && s.inWorld) dynamics.removeRigidBody(s.body.get());
  s.inWorld = false;
  ++generation;
}


// Builds or refreshes a body's compound, mass, flags and pose, then puts it back into the world.
// Velocity and sleep are saved first and restored at the end, so a rebuild in mid-motion does not
// stop a dynamic body.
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
    // A massless collider still collides as a child shape, but adds nothing to the centre of mass.
    vol[i] = c->massless() ? 0.0f : std::max(0.0f, c->Volume(c->transform().lossyScale()));
    totalVol += vol[i];
    centroid += local[i].getOrigin() * vol[i];
  }
  // Volume-weighted mean: volumes 1 at x = 0 and 3 at x = 2 give x = 1.5. With no volume it is the
  // body's origin.
  s.comAuto = totalVol > 0 ? FromBt(centroid / totalVol) : Vec3(0);
  const Vec3 com = b.centerOfMass();
  s.comBuilt = com;
  const btVector3 comBt = ToBt(com);

  s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
  for (size_t i = 0; i < s.children.size(); ++i) {
    btTransform shifted = local[i];
    // Bullet takes the body frame's origin as the centre of mass, so children are shifted back by
    // it: a child at y 1.5 with the centre at y 1 lands at 0.5.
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
      // Mass is shared by volume: 10 kg over volumes 1 and 3 gives 2.5 and 7.5. With no volume at
      // all the children get equal shares.
      const float mi = totalVol > 0 ? mass * vol[i] / totalVol : mass / float(s.children.size());
      btVector3 li(0, 0, 0);
      auto* shape = s.children[i]->state().shape.get();
      // A shape that is not convex adds only the offset term below.
      if (shape->isConvex()) shape->calculateLocalInertia(mi, li);
      const btMatrix3x3& R = local[i].getBasis();
      btMatrix3x3 D(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
      I += R * D * R.transpose();
      const btVector3 d = local[i].getOrigin() - comBt;
      const float d2 = d.length2();
      // Parallel axis theorem: moves the child's inertia to the body's centre of mass. A mass of 2
      // at d = (0, 3, 0) adds 18 about x and z and nothing about y.
      I += btMatrix3x3(mi * (d2 - d.x() * d.x()), -mi * d.x() * d.y(), -mi * d.x() * d.z(), -mi * d.y() * d.x(),
                       mi * (d2 - d.y() * d.y()), -mi * d.y() * d.z(), -mi * d.z() * d.x(), -mi * d.z() * d.y(),
                       mi * (d2 - d.z() * d.z()));
    }
    // Only the diagonal is kept. The floor matters because Bullet reads a zero inertia as one that
    // cannot be turned.
    inertia = btVector3(std::max(I[0][0], 1e-6f * mass), std::max(I[1][1], 1e-6f * mass), std::max(I[2][2], 1e-6f * mass));
  }

  const bool kin = b.isKinematic();
  btCollisionShape* shape = s.children.empty() ? static_cast<btCollisionShape*>(&EmptyShape()) : s.compound.get();
  // An existing btRigidBody is updated in place, since joint constraints hold references to it.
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
  // Must be set before addRigidBody, which otherwise gives the body the world's gravity.
  rb.setFlags(b.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
  rb.setSleepingThresholds(0.1f, 0.1f);
  btTransform pose = bodyPose;
  pose.setOrigin(bodyPose * comBt);
  rb.setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the change between these two transforms;
  // setting both keeps the rebuild from counting as motion.
  rb.setInterpolationWorldTransform(pose);
  const uint32_t c = b.constraints();
  rb.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  // Bullet's angular factor works in world axes, so it stays open; ApplyFreezes handles rotation
  // in the body's own axes.
  rb.setAngularFactor(1);
  if (!s.children.empty()) {
    rb.setFriction(s.children[0]->friction());
    rb.setRestitution(s.children[0]->bounciness());
  }
  // The sweep sphere of fast motion: half the thinnest half extent of the solid colliders
  // (triggers the body carries do not count).
  s.sweepRadius = 0;
  s.sweepCentre = ToBt(s.comBuilt);
  // Kinematic bodies and bodies without solid children keep a sweep radius of 0.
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
      // A 0.2 x 1 x 1 box has a thinnest half extent of 0.1, so the radius is 0.05; the floor
      // keeps it at 0.005 or more.
      s.sweepRadius = 0.5f * std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
      // The compound's frame is the centre of mass's: back to the origin's.
      s.sweepCentre = (lo + hi) * 0.5f + ToBt(s.comBuilt);
    }
  }
  dynamics.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (!b.useGravity()) rb.setGravity(btVector3(0, 0, 0));
  // Taken before any axis is frozen, so ApplyFreezes can start from the full values and a lifted
  // freeze gets its inertia back.
  s.invInertiaFull = rb.getInvInertiaDiagLocal();
  if (kin) {
    rb.setActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // Forced, because plain setActivationState does not leave DISABLE_DEACTIVATION, which a
    // formerly kinematic body still has.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
    rb.setLinearVelocity(lin);
    rb.setAngularVelocity(ang);
    if (sleeping) rb.setActivationState(ISLAND_SLEEPING);
    // A velocity requested before the rebuild wins over the saved one and wakes the body.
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
  // Joints on this body need new frames because its centre of mass may have moved. Those without a
  // constraint may have been waiting for this body; BuildJoints still skips broken ones.
  for (Joint* j : joints)
    if (j->state().a == &b || j->state().b == &b || !j->state().constraint) j->state().wantBuild = true;
}

// Freezes rotation about the body's own axes by zeroing the inverse inertia there, so no torque or
// contact can start a turn. Kinematic bodies are left alone.
void PhysicsWorld::Impl::ApplyFreezes(Rigidbody& b) {
  auto& s = b.state();
  if (!s.body || b.isKinematic()) return;
  const uint32_t c = b.constraints();
  btVector3 inv = s.invInertiaFull;
  if (c & kFreezeRotationX) inv.setX(0);
  if (c & kFreezeRotationY) inv.setY(0);
  if (c & kFreezeRotationZ) inv.setZ(0);
  s.body->setInvInertiaDiagLocal(inv);
  // Bullet caches the world-space inverse inertia; without this the old one would stay in use for
  // now.
  s.body->updateInertiaTensor();
  if (c & kFreezeRotation) {
    const btMatrix3x3& basis = s.body->getWorldTransform().getBasis();
    // Zero inverse inertia only blocks changes, so spin already present is removed in body axes:
    // (1, 2, 3) with x and z frozen becomes (0, 2, 0).
    btVector3 w = basis.transpose() * s.body->getAngularVelocity();
    if (c & kFreezeRotationX) w.setX(0);
    if (c & kFreezeRotationY) w.setY(0);
    if (c & kFreezeRotationZ) w.setZ(0);
    s.body->setAngularVelocity(basis * w);
  }
}

}  // namespace eng
