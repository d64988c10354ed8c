/*
 * Builds small physics scenes and compares what bodies, colliders and collision events do with
 * values worked out from sizes, masses and speeds. A test places colliders and bodies, steps its
 * world, usually by 0.02 s, and then reads the transforms, which both the simulation and the
 * test's own code write. Forces and poses asked for by code take effect in the next step, so the
 * steps between an action and its check are part of what is tested. Each world is local to its
 * test or loop pass, so nothing carries over between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scene.h"
#include "engine/physics/Collision.h"

using namespace eng;
using namespace physics_test;

namespace {

struct DropCase {
  const char* name;
  int shape;  // 0 box, 1 sphere, 2 capsule
  // Half the shape's height or its radius: a box 0.5 high rests at 0.25, a sphere at 0.4, and a
  // capsule lying on its side at its radius of 0.3.
  float restHeight;  // of the object's origin above the floor
  // Swaps the usual floor for a ground box 4000 wide whose top is also at y 0: centre -1 plus half
  // of 2.
  bool planeFloor;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, ComesToRestAtItsHeightThenReportsZeroVelocity) {
  const DropCase& c = GetParam();
  World w;
  if (c.planeFloor)
    Box(w, "ground", {0, -1, 0}, {4000, 2, 4000});
  else
    Floor(w);
  GameObject* g = w.CreateObject("dropped");
  // Away from the origin in x and z, so that sideways drift or a jump back to the origin would
  // show.
  g->transform().SetPosition({1, 3, -2});
  if (c.shape == 0) g->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 2});
  if (c.shape == 1) g->AddComponent<SphereCollider>()->SetRadius(0.4f);
  if (c.shape == 2) {
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.6f);
    cap->SetDirection(2);  // lying along z
  }
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetMass(5);
  rb->SetConstraints(kFreezeRotation);  // keep rolling shapes from rolling away

  // Time to fall and settle. Sleep is asked for only after the 4 s that follow.
  Simulate(w, 1.5f);
  EXPECT_NEAR(g->transform().position().y, c.restHeight, 0.02f) << c.name;
  Simulate(w, 4.0f);
  EXPECT_TRUE(rb->IsSleeping()) << c.name;
  // Compared exactly: a sleeping body may not report even a tiny speed left over from settling.
  EXPECT_EQ(rb->velocity(), Vec3(0)) << c.name;
  EXPECT_EQ(rb->angularVelocity(), Vec3(0)) << c.name;
  EXPECT_NEAR(g->transform().position().x, 1, 0.01f);
  EXPECT_NEAR(g->transform().position().y, c.restHeight, 0.02f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropTest,
                         ::testing::Values(DropCase{"box", 0, 0.25f, false}, DropCase{"sphere", 1, 0.4f, false},
                                           DropCase{"capsule", 2, 0.3f, false}, DropCase{"box on plane", 0, 0.25f, true}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // Names of parameterised tests may hold only letters, digits and
                           // underscores, so "box on plane" becomes box_on_plane.
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(Rigidbody, ChildrenFollowTheSimulatedPose) {
  World w;
  Floor(w);
  Rigidbody* rb = DynamicBox(w, "body", {0, 2, 0}, {1, 1, 1});
  GameObject* child = w.CreateObject("child");
  child->transform().SetParent(&rb->transform(), false);
  child->transform().SetLocalPosition({0, 1, 0});
  Simulate(w, 2);
  // The box rests at half its height, 0.5, and the child sits 1 above that, at 1.5.
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(child->transform().position().y, 1.5f, 0.02f);
}

TEST(Rigidbody, TransformMovedByCodeTeleportsTheBody) {
  World w;
  Rigidbody* rb = DynamicBox(w, "body", {0, 0, 0}, {1, 1, 1});
  rb->SetUseGravity(false);
  // Gets the body into the simulation first, so that the new position has to move an existing body
  // and not merely say where it starts.
  w.Step(0.02);
  rb->transform().SetPosition({5, 1, 0});
  w.Step(0.02);
  EXPECT_NEAR(rb->transform().position().x, 5, 1e-4f);
  // and the simulation goes on from there
  rb->SetVelocity({1, 0, 0});
  Simulate(w, 1);
  // 1 m/s for 1 s from x 5 leads to 6; the tolerance has room for one step's travel of 0.02.
  EXPECT_NEAR(rb->transform().position().x, 6, 0.03f);
}

// One way of applying a push, with the speed it should give. Only Force and Impulse divide by the
// mass, and only Force and Acceleration multiply by the step's length.
struct ForceCase {
  ForceMode mode;
  float amount;     // applied once along +x, to a 2 kg body
  float expectedDv; // m/s after the step
};

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
  // For 2 kg and a step of 0.02 s the expected speeds are 1, 2, 2 and 3 m/s.
  const std::vector<ForceCase> cases = {
      {ForceMode::Force, 100, 100 / 2.0f * 0.02f},
      {ForceMode::Acceleration, 100, 100 * 0.02f},
      {ForceMode::Impulse, 4, 4 / 2.0f},
      {ForceMode::VelocityChange, 3, 3},
  };
  for (const ForceCase& c : cases) {
    World w;
    Rigidbody* rb = DynamicBox(w, "body", {0, 0, 0}, {1, 1, 1}, 2);
    rb->SetUseGravity(false);
    w.Step(0.02);
    rb->AddForce({c.amount, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity().x, 0) << "forces act in the next step";
    w.Step(0.02);
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-3f) << int(c.mode);
    // A second step with no new call shows that the push was used up and is not applied again.
    w.Step(0.02);
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-3f) << "applied once, mode " << int(c.mode);
  }
}

TEST(Rigidbody, FrozenRollIsTheBodysOwnAxisWhateverItsHeading) {
  World w;
  Rigidbody* rb = DynamicBox(w, "bike", {0, 0, 0}, {0.5f, 1, 2}, 10);
  rb->SetUseGravity(false);
  rb->transform().SetRotation(Euler(0, 60, 0));  // headed away from world z
  // At a heading of 60 degrees the body's z is not the world's, so a lock on the world's axis
  // would let part of the roll through.
  rb->SetConstraints(kFreezeRotationZ);
  w.Step(0.02);
  // A torque about the body's own forward axis (roll) does nothing; about its up (yaw), it turns.
  rb->AddTorque(rb->transform().forward() * 50.0f);
  Simulate(w, 0.5f);
  EXPECT_NEAR(Angle(rb->transform().rotation(), Euler(0, 60, 0)), 0, 0.01f);
  // 50 N m for one step about y, against I_y = m (x^2 + z^2) / 12: 8.1 degrees in 0.5 s.
  rb->AddTorque(rb->transform().up() * 50.0f);
  Simulate(w, 0.5f);
  // About 3.54 kg m2. The torque lasts one step, an impulse of 50 x 0.02 = 1, so the body turns at
  // 0.28 rad/s, or 0.14 rad in half a second.
  const float iy = 10 * (0.25f + 4.0f) / 12;
  const float yaw = 50 * 0.02f / iy * 0.5f * kRad2Deg;
  EXPECT_NEAR(Angle(rb->transform().rotation(), Euler(0, 60, 0)), yaw, 0.3f);
  const Vec3 e = rb->transform().eulerAngles();
  // Brings an angle just under a full turn back near zero: 359.99 + 180 = 539.99, modulo 360 is
  // 179.99, less 180 is -0.01.
  EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0, 0.01f) << "roll stays zero";
}

// A requested move and a pose set on the transform both wait for the next step, and the order of
// the calls decides between them, not their kind. The two poses of each pair lie far apart, so the
// small tolerance can match only one.
TEST(Rigidbody, TheLatestOfMoveRotationAndATransformSetWins) {
  World w;
  Rigidbody* rb = DynamicBox(w, "bike", {0, 5, 0}, {0.5f, 1, 2}, 10);
  rb->SetUseGravity(false);
  w.Step(0.02);
  // Asked to turn, then set by code: the code's pose stands.
  rb->MoveRotation(Euler(0, 30, 0));
  rb->transform().SetRotation(Euler(0, 0, 95));
  w.Step(0.02);
  EXPECT_LT(Angle(rb->transform().rotation(), Euler(0, 0, 95)), 0.01f);
  // Set by code, then asked to turn: the turn happens.
  rb->transform().SetRotation(Euler(0, 0, 10));
  rb->MoveRotation(Euler(0, 30, 0));
  w.Step(0.02);
  EXPECT_LT(Angle(rb->transform().rotation(), Euler(0, 30, 0)), 0.01f);
  // The same for positions, with a query in between that brings Bullet up to date.
  rb->MovePosition({3, 5, 0});
  rb->transform().SetPosition({-3, 5, 0});
  (void)w.Ext<PhysicsWorld>().Raycast({0, 0, 0}, kUp, 1);
  w.Step(0.02);
  EXPECT_NEAR(rb->transform().position().x, -3, 1e-4f);
}

TEST(Rigidbody, NonFiniteInputIsRefusedAndTheBodyStaysFinite) {
  World w;
  Floor(w);
  Rigidbody* rb = DynamicBox(w, "crate", {0, 0.5f, 0}, {1, 1, 1});
  Simulate(w, 0.5f);
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  // Each call below carries at least one component that is not finite. Let through, it would
  // spread, since arithmetic with NaN gives NaN, and the pose could not recover.
  rb->AddForce({nan, 0, 0});
  rb->AddTorque({0, inf, 0});
  // Here the force itself is sound and only the point is bad.
  rb->AddForceAtPosition({1, 0, 0}, {nan, 0, 0});
  rb->SetVelocity({0, nan, 0});
  rb->SetAngularVelocity({inf, 0, 0});
  rb->MovePosition({nan, nan, nan});
  rb->MoveRotation(Quat(nan, 0, 0, 0));
  rb->SetCenterOfMass({0, inf, 0});
  Simulate(w, 0.5f);
  const Vec3 p = rb->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // A finite position could still be a wrong one, so the crate must also be where it rested
  // before.
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(rb->velocity()), 1e-3f) << "resting on the floor, untouched";
}

TEST(Rigidbody, MoveRotationTurnsASleepingBodyAndItsTransform) {
  World w;
  Floor(w);
  Rigidbody* rb = DynamicBox(w, "bike", {0, 0.5f, 0}, {1, 1, 1});
  // The body must really be asleep, because the turn has to get through although nothing is moving
  // it.
  Simulate(w, 4);
  ASSERT_TRUE(rb->IsSleeping());
  rb->MoveRotation(Euler(0, 40, 0));
  w.Step(0.02);
  EXPECT_LT(Angle(rb->transform().rotation(), Euler(0, 40, 0)), 0.01f) << "the transform shows the turn";
  RaycastHit hit;
  // The ray runs toward -x from x 2. With cos 40 = 0.766 the face is met at 0.65, clear of the 0.5
  // of an unturned box.
  ASSERT_TRUE(w.Ext<PhysicsWorld>().Raycast({2, 0.5f, 0}, -kRight, hit));
  // The box's face, turned 40 degrees, crosses the ray at 0.5 / cos 40 from the centre.
  EXPECT_NEAR(hit.point.x, 0.5f / std::cos(40 * kDeg2Rad), 0.03f) << "and so does the simulation (unturned: 0.5)";
}

TEST(Rigidbody, CenterOfMassSetEveryStepKeepsThePose) {
  World w;
  Rigidbody* rb = DynamicBox(w, "body", {0, 1, 0}, {1, 1, 1});
  rb->SetUseGravity(false);
  // The same value is set on each pass. If a call shifted the body even by 0.001, twenty of them
  // would add up to 0.02, far past the tolerance.
  for (int i = 0; i < 20; ++i) {
    rb->SetCenterOfMass({0, -0.6f, 0});
    w.Step(0.02);
  }
  EXPECT_NEAR(rb->transform().position().y, 1, 1e-4f);
  // The body's y of 1 less the offset of 0.6.
  EXPECT_NEAR(rb->worldCenterOfMass().y, 0.4f, 1e-4f);
  // a push through the centre of mass does not turn the body
  rb->AddForceAtPosition({10, 0, 0}, rb->worldCenterOfMass(), ForceMode::Impulse);
  Simulate(w, 0.2f);
  EXPECT_LT(glm::length(rb->angularVelocity()), 1e-4f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  World w;
  Floor(w);
  Rigidbody* pusher = DynamicBox(w, "pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher->SetKinematic(true);
  Rigidbody* box = DynamicBox(w, "box", {0, 0.5f, 0}, {1, 1, 1});
  Simulate(w, 0.2f);
  for (int i = 0; i < 100; ++i) {
    // 100 moves of 0.02 bring the pusher from -2 to 0. Its face then stands at 0.5, so a box of
    // half width 0.5 has to be near x 1. A single jump of 2 m would put it inside the box instead.
    pusher->transform().SetPosition(pusher->transform().position() + Vec3(0.02f, 0, 0));
    w.Step(0.02);
  }
  EXPECT_NEAR(pusher->transform().position().x, 0, 1e-4f) << "a kinematic body goes where it is put";
  EXPECT_GT(box->transform().position().x, 0.9f) << "and pushes what is in the way";
}

// Records the collision events one object receives.
class CollisionLog : public Component {
 public:
  int enter = 0, stay = 0, exit = 0;
  Vec3 normal{0}, relativeVelocity{0};
  std::string other;
  void OnCollisionEnter(const Collision& c) override {
    ++enter;
    // The collision names the other party, so the falling box records the floor and the floor
    // records the box.
    other = c.gameObject->name;
    relativeVelocity = c.relativeVelocity;
    // GetContact needs a contact to exist; without one, normal keeps its last value.
    if (c.contactCount() > 0) normal = c.GetContact(0).normal;
  }
  void OnCollisionStay(const Collision&) override { ++stay; }
  void OnCollisionExit(const Collision&) override { ++exit; }
};

TEST(Rigidbody, CollisionEventsWithContactsAndRelativeVelocity) {
  World w;
  BoxCollider* floor = Floor(w);
  auto* floorLog = floor->gameObject().AddComponent<CollisionLog>();
  Rigidbody* rb = DynamicBox(w, "ball", {0, 1.5f, 0}, {1, 1, 1});
  auto* log = rb->gameObject().AddComponent<CollisionLog>();
  Simulate(w, 1.5f);
  // One enter with many stays: the contact is not broken and made anew while the box settles.
  EXPECT_EQ(log->enter, 1);
  EXPECT_EQ(log->other, "floor");
  EXPECT_GT(log->stay, 10);
  EXPECT_NEAR(log->normal.y, 1, 1e-3f) << "normal points toward the receiver";
  EXPECT_GT(log->relativeVelocity.y, 2) << "the ground comes up at the falling box";
  EXPECT_EQ(floorLog->enter, 1) << "the static side hears it too";
  EXPECT_NEAR(floorLog->normal.y, -1, 1e-3f);
  // lifted off: one exit
  rb->transform().SetPosition({0, 5, 0});
  // Two steps, so that the exit may come in the one after the jump as well.
  w.Step(0.02);
  w.Step(0.02);
  EXPECT_EQ(log->exit, 1);
  EXPECT_EQ(floorLog->exit, 1);
}

TEST(Rigidbody, CollisionMatrixDecidesWhatCollides) {
  World w;
  w.layers.SetCollide(0, 9, false);
  Floor(w);
  Rigidbody* ghost = DynamicBox(w, "ghost", {0, 1, 0}, {1, 1, 1});
  ghost->gameObject().SetLayer(9);
  // Stays on the default layer and lands, which shows that the floor is there and only the layer
  // lets the other through.
  Rigidbody* solid = DynamicBox(w, "solid", {3, 1, 0}, {1, 1, 1});
  Simulate(w, 1);
  EXPECT_LT(ghost->transform().position().y, -1) << "layer 9 passes through the default-layer floor";
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
}

TEST(Rigidbody, CompoundOfSeveralCollidersUnderOneBody) {
  World w;
  Floor(w);
  GameObject* root = w.CreateObject("root");
  root->transform().SetPosition({0, 2, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(3);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* leg = w.CreateObject("leg");
    leg->transform().SetParent(&root->transform(), false);
    leg->transform().SetLocalPosition({x, -0.5f, 0});
    leg->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 0.2f});
  }
  Simulate(w, 2);
  // the legs reach down 1 below the root: the root rests 1 above the floor, level
  EXPECT_NEAR(root->transform().position().y, 1, 0.02f);
  EXPECT_NEAR(Angle(root->transform().rotation(), Quat(1, 0, 0, 0)), 0, 0.5f);
  // Two equal legs at x -1 and 1, both centred at y -0.5, average to a point 0.5 below the root.
  EXPECT_NEAR(rb->centerOfMass().y, -0.5f, 1e-4f) << "automatic centre of mass from the colliders";
}

// A bumper reaching 0.8 m past the front of a body: massless, it stops the body at a
// wall as a massive one does, yet the body turns under a torque and keeps its centre of
// mass as it did without it.
TEST(Rigidbody, AMasslessColliderCollidesButAddsNoMassOrInertia) {
  struct Case {
    const char* what;
    bool bumper, massless;
  };
  // One slot per case, in the order of cases, because the comparisons need all three results and
  // come after the loop.
  float yawRate[3] = {0, 0, 0};
  Vec3 com[3];
  float stopZ[3] = {0, 0, 0};
  const Case cases[] = {{"no bumper", false, false}, {"massless bumper", true, true}, {"massive bumper", true, false}};
  for (int k = 0; k < 3; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    World w;
    Box(w, "wall", {0, 0, 5.05f}, {4, 4, 0.1f});
    GameObject* root = w.CreateObject("body");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(100);
    rb->SetUseGravity(false);
    root->AddComponent<BoxCollider>()->SetSize({0.4f, 0.5f, 1.2f});  // reaches z 0.6
    if (c.bumper) {
      GameObject* b = w.CreateObject("bumper");
      b->transform().SetParent(&root->transform(), false);
      b->transform().SetLocalPosition({0, 0, 1.0f});
      auto* box = b->AddComponent<BoxCollider>();
      box->SetSize({0.3f, 0.3f, 0.8f});  // reaches z 1.4
      box->SetMassless(c.massless);
    }
    // The body and its colliders enter the simulation before the centre of mass is read and the
    // torque applied.
    w.Step(0.02);
    com[k] = rb->centerOfMass();
    rb->AddTorque({0, 10, 0}, ForceMode::Impulse);
    w.Step(0.02);
    yawRate[k] = rb->angularVelocity().y;
    // Takes back the spin and the turn, so that the body meets the wall straight on, with its
    // front first.
    rb->SetAngularVelocity(Vec3(0));
    root->transform().SetRotation(Quat(1, 0, 0, 0));
    rb->SetVelocity({0, 0, 2});
    // At 2 m/s the plain box covers the 4.4 m to the wall in 2.2 s and the longer ones their 3.6 m
    // in 1.8 s, so each arrives.
    for (int i = 0; i < 150; ++i) {  // 3 s
      w.Step(0.02);
      // The farthest point is kept because the body may bounce back before the time is up.
      stopZ[k] = std::max(stopZ[k], root->transform().position().z);
    }
  }
  EXPECT_NEAR(yawRate[1], yawRate[0], 1e-4f) << "the massless bumper adds no inertia";
  EXPECT_LT(yawRate[2], yawRate[0] * 0.95f) << "a massive one does";
  EXPECT_NEAR(glm::length(com[1] - com[0]), 0, 1e-5f) << "nor does it move the centre of mass";
  EXPECT_GT(com[2].z, com[0].z + 0.05f);
  // The farthest each gets: the wall's face is at z 5.
  EXPECT_NEAR(stopZ[0], 5.0f - 0.6f, 0.05f) << "the body's own box at the wall";
  EXPECT_NEAR(stopZ[1], 5.0f - 1.4f, 0.05f) << "the massless bumper at the wall";
  EXPECT_NEAR(stopZ[2], 5.0f - 1.4f, 0.05f);
}

}  // namespace

namespace {

// Two triangles making a 20 m square floor at y = 0, plus the bad ones a broken asset
// might carry: an index past the vertices and a vertex that is not a number.
std::shared_ptr<TriangleMesh> FloorMesh(bool withBadTriangles) {
  auto m = std::make_shared<TriangleMesh>();
  m->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
  // Both triangles run counter-clockwise seen from above, which makes their normals point up; the
  // ray test depends on this order.
  m->indices = {0, 1, 2, 0, 2, 3};
  if (withBadTriangles) {
    // Becomes vertex 4, which the last triangle uses. Index 9 lies beyond the 5 vertices there are
    // now.
    m->vertices.push_back({std::nanf(""), 0, 0});
    m->indices.insert(m->indices.end(), {0, 1, 9, 0, 1, 4});
  }
  return m;
}

TEST(MeshCollider, StaticTrianglesCarryBodiesAndBadTrianglesAreDropped) {
  // The expectations are the same with and without bad triangles, so only those may be dropped and
  // not the whole mesh.
  for (bool bad : {false, true}) {
    World w;
    GameObject* g = w.CreateObject("street");
    g->AddComponent<MeshCollider>()->SetSharedMesh(FloorMesh(bad));
    Rigidbody* rb = DynamicBox(w, "crate", {2, 2, 3}, {1, 1, 1});
    Simulate(w, 2);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f) << (bad ? "with" : "without") << " bad triangles";
    RaycastHit hit;
    // Straight down from y 5, away from the crate at x 2, z 3, so the floor is what it meets.
    ASSERT_TRUE(w.Ext<PhysicsWorld>().Raycast({-5, 5, -5}, -kUp, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << "counter-clockwise from above faces up";
  }
}

TEST(MeshCollider, UnderARigidBodyItIsIgnored) {
  World w;
  Floor(w);
  Rigidbody* rb = DynamicBox(w, "crate", {0, 2, 0}, {1, 1, 1});
  GameObject* part = w.CreateObject("mesh part");
  part->transform().SetParent(&rb->transform(), false);
  part->AddComponent<MeshCollider>()->SetSharedMesh(FloorMesh(false));
  Simulate(w, 2);
  // The box's own half height; the mesh lies level with the crate's centre and must not change it.
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f) << "the box alone carries it";
}

TEST(Collider, FrictionAndBouncinessOfTheTwoSurfaces) {
  struct Case {
    float friction, bounciness;
    bool slides;
    bool bounces;
  };
  // On a slope of 20 degrees a body holds while the effective friction is above tan 20 = 0.36.
  // With both surfaces set alike, 0.6 is expected to hold and 0 to slide.
  for (const Case c : {Case{0.6f, 0, false, false}, Case{0, 0, true, false}, Case{0.6f, 0.9f, false, true}}) {
    World w;
    // A 20-degree ramp; the floor's own friction is set to match the case.
    BoxCollider* ramp = Box(w, "ramp", {0, -0.5f, 0}, {20, 1, 20}, Euler(20, 0, 0));
    ramp->SetFriction(c.friction);
    ramp->SetBounciness(c.bounciness);
    Rigidbody* rb = DynamicBox(w, "crate", {0, 0.6f, 0}, {1, 1, 1});
    rb->gameObject().GetComponent<BoxCollider>()->SetFriction(c.friction);
    rb->gameObject().GetComponent<BoxCollider>()->SetBounciness(c.bounciness);
    // Tilted like the ramp, the crate lies flat on it; it starts at 0.6, just above the 0.56 at
    // which the faces meet.
    rb->transform().SetRotation(Euler(20, 0, 0));
    if (c.bounces) {
      rb->transform().SetPosition({0, 3, 0});
      // Only up and down is left, so a bounce off the slanted face cannot carry the crate
      // sideways.
      rb->SetConstraints(kFreezeRotation | kFreezePositionX | kFreezePositionZ);
    }
    float top = 0;
    bool fell = false;
    for (int i = 0; i < 100; ++i) {
      w.Step(0.02);
      // Upward speed counts only after a fall faster than 1 m/s, so top holds the height of a
      // rebound and never the starting 3 m.
      if (rb->velocity().y < -1) fell = true;
      if (fell && rb->velocity().y > 0) top = std::max(top, rb->transform().position().y);
    }
    // Leaves y out, so the short drop onto the ramp does not count as sliding.
    const float slid = glm::length(Vec3(rb->transform().position().x, 0, rb->transform().position().z));
    if (c.bounces) {
      EXPECT_GT(top, 1.5f) << "bounced back up";
    } else {
      // Comparing two truths tests both ways: the rough crate must stay within 0.5 m and the
      // smooth one must leave it.
      EXPECT_EQ(slid > 0.5f, c.slides) << "friction " << c.friction << ", slid " << slid;
    }
  }
}

}  // namespace
