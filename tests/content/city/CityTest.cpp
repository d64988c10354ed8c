/*
 * Checks the built district through rays cast at its colliders, the tags of the objects they hit,
 * and the CityInfo that BuildCity returns. The fixture builds one world for all the tests and
 * keeps it in static members together with its info, so a test must leave both as it found them.
 * Sample points come from info's markers and zones or from the layout's constants and blocks,
 * which sets the placed objects against the plan. The last test builds a second district in a
 * world of its own and compares the two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMesh.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::CityInfo;
using eng::Vec3;
namespace city = content::city;

// One district for the whole suite: building it is the slow part.
class CityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world = std::make_unique<eng::World>();
    info = content::BuildCity(*world);
    world->Step(0.02);  // awake everything, one physics step
  }
  static void TearDownTestSuite() { world.reset(); }
  // The current world is shared state, so each test starts by selecting the suite's own, whichever
  // one was current before.
  void SetUp() override { world->MakeCurrent(); }

  static eng::PhysicsWorld& Physics() { return world->Ext<eng::PhysicsWorld>(); }

  // The lowest surface under (x, z) within 3 m below `top`: the ground, even where a
  // trunk or pole stands on it.
  static bool Ground(float x, float z, eng::RaycastHit& out, float top = 1.0f) {
    // With the default top of 1 the ray covers y 1 down to -2, so anything wholly above 1 m is not
    // seen. Taking the last hit as the lowest relies on RaycastAll listing hits from near to far.
    auto hits = Physics().RaycastAll({x, top, z}, {0, -1, 0}, 3.0f);
    if (hits.empty()) return false;
    out = hits.back();
    return true;
  }
  static std::string Tag(const eng::RaycastHit& h) { return h.collider ? h.collider->gameObject().tag : "(none)"; }

  static inline std::unique_ptr<eng::World> world;
  // Its object pointers lead into world, so they hold only until TearDownTestSuite resets it.
  static inline CityInfo info;
};

TEST_F(CityTest, SpawnPointsAndThePlatformStandOnStreetGround) {
  struct Case {
    const char* what;
    eng::GameObject* marker;
    float groundY;
  };
  for (const Case& c : {Case{"player", info.playerSpawn, 0.0f}, Case{"motorbike", info.motoSpawn, 0.0f},
                        Case{"platform", info.workshopPlatform, 0.25f}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.marker, nullptr);
    const Vec3 p = c.marker->transform().position();
    eng::RaycastHit hit;
    // The ray starts 1 m above the marker and is 5 m long, so it finds ground up to 4 m below a
    // marker that floats. The hit is then held to the planned height and to the marker itself, so
    // neither may be off alone.
    ASSERT_TRUE(Physics().Raycast(p + Vec3(0, 1, 0), {0, -1, 0}, hit, 5));
    EXPECT_EQ(Tag(hit), "street");
    EXPECT_NEAR(hit.point.y, c.groundY, 0.02f);
    EXPECT_NEAR(hit.point.y, p.y, 0.02f);
  }
  // The rider stands beside the motorbike, facing the same way.
  const float apart = glm::length(info.playerSpawnPose.position - info.motoSpawnPose.position);
  EXPECT_GT(apart, 0.8f);
  EXPECT_LT(apart, 3.0f);
  EXPECT_LT(eng::Angle(info.playerSpawnPose.rotation, info.motoSpawnPose.rotation), 1.0f);
}

TEST_F(CityTest, MainRoadsHaveNoHoles) {
  int samples = 0;
  // Returns false on the first bad point so that the loops below stop there; a missing stretch of
  // road then gives one failure instead of one for every sample on it.
  auto expectStreet = [&](float x, float z) {
    eng::RaycastHit hit;
    ++samples;
    if (!Ground(x, z, hit)) {
      ADD_FAILURE() << "hole in the road at " << x << ", " << z;
      return false;
    }
    if (Tag(hit) != "street" || std::abs(hit.point.y) > 0.02f) {
      ADD_FAILURE() << "road at " << x << ", " << z << " is '" << Tag(hit) << "' at y " << hit.point.y;
      return false;
    }
    return true;
  };
  // Every grid street, end to end, on its centre line and both lane centres.
  for (int i = 0; i < city::kGridLines; ++i) {
    const float g = city::GridLine(i);
    // The same t runs along z for the street at x = g and along x for the one at z = g. From -616
    // to 616 in steps of 2 is 617 points, so each grid line takes 617 * 3 * 2 = 3702 samples.
    for (float t = -616; t <= 616; t += 2)
      for (float off : {-3.0f, 0.0f, 3.0f}) {
        if (!expectStreet(g + off, t) || !expectStreet(t, g + off)) return;
      }
  }
  // The ring road, straights and curves.
  const float straight = city::kRingHalf - city::kRingCorner;
  for (float off : {-3.5f, 0.0f, 3.5f}) {
    for (float t = -straight; t <= straight; t += 2) {
      const float r = city::kRingHalf + off;
      if (!expectStreet(t, r) || !expectStreet(t, -r) || !expectStreet(r, t) || !expectStreet(-r, t)) return;
    }
    // The signs of the cosine and sine pick the corner whose centre the arc turns about: 135
    // degrees gives (-straight, straight). At 0 degrees x is straight + kRingCorner + off, which
    // equals kRingHalf + off, so the curve starts where the straight ends.
    for (float deg = 0; deg < 360; deg += 1) {
      const float a = deg * eng::kDeg2Rad, r = city::kRingCorner + off;
      const float cx = std::cos(a) >= 0 ? straight : -straight, cz = std::sin(a) >= 0 ? straight : -straight;
      if (!expectStreet(cx + r * std::cos(a), cz + r * std::sin(a))) return;
    }
  }
  // Keeps the test from passing on loops that hardly ran, as they would if a layout constant
  // shrank.
  EXPECT_GT(samples, 20000);
}

TEST_F(CityTest, TheWholeMapHasGroundUnderIt) {
  // 250 points a side, 62500 rays in all. Each falls from y 200 to -5 and may land on a roof, so
  // only a lower limit is set on the height. The assertions end the test at the first gap.
  for (float x = -747; x <= 747; x += 6) {
    for (float z = -747; z <= 747; z += 6) {
      eng::RaycastHit hit;
      ASSERT_TRUE(Physics().Raycast({x, 200, z}, {0, -1, 0}, hit, 205)) << "nothing under " << x << ", " << z;
      ASSERT_GE(hit.point.y, -0.01f) << x << ", " << z;
    }
  }
}

TEST_F(CityTest, SurfacesCarryTheirTags) {
  // The blocks are looked up in a layout made here from kCitySeed, so the samples taken from them
  // match the ground only while the suite's district has that same layout.
  const city::CityLayout layout = city::MakeCityLayout(content::kCitySeed);
  struct Case {
    const char* what;
    float x, z;
    const char* tag;
    float y;
  };
  std::vector<Case> cases = {
      {"avenue lane", 3, 60, "street", 0},
      {"shops block sidewalk", 60, -8, "calcada", city::kCurbHeight},
      {"shops forecourt", 12, -60, "calcada", city::kCurbHeight},
      {"workshop lot", 20, 20, "street", 0},
      {"outskirts", 0, 700, "terra", 0},
      {"outskirts corner", 700, 700, "terra", 0},
      {"corner park", 540, 540, "grama", 0},
  };
  // These points are taken from each block's own rectangle: 3 m in from both edges of a stunt
  // park, and 1 m in from the z0 edge, halfway along x, for an urban sidewalk.
  for (const city::Block& b : layout.blocks) {
    if (b.kind == city::BlockKind::StuntPark) cases.push_back({"stunt park", b.rect.x0 + 3, b.rect.z0 + 3, "terra", 0});
    if (b.kind == city::BlockKind::Urban)
      cases.push_back({"urban sidewalk", b.rect.center().x, b.rect.z0 + 1, "calcada", city::kCurbHeight});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.x << ", " << c.z);
    eng::RaycastHit hit;
    ASSERT_TRUE(Ground(c.x, c.z, hit));
    EXPECT_EQ(Tag(hit), c.tag);
    EXPECT_NEAR(hit.point.y, c.y, 0.02f);
  }
}

TEST_F(CityTest, ZonesAreTriggersOutOfTheRaysWay) {
  for (const content::CityZone* z : {&info.workshopEntry, &info.gasStation, &info.helmetShop, &info.clothesShop}) {
    ASSERT_NE(z->object, nullptr);
    SCOPED_TRACE(z->object->name);
    auto* box = z->object->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), z->size);
    EXPECT_EQ(z->object->layer(), eng::Layers::kIgnoreRaycast);
    EXPECT_EQ(z->object->transform().position(), z->center);
    // The volume reaches down to the ground it stands on.
    eng::RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(z->center, {0, -1, 0}, hit, z->size.y));
    EXPECT_LE(hit.point.y, z->center.y - z->size.y * 0.5f + 0.2f + 1e-4f);  // the pump island is 0.2 m high
  }
  EXPECT_NE(info.gasPump, nullptr);
  EXPECT_TRUE(glm::length(info.gasPumpPose.position - info.gasStation.center) < 5.0f);
}

TEST_F(CityTest, CountsAndBoundsAreSane) {
  EXPECT_GE(info.buildingCount, 300);
  EXPECT_GE(info.streetLights.size(), 500u);
  // The list that CityStreetLights gives without being handed a world must equal the one stored
  // while building, element by element and in the same order.
  EXPECT_EQ(info.streetLights, content::CityStreetLights());
  EXPECT_GT(info.drawMeshCount, 16);
  EXPECT_LE(info.drawMeshCount, 300);
  EXPECT_GT(info.colliderMeshCount, 16);
  EXPECT_NEAR(info.boundsMin.x, -city::kMapHalf, 0.5f);
  EXPECT_NEAR(info.boundsMax.z, city::kMapHalf, 0.5f);
  EXPECT_GE(info.boundsMin.y, -0.01f);
  EXPECT_GT(info.boundsMax.y, 40.0f);
  EXPECT_LT(info.boundsMax.y, 100.0f);
  // Every renderer is static, with one material per sub-mesh.
  int renderers = 0;
  for (auto* r : info.root->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    ++renderers;
    EXPECT_TRUE(r->isStatic);
    // A differing count would leave a sub-mesh without a material or a material with nothing to
    // draw.
    EXPECT_EQ(static_cast<int>(r->sharedMaterials().size()), r->sharedMesh->subMeshCount());
  }
  EXPECT_EQ(renderers, city::kChunkCount);
}

TEST_F(CityTest, BuildingTwiceGivesTheSameObjects) {
  eng::World other;
  const CityInfo again = content::BuildCity(other);
  // Building the other district may have changed the current world, so the shared one is selected
  // again before its objects are read.
  world->MakeCurrent();
  EXPECT_EQ(again.drawMeshCount, info.drawMeshCount);
  EXPECT_EQ(again.colliderMeshCount, info.colliderMeshCount);
  EXPECT_EQ(again.streetLights, info.streetLights);
  const auto a = info.root->GetComponentsInChildren<eng::MeshRenderer>(true);
  const auto b = again.root->GetComponentsInChildren<eng::MeshRenderer>(true);
  ASSERT_EQ(a.size(), b.size());
  // Renderers are paired by index, so their order in the hierarchy must repeat too. The vertices
  // are compared exactly, with no tolerance: a random choice that differs between two builds fails
  // here.
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->gameObject().transform().parent()->gameObject().name,
              b[i]->gameObject().transform().parent()->gameObject().name);
    EXPECT_EQ(a[i]->sharedMesh->vertices, b[i]->sharedMesh->vertices);
  }
}

}  // namespace
