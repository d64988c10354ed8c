// The motorbike's physics step: input, gearbox, brakes, rear-tyre grip, wheelie power,
// drawn wheel spin, suspension travel, revolutions and torque. Runs once per 0.02 s
// fixed step, before the physics world integrates; the wheel colliders' results it
// reads (revolutions, ground hits) are those of the previous step.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"

namespace {

// `speed` is the rigid body's speed in m/s times this.
constexpr float kSpeedFactor = 2.7f;
// Throttle of 1 aims the rear wheel's revolutions at this ceiling (after smoothing).
constexpr float kWheelRpmCeiling = 5500.0f;
constexpr float kCoastingBrake = 3000.0f;    // N m on each wheel, no throttle, no brake
constexpr float kSpeedLimitBrake = 2000.0f;  // N m on the rear wheel at a top speed
constexpr float kRpmLimiter = 5500.0f;       // above this the revolutions fall back to...
constexpr float kRpmLimiterBounce = 5200.0f;
constexpr float kGroundAngularDrag = 15.0f;
constexpr float kAirAngularDrag = 1.0f;
const eng::Vec3 kAirCentreOfMass{0, 0.2f, 0};
const eng::Vec3 kAirDownForce{0, -10000.0f, 0};  // N, world axes

}  // namespace

float BikeControl::GearRatio() const {
  const auto& g = bikeSetting.gears;
  if (currentGear < 0 || currentGear >= static_cast<int>(g.size())) {
    eng::LogOnce("BikeControl.gear", "motorbike: gear " + std::to_string(currentGear) + " has no ratio; no drive");
    return 0;
  }
  return g[static_cast<size_t>(currentGear)];
}

void BikeControl::ShiftUp() {
  const float t = static_cast<float>(world().time.timeSinceLevelLoad());
  if (t < shiftDelay) return;
  if (currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
  if (bikeSetting.automaticGear || currentGear != 0) {
    ++currentGear;
  } else if (NeutralGear) {  // manual: neutral -> 1
    currentGear = 1;
    NeutralGear = false;
  } else {  // manual: reverse -> neutral
    NeutralGear = true;
  }
  shiftDelay = t + 1.0f;
}

void BikeControl::ShiftDown() {
  const float t = static_cast<float>(world().time.timeSinceLevelLoad());
  if (t < shiftDelay) return;
  if (currentGear <= 0 && !NeutralGear) return;  // reverse, or the automatic gearbox's gear 0
  if (bikeSetting.automaticGear) {
    if (currentGear > 0) --currentGear;
  } else if (currentGear == 0) {  // neutral -> reverse
    NeutralGear = false;
  } else if (currentGear >= 2) {
    --currentGear;
  } else if (!NeutralGear) {  // 1 -> neutral
    currentGear = 0;
    NeutralGear = true;
  }
  shiftDelay = t + 0.1f;
}

void BikeControl::ReadInput() {
  if (!activeControl) {
    accel = 0;
    steer = 0;
    shift = brake = babalu = false;
    return;
  }
  if (controlMode == ControlMode::touch) {
    // brake, shift and babalu stay as the touch controls wrote them.
    accel = accelFwd != 0 ? accelFwd : accelBack;
    steer = eng::MoveTowards(steer, steerAmount, 0.07f);
    return;
  }
  accel = 0;
  brake = false;
  babalu = false;
  if (crash) return;
  const eng::Input& in = eng::Input::Get();
  steer = eng::MoveTowards(steer, in.GetAxis("Horizontal"), 0.1f);
  accel = in.GetAxis("Vertical");
  brake = in.GetButton("Jump");
  babalu = in.GetKey(eng::Key::L);
}

void BikeControl::AutomaticGearbox() {
  if (currentGear == 0 && accel > 0) {
    if (speed < 5) ShiftUp();
  } else if (currentGear == 1 && accel < 0) {
    if (speed < 1) ShiftDown();
  } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
    ShiftUp();
  } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

void BikeControl::WheelPass(WheelState& w, int index, float dt, float& rpmSum, int& rpmCount) {
  eng::WheelCollider& c = *w.collider;
  const bool rear = index == 1;

  // Drive sample for the revolutions: in neutral the engine revs freely with the throttle;
  // braking in the lowest gears holds it near idle.
  if (w.driven) {
    float r;
    if (NeutralGear)
      r = bikeSetting.idleRPM * 2 * accel;
    else if (brake && currentGear <= 1)
      r = accel * bikeSetting.idleRPM;
    else
      r = c.rpm();
    rpmSum += r;
    ++rpmCount;
  }

  // A crashed motorbike lies on the visible wheels' own colliders.
  c.SetEnabled(!crash);
  if (eng::Collider* fallen = w.wheel->GetComponent<eng::Collider>()) fallen->SetEnabled(crash);

  // Brakes.
  if (!brake && accel >= 0) {
    c.brakeTorque = accel == 0 ? kCoastingBrake : 0;
    slipFactor = eng::Lerp(slipFactor, 1, 0.02f);
    w.savedSpinAngle = w.spinAngle;
    if (rear) savedWheelSpin = w.spinAngle;
  } else if (accel < 0 || (brake && rear)) {
    if (brake && accel > 0)
      slipFactor = eng::Lerp(slipFactor, bikeSetting.slipBrake, accel * 0.01f);
    else
      slipFactor = eng::Lerp(slipFactor, 1, speed > 1 ? 0.002f : 0.02f);
    targetWheelRpm = 0;
    c.brakeTorque = bikeSetting.brakePower;
    w.spinAngle = w.savedSpinAngle;  // the drawn wheel stops turning while braked
  }
  // Otherwise (the front wheel while only the hand brake is held) nothing changes.

  // Braking with throttle loosens the rear tyre, down to 1 / slipBrake of its grip.
  if (rear) {
    c.forwardFriction.stiffness = bikeSetting.stiffness / slipFactor;
    c.sidewaysFriction.stiffness = bikeSetting.stiffness / slipFactor;
  }

  // Wheelie power. This runs once per wheel, so the power drains and refills at twice
  // the per-second rates: the templates' rates were tuned that way.
  if (shift && currentGear >= 1 && speed > 15 && grauDisponivel) {
    shifting = true;
    if (powerShift == 0) {
      grauDisponivel = false;
      shift = false;
    }
    powerShift = eng::MoveTowards(powerShift, 0, dt * veloGastarGrau);
    curTorque = powerShift > 0 ? bikeSetting.shiftPower : bikeSetting.bikePower;
  } else {
    shifting = false;
    if (powerShift > 3) grauDisponivel = true;
    powerShift = eng::MoveTowards(powerShift, 100, dt * veloRecuperarGrau);
    curTorque = bikeSetting.bikePower;
  }

  // Drawn spin about the wheel's own x axis.
  w.spinAngle = eng::Repeat(w.spinAngle + dt * c.rpm() * 360.0f / 60.0f, 360.0f);
  w.wheel->transform().SetLocalRotation(eng::Euler(w.spinAngle, 0, 0));

  // Contact and suspension: the axle object follows the ground within its travel. In a
  // wheelie the front wheel counts as lifted even where its ray still finds ground.
  eng::Transform& axle = w.axle->transform();
  eng::Vec3 p = axle.localPosition();
  const float travel = bikeWheels.setting.Distance;
  eng::WheelHit hit;
  const bool hasHit = c.GetGroundHit(hit);
  if (hasHit && (rear || Wheelie == 0)) {
    SurfaceEffects(index, hit);
    const float d = glm::dot(w.wheel->transform().position() - hit.point, transform().up());
    p.y = eng::Clamp(p.y - (d - c.radius), w.axleRestPosition.y - travel, w.axleRestPosition.y + travel);
    rigidbodyMoto->SetAngularDrag(crash ? 0 : kGroundAngularDrag);
    grounded = true;
  } else {
    grounded = false;
    if (eng::GameObject* smoke = wheelParticles[static_cast<size_t>(index)].get())
      if (auto* ps = smoke->GetComponentInChildren<eng::ParticleSystem>(true)) ps->emission.enabled = false;
    p.y = w.axleRestPosition.y - travel;
  }
  axle.SetLocalPosition(p);
}

void BikeControl::FixedUpdate() {
  const float dt = world().time.deltaTime();
  eng::Rigidbody& rb = *rigidbodyMoto;
  if (wheelStates.size() != 2) throw eng::MissingReference("motorbike has no wheel states");

  // 1. The shown speed: the body's speed in m/s times 2.7.
  speed = glm::length(rb.velocity()) * kSpeedFactor;

  // 2. Crash state (every step while crashed): stunt poses and buttons reset, and the
  // body rolls freely about its own centre.
  if (crash) {
    // A scene without a character (the handling bench seats its own rider) has no head
    // to show again.
    if (PersonagemController::Instance()) RiderAnimator(true).SetBool("semCabecaMoto", false);
    eng::Animator& seat = RiderAnimator(false);
    seat.SetBool("grau", false);
    seat.SetBool("manobrajoelho", false);
    seat.SetBool("manobrabracos", false);
    EndHubStunts();
    rb.SetConstraints(eng::kConstraintsNone);
    rb.SetCenterOfMass(eng::Vec3(0));
  } else {
    rb.SetConstraints(eng::kFreezeRotationZ);
    rb.SetCenterOfMass(bikeSetting.shiftCentre);
  }

  // 3. Throttle, brake, steer and stunt buttons from the rider's controls.
  ReadInput();

  // 4. The brake light follows the brake while the rider has control.
  if (activeControl) BrakeLight();

  // 5. The automatic gearbox shifts by revolutions and speed.
  if (bikeSetting.automaticGear) AutomaticGearbox();

  // 6. Reverse: once the motorbike has come to rest in reverse, the back throttle drives
  // it backwards. Neutral is not reverse: there the throttle only revs the engine.
  if (speed < 1) Backward = true;
  if (currentGear != 0 || NeutralGear) {
    Backward = false;
  } else if (Backward && speed < GearRatio() * -10) {
    accel = -accel;
  }

  // 7. The wheel speed the throttle asks for, eased over about ten steps.
  targetWheelRpm = accel * kWheelRpmCeiling * 0.1f + targetWheelRpm * 0.9f;

  // 8. Each wheel: grip, drive, brake and stunts; their revolutions summed for the engine.
  float rpmSum = 0;
  int rpmCount = 0;
  for (int i = 0; i < 2; ++i) WheelPass(wheelStates[static_cast<size_t>(i)], i, dt, rpmSum, rpmCount);

  // Neither wheel on the ground: the body turns about a raised centre with little drag,
  // and a jump is pushed down (once per step, not once per lifted wheel). While crashed
  // the wheel colliders are off, so neither reports ground: the tumbling body gets the
  // low drag too (not the ground's drag of its last grounded step), but no push, and it
  // keeps the crash's centre of mass: raised, it let the tumbling body sink through
  // the city's ground.
  if (!wheelStates[0].collider->isGrounded() && !wheelStates[1].collider->isGrounded()) {
    rb.SetAngularDrag(kAirAngularDrag);
    if (!crash) {
      rb.SetCenterOfMass(kAirCentreOfMass);
      rb.AddForce(kAirDownForce, eng::ForceMode::Force);
    }
  }

  // 9. Revolutions.
  const float ratio = GearRatio();
  const float sample = rpmCount > 1 ? rpmSum / static_cast<float>(rpmCount) : rpmSum;
  motorRPM = motorRPM * 0.95f + std::abs(sample * ratio) * 0.05f;
  if (motorRPM > kRpmLimiter) motorRPM = kRpmLimiterBounce;

  // 10. Torque from the band the revolutions fall in.
  int band = 0;
  if (rpmPerEfficiencyStep > 0)
    band = static_cast<int>(eng::Clamp(motorRPM / rpmPerEfficiencyStep, 0.0f, static_cast<float>(torqueEfficiency.size())));
  band = eng::Clamp(band, 0, static_cast<int>(torqueEfficiency.size()) - 1);
  const float efficiency = torqueEfficiency.empty() ? 0.0f : torqueEfficiency[static_cast<size_t>(band)];
  const float torque = curTorque * ratio * efficiency;

  // 11. Drive and steering.
  for (WheelState& w : wheelStates) {
    eng::WheelCollider& c = *w.collider;
    if (w.driven) {
      if (std::abs(c.rpm()) > std::abs(targetWheelRpm)) {
        c.motorTorque = 0;
      } else if (brake || accel == 0 || NeutralGear) {
        c.motorTorque = 0;
      } else if ((speed < bikeSetting.LimitForwardSpeed && currentGear > 0) ||
                 (speed < bikeSetting.LimitBackwardSpeed && currentGear == 0)) {
        c.motorTorque = torque + 0.9f * c.motorTorque;
      } else {
        c.motorTorque = 0;
        c.brakeTorque = kSpeedLimitBrake;
      }
    }
    // Full lock up to speed maxSteerAngle, shrinking in proportion above it.
    const float m = bikeSetting.maxSteerAngle;
    c.steerAngle = steer * w.maxSteer / eng::Clamp(speed / m, 1.0f, m);
  }
}
