#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Internal.h"

namespace eng {

using namespace physics_detail;

Joint::Joint() : state_(std::make_unique<State>()) {}

Joint::~Joint() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

void Joint::Rebuild() {
  if (state_->world) state_->world->impl().DropJoint(*this);
  broken_ = false;
  state_->wantBuild = true;
  state_->framesKnown = false;
}

void Joint::OnEnable() {
  broken_ = false;
  world().Ext<PhysicsWorld>().impl().Register(*this);
}

void Joint::OnDisable() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

void Joint::OnDestroy() {
  if (state_->world) state_->world->impl().Unregister(*this);
}

Quat Joint::FrameRotation(const Vec3& secondary) const {
  Vec3 x = SafeNormalize(axis);
  if (x == Vec3(0)) x = kRight;
  Vec3 y = secondary - x * glm::dot(secondary, x);
  if (glm::length(y) < 1e-4f) y = std::fabs(x.y) < 0.9f ? kUp - x * x.y : kForward - x * x.z;
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  return glm::quat_cast(glm::mat3(x, y, z));
}

namespace {
// Offset of a body's Bullet frame (its centre of mass) from its object's origin.
btTransform ComOffset(const btRigidBody& rb) {
  const ObjectInfo* i = InfoOf(&rb);
  const btVector3 com = i && i->body ? ToBt(i->body->state().comBuilt) : btVector3(0, 0, 0);
  return btTransform(btQuaternion::getIdentity(), com);
}

void FramesFromPoses(const Joint& j, const Quat& frame, btRigidBody& a, btRigidBody& b, bool toWorld, btTransform& fa,
                     btTransform& fb);

// The joint frame in both bodies' Bullet frames (centre-of-mass frames). `frame` is the
// joint's rotation within this body's object axes. Taken from the poses at the first
// build and kept in the bodies' object axes from then on.
void Frames(Joint& j, const Quat& frame, btRigidBody& a, btRigidBody& b, bool toWorld, btTransform& fa,
            btTransform& fb) {
  Joint::State& s = j.state();
  if (!s.framesKnown) {
    FramesFromPoses(j, frame, a, b, toWorld, fa, fb);
    s.frameA = ComOffset(a) * fa;
    s.frameB = toWorld ? fb : ComOffset(b) * fb;
    s.framesKnown = true;
  }
  fa = ComOffset(a).inverse() * s.frameA;
  fb = toWorld ? s.frameB : ComOffset(b).inverse() * s.frameB;
}

void FramesFromPoses(const Joint& j, const Quat& frame, btRigidBody& a, btRigidBody& b, bool toWorld, btTransform& fa,
                     btTransform& fb) {
  const Transform& t = j.transform();
  const btTransform world = ToBt(t.TransformPoint(j.anchor), t.rotation() * frame);
  fa = a.getWorldTransform().inverse() * world;
  if (toWorld) {
    fb = world;
    return;
  }
  if (j.autoConfigureConnectedAnchor || !j.connectedBody.get()) {
    fb = b.getWorldTransform().inverse() * world;
  } else {
    const Transform& tb = j.connectedBody.get()->transform();
    const btTransform wb = ToBt(tb.TransformPoint(j.connectedAnchor), t.rotation() * frame);
    fb = b.getWorldTransform().inverse() * wb;
  }
}
}  // namespace

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b, bool toWorld) {
  // Bullet's hinge turns about the frames' z axis: put `axis` there.
  const Quat xFrame = FrameRotation(kUp);
  const glm::mat3 m = glm::mat3_cast(xFrame);
  const Quat frame = glm::quat_cast(glm::mat3(m[1], m[2], m[0]));
  btTransform fa, fb;
  Frames(*this, frame, a, b, toWorld, fa, fb);
  auto c = std::make_unique<btHingeConstraint>(a, b, fa, fb);
  if (useLimits) c->setLimit(limits.min * kDeg2Rad, limits.max * kDeg2Rad, 0.9f, 0.3f, 1.0f - limits.bounciness);
  return c;
}

std::unique_ptr<btTypedConstraint> CharacterJoint::Build(btRigidBody& a, btRigidBody& b, bool toWorld) {
  btTransform fa, fb;
  Frames(*this, FrameRotation(swingAxis), a, b, toWorld, fa, fb);
  auto c = std::make_unique<btConeTwistConstraint>(a, b, fa, fb);
  const float twist = std::max(std::fabs(lowTwistLimit.limit), std::fabs(highTwistLimit.limit));
  // Bullet's first swing span turns about the frame's z axis, the second about its y axis
  // (our swingAxis).
  c->setLimit(std::max(1.0f, swing2Limit.limit) * kDeg2Rad, std::max(1.0f, swing1Limit.limit) * kDeg2Rad,
              std::max(1.0f, twist) * kDeg2Rad);
  return c;
}

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b, bool toWorld) {
  btTransform fa, fb;
  Frames(*this, Quat(1, 0, 0, 0), a, b, toWorld, fa, fb);
  return std::make_unique<btFixedConstraint>(a, b, fa, fb);
}

}  // namespace eng
