// Rays on static triangle meshes take a grid over the mesh's ground plane where they are
// short: they must find what Bullet's own tree finds, for every kind of ray: down onto
// the street, up from under it (the far face, its normal turned back at the ray), along
// a cell's edge, slanted, long enough to go to the tree, and past the mesh altogether.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>

#include "Scene.h"

using namespace eng;
using namespace physics_test;

namespace {

// A street of 2 m squares with a camber, a kerb step along x = 6 and a wall along z = 12,
// plus two large triangles that reach over many squares (a ramp).
std::shared_ptr<TriangleMesh> Street() {
  auto m = std::make_shared<TriangleMesh>();
  const int n = 12;
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      const float x = -12.0f + 2.0f * static_cast<float>(ix), z = -12.0f + 2.0f * static_cast<float>(iz);
      m->vertices.push_back({x, 0.05f * std::sin(x) + (ix > 9 ? 0.15f : 0.0f), z});
    }
  auto at = [&](int ix, int iz) { return static_cast<uint32_t>(iz * (n + 1) + ix); };
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      m->indices.insert(m->indices.end(), {at(ix, iz), at(ix, iz + 1), at(ix + 1, iz + 1)});
      m->indices.insert(m->indices.end(), {at(ix, iz), at(ix + 1, iz + 1), at(ix + 1, iz)});
    }
  const auto base = static_cast<uint32_t>(m->vertices.size());
  // The wall: upright, 2 m high, along z = 12.
  m->vertices.insert(m->vertices.end(), {{-12, 0, 12}, {-12, 2, 12}, {12, 2, 12}, {12, 0, 12}});
  m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  // The ramp: two big triangles rising above the street's west half.
  m->vertices.insert(m->vertices.end(), {{-12, 0.5f, -12}, {-12, 3, 12}, {0, 0.5f, -12}, {0, 3, 12}});
  m->indices.insert(m->indices.end(), {base + 4, base + 5, base + 7, base + 4, base + 7, base + 6});
  return m;
}

// The same triangles, in world space, in a plain Bullet world with Bullet's own tree.
struct Reference {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  btCollisionObject object;

  Reference(const TriangleMesh& m, const btTransform& pose) {
    for (const Vec3& v : m.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    for (uint32_t i : m.indices) indices.push_back(static_cast<int>(i));
    array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                         3 * static_cast<int>(sizeof(int)),
                                                         static_cast<int>(m.vertices.size()), vertices.data(),
                                                         3 * static_cast<int>(sizeof(btScalar)));
    shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
    world.addCollisionObject(&object);
  }

  bool Cast(const Vec3& from, const Vec3& to, float& distance, Vec3& normal) {
    const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    world.rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    distance = cb.m_closestHitFraction * (b - a).length();
    const btVector3 n = cb.m_hitNormalWorld.normalized();
    normal = {n.x(), n.y(), n.z()};
    return true;
  }
};

struct MeshScene {
  World w;
  std::shared_ptr<TriangleMesh> mesh = Street();
  Vec3 position{30, 1, -5};
  Quat rotation = AngleAxis(25.0f, kUp);
  Reference ref{*mesh, btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                   btVector3(position.x, position.y, position.z))};
  MeshScene() {
    GameObject* g = w.CreateObject("street");
    g->transform().SetPositionAndRotation(position, rotation);
    g->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    w.Step(0.02);
  }
  // A point given in the street's own axes, in the world.
  Vec3 At(float x, float y, float z) const { return position + rotation * Vec3(x, y, z); }
  PhysicsWorld& pw() { return w.Ext<PhysicsWorld>(); }
};

void ExpectSame(MeshScene& s, const Vec3& from, const Vec3& to, const char* what, bool checkNormal = true) {
  const float len = glm::length(to - from);
  RaycastHit hit;
  const bool ours = s.pw().Raycast(from, to - from, hit, len);
  float refDistance = 0;
  Vec3 refNormal(0);
  const bool theirs = s.ref.Cast(from, to, refDistance, refNormal);
  ASSERT_EQ(ours, theirs) << what;
  if (!ours) return;
  EXPECT_NEAR(hit.distance, refDistance, 1e-4f * std::max(1.0f, len)) << what;
  if (checkNormal) {
    EXPECT_GT(glm::dot(hit.normal, refNormal), 0.9999f) << what;
  }
}

TEST(MeshRays, FindWhatBulletsTreeFinds) {
  MeshScene s;
  struct Case {
    const char* what;
    Vec3 from, to;  // in the street's axes
    bool checkNormal;
  };
  const std::vector<Case> cases = {
      {"down onto a square", {1.3f, 1, 0.7f}, {1.3f, -1, 0.7f}, true},
      {"down onto the kerb's top", {9.1f, 1, -3.3f}, {9.1f, -1, -3.3f}, true},
      {"down along a square's edge", {2, 1, 0.5f}, {2, -1, 0.5f}, false},
      {"down onto a corner of four squares", {4, 1, 4}, {4, -1, 4}, false},
      {"down onto the ramp over the street", {-6.2f, 4, 1.1f}, {-6.2f, -1, 1.1f}, true},
      {"up from under the street", {3.3f, -1, 5.2f}, {3.3f, 1, 5.2f}, true},
      {"slanted, short", {0.4f, 0.6f, 0.4f}, {1.1f, -0.4f, 1.7f}, true},
      {"into the wall", {5.5f, 1, 10}, {5.5f, 1, 14}, true},
      {"long, along the street into the wall", {5.5f, 1, -11}, {5.5f, 1, 30}, true},
      {"long, from high above at a slant", {-40, 30, -40}, {8, -2, 6}, true},
      {"beside the street", {20, 1, 0}, {20, -1, 0}, true},
      {"above the street, short of it", {1, 2, 1}, {1, 1, 1}, true},
      {"under the street, away from it", {1, -1, 1}, {1, -2, 1}, true},
  };
  for (const Case& c : cases) {
    const Vec3 a = s.At(c.from.x, c.from.y, c.from.z), b = s.At(c.to.x, c.to.y, c.to.z);
    ExpectSame(s, a, b, c.what, c.checkNormal);
  }
}

TEST(MeshRays, ManyWheelRaysAgreeWithBulletsTree) {
  MeshScene s;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> xz(-14, 14), tilt(-0.3f, 0.3f), len(0.3f, 1.5f);
  for (int i = 0; i < 400; ++i) {
    const Vec3 top(xz(rng), 0.6f + tilt(rng), xz(rng));
    const Vec3 down = glm::normalize(Vec3(tilt(rng), -1, tilt(rng)));
    ExpectSame(s, s.At(top.x, top.y, top.z), s.At(top.x, top.y, top.z) + s.rotation * down * len(rng), "a wheel's ray");
  }
}

TEST(MeshRays, RaycastAllListsTheMeshOnceAtItsNearestHit) {
  MeshScene s;
  // Down through the ramp and the street below it: one mesh, its nearest face.
  const Vec3 from = s.At(-6.2f, 4, 1.1f), to = s.At(-6.2f, -1, 1.1f);
  const auto hits = s.pw().RaycastAll(from, to - from, glm::length(to - from));
  ASSERT_EQ(hits.size(), 1u);
  float d;
  Vec3 n;
  ASSERT_TRUE(s.ref.Cast(from, to, d, n));
  EXPECT_NEAR(hits[0].distance, d, 1e-4f);
}

}  // namespace
