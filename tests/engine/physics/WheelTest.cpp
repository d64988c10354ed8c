#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scene.h"
#include "engine/physics/WheelCollider.h"

using namespace eng;
using namespace physics_test;

namespace {

// The motorbike's tuning: springs 35000 N/m, dampers 4000 N s/m, 0.2 m of travel,
// 0.3 m wheels weighing 1000 (the spin inertia of a heavy flywheel), a 190 kg body whose
// roll is held, as the riding code holds it.
struct Bike {
  Rigidbody* body = nullptr;
  WheelCollider* front = nullptr;
  WheelCollider* rear = nullptr;
};

constexpr float kBikeMass = 190;
constexpr float kTop = 0.4f;  // suspension tops above the root, m
constexpr float kTravel = 0.2f;
constexpr float kRadius = 0.3f;
constexpr float kSpring = 35000;

WheelCollider* AddWheel(World& w, Transform& parent, const char* name, float z) {
  GameObject* g = w.CreateObject(name);
  g->transform().SetParent(&parent, false);
  g->transform().SetLocalPosition({0, kTop, z});
  auto* wc = g->AddComponent<WheelCollider>();
  wc->radius = kRadius;
  wc->suspensionDistance = kTravel;
  wc->suspensionSpring.spring = kSpring;
  wc->suspensionSpring.damper = 4000;
  wc->mass = 1000;
  return wc;
}

Bike MakeBike(World& w, Vec3 pos, float yaw = 0) {
  Bike b;
  GameObject* root = w.CreateObject("bike");
  root->transform().SetPositionAndRotation(pos, Euler(0, yaw, 0));
  GameObject* frame = w.CreateObject("frame");
  frame->transform().SetParent(&root->transform(), false);
  frame->transform().SetLocalPosition({0, 0.8f, 0});
  frame->AddComponent<BoxCollider>()->SetSize({0.3f, 0.4f, 1.4f});
  b.body = root->AddComponent<Rigidbody>();
  b.body->SetMass(kBikeMass);
  b.body->SetConstraints(kFreezeRotationZ);
  b.front = AddWheel(w, root->transform(), "front", 0.7f);
  b.rear = AddWheel(w, root->transform(), "rear", -0.7f);
  return b;
}

// An endless street (the plane form of a wide box) whose surface is y = 0.
BoxCollider* Street(World& w) {
  BoxCollider* s = Box(w, "street", {0, -1, 0}, {4000, 2, 4000});
  s->gameObject().tag = "street";
  return s;
}

float ForwardSpeed(const Bike& b) { return glm::dot(b.body->velocity(), b.body->transform().forward()); }

TEST(WheelFrictionCurve, ForceForSlipFollowsTheCurve) {
  struct Case {
    WheelFrictionCurve curve;
    float slip, force;
  };
  const WheelFrictionCurve fwd{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  const WheelFrictionCurve side{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  WheelFrictionCurve loose = fwd;
  loose.stiffness = 1.0f / 3;  // the rear tyre while braking with throttle
  const std::vector<Case> cases = {
      {fwd, 0, 0},       {fwd, 0.2f, 0.5f},  {fwd, 0.4f, 1},      {fwd, 0.6f, 0.75f}, {fwd, 0.8f, 0.5f},
      {fwd, 5, 0.5f},    {fwd, -0.2f, -0.5f}, {fwd, -3, -0.5f},   {side, 0.1f, 0.5f}, {side, 0.35f, 0.875f},
      {side, 1, 0.75f},  {loose, 0.4f, 1.0f / 3}, {loose, 2, 0.5f / 3},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.slip), c.force, 1e-5f) << "slip " << c.slip;
}

TEST(WheelFrictionCurve, DefaultsAreTheUsualTyreCurves) {
  const WheelCollider wc;
  EXPECT_EQ(wc.forwardFriction.extremumSlip, 0.4f);
  EXPECT_EQ(wc.forwardFriction.extremumValue, 1.0f);
  EXPECT_EQ(wc.forwardFriction.asymptoteSlip, 0.8f);
  EXPECT_EQ(wc.forwardFriction.asymptoteValue, 0.5f);
  EXPECT_EQ(wc.sidewaysFriction.extremumSlip, 0.2f);
  EXPECT_EQ(wc.sidewaysFriction.extremumValue, 1.0f);
  EXPECT_EQ(wc.sidewaysFriction.asymptoteSlip, 0.5f);
  EXPECT_EQ(wc.sidewaysFriction.asymptoteValue, 0.75f);
  EXPECT_EQ(wc.suspensionSpring.targetPosition, 0.5f);
}

TEST(WheelCollider, RestsAtTheSagTheSpringGivesUnderTheBodysWeight) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 3);
  // Each wheel carries half the weight: compression = target * travel + W / (2 k).
  const float compression = 0.5f * kTravel + kBikeMass * 9.81f / (2 * kSpring);
  const float rootHeight = kRadius + kTravel - compression - kTop;
  EXPECT_NEAR(b.body->transform().position().y, rootHeight, 0.003f);
  for (WheelCollider* wc : {b.front, b.rear}) {
    WheelHit hit;
    ASSERT_TRUE(wc->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, kBikeMass * 9.81f / 2, 10);
    EXPECT_NEAR(wc->sprungMass(), kBikeMass / 2, 1);
    Vec3 centre;
    Quat rot;
    wc->GetWorldPose(centre, rot);
    EXPECT_NEAR(centre.y, kRadius, 0.003f) << "the tyre touches the street";
  }
  EXPECT_LT(glm::length(b.body->velocity()), 0.01f) << "the damper settles it";

  // A bigger wheel set at run time lifts the body by the difference.
  b.front->radius = b.rear->radius = 0.4f;
  Simulate(w, 2);
  EXPECT_NEAR(b.body->transform().position().y, rootHeight + 0.1f, 0.004f);
}

TEST(WheelCollider, GroundHitNamesTheColliderItsPointAndNormal) {
  World w;
  // A 10-degree ramp rising toward +z, tagged as dirt; the bike stands across it.
  BoxCollider* ramp = Box(w, "ramp", {0, -1, 0}, {20, 2, 20}, Euler(-10, 0, 0));
  ramp->gameObject().tag = "terra";
  Bike b = MakeBike(w, {0, 0.4f, 0});
  b.front->brakeTorque = b.rear->brakeTorque = 3000;
  Simulate(w, 1);
  const Vec3 up = Euler(-10, 0, 0) * kUp;
  WheelHit hit;
  ASSERT_TRUE(b.rear->GetGroundHit(hit));
  EXPECT_EQ(hit.collider, ramp);
  EXPECT_EQ(hit.collider->gameObject().tag, "terra");
  EXPECT_NEAR(glm::dot(hit.normal, up), 1, 1e-4f);
  const Vec3 onSurface = ramp->transform().position() + up * 1.0f;  // the box's top face
  EXPECT_NEAR(glm::dot(hit.point - onSurface, up), 0, 1e-3f) << "the point lies on the ramp's surface";
  EXPECT_NEAR(glm::dot(hit.forwardDir, up), 0, 1e-4f) << "tyre axes lie along the ground";
  EXPECT_NEAR(glm::dot(hit.sidewaysDir, up), 0, 1e-4f);
  EXPECT_GT(hit.forwardDir.z, 0.98f);
  EXPECT_GT(hit.sidewaysDir.x, 0.99f);
  EXPECT_TRUE(b.rear->isGrounded());
}

TEST(WheelCollider, HoldsStillWhenParkedOnASlopeWithTheCoastingBrake) {
  World w;
  Box(w, "hill", {0, -1, 0}, {40, 2, 40}, Euler(-5, 0, 0));
  Bike b = MakeBike(w, {0, 0.45f, 0});
  b.front->brakeTorque = b.rear->brakeTorque = 3000;
  Simulate(w, 1);
  const Vec3 parked = b.body->transform().position();
  Simulate(w, 5);
  EXPECT_LT(glm::distance(b.body->transform().position(), parked), 0.01f);
  EXPECT_NEAR(b.rear->rpm(), 0, 0.5f);
}

TEST(WheelCollider, MotorTorqueDrivesForwardAndReportsSpinAndSlip) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 1);
  // Gear 1 of the motorbike: base 120 x ratio 9 x efficiency 0.7.
  b.rear->motorTorque = 120 * 9 * 0.7f;
  EXPECT_EQ(b.rear->motorTorque, 120 * 9 * 0.7f) << "reads back what was set";
  Simulate(w, 0.5f);
  WheelHit hit;
  ASSERT_TRUE(b.rear->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.05f) << "the driven tyre turns faster than the road";
  EXPECT_GT(b.rear->rpm(), 0);
  Simulate(w, 2.5f);
  // The drive is bounded by the rear tyre's peak grip (its share of the weight) pushing the
  // body and both heavy wheels (inertia / r^2 = 500 kg each, felt at the road).
  const float v = ForwardSpeed(b);
  const float vMax = kBikeMass * 9.81f * 0.5f / kBikeMass * 3;
  EXPECT_GT(v, 2) << "three seconds of drive";
  EXPECT_LT(v, vMax);
  EXPECT_GT(b.body->transform().position().z, 2.5f);
  EXPECT_NEAR(b.body->transform().position().x, 0, 0.05f) << "straight ahead";
  EXPECT_GT(b.front->rpm(), 0.6f * v / kRadius * 60 / 6.2831853f) << "the free wheel rolls with the road";
  EXPECT_TRUE(b.front->isGrounded());
  EXPECT_TRUE(b.rear->isGrounded());
}

TEST(WheelCollider, BrakeTorqueStopsTheBikeWithinAPlausibleDistance) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 1);
  // Drive as the riding code does, cutting the torque while the rear tyre spins far
  // ahead of the road (the heavy wheel would otherwise store a flywheel's worth of spin).
  for (int i = 0; i < 1000 && ForwardSpeed(b) < 8; ++i) {
    b.rear->motorTorque = b.rear->rpm() > 1.3f * b.front->rpm() + 20 ? 0 : 900;
    w.Step(0.02);
  }
  ASSERT_GE(ForwardSpeed(b), 8);
  b.rear->motorTorque = 0;
  b.front->brakeTorque = b.rear->brakeTorque = 8000;
  const float v0 = ForwardSpeed(b);
  const float z0 = b.body->transform().position().z;
  int steps = 0;
  while (ForwardSpeed(b) > 0.05f && steps < 500) {
    w.Step(0.02);
    ++steps;
  }
  const float distance = b.body->transform().position().z - z0;
  // No tyre does better than its peak grip (1 g); a locked one keeps half of it.
  EXPECT_GT(distance, v0 * v0 / (2 * 9.81f) * 0.95f);
  EXPECT_LT(distance, v0 * v0 / (2 * 0.5f * 9.81f) * 1.1f);
  EXPECT_LT(steps, 150);
  Simulate(w, 1);
  EXPECT_LT(glm::length(b.body->velocity()), 0.05f) << "and it stays stopped";
  EXPECT_EQ(b.rear->brakeTorque, 8000) << "kept until set again";
}

TEST(WheelCollider, ABrakeStrongerThanTheMotorHoldsTheWheel) {
  struct Case {
    float wheelMass, startSpeed, motor;
  };
  // Light and heavy wheels; from rest and rolling; the motor pushing either way.
  for (const Case c : {Case{20, 0, 1500}, Case{1000, 0, 1500}, Case{20, 6, 1500}, Case{20, -6, -1500},
                       Case{1000, 6, 1500}}) {
    World w;
    Street(w);
    Bike b = MakeBike(w, {0, 0.05f, 0});
    b.front->mass = b.rear->mass = c.wheelMass;
    Simulate(w, 1);
    if (c.startSpeed != 0) {
      // Roll the wheels up to speed with the body.
      b.body->SetVelocity({0, 0, c.startSpeed});
      Simulate(w, 0.5f);
    }
    const float v0 = ForwardSpeed(b);
    b.rear->motorTorque = c.motor;
    b.front->brakeTorque = b.rear->brakeTorque = 3000;
    w.Step(0.02);
    EXPECT_LE(std::fabs(ForwardSpeed(b)), std::fabs(v0) + 1e-3f) << "mass " << c.wheelMass << " from " << c.startSpeed;
    Simulate(w, 3);
    EXPECT_LT(std::fabs(ForwardSpeed(b)), 0.05f) << "mass " << c.wheelMass << " from " << c.startSpeed;
    EXPECT_EQ(b.rear->rpm(), 0) << "mass " << c.wheelMass << " from " << c.startSpeed;
  }
}

TEST(WheelCollider, SteerAngleTurnsTheBikeAndReportsSidewaysSlip) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 1);
  b.body->SetVelocity({0, 0, 8});
  b.front->steerAngle = 10;
  b.rear->motorTorque = 300;  // hold the speed roughly
  Simulate(w, 0.3f);
  WheelHit hit;
  ASSERT_TRUE(b.front->GetGroundHit(hit));
  // Steered right while still going straight: the road slides to the tyre's left.
  EXPECT_LT(hit.sidewaysSlip, -0.01f);
  EXPECT_GT(hit.forwardDir.x, 0.1f) << "tyre forward follows the steer";
  Vec3 pos;
  Quat rot;
  b.front->GetWorldPose(pos, rot);
  EXPECT_NEAR(Angle(rot * kRight, b.body->transform().right()), 10, 0.5f) << "the axle turns with the steer";
  Simulate(w, 2);
  const Vec3 e = b.body->transform().eulerAngles();
  EXPECT_GT(e.y, 20) << "a positive steer angle turns to the right";
  EXPECT_LT(e.y, 180);
  EXPECT_GT(b.body->transform().position().x, 0.5f);
}

TEST(WheelCollider, ASidewaysSlideIsReportedAndStopped) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 1);
  b.body->SetVelocity({3, 0, 0});  // pushed to the right
  w.Step(0.02);
  WheelHit hit;
  ASSERT_TRUE(b.rear->GetGroundHit(hit));
  EXPECT_GT(hit.sidewaysSlip, 0.5f) << "radians, positive to the right";
  Simulate(w, 1);
  EXPECT_LT(std::fabs(b.body->velocity().x), 0.05f);
}

TEST(WheelCollider, DisabledWheelGivesNoHitAndNoForce) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 1);
  b.front->SetEnabled(false);
  b.rear->SetEnabled(false);
  Simulate(w, 1);
  WheelHit hit;
  EXPECT_FALSE(b.front->isGrounded());
  EXPECT_FALSE(b.front->GetGroundHit(hit));
  EXPECT_FALSE(b.rear->GetGroundHit(hit));
  // Without its wheels the body sits on its frame (bottom 0.6 above the root).
  EXPECT_NEAR(b.body->transform().position().y, -0.6f, 0.02f);
  // Lifted and enabled again, the wheels carry it once more.
  b.body->transform().SetPosition({0, 0.1f, 0});
  b.front->SetEnabled(true);
  b.rear->SetEnabled(true);
  Simulate(w, 2);
  EXPECT_TRUE(b.rear->isGrounded());
  EXPECT_GT(b.body->transform().position().y, -0.1f);
}

TEST(WheelCollider, ANonFiniteSettingSilencesTheWheelNotTheBody) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  Simulate(w, 1);
  b.rear->motorTorque = std::nanf("");
  b.front->steerAngle = std::numeric_limits<float>::infinity();
  Simulate(w, 1);
  const Vec3 p = b.body->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_FALSE(b.rear->isGrounded()) << "no hit, no force";
  b.rear->motorTorque = 0;
  b.front->steerAngle = 0;
  b.body->transform().SetPosition({0, 0.05f, 0});
  Simulate(w, 1);
  EXPECT_TRUE(b.rear->isGrounded()) << "set right again, it works again";
}

TEST(WheelCollider, AirborneWheelHangsAtFullTravelAndSpinsDown) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 3, 0});
  b.rear->motorTorque = 200;
  w.Step(0.02);
  EXPECT_FALSE(b.rear->isGrounded());
  Vec3 pos;
  Quat rot;
  b.rear->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, b.rear->transform().position().y - kTravel, 1e-3f);
  EXPECT_GT(b.rear->rpm(), 0) << "the motor spins a wheel in the air";
}

TEST(WheelCollider, IsInvisibleToQueriesAndToItsOwnBody) {
  World w;
  Street(w);
  Bike b = MakeBike(w, {0, 0.05f, 0});
  // A part of the body wraps the rear suspension: the wheel must see through it.
  GameObject* fender = w.CreateObject("fender");
  fender->transform().SetParent(&b.body->transform(), false);
  fender->transform().SetLocalPosition({0, 0.3f, -0.7f});
  fender->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  Simulate(w, 2);
  WheelHit hit;
  ASSERT_TRUE(b.rear->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->gameObject().name, "street");
  Vec3 centre;
  Quat rot;
  b.front->GetWorldPose(centre, rot);
  EXPECT_FALSE(w.Ext<PhysicsWorld>().Raycast(centre + Vec3(-1, 0, 0), kRight, 2)) << "a ray through the wheel";
}

}  // namespace
