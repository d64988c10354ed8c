/*
 * Builds small trees of transforms in a fresh World for each test and checks world and local
 * poses, child order, version numbers and parent links against values worked out by hand. The last
 * test goes further: it changes one tree step by step and compares the leaf's world pose with one
 * composed from local poses alone. That comparison means something only if the leaf is read before
 * each change, so that there is an old pose to go stale.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"

namespace {

using namespace eng;

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  World w;
  // The reference stays in use while more objects are created, so creating an object must not move
  // the transforms made before it.
  auto& p = w.CreateObject("p")->transform();
  p.SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
  auto& a = w.CreateObject("a")->transform();
  a.SetPosition({10, 0, 1});
  a.SetParent(&p, true);
  ExpectVec(a.position(), {10, 0, 1});
  // The yaw of 90 turns local -x into world +z. The world offset from p is (0, 0, 1), so the local
  // position that keeps a in place is (-1, 0, 0).
  ExpectVec(a.localPosition(), {-1, 0, 0});
  auto& b = w.CreateObject("b")->transform();
  b.SetLocalPosition({0, 0, 1});
  b.SetParent(&p, false);
  ExpectVec(b.position(), {11, 0, 0});  // forward of p is +x
  auto& c = w.CreateObject("c")->transform();
  c.SetPosition({5, 5, 5});
  c.AttachTo(&p);
  // AttachTo keeps neither pose: the old (5, 5, 5) is dropped and c lands on its parent.
  ExpectVec(c.position(), p.position());
  EXPECT_LT(Angle(c.rotation(), p.rotation()), 0.01f);
}

TEST(TransformTest, ChildrenKeepStableOrderAndSiblingIndex) {
  World w;
  auto& p = w.CreateObject("p")->transform();
  for (const char* n : {"v0", "v1", "v2"}) w.CreateObject(n)->transform().SetParent(&p);
  EXPECT_EQ(p.GetChild(1)->gameObject().name, "v1");
  p.GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(p.GetChild(0)->gameObject().name, "v2");
  // Moving v2 to the front shifts the others without swapping them: v0, v1, v2 becomes v2, v0, v1,
  // so v1 goes from index 1 to 2.
  EXPECT_EQ(p.Find("v1")->GetSiblingIndex(), 2);
  w.CreateObject("deep")->transform().SetParent(p.Find("v1"));
  EXPECT_NE(p.Find("v1/deep"), nullptr);
  EXPECT_EQ(p.Find("v1/none"), nullptr);
  EXPECT_NE(w.Find("p/v1/deep"), nullptr);
}

TEST(TransformTest, VersionChangesWhenAParentMoves) {
  World w;
  auto& p = w.CreateObject("p")->transform();
  auto& c = w.CreateObject("c")->transform();
  c.SetParent(&p);
  // Taken before the parent moves. Nothing is set on c itself afterwards, so a new number can only
  // come from the change above it.
  const uint64_t v = c.version();
  p.SetPosition({1, 0, 0});
  EXPECT_NE(c.version(), v);
  ExpectVec(c.position(), {1, 0, 0});
}

TEST(TransformTest, NoCycles) {
  World w;
  auto& a = w.CreateObject("a")->transform();
  auto& b = w.CreateObject("b")->transform();
  b.SetParent(&a);
  // This link would close a loop, and a walk up the parents would never end. The call leaves a as
  // a root.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
}

// World poses are kept between reads; every change to a transform or to any parent
// above it is seen by the next read, whichever read came before it.
TEST(TransformTest, CachedWorldPoseFollowsEveryChangeAboveIt) {
  World w;
  auto& root = w.CreateObject("root")->transform();
  auto& mid = w.CreateObject("mid")->transform();
  auto& leaf = w.CreateObject("leaf")->transform();
  auto& other = w.CreateObject("other")->transform();
  mid.SetParent(&root, false);
  leaf.SetParent(&mid, false);
  mid.SetLocalPosition({0, 1, 0});
  leaf.SetLocalPosition({0, 0, 2});
  // Both moved and rolled, so that putting mid under it changes the leaf's position and its
  // rotation.
  other.SetPositionAndRotation({5, 0, 0}, Euler(0, 0, 90));
  // The leaf's pose from the local poses up its chain, without the transforms' own
  // world reads.
  const auto expected = [&] {
    Quat q = leaf.localRotation();
    Vec3 p = leaf.localPosition();
    for (const Transform* t = leaf.parent(); t; t = t->parent()) {
      // Scale first, then rotate, then move, one parent at a time. With a root scale of 2, a point
      // 2 units out in the root's space ends 4 units from the root.
      p = t->localPosition() + t->localRotation() * (t->localScale() * p);
      q = t->localRotation() * q;
    }
    return std::pair{p, glm::normalize(q)};
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other and their order matters: the tree is never reset, so each starts
  // from the pose the last one left.
  const std::vector<Step> steps = {
      {"root turns", [&] { root.SetLocalRotation(Euler(0, 90, 0)); }},
      {"mid turns", [&] { mid.SetLocalRotation(Euler(30, 0, 0)); }},
      {"root moves and turns", [&] { root.SetPositionAndRotation({3, 0, -1}, Euler(0, -45, 10)); }},
      {"leaf turns in the world", [&] { leaf.SetRotation(Euler(0, 0, 45)); }},
      {"mid rotated by Rotate", [&] { mid.Rotate({0, 1, 0}, 20); }},
      {"mid moves under another parent, keeping its local pose", [&] { mid.SetParent(&other, false); }},
      {"the new parent turns", [&] { other.SetLocalRotation(Euler(10, 20, 30)); }},
      {"mid attached back to the root", [&] { mid.AttachTo(&root); }},
      {"root scaled", [&] { root.SetLocalScale({2, 2, 2}); }},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    // Read first, so the cached pose is the old one when the change comes.
    (void)leaf.rotation();
    (void)leaf.position();
    st.change();
    const auto [p, q] = expected();
    ExpectVec(leaf.position(), p);
    EXPECT_LT(Angle(leaf.rotation(), q), 0.01f);
    ExpectVec(leaf.forward(), q * kForward);
  }
}

}  // namespace
