#include "engine/physics/Internal.h"

// Keeping Bullet and the transforms in agreement: before a step (or a query) what code
// moved is pushed into Bullet; after a step the simulated poses are written back.
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

using namespace physics_detail;

namespace {

bool NearlySame(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f && a.getRotation().dot(b.getRotation()) > 1 - 1e-9f;
}

}  // namespace

void PhysicsWorld::Impl::CollectMoved() {
  owner.world().TakeMovedTransforms(movedTransforms);
  for (Transform* t : movedTransforms)
    for (const auto& comp : t->gameObject().components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (!c || c->state().world != &owner || c->state().moved) continue;
      c->state().moved = true;
      moved.push_back(c);
    }
}

void PhysicsWorld::Impl::Prepare(bool applyMoves) {
  CollectMoved();
  // Re-check the body a collider belongs to when its object moved (it may have been
  // re-parented) or the set of colliders and bodies changed.
  if (!topologyDirty) {
    for (Collider* c : moved) {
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
      ++bodyPushes;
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
    // Children whose pose within the body changed (a part turned by code). The body's
    // box in the broadphase grows or shrinks with them, or a query would miss a part
    // moved out of the old box.
    bool partMoved = false;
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
      partMoved = true;
    }
    if (partMoved) dynamics.updateSingleAabb(&rb);
  }
  // Standalone objects that moved; a collider that stays put is never pushed again.
  for (Collider* c : moved) {
    auto& s = c->state();
    s.moved = false;
    if (!s.inWorld) continue;
    const Transform& t = c->transform();
    if (t.version() == s.version) continue;
    s.version = t.version();
    ++standalonePushes;
    btTransform pose = IsController(*c) ? btTransform(btQuaternion::getIdentity(), ToBt(t.position() + t.rotation() * c->ShapeCenter()))
                                        : PoseOf(t) * s.offset;
    s.object->setWorldTransform(pose);
    dynamics.updateSingleAabb(s.object.get());
  }
  moved.clear();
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
  // body is. (What else moved stays listed for the next step.)
  CollectMoved();
  for (Collider* c : moved) {
    auto& s = c->state();
    if (!s.inWorld || !s.info.body || s.info.kind != ObjKind::Trigger) continue;
    if (c->transform().version() == s.version) continue;
    s.version = c->transform().version();
    ++standalonePushes;
    s.object->setWorldTransform(PoseOf(c->transform()) * s.offset);
    dynamics.updateSingleAabb(s.object.get());
  }
}

}  // namespace eng
