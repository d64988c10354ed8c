/*
 * Builds city layouts from seeds, and meshes from those layouts, then checks both as plain data,
 * with no world or scene loaded. Each test makes its own layout, so none depends on another or on
 * run order. The layout tests measure buildings, trees, lamps and ramps against the streets and
 * blocks; the mesh tests compare buffers and check indices and winding. The road test they share
 * treats streets as flat shapes in x and z, ignoring height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/city/CityModel.h"

namespace {

using namespace content::city;

// A positive margin widens each road outward, so a caller can demand clearance: with 0.5, a point
// 0.4 outside a road's edge still counts as on it.
bool OnRoad(const CityLayout& c, float x, float z, float margin = 0) {
  for (const RoadPiece& r : c.roads)
    if (x > r.rect.x0 - margin && x < r.rect.x1 + margin && z > r.rect.z0 - margin && z < r.rect.z1 + margin)
      return true;
  for (const RoadArc& a : c.arcs) {
    const eng::Vec2 d = eng::Vec2(x, z) - a.center;
    const float r = glm::length(d);
    float ang = std::atan2(d.y, d.x) * eng::kRad2Deg;
    // atan2 answers from -180 to 180, while an arc may run past 180. For an arc from 180 to 270, a
    // point at -135 becomes 225 and is found inside.
    if (ang < a.fromDeg) ang += 360;
    if (r > a.innerRadius - margin && r < a.outerRadius + margin && ang >= a.fromDeg && ang <= a.toDeg) return true;
  }
  return false;
}

TEST(CityLayoutTest, TheSameSeedGivesTheSameGeometry) {
  const CityMesh a = BuildCityMesh(MakeCityLayout(content::kCitySeed));
  const CityMesh b = BuildCityMesh(MakeCityLayout(content::kCitySeed));
  ASSERT_EQ(a.draw().size(), b.draw().size());
  // Both maps are walked in step but only the end of the first is tested; the size assertion
  // before the loop keeps the second iterator in range.
  for (auto ia = a.draw().begin(), ib = b.draw().begin(); ia != a.draw().end(); ++ia, ++ib) {
    ASSERT_EQ(ia->first, ib->first);
    EXPECT_EQ(ia->second.positions, ib->second.positions);
    EXPECT_EQ(ia->second.indices, ib->second.indices);
  }
  ASSERT_EQ(a.collision().size(), b.collision().size());
  for (auto ia = a.collision().begin(), ib = b.collision().begin(); ia != a.collision().end(); ++ia, ++ib) {
    ASSERT_EQ(ia->first, ib->first);
    EXPECT_EQ(ia->second.vertices, ib->second.vertices);
  }
}

TEST(CityLayoutTest, AnotherSeedMovesTheBuildingsButNotTheStreetsOrSites) {
  const CityLayout a = MakeCityLayout(1), b = MakeCityLayout(2);
  ASSERT_EQ(a.roads.size(), b.roads.size());
  for (size_t i = 0; i < a.roads.size(); ++i) EXPECT_EQ(a.roads[i].rect.x0, b.roads[i].rect.x0);
  EXPECT_EQ(a.motoSpawn.position, b.motoSpawn.position);
  EXPECT_EQ(a.workshop.platform.position, b.workshop.platform.position);
  bool differs = a.buildings.size() != b.buildings.size();
  // Differing counts already settle the question and skip the loop, so the index never runs past
  // the shorter list.
  for (size_t i = 0; !differs && i < a.buildings.size(); ++i)
    differs = a.buildings[i].height != b.buildings[i].height;
  EXPECT_TRUE(differs);
}

TEST(CityLayoutTest, BuildingsStandOnLotsWithSaneSizes) {
  const CityLayout c = MakeCityLayout(content::kCitySeed);
  EXPECT_GE(c.buildings.size(), 300u);
  EXPECT_LE(c.buildings.size(), 800u);
  std::set<float> heights;
  for (const Building& b : c.buildings) {
    SCOPED_TRACE(testing::Message() << "building at " << b.footprint.center().x << ", " << b.footprint.center().y);
    EXPECT_GE(b.height, 6.0f);
    EXPECT_LE(b.height, 85.0f);
    EXPECT_GE(b.footprint.width(), 8.0f);
    EXPECT_GE(b.footprint.depth(), 8.0f);
    // Rounding first means that heights differing by a mere fraction do not pass as variety.
    heights.insert(std::round(b.height));
    // Inside the lot of one raised block: off the sidewalks and the streets.
    int lots = 0;
    for (const Block& k : c.blocks) {
      const Rect& r = k.rect;
      const float w = kSidewalkWidth;
      if (k.raised() && b.footprint.x0 >= r.x0 + w && b.footprint.x1 <= r.x1 - w && b.footprint.z0 >= r.z0 + w &&
          b.footprint.z1 <= r.z1 - w)
        ++lots;
    }
    // Zero means the footprint reaches a sidewalk or street; two would mean that blocks overlap.
    EXPECT_EQ(lots, 1);
  }
  EXPECT_GT(heights.size(), 30u);  // a varied skyline
}

TEST(CityLayoutTest, NothingStandsOnTheRoads) {
  const CityLayout c = MakeCityLayout(content::kCitySeed);
  for (const Tree& t : c.trees) EXPECT_FALSE(OnRoad(c, t.base.x, t.base.z, 0.5f)) << t.base.x << ", " << t.base.z;
  for (const StreetLight& l : c.lights) {
    EXPECT_FALSE(OnRoad(c, l.base.x, l.base.z, 0.5f)) << l.base.x << ", " << l.base.z;
    const eng::Vec3 lamp = l.lamp();
    EXPECT_NEAR(lamp.y - l.base.y, kLampHeight, 1e-4f);
  }
  for (const Ramp& r : c.ramps) EXPECT_FALSE(OnRoad(c, r.origin.x, r.origin.z, 2));
  EXPECT_GE(c.lights.size(), 500u);
  EXPECT_GE(c.ramps.size(), 3u);
}

TEST(CityLayoutTest, GeometryStaysWithinAFewHundredDrawsAndGroundTags) {
  const CityMesh m = BuildCityMesh(MakeCityLayout(content::kCitySeed));
  EXPECT_LE(m.draw().size(), 300u);
  EXPECT_LT(m.drawTriangles(), 200000u);
  std::set<std::string> tags;
  for (const auto& [key, buf] : m.collision()) {
    tags.insert(SurfaceTag(key.second));
    for (uint32_t i : buf.indices) ASSERT_LT(i, buf.vertices.size());
  }
  EXPECT_EQ(tags, (std::set<std::string>{"street", "calcada", "grama", "terra", "predio"}));
  for (const auto& [key, buf] : m.draw()) {
    EXPECT_EQ(buf.positions.size(), buf.normals.size());
    // Adding to t rather than subtracting from the unsigned size keeps an empty buffer from
    // wrapping round.
    for (size_t t = 0; t + 2 < buf.indices.size(); t += 3) {  // wound to face along the normal
      const eng::Vec3 &a = buf.positions[buf.indices[t]], &b = buf.positions[buf.indices[t + 1]],
                      &c = buf.positions[buf.indices[t + 2]];
      // Edges (0,0,1) and (1,0,0) cross to (0,1,0), which agrees with an upward normal. A triangle
      // with no area gives 0 and passes; the small negative bound absorbs rounding.
      ASSERT_GE(glm::dot(glm::cross(b - a, c - a), buf.normals[buf.indices[t]]), -1e-3f);
    }
  }
}

}  // namespace
