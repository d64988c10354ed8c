/*
 * Translates the district's plan into geometry: BuildCityMesh hands one mesh to a helper per part
 * of the plan, and each helper reads the layout and appends shapes. None of them reads the mesh
 * back, so their order affects just the order of triangles in the buffers. Material and surface
 * are chosen separately, so a face can look like concrete yet collide as street, or be drawn with
 * no collision at all. Plan coordinates held in a Vec2 keep z in their y member.
 */
#include "content/city/CityModel.h"

#include <cmath>

namespace content::city {

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kMarkY = 0.01f;       // lane paint floats 1 cm above the asphalt
// Paint repeats every kDash + kGap = 6 m, on straights and along the middle of curves.
constexpr float kDash = 3.0f, kGap = 3.0f, kDashWidth = 0.15f;
constexpr float kWallHeight = 3.0f;   // the wall round the map's edge
constexpr float kWallThick = 1.0f;

// d must stay below half the shorter side, or the rectangle turns inside out.
Rect Inset(const Rect& r, float d) { return {r.x0 + d, r.z0 + d, r.x1 - d, r.z1 - d}; }

void Roads(const CityLayout& c, CityMesh& m) {
  for (const RoadPiece& p : c.roads) {
    m.Flat(Mat::Asphalt, Surface::Street, p.rect, 0);
    if (!p.marked) continue;
    // Centre dashes, starting and ending a little away from the junctions.
    const float len = p.alongX ? p.rect.width() : p.rect.depth();
    const Vec2 mid = p.rect.center();
    // On a 108 m piece t runs from 4 to 100 in steps of 6, giving 17 dashes, the last ending at
    // 103. Pieces shorter than 11 m get none.
    for (float t = 4.0f; t + kDash <= len - 4.0f; t += kDash + kGap) {
      Rect d = p.alongX ? Rect{p.rect.x0 + t, mid.y - kDashWidth / 2, p.rect.x0 + t + kDash, mid.y + kDashWidth / 2}
                        : Rect{mid.x - kDashWidth / 2, p.rect.z0 + t, mid.x + kDashWidth / 2, p.rect.z0 + t + kDash};
      m.Flat(Mat::Marking, std::nullopt, d, kMarkY);
    }
  }
  for (const RoadArc& a : c.arcs) {
    m.Arc(Mat::Asphalt, Surface::Street, a.center, a.innerRadius, a.outerRadius, a.fromDeg, a.toDeg, a.y);
    if (!a.marked) continue;
    const float r = (a.innerRadius + a.outerRadius) * 0.5f;
    // Arc length over radius gives the angle, so dashes keep their length on any curve: at a
    // radius of 125 m, 6 m is 2.75 degrees and a dash about 1.4. The radius must not be zero.
    const float step = (kDash + kGap) / r * eng::kRad2Deg, dash = kDash / r * eng::kRad2Deg;
    // t counts upward, so an arc with toDeg below fromDeg gets no dashes.
    for (float t = a.fromDeg + step * 0.5f; t + dash <= a.toDeg; t += step)
      m.Arc(Mat::Marking, std::nullopt, a.center, r - kDashWidth / 2, r + kDashWidth / 2, t, t + dash, a.y + kMarkY);
  }
}

void Outskirts(const CityLayout& c, CityMesh& m) {
  for (const Rect& r : c.outskirts) m.Flat(Mat::Dirt, Surface::Dirt, r, 0);
  // The four corners between the ring road's outer curve and the map's corners: a fan
  // from the map corner over the arc, which is all in view from there.
  const float straight = kRingHalf - kRingCorner, outer = kRingCorner + kRingWidth * 0.5f;
  const float sx[4] = {1, -1, -1, 1}, sz[4] = {1, 1, -1, -1};
  for (int q = 0; q < 4; ++q) {
    const Vec2 center{sx[q] * straight, sz[q] * straight};
    const Vec3 corner{sx[q] * kMapHalf, 0, sz[q] * kMapHalf};
    // For quadrant 0 the outline starts at (750, 500), follows the arc from (632, 500) to (500,
    // 632) and ends at (500, 750), with the corner at (750, 750).
    std::vector<Vec3> pts = {{sx[q] * kMapHalf, 0, center.y}};
    const int steps = 24;
    for (int k = 0; k <= steps; ++k) {
      const float a = (90.0f * q + 90.0f * static_cast<float>(k) / steps) * eng::kDeg2Rad;
      pts.push_back({center.x + outer * std::cos(a), 0, center.y + outer * std::sin(a)});
    }
    pts.push_back({center.x, 0, sz[q] * kMapHalf});
    // Quadrants 1 and 3 run their arc from the z side to the x side: keep the fan's
    // outline in order by swapping the end points.
    if (q % 2 == 1) std::swap(pts.front(), pts.back());
    // This region is not convex, so it can't go to Polygon in one piece, whose fan starts at the
    // first point. Fanning from the map corner by hand makes 26 separate triangles from the 27
    // points.
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
      const Vec3 tri[3] = {corner, pts[k], pts[k + 1]};
      m.Polygon(Mat::Dirt, Surface::Dirt, tri, eng::kUp);
    }
  }
  // A low wall round the edge of the map.
  const float e = kMapHalf;
  // The north and south walls run the full width and the other two stop one thickness short at
  // both ends, so the corners don't overlap. The walls stand inside the map, with inner faces at
  // 749 m.
  m.Block(Mat::Concrete, Mat::Concrete, Surface::Solid, {-e, e - kWallThick, e, e}, 0, kWallHeight);
  m.Block(Mat::Concrete, Mat::Concrete, Surface::Solid, {-e, -e, e, -e + kWallThick}, 0, kWallHeight);
  m.Block(Mat::Concrete, Mat::Concrete, Surface::Solid, {e - kWallThick, -e + kWallThick, e, e - kWallThick}, 0,
          kWallHeight);
  m.Block(Mat::Concrete, Mat::Concrete, Surface::Solid, {-e, -e + kWallThick, -e + kWallThick, e - kWallThick}, 0,
          kWallHeight);
}

// A raised block: four sidewalk strips and the lot at curb height, curbs round it.
void RaisedBlock(const Block& b, CityMesh& m) {
  const Rect& r = b.rect;
  const float y = kCurbHeight, w = kSidewalkWidth;
  // The first two strips take the corners and the next two fit between them; overlapping faces at
  // the same height would flicker.
  m.Flat(Mat::Sidewalk, Surface::Sidewalk, {r.x0, r.z0, r.x1, r.z0 + w}, y);
  m.Flat(Mat::Sidewalk, Surface::Sidewalk, {r.x0, r.z1 - w, r.x1, r.z1}, y);
  m.Flat(Mat::Sidewalk, Surface::Sidewalk, {r.x0, r.z0 + w, r.x0 + w, r.z1 - w}, y);
  m.Flat(Mat::Sidewalk, Surface::Sidewalk, {r.x1 - w, r.z0 + w, r.x1, r.z1 - w}, y);
  const Rect lot = Inset(r, w);
  if (b.kind == BlockKind::Shops) {
    // A paved forecourt before the shops on the west front, grass behind.
    m.Flat(Mat::Sidewalk, Surface::Sidewalk, {lot.x0, lot.z0, lot.x0 + 30, lot.z1}, y);
    // The 30 m split appears in both rectangles and has to change in both, or a gap or an overlap
    // appears. The lot must be wider than 30 m.
    m.Flat(Mat::Grass, Surface::Grass, {lot.x0 + 30, lot.z0, lot.x1, lot.z1}, y);
  } else {
    m.Flat(Mat::Grass, Surface::Grass, lot, y);
  }
  const Vec2 outline[4] = {{r.x0, r.z0}, {r.x1, r.z0}, {r.x1, r.z1}, {r.x0, r.z1}};
  // Curb faces collide under the same Sidewalk surface as the strips they border.
  m.Walls(Mat::Curb, Surface::Sidewalk, outline, r.center(), 0, y);
}

void CornerPark(const Block& b, CityMesh& m) {
  // The block's rectangle with its far corner cut by the ring road's inner curve.
  const Rect& r = b.rect;
  const Vec2 c = b.arcCenter;
  // The signs mirror one construction into all four corners of the map; "near" is the side toward
  // the map's centre.
  const float sx = c.x > 0 ? 1.0f : -1.0f, sz = c.y > 0 ? 1.0f : -1.0f;
  const float nearX = sx > 0 ? r.x0 : r.x1, nearZ = sz > 0 ? r.z0 : r.z1;
  const float farX = sx > 0 ? r.x1 : r.x0, farZ = sz > 0 ? r.z1 : r.z0;
  std::vector<Vec3> pts = {{nearX, 0, nearZ}, {farX, 0, nearZ}, {farX, 0, c.y}};
  const int steps = 24;
  // The arc's two end points are already in the list as (farX, c.y) and (c.x, farZ), so k skips 0
  // and 24. The curve joins them smoothly when the far edges lie arcRadius from the arc's centre.
  for (int k = 1; k < steps; ++k) {
    const float t = 90.0f * static_cast<float>(k) / steps * eng::kDeg2Rad;  // from the x side to the z side
    pts.push_back({c.x + sx * b.arcRadius * std::cos(t), 0, c.y + sz * b.arcRadius * std::sin(t)});
  }
  pts.push_back({c.x, 0, farZ});
  pts.push_back({nearX, 0, farZ});
  // The outline is convex, so one polygon is enough, and it goes whole into a single chunk.
  m.Polygon(Mat::Grass, Surface::Grass, pts, eng::kUp);
}

void Blocks(const CityLayout& c, CityMesh& m) {
  for (const Block& b : c.blocks) {
    // There is no default case: a new BlockKind gets no ground until it is added here.
    switch (b.kind) {
      case BlockKind::Urban:
      case BlockKind::Shops: RaisedBlock(b, m); break;
      case BlockKind::Park: m.Flat(Mat::Grass, Surface::Grass, b.rect, 0); break;
      case BlockKind::StuntPark: m.Flat(Mat::Dirt, Surface::Dirt, b.rect, 0); break;
      case BlockKind::CornerPark: CornerPark(b, m); break;
      case BlockKind::Workshop:
      // Looks like concrete but collides as Street, so these lots carry the same tag as the roads.
      case BlockKind::GasStation: m.Flat(Mat::Concrete, Surface::Street, b.rect, 0); break;
    }
  }
}

void Buildings(const CityLayout& c, CityMesh& m) {
  for (const Building& b : c.buildings) {
    m.Block(WallMat(b.style), Mat::Roof, Surface::Solid, b.footprint, b.base, b.base + b.height);
    // A parapet-less roof box on the taller ones breaks the skyline.
    if (b.height > 30) {
      // Taking 0.3 of the shorter side from both ends leaves at least 40 percent of it, so the
      // inset can't invert. A 20 by 30 m footprint gives an 8 by 18 m box.
      const Rect top = Inset(b.footprint, std::min(b.footprint.width(), b.footprint.depth()) * 0.3f);
      m.Block(Mat::Roof, Mat::Roof, Surface::Solid, top, b.base + b.height, b.base + b.height + 3.5f);
    }
  }
}

void Ramps(const CityLayout& c, CityMesh& m) {
  for (const Ramp& r : c.ramps) m.Prism(Mat::Concrete, Surface::Street, r.profile, r.width, r.origin, r.yaw);
}

void Trees(const CityLayout& c, CityMesh& m) {
  for (const Tree& t : c.trees) {
    const float trunk = t.height * 0.45f;
    m.Box(Mat::Trunk, Mat::Trunk, Surface::Solid, t.base, {0.35f, trunk, 0.35f});
    // The crown's top lands exactly at t.height and its lower tip reaches below the trunk's top,
    // so no gap shows. A 10 m tree has a 4.5 m trunk and a crown from 3.4 to 10 m. Just the trunk
    // collides.
    const float half = (t.height - trunk) * 0.6f;
    m.Crown(Mat::Leaves, t.base + Vec3(0, t.height - half, 0), t.height * 0.3f, half);
  }
}

void Lights(const CityLayout& c, CityMesh& m) {
  for (const StreetLight& l : c.lights) {
    m.Box(Mat::Metal, Mat::Metal, Surface::Solid, l.base, {0.18f, kLampHeight + 0.2f, 0.18f});
    // The angle from +z toward +x, which turns the box's long local z side along the arm: an arm
    // of (1, 0) gives 90.
    const float yaw = std::atan2(l.arm.x, l.arm.y) * eng::kRad2Deg;
    // Box centres its footprint on the base point, so half the reach makes the arm run from the
    // pole's axis to the full reach. Its top at 7.2 m is level with the pole's.
    const Vec3 armMid = l.base + Vec3(l.arm.x * kLampReach * 0.5f, kLampHeight + 0.1f, l.arm.y * kLampReach * 0.5f);
    m.Box(Mat::Metal, Mat::Metal, std::nullopt, armMid, {0.1f, 0.1f, kLampReach}, yaw, Underside::Closed);
    const Vec3 head = l.lamp();
    m.Box(Mat::Lamp, Mat::Metal, std::nullopt, head, {0.35f, 0.12f, 0.6f}, yaw, Underside::Closed);
  }
}

void Workshop(const CityLayout& c, CityMesh& m) {
  const WorkshopSite& w = c.workshop;
  const Rect& s = w.shell;
  const float t = 0.5f, h = w.height;
  const Mat wall = Mat::Wall2;
  m.Block(wall, Mat::Roof, Surface::Solid, {s.x1 - t, s.z0, s.x1, s.z1}, 0, h);          // back (east)
  // The back wall owns both east corners, the side walls stop at its inner face, and the front
  // pieces fit between the side walls, so no two walls overlap.
  m.Block(wall, Mat::Roof, Surface::Solid, {s.x0, s.z0, s.x1 - t, s.z0 + t}, 0, h);      // south
  m.Block(wall, Mat::Roof, Surface::Solid, {s.x0, s.z1 - t, s.x1 - t, s.z1}, 0, h);      // north
  const float zc = (s.z0 + s.z1) * 0.5f, half = w.doorWidth * 0.5f;
  m.Block(wall, Mat::Roof, Surface::Solid, {s.x0, s.z0 + t, s.x0 + t, zc - half}, 0, h);  // front, both sides
  m.Block(wall, Mat::Roof, Surface::Solid, {s.x0, zc + half, s.x0 + t, s.z1 - t}, 0, h);
  // Fills the front wall from the door's top up to the roof; doorHeight must be below the wall
  // height.
  m.Block(wall, Mat::Roof, Surface::Solid, {s.x0, zc - half, s.x0 + t, zc + half}, w.doorHeight, h,  // lintel
          Underside::Closed);
  // Closed because this slab's underside is the ceiling seen from inside the garage.
  m.Block(Mat::Roof, Mat::Roof, Surface::Solid, {s.x0, s.z0, s.x1, s.z1}, h, h + 0.3f, Underside::Closed);
  // A sign band over the door.
  m.Block(Mat::Accent, Mat::Accent, std::nullopt, {s.x0 - 0.3f, zc - half, s.x0, zc + half}, w.doorHeight + 0.4f,
          w.doorHeight + 1.6f, Underside::Closed);
  const Vec3 p = w.platform.position;
  // The platform's position marks its top, so y is replaced by 0 here and platformHeight raises
  // the cylinder from the ground.
  m.Cylinder(Mat::Metal, Mat::Concrete, Surface::Street, {p.x, 0, p.z}, w.platformRadius, w.platformHeight, 24);
}

void GasStation(const CityLayout& c, CityMesh& m) {
  const GasStationSite& g = c.gasStation;
  m.Block(Mat::Accent, Mat::Roof, Surface::Solid, g.canopy, g.canopyHeight, g.canopyHeight + 0.7f, Underside::Closed);
  const Rect in = Inset(g.canopy, 2);
  for (const Vec2 p : {Vec2{in.x0, in.z0}, Vec2{in.x1, in.z0}, Vec2{in.x1, in.z1}, Vec2{in.x0, in.z1}})
    m.Box(Mat::Metal, Mat::Metal, Surface::Solid, {p.x, 0, p.y}, {0.4f, g.canopyHeight, 0.4f});
  // The island's top is taken from the pump's own height, so the pumps stand on it without a gap.
  m.Block(Mat::Concrete, Mat::Concrete, Surface::Sidewalk, g.island, 0, g.pump.position.y);
  // The middle box stands at the planned pump. The offsets run along world x whatever the yaw is.
  for (float dx : {-3.0f, 0.0f, 3.0f})
    m.Box(Mat::Accent, Mat::Metal, Surface::Solid, g.pump.position + Vec3(dx, 0, 0), {1.2f, 1.9f, 0.7f},
          g.pump.yaw);
  m.Block(Mat::Wall1, Mat::Roof, Surface::Solid, g.kiosk, 0, 4.5f);
}

void Shops(const CityLayout& c, CityMesh& m) {
  for (const ShopSite* s : {&c.helmetShop, &c.clothesShop}) {
    // The shops stand on a raised block, so heights start at the curb, not at 0.
    m.Block(WallMat(s->style), Mat::Roof, Surface::Solid, s->building, kCurbHeight, kCurbHeight + s->height);
    // Awning over the shop front (west face).
    const Rect& b = s->building;
    // Reaches 2 m out from the front, 1 m short of both ends, and has no collision.
    m.Block(Mat::Accent, Mat::Accent, std::nullopt, {b.x0 - 2.0f, b.z0 + 1, b.x0, b.z1 - 1}, kCurbHeight + 3.0f,
            kCurbHeight + 3.3f, Underside::Closed);
  }
}

}  // namespace

// The mesh is built afresh from the layout alone, so equal layouts give equal meshes.
CityMesh BuildCityMesh(const CityLayout& layout) {
  CityMesh m;
  Roads(layout, m);
  Outskirts(layout, m);
  Blocks(layout, m);
  Buildings(layout, m);
  Ramps(layout, m);
  Trees(layout, m);
  Lights(layout, m);
  Workshop(layout, m);
  GasStation(layout, m);
  Shops(layout, m);
  return m;
}

}  // namespace content::city
