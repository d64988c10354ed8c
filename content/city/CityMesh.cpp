/*
 * Turns simple shapes into triangles and sorts them into draw and collision buffers. The shape
 * methods reduce to Quad or Polygon, and Polygon alone writes to the two maps: it picks the chunk,
 * fixes the winding, computes UVs and appends. Callers therefore need a correct outward normal but
 * not a particular vertex order. Vertices are not shared between polygons, which keeps shading
 * flat, and calls may come in any order because they just append.
 */
#include "content/city/CityMesh.h"

#include <algorithm>
#include <cmath>

namespace content::city {

using eng::Vec2;
using eng::Vec3;

namespace {

// Drops the axis the normal leans on most, so textures lie along the face without stored UVs. A
// wall facing +x at (10, 3, 25) gets (25, 3). On ties y wins, then x, so a 45 degree slope is
// mapped from above.
Vec2 PlanarUv(const Vec3& p, const Vec3& n) {
  const Vec3 a = glm::abs(n);
  if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
  if (a.x >= a.z) return {p.z, p.y};
  return {p.x, p.y};
}

// This is the mean of the vertices, not the area centre. It divides by the count, so the span must
// not be empty; Polygon checks that first.
Vec3 Centroid(std::span<const Vec3> pts) {
  Vec3 c(0);
  for (const Vec3& p : pts) c += p;
  return c / static_cast<float>(pts.size());
}

Vec3 RotateY(const Vec3& v, float yawDeg) { return eng::Euler(0, yawDeg, 0) * v; }

}  // namespace

Mat WallMat(int style) {
  // Relies on Wall0 to Wall3 being consecutive in Mat. Styles out of range take the nearest wall:
  // 7 gives Wall3.
  return static_cast<Mat>(static_cast<int>(Mat::Wall0) + std::clamp(style, 0, kWallStyles - 1));
}

int CityMesh::ChunkAt(float x, float z) {
  auto cell = [](float v) {
    // Chunks are 375 m wide, so x = 0 falls in column 2 and z = -400 in row 0, giving index 2. At
    // x = 750 the division yields 4, which the clamp brings back to 3.
    return std::clamp(static_cast<int>(std::floor((v + kMapHalf) / kChunkSize)), 0, kChunksPerSide - 1);
  };
  return cell(z) * kChunksPerSide + cell(x);
}

void CityMesh::Polygon(Mat m, std::optional<Surface> surface, std::span<const Vec3> pts, const Vec3& normal) {
  if (pts.size() < 3) return;
  const Vec3 c = Centroid(pts);
  const int chunk = ChunkAt(c.x, c.z);
  // Wind the fan to match the normal: compare with the polygon's own area vector.
  Vec3 area(0);
  // Summing the whole fan, not just its first triangle, still gives a direction when the first
  // three points lie on one line.
  for (size_t k = 1; k + 1 < pts.size(); ++k) area += glm::cross(pts[k] - pts[0], pts[k + 1] - pts[0]);
  const bool flip = glm::dot(area, normal) < 0;
  const Vec3 n = eng::SafeNormalize(normal);

  DrawBuffer& d = draw_[{chunk, m}];
  // Indices count from the start of the shared buffer, so the offset has to be read before the new
  // vertices are pushed.
  const auto base = static_cast<uint32_t>(d.positions.size());
  for (const Vec3& p : pts) {
    d.positions.push_back(p);
    d.normals.push_back(n);
    d.uvs.push_back(PlanarUv(p, n));
  }
  const auto count = static_cast<uint32_t>(pts.size());
  for (uint32_t k = 1; k + 1 < count; ++k) {
    // Swapping the last two corners reverses a triangle: (0, 1, 2) becomes (0, 2, 1).
    const uint32_t b = flip ? k + 1 : k, e = flip ? k : k + 1;
    d.indices.insert(d.indices.end(), {base, base + b, base + e});
  }
  // Without a surface the polygon is drawn but has no collision, as with lane paint and leaves.
  if (!surface) return;
  CollisionBuffer& cb = collision_[{chunk, *surface}];
  const auto cbase = static_cast<uint32_t>(cb.vertices.size());
  cb.vertices.insert(cb.vertices.end(), pts.begin(), pts.end());
  for (uint32_t k = 1; k + 1 < count; ++k) {
    const uint32_t b = flip ? k + 1 : k, e = flip ? k : k + 1;
    cb.indices.insert(cb.indices.end(), {cbase, cbase + b, cbase + e});
  }
}

void CityMesh::Quad(Mat m, std::optional<Surface> s, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                    const Vec3& normal) {
  const Vec3 pts[4] = {a, b, c, d};
  Polygon(m, s, pts, normal);
}

void CityMesh::Flat(Mat m, std::optional<Surface> s, const Rect& r, float y) {
  Quad(m, s, {r.x0, y, r.z0}, {r.x1, y, r.z0}, {r.x1, y, r.z1}, {r.x0, y, r.z1}, eng::kUp);
}

void CityMesh::Box(Mat sides, Mat top, std::optional<Surface> s, const Vec3& base, const Vec3& size, float yaw,
                   Underside under) {
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  Vec3 lo[4], hi[4];
  const Vec2 corners[4] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (int k = 0; k < 4; ++k) {
    const Vec3 off = RotateY({corners[k].x, 0, corners[k].y}, yaw);
    lo[k] = base + off;
    hi[k] = base + off + Vec3(0, size.y, 0);
  }
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    // The offset from the box's axis to the edge's middle points straight out of that side at any
    // yaw, so it serves as the normal.
    const Vec3 mid = (lo[k] + lo[n]) * 0.5f - base;
    Quad(sides, s, lo[k], lo[n], hi[n], hi[k], eng::SafeNormalize(Vec3(mid.x, 0, mid.z)));
  }
  Quad(top, s, hi[0], hi[1], hi[2], hi[3], eng::kUp);
  if (under == Underside::Closed) Quad(sides, s, lo[0], lo[1], lo[2], lo[3], -eng::kUp);
}

void CityMesh::Block(Mat sides, Mat top, std::optional<Surface> s, const Rect& r, float y0, float y1,
                     Underside under) {
  Box(sides, top, s, {(r.x0 + r.x1) * 0.5f, y0, (r.z0 + r.z1) * 0.5f}, {r.width(), y1 - y0, r.depth()}, 0, under);
}

void CityMesh::Walls(Mat m, std::optional<Surface> s, std::span<const Vec2> outline, Vec2 inside, float y0,
                     float y1) {
  for (size_t k = 0; k < outline.size(); ++k) {
    const Vec2 a = outline[k], b = outline[(k + 1) % outline.size()];
    const Vec2 edge = b - a;
    // Repeated outline points give an edge with no direction and so no normal; edges under 0.1 mm
    // are skipped.
    if (glm::length(edge) < 1e-4f) continue;
    Vec2 n{edge.y, -edge.x};
    // The perpendicular may point either way. The test is right as long as `inside` lies on the
    // inner side of the edge's line, which holds for convex outlines.
    if (glm::dot(n, (a + b) * 0.5f - inside) < 0) n = -n;
    Quad(m, s, {a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}, eng::SafeNormalize(Vec3(n.x, 0, n.y)));
  }
}

void CityMesh::Arc(Mat m, std::optional<Surface> s, Vec2 center, float r0, float r1, float fromDeg, float toDeg,
                   float y) {
  // Segments short enough that the chord strays under 15 cm from the true curve.
  const float span = toDeg - fromDeg;
  // A chord strays r(1 - cos(step / 2)) from its arc; this solves for the step at 0.15 m. At r1 =
  // 132 the step is about 5.5 degrees, so a quarter turn takes 17 segments. The 0.2 floor prevents
  // division by zero.
  const float maxStep = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.15f / std::max(r1, 0.2f))) * eng::kRad2Deg;
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(span) / std::max(maxStep, 0.5f))));
  for (int k = 0; k < steps; ++k) {
    const float a0 = (fromDeg + span * static_cast<float>(k) / static_cast<float>(steps)) * eng::kDeg2Rad;
    // Angles come from k, not from a running sum, so one segment's end matches the next one's
    // start exactly and no cracks open.
    const float a1 = (fromDeg + span * static_cast<float>(k + 1) / static_cast<float>(steps)) * eng::kDeg2Rad;
    const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    const Vec2 p0 = center + d0 * r0, p1 = center + d0 * r1, p2 = center + d1 * r1, p3 = center + d1 * r0;
    Quad(m, s, {p0.x, y, p0.y}, {p1.x, y, p1.y}, {p2.x, y, p2.y}, {p3.x, y, p3.y}, eng::kUp);
  }
}

void CityMesh::Cylinder(Mat sides, Mat top, std::optional<Surface> s, const Vec3& base, float radius, float height,
                        int faces) {
  faces = std::max(faces, 3);
  std::vector<Vec2> ring;
  std::vector<Vec3> cap;
  for (int k = 0; k < faces; ++k) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(k) / static_cast<float>(faces);
    ring.push_back({base.x + radius * std::cos(a), base.z + radius * std::sin(a)});
    cap.push_back({ring.back().x, base.y + height, ring.back().y});
  }
  Walls(sides, s, ring, {base.x, base.z}, base.y, base.y + height);
  Polygon(top, s, cap, eng::kUp);
}

void CityMesh::Prism(Mat m, std::optional<Surface> s, std::span<const Vec2> profile, float width, const Vec3& origin,
                     float yaw) {
  const float hw = width * 0.5f;
  // Profile x runs along local +z and profile y runs up, while `side` is local x.
  auto at = [&](Vec2 p, float side) { return origin + RotateY({side, p.y, p.x}, yaw); };
  std::vector<Vec3> left, right;
  for (const Vec2& p : profile) {
    left.push_back(at(p, -hw));
    right.push_back(at(p, hw));
  }
  Polygon(m, s, left, RotateY(-eng::kRight, yaw));
  Polygon(m, s, right, RotateY(eng::kRight, yaw));
  Vec2 mid(0);
  for (const Vec2& p : profile) mid += p;
  mid /= static_cast<float>(profile.size());
  for (size_t k = 0; k < profile.size(); ++k) {
    const size_t n = (k + 1) % profile.size();
    const Vec2 a = profile[k], b = profile[n];
    if (a.y == 0 && b.y == 0) continue;  // the base lies on the ground
    // For the outline (0,0), (4,1), (4,0), the sloping edge first gives (1, -4), pointing into the
    // ramp; the dot product is negative, so it becomes (-1, 4), up and back.
    Vec2 out{b.y - a.y, -(b.x - a.x)};
    if (glm::dot(out, (a + b) * 0.5f - mid) < 0) out = -out;
    const Vec3 normal = eng::SafeNormalize(RotateY({0, out.y, out.x}, yaw));
    Quad(m, s, left[k], left[n], right[n], right[k], normal);
  }
}

void CityMesh::Crown(Mat m, const Vec3& center, float radius, float halfHeight) {
  const Vec3 top = center + Vec3(0, halfHeight, 0), bottom = center - Vec3(0, halfHeight, 0);
  Vec3 ring[6];
  for (int k = 0; k < 6; ++k) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 6.0f;
    ring[k] = center + Vec3(radius * std::cos(a), 0, radius * std::sin(a));
  }
  for (int k = 0; k < 6; ++k) {
    const Vec3& a = ring[k];
    const Vec3& b = ring[(k + 1) % 6];
    const Vec3 side = (a + b) * 0.5f - center;
    for (const Vec3& apex : {top, bottom}) {
      const Vec3 tri[3] = {a, b, apex};
      // The cross product's sign differs between upper and lower faces, so the outward side
      // decides it. Polygon normalises the result.
      const Vec3 n = glm::cross(b - a, apex - a);
      Polygon(m, std::nullopt, tri, glm::dot(n, side) >= 0 ? n : -n);
    }
  }
}

size_t CityMesh::drawTriangles() const {
  size_t n = 0;
  for (const auto& [k, b] : draw_) n += b.triangleCount();
  return n;
}

size_t CityMesh::collisionTriangles() const {
  size_t n = 0;
  for (const auto& [k, b] : collision_) n += b.triangleCount();
  return n;
}

}  // namespace content::city
