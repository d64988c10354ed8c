/*
 * Drives a character controller through small scenes in a real physics world: a floor, steps, a
 * wall, ramps, a ledge and a crate. MakeRider puts the controller and a Walker on one object, and
 * the Walker turns a horizontal speed plus its own fall speed into one Move per frame. A test sets
 * the Walker's speed, runs Frames to advance the world, then reads the position, the grounded
 * state, the achieved velocity and the flags of the last Move. Most tests first run a few frames
 * standing still, so that the capsule has settled on the ground before it walks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scene.h"
#include "engine/physics/CharacterController.h"

using namespace eng;
using namespace physics_test;

namespace {

// Walks its capsule at `speed` (m/s, horizontal) every frame, falling as the on-foot
// character does: -5 m/s pressed into the ground while grounded, gravity otherwise.
class Walker : public Component {
 public:
  // Update reads only x and z; the vertical part comes from `fall`.
  Vec3 speed{0};
  // Downward speed in m/s, positive when falling, carried from one frame to the next.
  float fall = 0;
  uint32_t lastFlags = 0;
  void Update() override {
    auto* cc = gameObject().GetComponent<CharacterController>();
    const float dt = world().time.deltaTime();
    // Off the ground the speed grows by 9.81 * 0.02 = 0.196 m/s per frame, up to 40. After a walk
    // off a ledge it starts from the 5 m/s of the last grounded frame, not from zero.
    fall = cc->isGrounded() ? 5.0f : std::min(40.0f, fall + 9.81f * dt);
    // Move takes a displacement, not a speed: grounded at 0.02 s, the capsule is asked to go 0.1 m
    // down.
    lastFlags = cc->Move(Vec3(speed.x, -fall, speed.z) * dt);
  }
};

struct Rider {
  CharacterController* cc;
  Walker* walker;
  Transform& t() { return cc->transform(); }
};

// A 1.8 m capsule of radius 0.3 whose object origin is at its feet.
Rider MakeRider(World& w, Vec3 feet) {
  GameObject* g = w.CreateObject("rider");
  g->tag = "Player";
  g->transform().SetPosition(feet);
  auto* cc = g->AddComponent<CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.3f;
  // Half the height, so that the capsule's lowest point is the object's origin.
  cc->center = {0, 0.9f, 0};
  cc->stepOffset = 0.3f;
  cc->slopeLimit = 45;
  // The Walker goes on after the controller, which its Update fetches and uses without a null
  // check.
  return {cc, g->AddComponent<Walker>()};
}

// Steps of 0.02 s, so 50 frames are one second and a speed in m/s is also the metres walked in
// them.
void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step(0.02);
}

TEST(CharacterController, StandsOnTheGroundAndReportsIt) {
  World w;
  Floor(w);
  Rider r = MakeRider(w, {0, 0.5f, 0});
  // Falling 0.5 m takes about 0.32 s; 30 frames are 0.6 s, which leaves time to settle.
  Frames(w, 30);
  EXPECT_TRUE(r.cc->isGrounded());
  EXPECT_TRUE(r.cc->collisionFlags() & kCollisionBelow);
  EXPECT_NEAR(r.t().position().y, 0, r.cc->skinWidth + 0.01f) << "feet on the floor, within the skin";
  EXPECT_GE(r.t().position().y, -1e-3f);
  EXPECT_NEAR(r.cc->velocity().y, 0, 0.1f) << "the achieved velocity, not the -5 asked for";
}

TEST(CharacterController, ClimbsAStepBelowTheOffsetAndNotOneAbove) {
  struct Case {
    float step;
    bool climbs;
  };
  // The heights lie on both sides of the 0.3 m stepOffset set in MakeRider. Each gets a world of
  // its own, so no case starts from where another ended.
  for (const Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.4f, false}, Case{0.6f, false}}) {
    World w;
    Floor(w);
    // Centred at half its height, the step stands on the floor with its top at c.step and reaches
    // from z = 2 to 4.
    Box(w, "step", {0, c.step / 2, 3}, {4, c.step, 2});
    Rider r = MakeRider(w, {0, 0, 0});
    Frames(w, 5);
    r.walker->speed = {0, 0, 3};
    Frames(w, 50);  // 3 m of walking: the step begins 2 m ahead
    if (c.climbs) {
      EXPECT_NEAR(r.t().position().y, c.step, r.cc->skinWidth + 0.01f) << "step " << c.step;
      EXPECT_GT(r.t().position().z, 2.3f) << "step " << c.step;
      EXPECT_TRUE(r.cc->isGrounded()) << "step " << c.step;
    } else {
      EXPECT_LT(r.t().position().y, 0.1f) << "step " << c.step;
      // The capsule's front is 0.3 m ahead of its origin, so a face at z = 2 holds the origin at
      // about 1.7.
      EXPECT_LT(r.t().position().z, 2.0f - 0.3f + 0.01f) << "stopped at the face, step " << c.step;
      EXPECT_TRUE(r.walker->lastFlags & kCollisionSides) << "step " << c.step;
      EXPECT_NEAR(r.cc->velocity().z, 0, 0.05f) << "the velocity achieved against the wall";
    }
  }
}

TEST(CharacterController, SlidesAlongAWall) {
  World w;
  Floor(w);
  Box(w, "wall", {0, 1.5f, 2}, {20, 3, 1});  // face at z = 1.5
  Rider r = MakeRider(w, {0, 0, 0});
  Frames(w, 5);
  r.walker->speed = {2, 0, 2};  // 45 degrees into the wall
  Frames(w, 50);
  EXPECT_LT(r.t().position().z, 1.5f - 0.3f + 0.01f);
  EXPECT_GT(r.t().position().z, 1.5f - 0.3f - r.cc->skinWidth - 0.02f) << "pressed against the face";
  // One second at 2 m/s along x gives 2 m; the slack covers the start of the walk.
  EXPECT_GT(r.t().position().x, 1.8f) << "kept the speed along the wall";
  EXPECT_NEAR(r.cc->velocity().x, 2, 0.1f);
  EXPECT_NEAR(r.cc->velocity().z, 0, 0.05f);
  EXPECT_TRUE(r.walker->lastFlags & kCollisionSides);
  EXPECT_TRUE(r.walker->lastFlags & kCollisionBelow);
}

TEST(CharacterController, DoesNotClimbASlopeBeyondTheLimit) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
    World w;
    Floor(w);
    // A ramp rising toward +z whose foot is at z = 1.
    const float len = 8;
    const float a = c.degrees * kDeg2Rad;
    // Middle of the ramp's upper face, half its length up the slope from the foot. At 20 degrees
    // that is y = 0.342 * 4 = 1.37 and z = 1 + 0.94 * 4 = 4.76.
    const Vec3 mid(0, std::sin(a) * len / 2, 1 + std::cos(a) * len / 2);
    // The box is 1 m thick, so its centre lies 0.5 m below the face along the ramp's own tilted up
    // axis.
    Box(w, "ramp", mid - Euler(-c.degrees, 0, 0) * Vec3(0, 0.5f, 0), {4, 1, len}, Euler(-c.degrees, 0, 0));
    Rider r = MakeRider(w, {0, 0, 0});
    Frames(w, 5);
    r.walker->speed = {0, 0, 2};
    // 1.5 s at 2 m/s is 3 m on the level, about 2 m of it past the foot; 20 degrees then gives up
    // to 0.73 m of height, above the 0.5 asked for.
    Frames(w, 75);
    if (c.climbs)
      EXPECT_GT(r.t().position().y, 0.5f) << c.degrees << " degrees";
    else
      EXPECT_LT(r.t().position().y, 0.35f) << c.degrees << " degrees: no higher than a step";
  }
}

TEST(CharacterController, GroundedFlagGoesOffOverALedge) {
  World w;
  Floor(w);
  Box(w, "ledge", {0, 1, 0}, {4, 2, 4});  // top at y = 2, edge at z = 2
  Rider r = MakeRider(w, {0, 2.2f, 0});
  Frames(w, 10);
  ASSERT_TRUE(r.cc->isGrounded());
  EXPECT_NEAR(r.t().position().y, 2, 0.1f);
  r.walker->speed = {0, 0, 3};
  bool left = false;
  // Stops at the first frame off the ground, so the checks below see the moment of leaving. At
  // 0.06 m per frame the edge is 2 m away, about 34 frames.
  for (int i = 0; i < 50 && !left; ++i) {
    w.Step(0.02);
    left = !r.cc->isGrounded();
  }
  ASSERT_TRUE(left);
  EXPECT_GT(r.t().position().z, 2 - 0.05f) << "past the edge before it lets go";
  EXPECT_LT(r.cc->velocity().y, 0);
  // The drop of 2 m, begun at 5 m/s, takes about 0.3 s of these 1.2 s.
  Frames(w, 60);
  EXPECT_TRUE(r.cc->isGrounded()) << "landed below";
  EXPECT_NEAR(r.t().position().y, 0, 0.1f);
}

TEST(CharacterController, DisabledItNeitherMovesNorCollidesAndCanBeTeleported) {
  World w;
  Floor(w);
  Rider r = MakeRider(w, {0, 0, 0});
  Frames(w, 5);
  // The Walker would otherwise go on calling Move each frame.
  r.walker->SetEnabled(false);
  r.cc->SetEnabled(false);
  const Vec3 before = r.t().position();
  EXPECT_EQ(r.cc->Move({1, 0, 0}), kCollisionNone);
  EXPECT_EQ(r.t().position(), before);
  // A falling box passes where the disabled capsule stands.
  Rigidbody* box = DynamicBox(w, "box", {0, 3, 0}, {0.3f, 0.3f, 0.3f});
  Frames(w, 60);
  // Half of its 0.3 m size above the floor: it came to rest on the ground, not on the capsule.
  EXPECT_NEAR(box->transform().position().y, 0.15f, 0.02f);
  // Teleported while disabled, it carries on from the new place.
  r.t().SetPosition({10, 0, 5});
  r.cc->SetEnabled(true);
  r.walker->SetEnabled(true);
  r.walker->speed = {1, 0, 0};
  Frames(w, 50);
  EXPECT_NEAR(r.t().position().x, 11, 0.05f);
  EXPECT_NEAR(r.t().position().z, 5, 0.01f);
  EXPECT_TRUE(r.cc->isGrounded());
}

TEST(CharacterController, PushedOutOfABoxThatAppearsInsideIt) {
  World w;
  Floor(w);
  Rider r = MakeRider(w, {0, 0, 0});
  Frames(w, 5);
  // The crate spans x = 0.2 to 0.8 and the capsule reaches x = 0.3, an overlap of 0.1 m.
  Box(w, "crate", {0.5f, 0.5f, 0}, {0.6f, 1, 1});  // overlaps the capsule's right side
  Frames(w, 3);
  // The crate's near face at 0.2 less the capsule's radius: the origin must have gone to about x =
  // -0.1, though the Walker's speed is zero.
  EXPECT_LT(r.t().position().x, 0.5f - 0.3f - 0.3f + 0.01f) << "out of the crate";
}

}  // namespace
