#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace eng;

void ExpectBox(const AABB& b, const Vec3& centre, const Vec3& extents) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.center[k], centre[k], 1e-4f) << "centre axis " << k;
    EXPECT_NEAR(b.extents[k], extents[k], 1e-4f) << "extents axis " << k;
  }
}

TEST(Bounds, TurnedAndScaledMeshRendererHoldsTheTurnedBox) {
  World w;
  GameObject* parent = w.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* go = w.CreateObject("Moto");
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition({0, 1, 0});
  go->transform().SetLocalRotation(Euler(0, 90, 0));
  go->transform().SetLocalScale({2, 1, 1});
  auto* r = go->AddComponent<MeshRenderer>(MeshBuilder().Box({2, 1, 4}).Build());
  // Local x (scaled to 4 m) now runs along world z, local z (4 m) along world x.
  ExpectBox(r->bounds(), {10, 1, 0}, {2, 0.5f, 2});
  // Turned 45 degrees: the box around the turned box.
  go->transform().SetLocalScale({1, 1, 1});
  go->transform().SetLocalRotation(Euler(0, 45, 0));
  const float e = (1 + 2) * std::sqrt(0.5f);
  ExpectBox(r->bounds(), {10, 1, 0}, {e, 0.5f, e});
}

TEST(Bounds, MeshRendererWithoutMeshIsAPointAtTheObject) {
  World w;
  GameObject* go = w.CreateObject("Empty");
  go->transform().SetPosition({1, 2, 3});
  ExpectBox(go->AddComponent<MeshRenderer>()->bounds(), {1, 2, 3}, {0, 0, 0});
}

// Two bones along y; the upper half of a 1 x 2 x 1 box follows the second bone.
struct Arm {
  World w;
  GameObject* root = w.CreateObject("Root");
  GameObject* lower = w.CreateObject("Lower");
  GameObject* upper = w.CreateObject("Upper");
  SkinnedMeshRenderer* r = nullptr;
  Arm() {
    lower->transform().SetParent(&root->transform(), false);
    upper->transform().SetParent(&lower->transform(), false);
    upper->transform().SetLocalPosition({0, 1, 0});
    MeshPtr m = MeshBuilder().Box({1, 2, 1}, TRS({0, 1, 0})).Build("Arm");
    m->boneWeights.resize(m->vertices.size());
    for (size_t i = 0; i < m->vertices.size(); ++i) m->boneWeights[i].index[0] = m->vertices[i].y > 1.5f ? 1 : 0;
    m->bindposes = {glm::inverse(lower->transform().localToWorldMatrix()),
                    glm::inverse(upper->transform().localToWorldMatrix())};
    r = root->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = m;
    r->SetBones({&lower->transform(), &upper->transform()});
  }
};

TEST(Bounds, SkinnedBoundsFollowTheCurrentPose) {
  Arm a;
  ExpectBox(a.r->bounds(), {0, 1, 0}, {0.5f, 1, 0.5f});
  // Bend the upper bone 90 degrees about x: its vertices (the top face, 1 above the
  // joint) swing forward to z = +1, between 0.5 and 1.5 high.
  a.upper->transform().SetLocalRotation(Euler(90, 0, 0));
  const AABB b = a.r->bounds();
  EXPECT_NEAR(b.max().z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 1.5f, 1e-4f);
  // The culling box is looser but always holds the tight one.
  const AABB c = a.r->cullingBounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(c.min()[k], b.min()[k] + 1e-4f);
    EXPECT_GE(c.max()[k], b.max()[k] - 1e-4f);
  }
  // Moving the whole rig moves the bounds.
  a.root->transform().SetPosition({0, 0, 10});
  EXPECT_NEAR(a.r->bounds().max().z, 11.0f, 1e-4f);
}

TEST(Bounds, DestroyedBoneLeavesItsVerticesAtTheRoot) {
  Arm a;
  a.upper->transform().SetLocalPosition({0, 5, 0});
  EXPECT_NEAR(a.r->bounds().max().y, 6.0f, 1e-4f);
  a.w.Destroy(a.upper);
  a.w.Step(0.02);
  EXPECT_EQ(a.r->bones()[1], nullptr);
  // The upper vertices fall back to the root's frame: at their bind height again.
  EXPECT_NEAR(a.r->bounds().max().y, 2.0f, 1e-4f);
}

TEST(Bounds, SwappedSharedMeshOnTheSameSkeleton) {
  Arm a;
  MeshPtr wide = MeshBuilder().Box({3, 2, 1}, TRS({0, 1, 0})).Build("Wide");
  wide->boneWeights.assign(wide->vertices.size(), BoneWeight{});
  wide->bindposes = a.r->sharedMesh->bindposes;
  a.r->sharedMesh = wide;
  ExpectBox(a.r->bounds(), {0, 1, 0}, {1.5f, 1, 0.5f});
}

}  // namespace
