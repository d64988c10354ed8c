/*
 * Checks the geometry the mesh builder produces, mostly through a table of shapes run through one
 * parameterised test. A table row pairs a build function with the bounds it should give; the test
 * builds the mesh and inspects its normals, tangents, winding and extent. Separate tests cover
 * texture mapping, submeshes and merging, mirrored transforms, and what Mesh itself does with bad
 * indices and computed normals. The winding checks share one convention: cross(b - a, c - a)
 * points out of the front of a face.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace {

using namespace eng;

struct ShapeCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  Vec3 min, max;  // expected bounds
  bool closed;    // every normal points away from the centre
};

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, NormalsUvsWindingAndBounds) {
  const ShapeCase& c = GetParam();
  MeshBuilder b;
  c.build(b);
  MeshPtr m = b.Build(c.name);
  ASSERT_FALSE(m->vertices.empty());
  ASSERT_EQ(m->normals.size(), m->vertices.size());
  ASSERT_EQ(m->uv.size(), m->vertices.size());
  ASSERT_EQ(m->tangents.size(), m->vertices.size());
  const Vec3 centre = (c.min + c.max) * 0.5f;
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    EXPECT_NEAR(glm::length(m->normals[i]), 1.0f, 1e-4f) << c.name << " vertex " << i;
    EXPECT_NEAR(glm::dot(Vec3(m->tangents[i]), m->normals[i]), 0.0f, 1e-3f) << c.name;
    if (c.closed) {
      EXPECT_GE(glm::dot(m->normals[i], m->vertices[i] - centre), -1e-4f) << c.name << " vertex " << i;
    }
  }
  // Clockwise seen from the front: each face's cross(b - a, c - a) agrees with its normals.
  const auto& t = m->GetTriangles(0);
  ASSERT_EQ(t.size() % 3, 0u);
  ASSERT_FALSE(t.empty());
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vec3 f = glm::cross(m->vertices[t[i + 1]] - m->vertices[t[i]], m->vertices[t[i + 2]] - m->vertices[t[i]]);
    if (glm::length(f) < 1e-9f) continue;  // degenerate pole triangles
    // The corner normals are summed because on curved shapes they differ; the face has to agree
    // with their overall direction, not with one corner.
    const Vec3 n = m->normals[t[i]] + m->normals[t[i + 1]] + m->normals[t[i + 2]];
    EXPECT_GT(glm::dot(f, n), 0.0f) << c.name << " triangle " << i / 3;
  }
  const AABB& bb = m->bounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(bb.min()[k], c.min[k], 1e-3f) << c.name << " axis " << k;
    EXPECT_NEAR(bb.max()[k], c.max[k], 1e-3f) << c.name << " axis " << k;
  }
}

// Profile points are radius and height: the widest, 0.6 at height 0.5, gives the Lathe row its x
// and z bounds of -0.6 to 0.6.
const Vec2 kVase[] = {{0, 0}, {0.5f, 0}, {0.6f, 0.5f}, {0.3f, 1}, {0, 1}};
const Vec2 kSquare[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
const Vec3 kStraight[] = {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}};

const ShapeCase kShapes[] = {
    {"Box",
     [](MeshBuilder& b) {
       b.Box({2, 1, 4});
     },
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     true},
    {"RoundedBox",
     [](MeshBuilder& b) {
       b.RoundedBox({2, 1, 4}, 0.2f, 3);
     },
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     true},
    {"Cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2, 16); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {"Cone", [](MeshBuilder& b) { b.Cone(0.5f, 1, 16); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
    {"Sphere", [](MeshBuilder& b) { b.Sphere(1, 16, 8); }, {-1, -1, -1}, {1, 1, 1}, true},
    {"Capsule", [](MeshBuilder& b) { b.Capsule(0.5f, 2, 16, 4); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {"Torus", [](MeshBuilder& b) { b.Torus(1, 0.25f, 16, 8); }, {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}, false},
    {"Plane",
     [](MeshBuilder& b) {
       b.Plane({4, 2}, 2, 2);
     },
     {-2, 0, -1},
     {2, 0, 1},
     false},
    {"Lathe", [](MeshBuilder& b) { b.Lathe(kVase, 12); }, {-0.6f, 0, -0.6f}, {0.6f, 1, 0.6f}, false},
    {"Extrude", [](MeshBuilder& b) { b.Extrude(kSquare, kStraight); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 4}, false},
    {"TurnedBox",
     [](MeshBuilder& b) {
       // The quarter turn about y swaps the x and z sizes, so 2 by 1 by 4 becomes 4 by 1 by 2;
       // moved by 1 along x, it spans -1 to 3 there.
       b.Box({2, 1, 4}, TRS({1, 0, 0}, Euler(0, 90, 0)));
     },
     {-1, -0.5f, -1},
     {3, 0.5f, 1},
     false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTable, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, BoxFacesMapTheWholeTexture) {
  MeshPtr m = MeshBuilder().Box({1, 1, 1}).Build();
  // Each starts at the opposite end: lo comes down to 0 and hi up to 1 only if some coordinate
  // lies there, and one outside the range would break the equality.
  Vec2 lo(1), hi(0);
  for (const Vec2& uv : m->uv) {
    lo = glm::min(lo, uv);
    hi = glm::max(hi, uv);
  }
  EXPECT_EQ(lo, Vec2(0));
  EXPECT_EQ(hi, Vec2(1));
  // Faces do not share corners, since their normals differ: 6 faces of 4 corners give 24 vertices,
  // and 6 faces of 2 triangles give 36 indices.
  EXPECT_EQ(m->vertices.size(), 24u);
  EXPECT_EQ(m->indexCount(), 36u);
}

TEST(MeshBuilder, SubMeshesKeepTheirTrianglesAndMergeKeepsSlots) {
  MeshBuilder b;
  b.Box({1, 1, 1});
  b.NextSubMesh();
  b.Cylinder(0.3f, 0.2f, 8, TRS({0, 1, 0}));
  MeshPtr m = b.Build("Cart");
  ASSERT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->GetTriangles(0).size(), 36u);
  EXPECT_FALSE(m->GetTriangles(1).empty());

  const MeshBuilder::Part parts[] = {{m.get(), TRS({-5, 0, 0})}, {m.get(), TRS({5, 0, 0})}};
  MeshPtr merged = MeshBuilder::Merge(parts);
  ASSERT_EQ(merged->subMeshCount(), 2);
  EXPECT_EQ(merged->GetTriangles(0).size(), 72u);
  EXPECT_EQ(merged->GetTriangles(1).size(), 2 * m->GetTriangles(1).size());
  EXPECT_NEAR(merged->bounds().min().x, -5.5f, 1e-4f);
  EXPECT_NEAR(merged->bounds().max().x, 5.5f, 1e-4f);
}

TEST(MeshBuilder, MirroringTransformKeepsFacesOutward) {
  MeshPtr box = MeshBuilder().Box({1, 1, 1}).Build();
  // A scale of -1 on one axis reverses the winding, so Add has to turn the triangles' order round
  // to keep them front-facing. The box is centred on the origin, so the centre of a triangle
  // serves as its outward direction below.
  MeshPtr m = MeshBuilder().Add(*box, TRS({}, Quat(1, 0, 0, 0), {-1, 1, 1})).Build();
  const auto& t = m->GetTriangles(0);
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vec3 f = glm::cross(m->vertices[t[i + 1]] - m->vertices[t[i]], m->vertices[t[i + 2]] - m->vertices[t[i]]);
    const Vec3 centre = (m->vertices[t[i]] + m->vertices[t[i + 1]] + m->vertices[t[i + 2]]) / 3.0f;
    EXPECT_GT(glm::dot(f, centre), 0.0f);
  }
}

TEST(Mesh, TrianglesPointingPastTheVerticesAreDropped) {
  Mesh m("Bad");
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Index 7 is past the three vertices, so the second triangle goes as a whole, although its 0 and
  // 1 are valid.
  m.SetTriangles({0, 1, 2, 0, 1, 7});
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_TRUE(m.GetTriangles(5).empty());
}

TEST(Mesh, RecalculatedNormalsFaceTheFront) {
  Mesh m;
  // Clockwise seen from -z (the front of a quad facing a camera looking +z).
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  // The edges give cross((0,1,0), (1,0,0)) = (0,0,-1), the direction expected below.
  m.SetTriangles({0, 1, 2});
  m.RecalculateNormals();
  EXPECT_NEAR(m.normals[0].z, -1.0f, 1e-5f);
}

}  // namespace
