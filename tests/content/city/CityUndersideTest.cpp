// Faces are drawn from their front only, so a face seen from behind is not there: the
// sky shows through it. These tests look up from every open space of the district and
// check that whatever is overhead shows its front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMesh.h"
#include "content/city/CityModel.h"

namespace {

using eng::Vec2;
using eng::Vec3;
namespace city = content::city;

struct Tri {
  Vec3 a, b, c;
  Vec3 n;  // unit normal; the drawn side
};

// Every drawn triangle of the district, with a grid over x, z to find the ones a
// vertical line or a ray along x may meet.
class Geometry {
 public:
  static constexpr float kCell = 4.0f;
  static constexpr int kCells = static_cast<int>(2 * city::kMapHalf / kCell) + 1;

  explicit Geometry(const city::CityMesh& m) : cells_(static_cast<size_t>(kCells) * kCells) {
    for (const auto& [key, d] : m.draw()) {
      for (size_t k = 0; k + 2 < d.indices.size(); k += 3) {
        Tri t{d.positions[d.indices[k]], d.positions[d.indices[k + 1]], d.positions[d.indices[k + 2]], Vec3(0)};
        const Vec3 cr = glm::cross(t.b - t.a, t.c - t.a);
        if (glm::length(cr) < 1e-8f) continue;
        t.n = glm::normalize(cr);
        const auto id = static_cast<uint32_t>(tris.size());
        tris.push_back(t);
        const int x0 = Cell(std::min({t.a.x, t.b.x, t.c.x})), x1 = Cell(std::max({t.a.x, t.b.x, t.c.x}));
        const int z0 = Cell(std::min({t.a.z, t.b.z, t.c.z})), z1 = Cell(std::max({t.a.z, t.b.z, t.c.z}));
        for (int z = z0; z <= z1; ++z)
          for (int x = x0; x <= x1; ++x) cells_[Index(x, z)].push_back(id);
      }
    }
  }

  static int Cell(float v) { return std::clamp(static_cast<int>((v + city::kMapHalf) / kCell), 0, kCells - 1); }
  static size_t Index(int x, int z) { return static_cast<size_t>(z) * kCells + static_cast<size_t>(x); }

  struct Crossing {
    float y;
    bool up;  // the face's front is on its upper side
  };
  // Where the vertical line through (x, z) crosses the faces, from the bottom up.
  std::vector<Crossing> Column(float x, float z) const {
    std::vector<Crossing> out;
    for (uint32_t id : cells_[Index(Cell(x), Cell(z))]) {
      const Tri& t = tris[id];
      if (std::abs(t.n.y) < 1e-3f) continue;  // upright: a vertical line runs along it
      // Barycentric coordinates in the x, z plane.
      const Vec2 a{t.a.x, t.a.z}, b{t.b.x, t.b.z}, c{t.c.x, t.c.z}, p{x, z};
      const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (std::abs(det) < 1e-10f) continue;
      const float u = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / det;
      const float v = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / det;
      if (u < 0 || v < 0 || u + v > 1) continue;
      out.push_back({t.a.y + u * (t.b.y - t.a.y) + v * (t.c.y - t.a.y), t.n.y > 0});
    }
    std::sort(out.begin(), out.end(), [](const Crossing& l, const Crossing& r) { return l.y < r.y; });
    return out;
  }

  // The first face a ray from `o` along the axis `dir` (+x, -x, +z or -z) meets: its
  // normal, or nothing. The cells are walked outward along the ray.
  std::optional<Vec3> FirstAlong(const Vec3& o, const Vec3& dir) const {
    const bool alongX = dir.x != 0;
    const int step = (alongX ? dir.x : dir.z) > 0 ? 1 : -1;
    const int fixed = alongX ? Cell(o.z) : Cell(o.x);
    const float start = alongX ? o.x : o.z;
    float best = 1e30f;
    std::optional<Vec3> hit;
    for (int c = alongX ? Cell(o.x) : Cell(o.z); c >= 0 && c < kCells; c += step) {
      for (uint32_t id : cells_[alongX ? Index(c, fixed) : Index(fixed, c)]) {
        const Tri& t = tris[id];
        // Moller-Trumbore, both sides.
        const Vec3 e1 = t.b - t.a, e2 = t.c - t.a, pv = glm::cross(dir, e2);
        const float det = glm::dot(e1, pv);
        if (std::abs(det) < 1e-9f) continue;
        const Vec3 tv = o - t.a;
        const float u = glm::dot(tv, pv) / det;
        if (u < 0 || u > 1) continue;
        const Vec3 qv = glm::cross(tv, e1);
        const float v = glm::dot(dir, qv) / det;
        if (v < 0 || u + v > 1) continue;
        const float d = glm::dot(e2, qv) / det;
        if (d > 1e-4f && d < best) {
          best = d;
          hit = t.n;
        }
      }
      // Cells further on lie beyond a hit already found.
      const float edge = -city::kMapHalf + static_cast<float>(step > 0 ? c + 1 : c) * kCell;
      if (hit && best <= std::abs(edge - start)) break;
    }
    return hit;
  }

  // A point that no closed body of faces holds. From inside a box every face is seen
  // from behind; from the open none is, along any of the four ways across the ground
  // (where two faces touch, one way may meet the wrong one of the two first).
  bool InTheOpen(const Vec3& p) const {
    for (const Vec3& dir : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
      const std::optional<Vec3> n = FirstAlong(p, dir);
      if (n && glm::dot(*n, dir) > 0) return false;
    }
    return true;
  }

  std::vector<Tri> tris;

 private:
  std::vector<std::vector<uint32_t>> cells_;
};

// Gaps lower than this hold no head and no camera: lane paint over asphalt, a curb.
constexpr float kRoomToLookUp = 0.5f;

struct Hole {
  Vec3 from;   // where one looks up from
  float roof;  // height of the face whose back is seen
};

// Every place in the open with a face overhead that shows its back. The columns stand
// on a point inside each upward face (off its centre, which may lie on another face's
// diagonal), so every raised box is looked at from below.
std::vector<Hole> SkyThroughFaces(const Geometry& g) {
  std::vector<Hole> holes;
  for (const Tri& t : g.tris) {
    if (t.n.y < 0.5f) continue;
    const Vec3 p = t.a * 0.6f + t.b * 0.25f + t.c * 0.15f;
    const std::vector<Geometry::Crossing> col = g.Column(p.x, p.z);
    for (size_t k = 0; k + 1 < col.size(); ++k) {
      const Geometry::Crossing& floor = col[k];
      const Geometry::Crossing& roof = col[k + 1];
      if (!floor.up || !roof.up || roof.y - floor.y < kRoomToLookUp) continue;
      const Vec3 eye{p.x, floor.y + std::min(1.0f, (roof.y - floor.y) * 0.5f), p.z};
      if (g.InTheOpen(eye)) holes.push_back({eye, roof.y});
    }
  }
  return holes;
}

class CityUndersideTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    layout = city::MakeCityLayout(content::kCitySeed);
    geometry = std::make_unique<Geometry>(city::BuildCityMesh(layout));
  }
  static void TearDownTestSuite() { geometry.reset(); }
  static inline city::CityLayout layout;
  static inline std::unique_ptr<Geometry> geometry;
};

TEST_F(CityUndersideTest, NothingOverheadShowsTheSkyThroughItsBack) {
  const std::vector<Hole> holes = SkyThroughFaces(*geometry);
  for (size_t k = 0; k < std::min<size_t>(holes.size(), 10); ++k)
    ADD_FAILURE() << "from (" << holes[k].from.x << ", " << holes[k].from.y << ", " << holes[k].from.z
                  << ") the face above at y " << holes[k].roof << " shows its back";
  EXPECT_TRUE(holes.empty()) << holes.size() << " places see the sky through a face";
}

// The places a player stands under: inside the garage and in its door, under the fuel
// station's canopy, the shops' awnings and a street lamp. Looking straight up from each,
// the first face overhead faces down.
TEST_F(CityUndersideTest, RoofsCanopiesAndLampsHaveAnUnderside) {
  const city::WorkshopSite& w = layout.workshop;
  const city::GasStationSite& gs = layout.gasStation;
  const float doorZ = (w.shell.z0 + w.shell.z1) * 0.5f;
  const city::StreetLight& lamp = layout.lights.front();
  const Vec3 lampHead = lamp.lamp();
  struct Place {
    const char* what;
    Vec2 at;
    float eye;  // m above the street
  };
  const city::Rect& awning = layout.helmetShop.building;
  const Place places[] = {
      {"inside the garage", {w.shell.x0 + 10, doorZ + 7}, 1.6f},
      {"in the garage door", {w.shell.x0 + 0.25f, doorZ + 1}, 1.6f},
      {"under the sign over the door", {w.shell.x0 - 0.15f, doorZ - 2}, 1.6f},
      {"under the canopy", {(gs.canopy.x0 + gs.canopy.x1) * 0.5f + 1, gs.canopy.z0 + 1.3f}, 1.6f},
      {"under the helmet shop's awning", {awning.x0 - 1.0f, (awning.z0 + awning.z1) * 0.5f}, 1.7f},
      {"under a street lamp", {lampHead.x, lampHead.z}, 1.6f},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    const std::vector<Geometry::Crossing> col = geometry->Column(p.at.x, p.at.y);
    const auto above = std::find_if(col.begin(), col.end(), [&](const Geometry::Crossing& c) { return c.y > p.eye; });
    ASSERT_NE(above, col.end()) << "something overhead";
    EXPECT_FALSE(above->up) << "the face overhead at y " << above->y << " faces down";
  }
}

}  // namespace
