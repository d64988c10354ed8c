#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Queries.h"

namespace eng {

using namespace physics_detail;

namespace {
// Below this road speed (m/s) slips are taken over this speed, and the tyre blends into a
// sticking contact that holds a parked vehicle on a slope.
constexpr float kLowSpeed = 1.0f;
constexpr float kTwoPi = 6.283185307179586f;

// Effective mass of the body at `arm` (from the centre of mass) along unit `dir`.
float EffectiveMass(const btRigidBody& rb, const btMatrix3x3& invInertia, const btVector3& arm, const btVector3& dir) {
  const btVector3 rxd = arm.cross(dir);
  const float inv = rb.getInvMass() + rxd.dot(invInertia * rxd);
  return inv > 0 ? 1.0f / inv : 0.0f;
}
}  // namespace

namespace {
// Into [0, 360); the spin moves by less than a turn a step, so this seldom loops.
float WrapDegrees(float a) {
  if (!std::isfinite(a)) return 0;
  if (a >= 360.0f || a < 0.0f) a = std::fmod(a, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  float v;
  if (s <= extremumSlip) {
    v = extremumSlip > 0 ? s / extremumSlip * extremumValue : extremumValue;
  } else if (s < asymptoteSlip) {
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    v = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    v = asymptoteValue;
  }
  return std::copysign(v * std::max(0.0f, stiffness), slip);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / kTwoPi; }

Rigidbody* WheelCollider::attachedRigidbody() const {
  PhysicsWorld* pw = physics_ ? physics_ : world().FindExt<PhysicsWorld>();
  const uint64_t generation = pw ? pw->impl().generation : 0;
  if (pw && generation == cachedGeneration_ && transform().parent() == cachedParent_) return cachedBody_;
  Rigidbody* found = nullptr;
  for (const Transform* t = &transform(); t && !found; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->bulletBody()) {
        found = rb;
        break;
      }
  cachedBody_ = found;
  cachedGeneration_ = generation;
  cachedParent_ = transform().parent();
  return found;
}

Vec3 WheelCollider::SuspensionTop() const { return transform().TransformPoint(center); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Rigidbody* b = body_ ? body_ : attachedRigidbody();
  const Quat bodyRot = b ? b->transform().rotation() : transform().rotation();
  const Vec3 down = bodyRot * -kUp;
  const float travel = grounded_ ? suspensionDistance - compression_ : suspensionDistance;
  position = SuspensionTop() + down * std::max(0.0f, travel);
  rotation = bodyRot * AngleAxis(steerAngle, kUp) * AngleAxis(spinAngle_, kRight);
}

void WheelCollider::OnEnable() {
  physics_ = &world().Ext<PhysicsWorld>();
  physics_->impl().Register(*this);
  registered_ = true;
}

void WheelCollider::OnDisable() {
  if (registered_) {
    if (auto* pw = world().FindExt<PhysicsWorld>()) pw->impl().Unregister(*this);
    registered_ = false;
  }
  grounded_ = false;
  lastCompression_ = -1;
  physics_ = nullptr;
}

void WheelCollider::OnDestroy() { OnDisable(); }

bool WheelCollider::Probe(float dt) {
  (void)dt;
  grounded_ = false;
  body_ = attachedRigidbody();
  if (!body_ || !isActiveAndEnabled()) return false;
  // A NaN or infinite setting would poison the body: such a wheel sits this step out.
  const float values[] = {radius, suspensionDistance, suspensionSpring.spring, suspensionSpring.damper,
                          suspensionSpring.targetPosition, mass, motorTorque, brakeTorque, steerAngle,
                          wheelDampingRate, forceAppPointDistance, center.x, center.y, center.z,
                          forwardFriction.extremumSlip, forwardFriction.extremumValue, forwardFriction.asymptoteSlip,
                          forwardFriction.asymptoteValue, forwardFriction.stiffness, sidewaysFriction.extremumSlip,
                          sidewaysFriction.extremumValue, sidewaysFriction.asymptoteSlip,
                          sidewaysFriction.asymptoteValue, sidewaysFriction.stiffness};
  for (float v : values)
    if (!std::isfinite(v)) {
      LogOnce("physics.wheel.nonfinite." + gameObject().name,
              "wheel collider '" + gameObject().name + "' has a setting that is not a finite value; it gives no force");
      body_ = nullptr;
      return false;
    }
  if (!physics_) return false;
  auto& im = physics_->impl();
  btRigidBody* rb = body_->bulletBody();
  const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
  Vec3 top;
  const Transform& bodyT = body_->transform();
  if (transform().parent() == &bodyT && !bodyT.parent()) {
    // The usual rig: the wheel right under a root body. Its top from the body's simulated
    // pose, without rebuilding the transform matrices the step has just invalidated.
    const Transform& t = transform();
    const Vec3 local = bodyT.localScale() * (t.localPosition() + t.localRotation() * (t.localScale() * center));
    const btVector3 origin = rb->getWorldTransform() * (-ToBt(body_->state().comBuilt));
    top = FromBt(origin + basis * ToBt(local));
  } else {
    top = SuspensionTop();
  }
  const Vec3 down = -FromBt(basis.getColumn(1));
  const float r = std::max(1e-3f, radius);
  const float travel = std::max(0.0f, suspensionDistance);
  const float len = travel + r;

  QueryFilter f;
  f.collideLayer = gameObject().layer();
  f.hitTriggers = false;
  f.excludeBody = body_;
  f.skipStartInside = true;
  QueryHit h;
  if (!RayClosest(im, ToBt(top), ToBt(top + down * len), f, h)) {
    lastCompression_ = -1;
    return false;
  }
  const float dist = h.fraction * len;
  compression_ = Clamp(len - dist, 0.0f, travel);
  grounded_ = true;
  hit_ = WheelHit{};
  hit_.point = FromBt(h.point);
  hit_.normal = FromBt(h.normal);
  hit_.collider = h.collider;
  overTravel_ = std::max(0.0f, r - dist);  // the wheel sinks into the ground past full compression
  return true;
}

// The contact of a grounded wheel during one step, in world space: where it touches,
// how fast the contact point moves over the ground, the tyre's axes there, and its load.
struct WheelCollider::Contact {
  btRigidBody* rb = nullptr;
  btMatrix3x3 invInertia;
  float share = 1;  // grounded wheels of the body, sharing its mass
  float r = 0;      // radius, m
  btVector3 up, down;  // the body's own up and down axes
  btVector3 point;     // on the ground
  btVector3 arm;       // from the body's centre of mass to the point
  btVector3 v;         // contact point velocity relative to the ground, m/s
  btVector3 fwd, side;  // tyre forward and right along the ground, unit
  float vLong = 0, vLat = 0;  // v along fwd and side
  float load = 0;             // suspension force, N
  float low = 0;              // 1 at standstill falling to 0 at kLowSpeed: the sticking blend
  btVector3 pull;             // this wheel's share of gravity's pull on the body, N
};

void WheelCollider::Apply(float dt, int groundedOnBody) {
  const float r = std::max(1e-3f, radius);
  const float inertia = std::max(1e-4f, 0.5f * std::max(1e-3f, mass) * r * r);
  if (!body_ || !isActiveAndEnabled()) return;
  btRigidBody* rb = body_->bulletBody();
  if (!rb || body_->isKinematic()) return;

  // Leave a parked vehicle asleep while nothing changes under it; its last contact stays
  // as it was. A new compression (ground moved away, radius or travel changed) or drive
  // wakes it.
  const bool asleep = rb->getActivationState() == ISLAND_SLEEPING;
  const float previous = lastCompression_;
  lastCompression_ = grounded_ ? compression_ + overTravel_ : -1;
  if (asleep) {
    const bool settled = grounded_ && previous >= 0 && std::fabs(lastCompression_ - previous) < 1e-4f;
    if (settled && motorTorque == 0 && std::fabs(angularVelocity_) < 1e-3f) {
      hit_.force = suspensionForce_;
      return;
    }
    rb->activate(true);
  }
  if (motorTorque != 0) rb->activate(true);

  if (!grounded_) {
    SpinInAir(dt, inertia);
    return;
  }

  Contact c = ContactOf(*rb, r, groundedOnBody);
  const float force = SuspensionForce(c, dt);
  TyreAxes(c, force);
  float slip = 0, slipAngle = 0;
  const float fx = LongitudinalForce(c, dt, inertia, slip);
  const float fy = LateralForce(c, dt, slipAngle);

  hit_.force = force;
  hit_.forwardDir = FromBt(c.fwd);
  hit_.sidewaysDir = FromBt(c.side);
  hit_.forwardSlip = slip;
  lastForwardSlip_ = slip;
  hit_.sidewaysSlip = slipAngle;

  rb->applyForce(c.up * force, c.arm);
  const btVector3 tyreArm = c.arm + c.up * forceAppPointDistance;
  rb->applyForce(c.fwd * fx + c.side * fy, tyreArm);
}

// Free spin: motor, brake and bearing drag only. Traction control gives no drive to a
// wheel in the air, so it lands turning at about the road speed.
void WheelCollider::SpinInAir(float dt, float inertia) {
  if (tractionControl <= 0 || !std::isfinite(tractionControl)) angularVelocity_ += motorTorque / inertia * dt;
  const float slow = (std::fabs(brakeTorque) + wheelDampingRate * std::fabs(angularVelocity_)) / inertia * dt;
  angularVelocity_ = std::fabs(angularVelocity_) <= slow ? 0.0f : angularVelocity_ - std::copysign(slow, angularVelocity_);
  spinAngle_ = WrapDegrees(spinAngle_ + angularVelocity_ * kRad2Deg * dt);
  lastForwardSlip_ = 0;
  suspensionForce_ = 0;
  sprungMass_ = 0;
}

WheelCollider::Contact WheelCollider::ContactOf(btRigidBody& rb, float r, int groundedOnBody) const {
  Contact c;
  c.rb = &rb;
  c.r = r;
  c.share = float(std::max(1, groundedOnBody));
  const btVector3 com = rb.getCenterOfMassPosition();
  const btMatrix3x3& basis = rb.getWorldTransform().getBasis();  // the body's own axes
  c.up = basis.getColumn(1);
  c.down = -c.up;
  c.point = ToBt(hit_.point);
  c.arm = c.point - com;
  c.v = rb.getVelocityInLocalPoint(c.arm);
  // A wheel on a moving body (a ferry, a trailer) rolls relative to it. The body whose
  // compound holds the ground collider, if any: static ground has none.
  if (Rigidbody* ground = hit_.collider ? hit_.collider->state().owner : nullptr)
    if (btRigidBody* g = ground->bulletBody()) c.v -= g->getVelocityInLocalPoint(c.point - g->getCenterOfMassPosition());
  c.invInertia = rb.getInvInertiaTensorWorld();
  return c;
}

// Suspension: a spring about the target point that pushes and never pulls, plus the
// damper on the compression rate. The damper never reverses the motion in one step.
// Returns the force (N) pushing the body up, which is also the tyre's load.
float WheelCollider::SuspensionForce(const Contact& c, float dt) {
  const float travel = std::max(0.0f, suspensionDistance);
  const float rest = Clamp01(suspensionSpring.targetPosition) * travel;
  const float rate = c.v.dot(c.down);  // compression speed, m/s
  const float mEff = EffectiveMass(*c.rb, c.invInertia, c.arm, c.up) / c.share;
  float damp = suspensionSpring.damper * rate;
  const float dampCap = mEff * std::fabs(rate) / dt;
  damp = Clamp(damp, -dampCap, dampCap);
  float force = suspensionSpring.spring * (compression_ - rest) + damp;
  // Past full travel the wheel stops the body like a bump stop.
  if (overTravel_ > 0 && rate > 0) force += mEff * rate / dt;
  force = std::max(0.0f, force);
  suspensionForce_ = force;
  sprungMass_ = force / 9.81f;
  return force;
}

// Tyre axes on the ground (forward turned by the steer angle), the contact's speeds along
// them, the load, and this wheel's share of gravity's pull.
void WheelCollider::TyreAxes(Contact& c, float load) {
  const btMatrix3x3& basis = c.rb->getWorldTransform().getBasis();
  const btVector3 n = ToBt(hit_.normal);
  if (steerAngle != trigSteer_) {
    trigSteer_ = steerAngle;
    sinSteer_ = std::sin(steerAngle * kDeg2Rad);
    cosSteer_ = std::cos(steerAngle * kDeg2Rad);
  }
  btVector3 fwd = basis * btVector3(sinSteer_, 0, cosSteer_);
  fwd -= n * fwd.dot(n);
  if (fwd.length2() < 1e-8f) fwd = basis.getColumn(2);
  fwd.normalize();
  btVector3 side = n.cross(fwd);
  side.normalize();
  c.fwd = fwd;
  c.side = side;
  c.vLong = c.v.dot(fwd);
  c.vLat = c.v.dot(side);
  c.load = load;
  c.low = Clamp01(1.0f - std::fabs(c.vLong) / kLowSpeed);
  // This wheel's share of gravity's pull along the ground. Near standstill the tyre holds
  // it outright (sideways always, along the tyre as far as the brake holds the wheel), so a
  // parked vehicle does not creep down a slope by one step of gravity every step.
  const float massShare = c.rb->getInvMass() > 0 ? 1.0f / c.rb->getInvMass() / c.share : 0.0f;
  c.pull = body_->useGravity() ? c.rb->getGravity() * massShare : btVector3(0, 0, 0);
}

// Longitudinal: the motor and the brake on the spin first (a brake stronger than the
// motor keeps the wheel still), then the road couples spin and body, and what is left of
// the brake holds against the road's torque. Integrates the spin; returns the force (N)
// along the tyre and sets `slip`.
float WheelCollider::LongitudinalForce(const Contact& c, float dt, float inertia, float& slip) {
  const float r = c.r;
  const float load = c.load;
  const float low = c.low;
  float drive = motorTorque;
  if (tractionControl > 0 && std::isfinite(tractionControl)) {
    // The last step's slip tells whether the tyre still grips (rising side of the curve).
    const float lastSlip = std::fabs(lastForwardSlip_);
    const float grip = lastSlip > forwardFriction.extremumSlip
                           ? std::fabs(forwardFriction.Evaluate(lastSlip))
                           : std::max(0.0f, forwardFriction.extremumValue * forwardFriction.stiffness);
    const float limit = std::min(1.0f, tractionControl) * grip * load * r;
    drive = Clamp(drive, -limit, limit);
  }
  angularVelocity_ += drive / inertia * dt;
  float brakeLeft = std::fabs(brakeTorque) / inertia * dt;  // spin (rad/s) the brake can still take
  auto brakeSpin = [&] {
    const float take = std::min(std::fabs(angularVelocity_), brakeLeft);
    angularVelocity_ -= std::copysign(take, angularVelocity_);
    brakeLeft -= take;
  };
  brakeSpin();
  const bool held = angularVelocity_ == 0 && brakeLeft > 0;  // the brake grips a still wheel
  const float slipSpeed = angularVelocity_ * r - c.vLong;
  slip = slipSpeed / std::max(std::fabs(c.vLong), kLowSpeed);
  const float mLong = EffectiveMass(*c.rb, c.invInertia, c.arm, c.fwd) / c.share;
  // Impulse that would bring the contact to pure rolling (wheel and body both move; a held
  // wheel does not turn).
  const float wheelTerm = held ? 0.0f : r * r / inertia;
  const float stickImpulse = slipSpeed / (wheelTerm + (mLong > 0 ? 1.0f / mLong : 1e9f));
  const float peakX = std::max(0.0f, forwardFriction.extremumValue * forwardFriction.stiffness) * load;
  float fx = forwardFriction.Evaluate(slip) * load;
  const float stickX = Clamp(stickImpulse / dt, -peakX, peakX);
  fx = fx + (stickX - fx) * low;
  if (std::fabs(fx * dt) > std::fabs(stickImpulse)) fx = stickImpulse / dt;
  const float holdX = Clamp(-c.pull.dot(c.fwd), -std::fabs(brakeTorque) / r, std::fabs(brakeTorque) / r) * low;
  angularVelocity_ -= fx * r / inertia * dt;
  fx = Clamp(fx + holdX, -peakX, peakX);
  brakeSpin();
  const float bearing = wheelDampingRate * std::fabs(angularVelocity_) / inertia * dt;
  angularVelocity_ = std::fabs(angularVelocity_) <= bearing ? 0.0f : angularVelocity_ - std::copysign(bearing, angularVelocity_);
  spinAngle_ = WrapDegrees(spinAngle_ + angularVelocity_ * kRad2Deg * dt);
  return fx;
}

// Lateral: the slip angle through the sideways curve, never more than stops the slide.
// Returns the force (N) along the tyre's right axis and sets `slipAngle` (radians).
float WheelCollider::LateralForce(const Contact& c, float dt, float& slipAngle) const {
  slipAngle = std::atan2(c.vLat, std::max(std::fabs(c.vLong), kLowSpeed));
  const float mLat = EffectiveMass(*c.rb, c.invInertia, c.arm, c.side) / c.share;
  const float stopY = mLat * std::fabs(c.vLat) / dt;
  const float peakY = std::max(0.0f, sidewaysFriction.extremumValue * sidewaysFriction.stiffness) * c.load;
  float fy = std::fabs(sidewaysFriction.Evaluate(slipAngle)) * c.load;
  fy = fy + (std::min(stopY, peakY) - fy) * c.low;
  fy = -std::copysign(std::min(fy, stopY), c.vLat);
  fy = Clamp(fy - c.pull.dot(c.side) * c.low, -peakY, peakY);
  return fy;
}

}  // namespace eng
