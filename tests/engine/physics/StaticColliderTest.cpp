// Static colliders are pushed into Bullet when code moves them and never otherwise: a
// moved one is seen by the next query and the next step, the others are not pushed
// again (counted), and a body resting on the floor still rests after a wall moves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Scene.h"

using namespace eng;
using namespace physics_test;

namespace {

struct Street {
  World w;
  std::vector<BoxCollider*> posts;
  BoxCollider* wall;
  PhysicsWorld& pw() { return w.Ext<PhysicsWorld>(); }
  Street() {
    Floor(w);
    for (int i = 0; i < 50; ++i) posts.push_back(Box(w, "post", {-20.0f + static_cast<float>(i), 1, 20}, {0.2f, 2, 0.2f}));
    wall = Box(w, "wall", {0, 1, 10}, {4, 2, 1});
    Simulate(w, 0.1f);
  }
};

TEST(StaticColliders, OnlyWhatCodeMovesIsPushedAgain) {
  Street s;
  // Table: what is moved before a step, and how many poses that step must push.
  struct Case {
    const char* what;
    std::function<void()> move;
    uint64_t pushes;
  };
  const std::vector<Case> cases = {
      {"nothing moved", [] {}, 0},
      {"one post moved", [&] { s.posts[3]->transform().SetPosition({5, 1, 25}); }, 1},
      {"the wall turned", [&] { s.wall->transform().SetEulerAngles({0, 30, 0}); }, 1},
      {"nothing moved again", [] {}, 0},
      {"two posts moved", [&] {
         s.posts[0]->transform().Translate({0, 0, 1});
         s.posts[1]->transform().Translate({0, 0, 1});
       }, 2},
      {"a post moved twice before the step", [&] {
         s.posts[7]->transform().Translate({0, 0, 1});
         s.posts[7]->transform().Translate({0, 0, 1});
       }, 1},
  };
  for (const Case& c : cases) {
    const uint64_t before = s.pw().standalonePushCount();
    c.move();
    s.w.Step(0.02);
    EXPECT_EQ(s.pw().standalonePushCount() - before, c.pushes) << c.what;
  }
}

TEST(StaticColliders, AMovedColliderIsSeenByTheNextQueryAndStep) {
  Street s;
  // Query straight after the move, with no step between.
  s.wall->transform().SetPosition({0, 1, 5});
  RaycastHit hit;
  ASSERT_TRUE(s.pw().Raycast({0, 1, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_EQ(hit.collider, s.wall);
  // Moved under a falling box by code: the next steps stop the box on it.
  Rigidbody* box = DynamicBox(s.w, "box", {30, 3, 0}, {1, 1, 1});
  s.wall->transform().SetPosition({30, 1, 0});  // top face at y = 2
  Simulate(s.w, 1.5f);
  EXPECT_NEAR(box->transform().position().y, 2.5f, 0.05f);
  // Moved away again: the box falls to the floor.
  s.wall->transform().SetPosition({0, 1, 5});
  Simulate(s.w, 1.5f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
}

TEST(StaticColliders, AColliderMovedWithItsParentIsPushed) {
  Street s;
  GameObject* sign = s.w.CreateObject("sign");
  s.posts[10]->transform().SetParent(&sign->transform());
  s.w.Step(0.02);
  const uint64_t before = s.pw().standalonePushCount();
  sign->transform().Translate({0, 0, -15});  // the post, at x = -10, comes to z = 5
  RaycastHit hit;
  ASSERT_TRUE(s.pw().Raycast({-10, 1, 0}, {0, 0, 1}, hit, 50));
  EXPECT_EQ(hit.collider, s.posts[10]);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  EXPECT_EQ(s.pw().standalonePushCount() - before, 1u);
}

TEST(StaticColliders, ADestroyedMovedColliderLeavesNothingBehind) {
  Street s;
  s.posts[4]->transform().Translate({0, 0, 1});
  s.w.Destroy(&s.posts[4]->gameObject());
  s.w.Step(0.02);  // destroyed at the end of this frame, after its move was listed
  s.posts[5]->transform().Translate({0, 0, 1});
  s.w.Destroy(&s.posts[5]->gameObject());
  s.w.Step(0.02);
  s.w.Step(0.02);
  EXPECT_FALSE(s.pw().Raycast({-16, 1, 0}, {0, 0, 1}, 50));
  EXPECT_FALSE(s.pw().Raycast({-15, 1, 0}, {0, 0, 1}, 50));
}

}  // namespace
