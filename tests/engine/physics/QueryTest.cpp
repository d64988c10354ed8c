/*
 * Checks what the physics world's queries report: rays, line casts, sphere casts, sphere overlaps
 * and the debug lines. Many tests share the Lane scene, a row of four boxes along +z with known
 * faces, so the expected distances follow by subtraction. Others build a small world of their own
 * to move, disable or reparent objects between queries. Several query without a step after the
 * change, since a query must see the scene as it is at that moment. One test also counts how often
 * bodies are pushed into the physics, to keep that freshness from costing repeated work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Scene.h"
#include "engine/physics/CharacterController.h"

using namespace eng;
using namespace physics_test;

namespace {

// Along +z from the origin: a trigger zone at z 2..3 (layer 0), a box on layer 2 ("Ignore
// Raycast") at z 4..5, a box on layer 8 at z 6..7 and a wall at z 9..10.
struct Lane {
  World w;
  BoxCollider* zone;
  BoxCollider* ignored;
  BoxCollider* layer8;
  BoxCollider* wall;
  PhysicsWorld& pw() { return w.Ext<PhysicsWorld>(); }
  // No step is run here: the tests query the lane straight after it is built, so the queries
  // themselves must pick up the new colliders, the layers and the trigger setting.
  Lane() {
    zone = Box(w, "zone", {0, 0, 2.5f}, {2, 2, 1});
    zone->SetTrigger(true);
    ignored = Box(w, "ignored", {0, 0, 4.5f}, {2, 2, 1});
    ignored->gameObject().SetLayer(Layers::kIgnoreRaycast);
    layer8 = Box(w, "layer8", {0, 0, 6.5f}, {2, 2, 1});
    layer8->gameObject().SetLayer(8);
    wall = Box(w, "wall", {0, 0, 9.5f}, {2, 2, 1});
  }
};

TEST(Raycast, NearestHitByMaskAndTriggerChoice) {
  struct Case {
    const char* what;
    Vec3 origin;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    // Decides only for UseGlobal; the cases with Ignore and Collide set it to the opposite choice
    // to show that the explicit request wins.
    bool globalHitsTriggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const uint32_t all = ~0u;
  // One bit per layer: clearing bit 8 takes the layer 8 box out, and the default mask has already
  // dropped layer 2, so the wall is the first solid box left.
  const uint32_t no8 = Layers::kDefaultRaycastMask & ~(1u << 8);
  using Q = QueryTriggerInteraction;
  // Distances run from the origin to the near face of the box expected. From z = 4.5, inside the
  // layer 2 box, the next face is at z = 6, so 1.5. A ray that starts inside a collider does not
  // report that collider, so one from inside the wall, the last box, finds nothing.
  const std::vector<Case> cases = {
      {"triggers hit by the global default", {0, 0, 0}, all, Q::UseGlobal, true, kInfinity, "zone", 2},
      {"global setting off", {0, 0, 0}, all, Q::UseGlobal, false, kInfinity, "ignored", 4},
      {"ignore asked", {0, 0, 0}, all, Q::Ignore, true, kInfinity, "ignored", 4},
      {"collide asked", {0, 0, 0}, all, Q::Collide, false, kInfinity, "zone", 2},
      {"default mask skips layer 2", {0, 0, 0}, Layers::kDefaultRaycastMask, Q::Ignore, true, kInfinity, "layer8", 6},
      {"mask without layer 8", {0, 0, 0}, no8, Q::Ignore, true, kInfinity, "wall", 9},
      {"too short", {0, 0, 0}, no8, Q::Ignore, true, 8.5f, nullptr, 0},
      {"starting inside the wall", {0, 0, 9.7f}, all, Q::Ignore, true, kInfinity, nullptr, 0},
      {"starting inside a box, the next one", {0, 0, 4.5f}, all, Q::Ignore, true, kInfinity, "layer8", 1.5f},
      {"starting inside a trigger", {0, 0, 2.5f}, all, Q::Collide, true, kInfinity, "ignored", 1.5f},
  };
  for (const Case& c : cases) {
    // A new lane per case, so that the global trigger setting is not carried over to the next one.
    Lane lane;
    lane.pw().queriesHitTriggers = c.globalHitsTriggers;
    RaycastHit hit;
    // The direction has length 2 on purpose: the zone at z = 2 must be reported at distance 2, not
    // 1, so the length of the direction must not scale the result or the range.
    const bool got = lane.pw().Raycast(c.origin, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr) << c.what;
    // After a miss there is no hit to look at.
    if (!got) continue;
    EXPECT_EQ(hit.gameObject()->name, c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f) << c.what;
    // The lane's boxes are static and have no Rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr) << c.what;
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
  }
}

TEST(Raycast, AllHitsNearestFirstOncePerCollider) {
  Lane lane;
  auto hits = lane.pw().RaycastAll({0, 0, 0}, kForward, kInfinity, ~0u, QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"zone", "ignored", "layer8", "wall"}));
  // With the default arguments the layer 2 box is masked out while the trigger zone stays in, and
  // the 7 m range ends before the wall at z = 9.
  hits = lane.pw().RaycastAll({0, 0, 0}, kForward, 7);
  names.clear();
  for (const RaycastHit& h : hits) names.push_back(h.gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"zone", "layer8"})) << "default mask, triggers by the global default";
}

TEST(Raycast, HitsABodysPartAndNamesBoth) {
  World w;
  GameObject* root = w.CreateObject("car");
  root->transform().SetPosition({0, 0, 5});
  auto* rb = root->AddComponent<Rigidbody>();
  // The step below would otherwise start the car falling.
  rb->SetUseGravity(false);
  GameObject* door = w.CreateObject("door");
  door->transform().SetParent(&root->transform(), false);
  // The door's centre is at z = 5 - 1 = 4 and it is 0.2 m thick, so its near face is at 3.9.
  door->transform().SetLocalPosition({0, 0, -1});
  auto* doorBox = door->AddComponent<BoxCollider>();
  doorBox->SetSize({1, 1, 0.2f});
  w.Step(0.02);
  RaycastHit hit;
  ASSERT_TRUE(w.Ext<PhysicsWorld>().Raycast({0, 0, 0}, kForward, hit));
  // The collider and the object are the child's, while the rigidbody is the one found on its
  // parent.
  EXPECT_EQ(hit.collider, doorBox);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.gameObject(), door);
  EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
}

TEST(Raycast, SeesTheCharacterCapsuleWhileItIsEnabled) {
  World w;
  GameObject* g = w.CreateObject("Player");
  g->transform().SetPosition({0, 0, 5});
  auto* cc = g->AddComponent<CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.3f;
  cc->center = {0, 0.9f, 0};
  w.Step(0.02);
  auto& pw = w.Ext<PhysicsWorld>();
  RaycastHit hit;
  // The ray's height of 1 m meets the straight part of the capsule, between y = 0.3 and 1.5, so
  // the distance is 5 - 0.3 = 4.7.
  ASSERT_TRUE(pw.Raycast({0, 1, 0}, kForward, hit, 10));
  EXPECT_EQ(hit.collider, cc);
  EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Moved by its own Move, the capsule is found where it went.
  cc->Move({2, 0, 0});
  // No step has run since the Move.
  EXPECT_FALSE(pw.Raycast({0, 1, 0}, kForward, 10));
  EXPECT_TRUE(pw.Raycast({2, 1, 0}, kForward, 10));
  cc->SetEnabled(false);
  EXPECT_FALSE(pw.Raycast({2, 1, 0}, kForward, 10));
}

TEST(Queries, CapsulesAreFoundOnlyWhereTheyAre) {
  // Standing capsules (a lamp post, the rider's limbs) along every axis; the queries start
  // beside them at their own height.
  for (int axis : {0, 1, 2}) {
    World w;
    GameObject* g = w.CreateObject("post");
    g->transform().SetPosition({0, 1, 5});
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.2f);
    // The height includes the round caps, so the capsule reaches 1 m from its centre along its
    // axis and 0.2 m across it.
    cap->SetHeight(2);
    cap->SetDirection(axis);
    w.Step(0.02);
    auto& pw = w.Ext<PhysicsWorld>();
    RaycastHit hit;
    ASSERT_TRUE(pw.Raycast({0, 1, 0}, kForward, hit, 10)) << "axis " << axis;
    EXPECT_EQ(hit.collider, cap);
    // Along z the capsule reaches 1 m toward the ray's origin.
    EXPECT_NEAR(hit.distance, axis == 2 ? 4.0f : 4.8f, 3e-3f) << "axis " << axis;
    // This sphere ends at z = 1, while the nearest a capsule comes is z = 4.
    EXPECT_TRUE(pw.OverlapSphere({0, 1, 0}, 1).empty()) << "axis " << axis << ": far away";
    EXPECT_EQ(pw.OverlapSphere({0, 1, 5}, 0.1f).size(), 1u) << "axis " << axis << ": inside";
    ASSERT_TRUE(pw.SphereCast({0, 1, 0}, 0.3f, kForward, hit, 10)) << "axis " << axis;
    // The sphere's centre stops its radius of 0.3 before the surface: 4.8 - 0.3 = 4.5, or 4 - 0.3
    // = 3.7 along z.
    EXPECT_NEAR(hit.distance, axis == 2 ? 3.7f : 4.5f, 1e-2f) << "axis " << axis;
    EXPECT_FALSE(pw.Raycast({0, 1, 5}, kForward, 0.1f)) << "axis " << axis << ": from inside";
  }
}

TEST(Raycast, SeesWhatCodeMovedSinceTheLastStep) {
  World w;
  BoxCollider* box = Box(w, "box", {0, 0, 5}, {1, 1, 1});
  w.Step(0.02);
  auto& pw = w.Ext<PhysicsWorld>();
  EXPECT_TRUE(pw.Raycast({0, 0, 0}, kForward, 10));
  // From here on no step is run; every move and switch must show in the very next query.
  box->transform().SetPosition({3, 0, 5});
  EXPECT_FALSE(pw.Raycast({0, 0, 0}, kForward, 10));
  box->SetEnabled(false);
  EXPECT_FALSE(pw.Raycast({3, 0, 0}, kForward, 10)) << "a disabled collider is not there";
  box->SetEnabled(true);
  EXPECT_TRUE(pw.Raycast({3, 0, 0}, kForward, 10));
  EXPECT_FALSE(pw.Raycast({3, 0, 0}, Vec3(0), 10)) << "a zero direction hits nothing";
}

// A body carried by a parent (the rider's limb on the motorbike), with a part of its
// own: whatever moves between queries (the parent, the part, the body itself) is where
// the very next query looks, and a body is pushed into the physics only when it moved.
TEST(Raycast, EveryQuerySeesTheParentThePartAndTheBodyWhereTheyAreNow) {
  // A kinematic and a dynamic body must both follow moves made through the transforms.
  for (const bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    World w;
    auto& pw = w.Ext<PhysicsWorld>();
    GameObject* carrier = w.CreateObject("carrier");
    carrier->transform().SetPosition({0, 0, 5});
    BoxCollider* limb = Box(w, "limb", {0, 0, 0}, {1, 1, 1});
    // Passing false keeps the local position, here zero, so the limb lands on the carrier at z =
    // 5.
    limb->transform().SetParent(&carrier->transform(), false);
    auto* body = limb->gameObject().AddComponent<Rigidbody>();
    body->SetKinematic(kinematic);
    // Keeps the dynamic variant in place during the steps, so that only the moves made by the test
    // count.
    body->SetUseGravity(false);
    BoxCollider* hand = Box(w, "hand", {0, 0, 0}, {1, 1, 1});
    // The hand has no Rigidbody of its own and belongs to the limb's body.
    hand->transform().SetParent(&limb->transform(), false);
    hand->transform().SetLocalPosition({2, 0, 0});
    w.Step(0.02);
    // Casts along +z in the lane at x and returns the collider and its distance, or null and 0 on
    // a miss.
    const auto hitAt = [&](float x) {
      RaycastHit hit;
      if (!pw.Raycast({x, 0, 0}, kForward, hit, 50)) return std::pair<const Collider*, float>{nullptr, 0};
      return std::pair<const Collider*, float>{hit.collider, hit.distance};
    };
    struct Step {
      const char* what;
      std::function<void()> move;
      float x;  // the ray's lane
      const Collider* expected;
      float distance;
    };
    // The steps build on one another, so their order matters. With half a box of 0.5, the parent
    // at z = 8 gives 7.5, and the hand moved to local z = 1 gives 9 - 0.5 = 8.5. The limb is then
    // set to world z = 3, 5 m behind the parent. The quarter turn takes that offset to -x, which
    // puts the limb at (-5, 0, 8), and the hand's offset (3, 0, 1) becomes (1, 0, -3), which puts
    // it at (-4, 0, 5).
    const std::vector<Step> steps = {
        {"as built", [] {}, 0, limb, 4.5f},
        {"the parent moves", [&] { carrier->transform().SetPosition({0, 0, 8}); }, 0, limb, 7.5f},
        {"the part follows the parent", [] {}, 2, hand, 7.5f},
        {"the part moves within the body", [&] { hand->transform().SetLocalPosition({3, 0, 1}); }, 3, hand, 8.5f},
        {"nothing is left where the part was", [] {}, 2, nullptr, 0},
        {"the body moves", [&] { limb->transform().SetPosition({0, 0, 3}); }, 0, limb, 2.5f},
        {"and carries its part", [] {}, 3, hand, 3.5f},
        // The limb 5 m behind the parent swings round to its left, the hand with it.
        {"the parent turns", [&] { carrier->transform().SetRotation(Euler(0, 90, 0)); }, -4, hand, 4.5f},
        {"the body beside it", [] {}, -5, limb, 7.5f},
    };
    for (const Step& st : steps) {
      SCOPED_TRACE(st.what);
      // No step comes between the move and the ray.
      st.move();
      const auto [collider, distance] = hitAt(st.x);
      EXPECT_EQ(collider, st.expected);
      if (st.expected) {
        EXPECT_NEAR(distance, st.distance, 1e-3f);
      }
    }
    // Queries and steps with nothing moved push no body again; one move, one push.
    const uint64_t pushes = pw.bodyPushCount();
    // Both ways of bringing the physics up to date are tried, a query and a step; the body has no
    // velocity, so the steps do not move it either.
    for (int i = 0; i < 3; ++i) {
      (void)hitAt(0);
      w.Step(0.02);
    }
    EXPECT_EQ(pw.bodyPushCount(), pushes);
    carrier->transform().SetPosition({0, 0, 9});
    for (int i = 0; i < 3; ++i) (void)hitAt(0);
    // The first of the three queries pushes the limb's body and the other two find it unchanged.
    // The hand moved as well but adds no push.
    EXPECT_EQ(pw.bodyPushCount(), pushes + 1);
  }
}

TEST(Raycast, TheStreetPlaneLevelOrTilted) {
  struct Case {
    const char* what;
    Quat tilt;
    Vec3 origin, direction;
    bool hits;
    float distance;
  };
  // The slanting ray drops 2 m at 45 degrees, so it travels 2 * 1.414 = 2.83 although its
  // direction is not of unit length. On the tilted plane the surface at x = 1 is at y = 0.5 /
  // 0.866 = 0.577, so the ray from y = 2 travels 1.423. The ray from y = -0.5 starts within the 2
  // m thick box and hits nothing.
  const std::vector<Case> cases = {
      {"straight down", Quat(1, 0, 0, 0), {3, 2, -7}, -kUp, true, 2},
      {"slanting", Quat(1, 0, 0, 0), {0, 2, 0}, {0, -1, 1}, true, 2 * std::sqrt(2.0f)},
      {"upward never", Quat(1, 0, 0, 0), {0, 2, 0}, kUp, false, 0},
      {"from below: starts inside", Quat(1, 0, 0, 0), {0, -0.5f, 0}, kUp, false, 0},
      // n = (-sin 30, cos 30, 0): from (1, 2, 0) down to where -x/2 + 0.866 y = 0.
      {"tilted 30 degrees about z", Euler(0, 0, 30), {1, 2, 0}, -kUp, true, 2 - 0.5f / std::cos(30 * kDeg2Rad)},
  };
  for (const Case& c : cases) {
    World w;
    // The plane form: a static box at least 1000 m wide; its top face through the origin.
    GameObject* g = w.CreateObject("street");
    g->transform().SetRotation(c.tilt);
    g->AddComponent<BoxCollider>()->SetSize({2000, 2, 2000});
    // Lowers the box by half its thickness. The top face then passes through the object's origin,
    // and turning the object tilts the face about that point.
    g->GetComponent<BoxCollider>()->SetCenter({0, -1, 0});
    RaycastHit hit;
    const bool got = w.Ext<PhysicsWorld>().Raycast(c.origin, c.direction, hit, 100);
    ASSERT_EQ(got, c.hits) << c.what;
    if (!got) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(glm::dot(hit.normal, c.tilt * kUp), 1, 1e-4f) << c.what;
    // The plane passes through the world's origin, so a point on it has no component along the
    // normal.
    EXPECT_NEAR(glm::dot(hit.point, c.tilt * kUp), 0, 1e-3f) << c.what;
    EXPECT_EQ(hit.gameObject(), g);
    EXPECT_EQ(w.Ext<PhysicsWorld>().RaycastAll(c.origin, c.direction, 100).size(), 1u) << c.what;
  }
}

TEST(DebugDraw, CollectsColliderLinesOnlyWhenAsked) {
  World w;
  Box(w, "crate", {0, 0, 0}, {1, 1, 1});
  auto& pw = w.Ext<PhysicsWorld>();
  w.Step(0.02);
  // A step with the flag off must collect nothing; the lines appear with the step after it is set.
  EXPECT_TRUE(pw.debugLines().empty());
  pw.debugDrawColliders = true;
  w.Step(0.02);
  // A lower bound, since a cube has 12 edges and more lines than that are allowed.
  EXPECT_GE(pw.debugLines().size(), 12u) << "a box's edges";
  for (const auto& l : pw.debugLines()) {
    // The 1 m crate stands at the origin, so its lines must stay within 0.5 m of it.
    EXPECT_LE(std::fabs(l.from.x), 0.5f + 1e-3f);
    EXPECT_LE(std::fabs(l.to.y), 0.5f + 1e-3f);
  }
}

TEST(Linecast, HitsBetweenItsEndsOnly) {
  Lane lane;
  RaycastHit hit;
  using Q = QueryTriggerInteraction;
  // The default mask skips the layer 2 box and Ignore the zone, which leaves the face at z = 6: an
  // end at 5.9 falls short and one at 6.1 reaches it.
  EXPECT_FALSE(lane.pw().Linecast({0, 0, 0}, {0, 0, 5.9f}, hit, Layers::kDefaultRaycastMask, Q::Ignore));
  ASSERT_TRUE(lane.pw().Linecast({0, 0, 0}, {0, 0, 6.1f}, hit, Layers::kDefaultRaycastMask, Q::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "layer8");
  EXPECT_NEAR(hit.distance, 6, 1e-3f);
  ASSERT_TRUE(lane.pw().Linecast({0, 0, 0}, {0, 0, 6.1f}, hit));
  EXPECT_TRUE(hit.collider->isTrigger()) << "by default queries hit triggers";
  // Cast backwards, the line meets the wall's far face at z = 10 first, with the normal pointing
  // along +z at the caster.
  ASSERT_TRUE(lane.pw().Linecast({0, 0, 12}, {0, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name, "wall") << "from the other side";
  EXPECT_NEAR(hit.normal.z, 1, 1e-4f);
  EXPECT_NEAR(hit.point.z, 10, 1e-3f);
}

TEST(SphereCast, DistanceIsTheCentresTravel) {
  Lane lane;
  RaycastHit hit;
  ASSERT_TRUE(lane.pw().SphereCast({0, 0, 0}, 0.5f, kForward, hit, kInfinity, ~0u, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "ignored");
  // The face is at z = 4 and the sphere touches it when its centre is one radius short, at 3.5.
  // The hit point below is on the face, not at the centre.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4, 1e-3f) << "the point of contact on the face";
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  // Passing beside a box by less than the radius still hits it.
  ASSERT_TRUE(lane.pw().SphereCast({1.3f, 0, 0}, 0.5f, kForward, hit, kInfinity, ~0u, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "ignored");
  // The boxes reach x = 1. A centre at 1.3 passes 0.3 m beside them, within the radius of 0.5, and
  // one at 1.6 passes 0.6 m beside them and misses.
  EXPECT_FALSE(lane.pw().SphereCast({1.6f, 0, 0}, 0.5f, kForward, hit, kInfinity, ~0u, QueryTriggerInteraction::Ignore));
  // Too short.
  EXPECT_FALSE(lane.pw().SphereCast({0, 0, 0}, 0.5f, kForward, hit, 3.4f, ~0u, QueryTriggerInteraction::Ignore));
  // A sphere that already overlaps a box ignores it.
  ASSERT_TRUE(lane.pw().SphereCast({0, 0, 5.3f}, 0.5f, kForward, hit, kInfinity, ~0u, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "layer8");
  // The sphere starts at z = 5.3 and overlaps the box that ends at 5. Its front is at 5.8, 0.2 m
  // before the face at 6.
  EXPECT_NEAR(hit.distance, 0.2f, 1e-3f);
}

TEST(SphereCast, SpringArmStopsShortOfAWall) {
  // The camera boom: swept backwards from the character, it stops where the sphere touches.
  World w;
  Box(w, "wall", {0, 1.5f, -3.5f}, {10, 3, 1});  // face at z = -3
  RaycastHit hit;
  // The 4 m range goes beyond the wall's face, so the sweep ends at the wall and not at its own
  // length.
  ASSERT_TRUE(w.Ext<PhysicsWorld>().SphereCast({0, 1.5f, 0}, 0.3533f, -kForward, hit, 4));
  EXPECT_NEAR(hit.distance, 3 - 0.3533f, 1e-3f);
}

TEST(OverlapSphere, FindsWhatTouchesTheSphere) {
  Lane lane;
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (Collider* c : cs) n.push_back(c->gameObject().name);
    // Sorted, so that the checks do not depend on the order in which the overlap lists the
    // colliders.
    std::sort(n.begin(), n.end());
    return n;
  };
  using V = std::vector<std::string>;
  auto& pw = lane.pw();
  // The sphere spans z = 2.9 to 4.1, so it reaches into the zone that ends at 3 and the box that
  // starts at 4. With a radius of 0.4 it spans 3.1 to 3.9 and fits between them.
  EXPECT_EQ(names(pw.OverlapSphere({0, 0, 3.5f}, 0.6f, ~0u)), (V{"ignored", "zone"}));
  EXPECT_EQ(names(pw.OverlapSphere({0, 0, 3.5f}, 0.6f)), (V{"zone"})) << "default mask";
  EXPECT_EQ(names(pw.OverlapSphere({0, 0, 3.5f}, 0.6f, ~0u, QueryTriggerInteraction::Ignore)), (V{"ignored"}));
  EXPECT_EQ(names(pw.OverlapSphere({0, 0, 3.5f}, 0.4f, ~0u)), V{}) << "between the two";
  // Unlike a ray from inside, an overlap finds a collider that encloses the whole sphere.
  EXPECT_EQ(names(pw.OverlapSphere({0, 0, 9.5f}, 0.1f)), (V{"wall"})) << "wholly inside";
  // The wall's edge at x = y = 1 is sqrt(0.5 * 0.5 + 0.5 * 0.5) = 0.707 m from the centre: a
  // radius of 0.75 touches it and 0.7 does not, though the sphere's bounding box overlaps the wall
  // in both cases.
  EXPECT_EQ(names(pw.OverlapSphere({1.5f, 1.5f, 9.5f}, 0.75f)), (V{"wall"})) << "at the corner edge";
  EXPECT_EQ(names(pw.OverlapSphere({1.5f, 1.5f, 9.5f}, 0.7f)), V{});
}

}  // namespace
