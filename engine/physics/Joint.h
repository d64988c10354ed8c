#pragma once
// Joints between rigid bodies, for ragdolls: hinge, cone-twist (character joint) and
// fixed. A joint sits on the object of one body and links it to `connectedBody` (or to the
// world when that is empty). It is built at the first physics step after it is enabled,
// from the poses the two bodies have then, and keeps that pose as the reference of its
// limits: a ragdoll animated kinematically and then let fall is limited about its first
// (bind) pose, not the pose it fell in. Call Rebuild() after changing its values; that also
// takes the present poses as the new reference.
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btRigidBody;
class btTypedConstraint;

namespace eng {

class Rigidbody;

// A spring toward a target: the wheel suspension and the hinge spring use it.
struct JointSpring {
  float spring = 0;          // N/m (or N m/rad for a hinge)
  float damper = 0;          // N s/m (or N m s/rad)
  float targetPosition = 0;  // wheel: 0..1 of the suspension travel; hinge: degrees
};

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;  // degrees
  float bounciness = 0;
};

struct SoftJointLimit {
  float limit = 0;  // degrees
  float bounciness = 0;
};

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Ref<Rigidbody> connectedBody;  // empty: the joint holds its body to the world
  Vec3 anchor{0};                // in this body's local axes
  Vec3 axis{1, 0, 0};            // in this body's local axes
  // When set, connectedAnchor is computed from the poses at build time so the joint
  // starts unstrained; otherwise it is in the connected body's local axes.
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{0};
  float breakForce = std::numeric_limits<float>::infinity();   // N
  float breakTorque = std::numeric_limits<float>::infinity();  // N m
  bool enableCollision = false;  // whether the two linked bodies collide with each other

  // Drops the built joint; it is built again at the next step.
  void Rebuild();
  bool broken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- Internal ----------------------------------------------------------------------
  // Builds the Bullet constraint between the two bodies, frames given in each body's
  // centre-of-mass frame (Bullet's body frame).
  virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool toWorld) = 0;
  struct State;
  State& state() { return *state_; }

 protected:
  // The joint frame: x along `axis`, y along `secondary` (made orthogonal), in this
  // body's local axes.
  Quat FrameRotation(const Vec3& secondary) const;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<State> state_;
  bool broken_ = false;
};

// Turns about `axis` through `anchor`; with useLimits, between limits.min and
// limits.max degrees from the pose it was built in.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  JointLimits limits;

  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool toWorld) override;
};

// A ball joint with a cone limit: twist about `axis` within the larger of |lowTwistLimit|
// and |highTwistLimit| either way (the cone-twist solver's twist is symmetric), swing about
// `swingAxis` within swing1Limit and about the third axis within swing2Limit (degrees).
class CharacterJoint : public Joint {
 public:
  Vec3 swingAxis{0, 1, 0};
  SoftJointLimit lowTwistLimit{-20, 0};
  SoftJointLimit highTwistLimit{70, 0};
  SoftJointLimit swing1Limit{40, 0};
  SoftJointLimit swing2Limit{40, 0};

  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool toWorld) override;
};

// Holds the two bodies in the relative pose they have when it is built.
class FixedJoint : public Joint {
 public:
  std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, bool toWorld) override;
};

}  // namespace eng
