#include <gtest/gtest.h>

#include <cmath>

#include "Scene.h"
#include "engine/physics/Joint.h"

using namespace eng;
using namespace physics_test;

namespace {

// A leg as the rider's skeleton has it: hips, thigh and shin bones, each a child of the one
// above, each with its own body and capsule-sized box, linked by joints at the knee and hip.
struct Leg {
  Rigidbody* hips;
  Rigidbody* thigh;
  Rigidbody* shin;
  HingeJoint* knee;
  std::vector<Rigidbody*> bodies() const { return {hips, thigh, shin}; }
};

Rigidbody* Bone(World& w, const char* name, Transform* parent, Vec3 local, Vec3 size) {
  GameObject* g = w.CreateObject(name);
  if (parent) g->transform().SetParent(parent, false);
  g->transform().SetLocalPosition(local);
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, -size.y / 2, 0});  // the bone hangs below its joint
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetMass(5);
  rb->SetKinematic(true);  // animated until the fall
  return rb;
}

Leg MakeLeg(World& w, Vec3 at) {
  Leg l;
  l.hips = Bone(w, "hips", nullptr, at, {0.3f, 0.2f, 0.2f});
  l.thigh = Bone(w, "thigh", &l.hips->transform(), {0, -0.2f, 0}, {0.12f, 0.45f, 0.12f});
  l.shin = Bone(w, "shin", &l.thigh->transform(), {0, -0.45f, 0}, {0.1f, 0.45f, 0.1f});
  auto* hip = l.thigh->gameObject().AddComponent<CharacterJoint>();
  hip->connectedBody = l.hips;
  l.knee = l.shin->gameObject().AddComponent<HingeJoint>();
  l.knee->connectedBody = l.thigh;
  l.knee->axis = kRight;
  l.knee->useLimits = true;
  l.knee->limits = {-5, 5, 0};
  return l;
}

void SetRagdoll(const Leg& l, bool on) {
  for (Rigidbody* rb : l.bodies()) rb->SetKinematic(!on);
}

// World position of a bone's joint end (its object's origin).
Vec3 JointPoint(const Rigidbody* rb) { return rb->transform().position(); }
// Where the parent bone's far end is (its origin plus its length down its own axis).
Vec3 FarEnd(const Rigidbody* rb, float length) { return rb->transform().TransformPoint({0, -length, 0}); }

TEST(Ragdoll, KinematicWhileAnimatedThenFallsInOnePiece) {
  World w;
  Floor(w);
  Leg l = MakeLeg(w, {0, 1.5f, 0});
  Simulate(w, 0.5f);
  EXPECT_NEAR(l.hips->transform().position().y, 1.5f, 1e-4f) << "kinematic bones hold their pose";
  // Carried by the animation (the hips object moved by code), the bones follow.
  l.hips->transform().SetPosition({1, 1.6f, 0});
  Simulate(w, 0.1f);
  EXPECT_NEAR(l.shin->transform().position().x, 1, 1e-4f);
  SetRagdoll(l, true);
  Simulate(w, 3);
  EXPECT_LT(l.hips->transform().position().y, 0.5f) << "fell";
  EXPECT_GT(l.shin->transform().position().y, -0.05f) << "onto the floor, not through it";
  EXPECT_LT(glm::distance(JointPoint(l.thigh), FarEnd(l.hips, 0.2f)), 0.03f) << "the hip holds";
  EXPECT_LT(glm::distance(JointPoint(l.shin), FarEnd(l.thigh, 0.45f)), 0.03f) << "the knee holds";
  // Back to animation: kinematic again, it stays where it lies.
  SetRagdoll(l, false);
  const Vec3 rest = l.hips->transform().position();
  Simulate(w, 1);
  EXPECT_LT(glm::distance(l.hips->transform().position(), rest), 1e-4f);
}

TEST(Ragdoll, JointLimitsKeepTheBindPoseAsTheirReference) {
  World w;
  Leg l = MakeLeg(w, {0, 3, 0});
  Simulate(w, 0.1f);  // joints built in the bind pose
  // The riding animation bends the knee 60 degrees, beyond the joint's 5.
  l.shin->transform().SetLocalRotation(Euler(60, 0, 0));
  Simulate(w, 0.1f);
  // Thrown off in that pose, without gravity so that only the joint acts.
  w.Ext<PhysicsWorld>().SetGravity({0, 0, 0});
  SetRagdoll(l, true);
  Simulate(w, 2);
  const Quat bend = glm::inverse(l.thigh->transform().rotation()) * l.shin->transform().rotation();
  EXPECT_LT(Angle(bend, Quat(1, 0, 0, 0)), 5 + 2) << "the limit pulls the knee back toward the bind pose";
}

TEST(Ragdoll, KinematicBonesRideAlongWithAMovingParentBody) {
  // The rider seated on the motorbike: its bones are kinematic bodies below the
  // motorbike's dynamic body and must move with it, step after step.
  World w;
  Rigidbody* bike = DynamicBox(w, "moto", {0, 1, 0}, {0.4f, 0.5f, 1.2f}, 185);
  bike->SetUseGravity(false);
  GameObject* rider = w.CreateObject("rider");
  rider->transform().SetParent(&bike->transform(), false);
  rider->transform().SetLocalPosition({0, 0.5f, -0.2f});
  Leg l = MakeLeg(w, {0, 0, 0});
  l.hips->transform().SetParent(&rider->transform(), false);
  l.hips->transform().SetLocalPosition({0, 0.4f, 0});
  for (Rigidbody* rb : l.bodies()) rb->gameObject().GetComponent<BoxCollider>()->SetEnabled(false);  // off while riding
  w.Step(0.02);
  bike->SetVelocity({0, 0, 10});
  bike->SetAngularVelocity({0, 1, 0});
  Simulate(w, 1);
  EXPECT_GT(bike->transform().position().z, 5);
  EXPECT_LT(glm::distance(l.hips->transform().localPosition(), Vec3(0, 0.4f, 0)), 1e-4f);
  EXPECT_LT(glm::distance(l.shin->transform().localPosition(), Vec3(0, -0.45f, 0)), 1e-4f);
  EXPECT_LT(Angle(l.hips->transform().localRotation(), Quat(1, 0, 0, 0)), 0.01f);
}

TEST(Joint, FixedJointToTheWorldHoldsItsBodyUp) {
  World w;
  Rigidbody* rb = DynamicBox(w, "sign", {0, 2, 0}, {1, 1, 0.1f});
  rb->gameObject().AddComponent<FixedJoint>();
  Simulate(w, 1);
  EXPECT_NEAR(rb->transform().position().y, 2, 0.01f);
}

TEST(Joint, BreaksBeyondItsBreakForce) {
  World w;
  Rigidbody* rb = DynamicBox(w, "lamp", {0, 2, 0}, {0.2f, 0.2f, 0.2f}, 10);
  auto* j = rb->gameObject().AddComponent<FixedJoint>();
  j->breakForce = 50;  // less than the lamp's 98 N weight
  Simulate(w, 1);
  EXPECT_TRUE(j->broken());
  EXPECT_LT(rb->transform().position().y, 0);
}

}  // namespace
