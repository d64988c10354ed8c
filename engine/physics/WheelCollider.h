#pragma once
// A vehicle wheel: a ray-cast suspension with a tyre model, bound to the nearest rigid
// body above its object. It is not a collider of the simulation: it raises no contacts,
// queries do not see it, and it never touches its own body's colliders.
//
// Frame of reference: the wheel object's transform gives the top of the suspension
// (plus `center`, local). The suspension runs along the BODY'S down axis; the tyre's
// forward axis is the body's forward turned by `steerAngle` about the body's up axis.
// Each physics step (before the body is integrated) the wheel casts a ray of length
// suspensionDistance + radius, pushes the body with spring and damper, turns the
// contact patch's slips into tyre forces through the friction curves, and integrates
// its own spin from motor, brake and road torques.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Joint.h"

class btRigidBody;

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

// Suspension: the spring pushes the body with spring * (compression - targetPosition *
// suspensionDistance) + damper * compression speed, and never pulls, so a body of weight W
// on n wheels rests at a compression of targetPosition * suspensionDistance + W / (n *
// spring). Load on the tyre is that suspension force.
//
// Tyre force per newton of load, as a function of slip: rises linearly from (0, 0) to the
// extremum, falls linearly to the asymptote and stays there. Multiplied by stiffness.
// Longitudinal slip is (spin speed - road speed) / max(|road speed|, 1 m/s); sideways
// slip is the slip angle atan(sideways speed / max(|forward speed|, 1 m/s)) in radians.
// Below 1 m/s the tyre blends into a sticking contact (up to the extremum force), so a
// braked vehicle holds still on a slope, and tyre forces never reverse a slide in one step.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // Force coefficient for a signed slip; the result has the slip's sign.
  float Evaluate(float slip) const;
};

struct WheelHit {
  Vec3 point{0};           // contact point on the ground, world
  Vec3 normal{0};          // ground normal there
  Vec3 forwardDir{0};      // tyre forward along the ground, world unit
  Vec3 sidewaysDir{0};     // tyre right along the ground, world unit
  float force = 0;         // suspension force pushing the body, N
  float forwardSlip = 0;   // see WheelFrictionCurve
  float sidewaysSlip = 0;  // radians, positive when the contact slides to the right
  Collider* collider = nullptr;  // what the wheel stands on (its tag: collider->gameObject().tag)
};

class WheelCollider : public Component {
 public:
  // Tuning (read every step; change them at any time). Defaults are those a wheel keeps
  // when its owner leaves them unchanged.
  float radius = 0.5f;              // m
  float suspensionDistance = 0.3f;  // m of travel below the top of the suspension
  JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};  // N/m, N s/m, rest point 0..1
  float mass = 20.0f;               // kg; the spin inertia is mass * radius^2 / 2
  float wheelDampingRate = 0.25f;   // N m s/rad resisting free spin
  float forceAppPointDistance = 0;  // m above the contact where tyre forces act
  Vec3 center{0};                   // local offset of the suspension top
  // Extremum values left at 1 unless the owner sets them.
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  // Inputs, kept until set again. Torques in N m; a positive motor torque drives forward.
  // Brake torque opposes the spin and can lock the wheel.
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;  // degrees about the body's up axis, positive turns right
  // Traction control, 0 (off) to 1: the motor torque that reaches the wheel is held to
  // this share of what the tyre can pass to the road at its present load (the forward
  // curve's peak while it grips, its value at the last slip once it slides), and to none
  // while the wheel is in the air. So a drive far stronger than the tyre keeps it
  // gripping instead of spinning the wheel up. motorTorque keeps the value it was given.
  float tractionControl = 0;

  // Results of the last step. A disabled wheel reports no ground and gives no force.
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const;  // revolutions per minute, positive rolling forward
  // World pose of the wheel's centre and its rotation (steer and spin included).
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  // Load the wheel carries at rest (N / g), from the last step.
  float sprungMass() const { return sprungMass_; }
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- Internal: run by the physics world each step ---------------------------------
  // Casts and computes the suspension; returns whether the wheel touches ground.
  bool Probe(float dt);
  // Applies suspension and tyre forces to the body and integrates the spin. `groundedOnBody`
  // is how many wheels of the same body touch ground this step.
  void Apply(float dt, int groundedOnBody);

 private:
  struct Contact;
  Vec3 SuspensionTop() const;
  // The steps of Apply.
  void SpinInAir(float dt, float inertia);
  Contact ContactOf(btRigidBody& rb, float r, int groundedOnBody) const;
  float SuspensionForce(const Contact& c, float dt);
  void TyreAxes(Contact& c, float load);
  float LongitudinalForce(const Contact& c, float dt, float inertia, float& slip);
  float LateralForce(const Contact& c, float dt, float& slipAngle) const;

  Rigidbody* body_ = nullptr;
  bool registered_ = false;
  PhysicsWorld* physics_ = nullptr;  // the world it is registered with
  // attachedRigidbody's answer, kept while the world's bodies and the wheel's parent stay
  // the same (the search walks the hierarchy and is the costliest part of a wheel step).
  mutable Rigidbody* cachedBody_ = nullptr;
  mutable uint64_t cachedGeneration_ = 0;
  mutable const Transform* cachedParent_ = nullptr;
  bool grounded_ = false;
  WheelHit hit_;
  float compression_ = 0;      // m the spring is compressed from full extension
  float overTravel_ = 0;       // m the wheel sinks past full compression
  float lastCompression_ = -1;  // previous step's, -1 when not grounded
  float suspensionForce_ = 0;
  float lastForwardSlip_ = 0;  // the last grounded step's, for traction control
  float angularVelocity_ = 0;  // rad/s about the axle
  float spinAngle_ = 0;        // degrees, for the world pose
  float sprungMass_ = 0;
  float trigSteer_ = 0, sinSteer_ = 0, cosSteer_ = 1;  // steerAngle's sine and cosine, kept
};

}  // namespace eng
