#include "content/city/CityLayout.h"

#include <algorithm>
#include <cmath>

namespace content::city {

namespace {

// SplitMix64: tiny, fast and fully specified, so a seed gives the same district with
// every compiler and standard library (the standard distributions do not promise that).
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hiExclusive) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo)); }
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t s_;
};

constexpr float kHalfStreet = kStreetWidth * 0.5f;
constexpr float kRingInner = kRingHalf - kRingWidth * 0.5f;  // 618
constexpr float kRingOuter = kRingHalf + kRingWidth * 0.5f;  // 632
constexpr float kRingStraight = kRingHalf - kRingCorner;     // 500: where the corners begin

Rect Inset(const Rect& r, float d) { return {r.x0 + d, r.z0 + d, r.x1 - d, r.z1 - d}; }

// Fixed sites, by grid cell (i, j): the cell between grid lines i..i+1 and j..j+1.
constexpr int kWorkshopCell[2] = {4, 4};  // north-east of the central junction
constexpr int kGasCell[2] = {3, 4};       // north-west of it
constexpr int kShopsCell[2] = {4, 3};     // south-east of it

void AddRoads(CityLayout& c) {
  auto g = [](int i) { return GridLine(i); };
  // Junction squares, then the pieces between them on both axes, then each line's ends
  // out to the ring road's inner edge.
  for (int i = 0; i < kGridLines; ++i) {
    for (int j = 0; j < kGridLines; ++j)
      c.roads.push_back({{g(i) - kHalfStreet, g(j) - kHalfStreet, g(i) + kHalfStreet, g(j) + kHalfStreet}, false, false});
    for (int j = 0; j + 1 < kGridLines; ++j) {
      c.roads.push_back({{g(i) - kHalfStreet, g(j) + kHalfStreet, g(i) + kHalfStreet, g(j + 1) - kHalfStreet}, false, true});
      c.roads.push_back({{g(j) + kHalfStreet, g(i) - kHalfStreet, g(j + 1) - kHalfStreet, g(i) + kHalfStreet}, true, true});
    }
    const float first = g(0) - kHalfStreet, last = g(kGridLines - 1) + kHalfStreet;
    c.roads.push_back({{g(i) - kHalfStreet, -kRingInner, g(i) + kHalfStreet, first}, false, true});
    c.roads.push_back({{g(i) - kHalfStreet, last, g(i) + kHalfStreet, kRingInner}, false, true});
    c.roads.push_back({{-kRingInner, g(i) - kHalfStreet, first, g(i) + kHalfStreet}, true, true});
    c.roads.push_back({{last, g(i) - kHalfStreet, kRingInner, g(i) + kHalfStreet}, true, true});
  }
  // The ring road: four straights and four quarter-circle corners.
  c.roads.push_back({{-kRingStraight, kRingInner, kRingStraight, kRingOuter}, true, true});
  c.roads.push_back({{-kRingStraight, -kRingOuter, kRingStraight, -kRingInner}, true, true});
  c.roads.push_back({{kRingInner, -kRingStraight, kRingOuter, kRingStraight}, false, true});
  c.roads.push_back({{-kRingOuter, -kRingStraight, -kRingInner, kRingStraight}, false, true});
  const float sx[4] = {1, -1, -1, 1}, sz[4] = {1, 1, -1, -1};
  for (int q = 0; q < 4; ++q)
    c.arcs.push_back({{sx[q] * kRingStraight, sz[q] * kRingStraight}, kRingInner - kRingStraight,
                      kRingOuter - kRingStraight, 90.0f * q, 90.0f * (q + 1), 0.0f, true});
  // Road-level dirt beyond the ring road (the corners between the ring and the map's
  // corners are filled by the builder from the same constants).
  c.outskirts = {{-kRingStraight, kRingOuter, kRingStraight, kMapHalf},
                 {-kRingStraight, -kMapHalf, kRingStraight, -kRingOuter},
                 {kRingOuter, -kRingStraight, kMapHalf, kRingStraight},
                 {-kMapHalf, -kRingStraight, -kRingOuter, kRingStraight}};
}

void AddBlocks(CityLayout& c, Rng& rng) {
  auto g = [](int i) { return GridLine(i); };
  const float lo = g(0) - kHalfStreet, hi = g(kGridLines - 1) + kHalfStreet;
  std::vector<int> candidates;  // blocks that may become parks
  auto add = [&](Rect r, bool mayBePark) {
    if (mayBePark) candidates.push_back(static_cast<int>(c.blocks.size()));
    c.blocks.push_back({r, BlockKind::Urban});
  };
  for (int i = 0; i + 1 < kGridLines; ++i) {
    for (int j = 0; j + 1 < kGridLines; ++j) {
      const Rect r{g(i) + kHalfStreet, g(j) + kHalfStreet, g(i + 1) - kHalfStreet, g(j + 1) - kHalfStreet};
      Block b{r, BlockKind::Urban};
      if (i == kWorkshopCell[0] && j == kWorkshopCell[1]) b.kind = BlockKind::Workshop;
      if (i == kGasCell[0] && j == kGasCell[1]) b.kind = BlockKind::GasStation;
      if (i == kShopsCell[0] && j == kShopsCell[1]) b.kind = BlockKind::Shops;
      const bool central = i >= 3 && i <= 4 && j >= 3 && j <= 4;
      if (b.kind == BlockKind::Urban) {
        add(r, !central);
      } else {
        c.blocks.push_back(b);
      }
    }
    // The band between the outermost grid streets and the ring road, on all four sides.
    const float a = g(i) + kHalfStreet, b = g(i + 1) - kHalfStreet;
    add({a, hi, b, kRingInner}, true);
    add({a, -kRingInner, b, lo}, true);
    add({hi, a, kRingInner, b}, true);
    add({-kRingInner, a, lo, b}, true);
  }
  // The four corners inside the ring road's curves.
  const float sx[4] = {1, -1, -1, 1}, sz[4] = {1, 1, -1, -1};
  for (int q = 0; q < 4; ++q) {
    Block b;
    b.rect = {sx[q] > 0 ? hi : -kRingInner, sz[q] > 0 ? hi : -kRingInner, sx[q] > 0 ? kRingInner : lo,
              sz[q] > 0 ? kRingInner : lo};
    b.kind = BlockKind::CornerPark;
    b.arcCenter = {sx[q] * kRingStraight, sz[q] * kRingStraight};
    b.arcRadius = kRingInner - kRingStraight;
    c.blocks.push_back(b);
  }
  // One stunt park and a handful of parks, drawn from the blocks away from the centre.
  for (int k = 0; k < 7 && !candidates.empty(); ++k) {
    const int pick = rng.Int(0, static_cast<int>(candidates.size()));
    Block& b = c.blocks[static_cast<size_t>(candidates[static_cast<size_t>(pick)])];
    b.kind = k == 0 ? BlockKind::StuntPark : BlockKind::Park;
    b.laneCorner = rng.Int(0, 4);
    candidates.erase(candidates.begin() + pick);
  }
}

float HeightFor(Rng& rng, eng::Vec2 at) {
  const float d = std::max(std::abs(at.x), std::abs(at.y));
  if (d < 260) return rng.Range(18, 85);
  if (d < 470) return rng.Range(9, 40);
  return rng.Range(6, 18);
}

void AddTreesIn(CityLayout& c, Rng& rng, const Rect& r, int count, float y) {
  for (int k = 0; k < count; ++k)
    c.trees.push_back({{rng.Range(r.x0, r.x1), y, rng.Range(r.z0, r.z1)}, rng.Range(5.0f, 9.0f)});
}

// Splits a lot into 2-3 by 2-3 parcels; each carries a building or, now and then,
// a patch of grass with trees.
void FillLot(CityLayout& c, Rng& rng, const Rect& lot) {
  const int nx = rng.Int(2, 4), nz = rng.Int(2, 4);
  const float cw = lot.width() / static_cast<float>(nx), cd = lot.depth() / static_cast<float>(nz);
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < nz; ++j) {
      const Rect cell{lot.x0 + cw * static_cast<float>(i), lot.z0 + cd * static_cast<float>(j),
                      lot.x0 + cw * static_cast<float>(i + 1), lot.z0 + cd * static_cast<float>(j + 1)};
      if (rng.Chance(0.12f)) {
        AddTreesIn(c, rng, Inset(cell, 3), rng.Int(2, 5), kCurbHeight);
        continue;
      }
      Rect f{cell.x0 + rng.Range(1.5f, 5), cell.z0 + rng.Range(1.5f, 5), cell.x1 - rng.Range(1.5f, 5),
             cell.z1 - rng.Range(1.5f, 5)};
      if (f.width() < 8 || f.depth() < 8) continue;
      c.buildings.push_back({f, kCurbHeight, HeightFor(rng, f.center()), rng.Int(0, kWallStyles)});
    }
  }
}

// The lane's quarter circle is centred on a block corner with a radius of half the
// block, so it meets the middle of two sides, where the streets are.
eng::Vec2 LaneCorner(const Block& b) {
  const Rect& r = b.rect;
  switch (b.laneCorner) {
    case 0: return {r.x0, r.z0};
    case 1: return {r.x1, r.z0};
    case 2: return {r.x1, r.z1};
    default: return {r.x0, r.z1};
  }
}

constexpr float kLaneWidth = 6.0f;

void FillPark(CityLayout& c, Rng& rng, const Block& b) {
  const eng::Vec2 corner = LaneCorner(b);
  const float radius = b.rect.width() * 0.5f;
  const float from = 90.0f * static_cast<float>(b.laneCorner);
  c.arcs.push_back({corner, radius - kLaneWidth * 0.5f, radius + kLaneWidth * 0.5f, from, from + 90.0f, kLaneLift,
                    false});
  const Rect area = Inset(b.rect, 3);
  for (int k = 0, placed = 0; k < 80 && placed < 22; ++k) {
    const eng::Vec2 p{rng.Range(area.x0, area.x1), rng.Range(area.z0, area.z1)};
    if (std::abs(glm::length(p - corner) - radius) < kLaneWidth) continue;  // keep the lane clear
    c.trees.push_back({{p.x, 0, p.y}, rng.Range(5.0f, 10.0f)});
    ++placed;
  }
}

void FillStuntPark(CityLayout& c, Rng& rng, const Block& b) {
  const eng::Vec2 m = b.rect.center();
  auto kicker = [&](float len, float h) { return std::vector<eng::Vec2>{{0, 0}, {len, 0}, {len, h}}; };
  auto table = [&](float up, float top, float down, float h) {
    return std::vector<eng::Vec2>{{0, 0}, {up + top + down, 0}, {up + top, h}, {up, h}};
  };
  // Two runs across the park (one each way), a kicker beside each, all aligned with the
  // streets so that a rider can line up from the road.
  c.ramps.push_back({{m.x - 20, 0, b.rect.z0 + 14}, 0, 6, table(8, 6, 8, rng.Range(1.2f, 1.8f))});
  c.ramps.push_back({{m.x + 20, 0, b.rect.z1 - 14}, 180, 6, table(8, 4, 8, rng.Range(1.0f, 1.6f))});
  c.ramps.push_back({{b.rect.x0 + 14, 0, m.y + 22}, 90, 5, kicker(7, rng.Range(1.0f, 1.6f))});
  c.ramps.push_back({{b.rect.x1 - 14, 0, m.y - 22}, 270, 5, kicker(9, rng.Range(1.6f, 2.2f))});
  c.ramps.push_back({{m.x, 0, m.y - 6}, 90, 8, table(10, 8, 10, 2.5f)});
}

void FillCornerPark(CityLayout& c, Rng& rng, const Block& b) {
  const Rect area = Inset(b.rect, 4);
  for (int k = 0, placed = 0; k < 60 && placed < 16; ++k) {
    const eng::Vec2 p{rng.Range(area.x0, area.x1), rng.Range(area.z0, area.z1)};
    const eng::Vec2 d = p - b.arcCenter;
    const bool beyond = d.x * b.arcCenter.x > 0 && d.y * b.arcCenter.y > 0;  // in the curve's quadrant
    if (beyond && glm::length(d) > b.arcRadius - 5) continue;
    c.trees.push_back({{p.x, 0, p.y}, rng.Range(6.0f, 10.0f)});
    ++placed;
  }
}

void AddSites(CityLayout& c) {
  // The workshop: a garage whose door opens west onto the avenue at x = 0.
  WorkshopSite& w = c.workshop;
  w.shell = {40, 40, 80, 80};
  w.doorWidth = 14;
  w.doorHeight = 6;
  w.height = 8;
  w.platformRadius = 2.6f;
  w.platformHeight = 0.25f;
  w.platform = {{62, w.platformHeight, 60}, -90};  // the motorbike faces the door
  w.entry = {{34, 1.5f, 60}, {10, 3, 16}};

  GasStationSite& gs = c.gasStation;
  gs.canopy = {-64, 50, -36, 70};
  gs.canopyHeight = 5.5f;
  gs.island = {-55, 59, -45, 61};
  gs.pump = {{-50, 0.2f, 60}, 180};  // the panel faces south, where the rider pulls up
  gs.zone = {{-50, 1.5f, 60}, {18, 3, 14}};
  gs.kiosk = {-100, 82, -80, 102};

  const float top = kCurbHeight;
  c.helmetShop = {"LojaCapacete", {16, -52, 34, -30}, 6.5f, {{12, top + 1.1f, -41}, {4, 2.2f, 6}}, 1};
  c.clothesShop = {"LojaRoupas", {16, -96, 34, -74}, 6.5f, {{12, top + 1.1f, -85}, {4, 2.2f, 6}}, 3};

  // Both spawn points lie on the northbound lane of the avenue, outside the workshop.
  c.motoSpawn = {{3, 0, 60}, 0};
  c.playerSpawn = {{4.4f, 0, 60}, 0};
}

void AddLightsAlong(CityLayout& c, eng::Vec2 a, eng::Vec2 b, eng::Vec2 outward, float y, int count) {
  for (int k = 0; k < count; ++k) {
    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
    const eng::Vec2 p = a + (b - a) * t - outward * 1.0f;  // 1 m in from the curb
    c.lights.push_back({{p.x, y, p.y}, outward});
  }
}

void AddLights(CityLayout& c) {
  for (const Block& b : c.blocks) {
    const Rect& r = b.rect;
    const float y = b.raised() ? kCurbHeight : 0.0f;
    const bool corner = b.kind == BlockKind::CornerPark;
    // Corner parks light only their two straight sides that face grid streets.
    const bool west = !corner || b.arcCenter.x > 0, east = !corner || b.arcCenter.x < 0;
    const bool south = !corner || b.arcCenter.y > 0, north = !corner || b.arcCenter.y < 0;
    if (south) AddLightsAlong(c, {r.x0, r.z0}, {r.x1, r.z0}, {0, -1}, y, 2);
    if (north) AddLightsAlong(c, {r.x0, r.z1}, {r.x1, r.z1}, {0, 1}, y, 2);
    if (west) AddLightsAlong(c, {r.x0, r.z0}, {r.x0, r.z1}, {-1, 0}, y, 2);
    if (east) AddLightsAlong(c, {r.x1, r.z0}, {r.x1, r.z1}, {1, 0}, y, 2);
  }
  // Along the outer edge of the ring road, reaching in over it, about every 60 m.
  const float out = kRingOuter + 1.0f;
  for (int side = 0; side < 4; ++side) {
    for (int k = 0; k < 16; ++k) {
      const float t = -kRingStraight + (static_cast<float>(k) + 0.5f) * (2 * kRingStraight / 16.0f);
      const eng::Vec2 p = side == 0 ? eng::Vec2{t, out} : side == 1 ? eng::Vec2{t, -out}
                        : side == 2 ? eng::Vec2{out, t} : eng::Vec2{-out, t};
      const eng::Vec2 in = side == 0 ? eng::Vec2{0, -1} : side == 1 ? eng::Vec2{0, 1}
                         : side == 2 ? eng::Vec2{-1, 0} : eng::Vec2{1, 0};
      c.lights.push_back({{p.x, 0, p.y}, in});
    }
  }
  for (const RoadArc& a : c.arcs) {
    if (a.y != 0) continue;  // park lanes stay dark
    for (int k = 0; k < 3; ++k) {
      const float ang = (a.fromDeg + 22.5f * static_cast<float>(k + 1)) * eng::kDeg2Rad;
      const eng::Vec2 dir{std::cos(ang), std::sin(ang)};
      const eng::Vec2 p = a.center + dir * (a.outerRadius + 1.0f);
      c.lights.push_back({{p.x, 0, p.y}, -dir});
    }
  }
}

void AddOutskirtTrees(CityLayout& c, Rng& rng) {
  for (int k = 0, placed = 0; k < 600 && placed < 140; ++k) {
    const eng::Vec2 p{rng.Range(-kMapHalf + 6, kMapHalf - 6), rng.Range(-kMapHalf + 6, kMapHalf - 6)};
    // Outside the ring road's outer edge (the rounded square) by at least 10 m.
    const eng::Vec2 q{std::max(std::abs(p.x) - kRingStraight, 0.0f), std::max(std::abs(p.y) - kRingStraight, 0.0f)};
    if (glm::length(q) < kRingOuter - kRingStraight + 10) continue;
    c.trees.push_back({{p.x, 0, p.y}, rng.Range(6.0f, 11.0f)});
    ++placed;
  }
}

}  // namespace

float GridLine(int i) { return (static_cast<float>(i) - (kGridLines - 1) * 0.5f) * kGridPitch; }

const char* SurfaceTag(Surface s) {
  switch (s) {
    case Surface::Street: return "street";
    case Surface::Sidewalk: return "calcada";
    case Surface::Grass: return "grama";
    case Surface::Dirt: return "terra";
    case Surface::Solid: return "predio";
  }
  return "predio";
}

eng::Vec3 StreetLight::lamp() const { return base + eng::Vec3(arm.x * kLampReach, kLampHeight, arm.y * kLampReach); }

CityLayout MakeCityLayout(uint32_t seed) {
  CityLayout c;
  c.seed = seed;
  Rng rng(seed);
  AddRoads(c);
  AddBlocks(c, rng);
  AddSites(c);
  for (const Block& b : c.blocks) {
    const Rect lot = Inset(b.rect, kSidewalkWidth);
    switch (b.kind) {
      case BlockKind::Urban: FillLot(c, rng, lot); break;
      case BlockKind::Shops: FillLot(c, rng, {lot.x0 + 32, lot.z0, lot.x1, lot.z1}); break;
      case BlockKind::Park: FillPark(c, rng, b); break;
      case BlockKind::StuntPark: FillStuntPark(c, rng, b); break;
      case BlockKind::CornerPark: FillCornerPark(c, rng, b); break;
      case BlockKind::Workshop:
      case BlockKind::GasStation: break;
    }
  }
  AddLights(c);
  AddOutskirtTrees(c, rng);
  return c;
}

}  // namespace content::city
