/*
 * Builds the triangles for plain, nine-sliced and radially filled images. Each function works in
 * the element's local rectangle, sends positions through the local-to-screen transform and appends
 * to the draw list with matching texture coordinates. The sliced form is up to nine plain quads;
 * the radial form is a fan around a centre point, cut off at the rectangle's edges.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::ui {

void EmitQuad(DrawList& out, const LocalToScreen& xf, const Rect& r, const Rect& uv, uint32_t color) {
  if (r.width == 0 || r.height == 0) return;
  const Vec2 pos[4] = {xf({r.xMin(), r.yMin()}), xf({r.xMin(), r.yMax()}), xf({r.xMax(), r.yMax()}),
                       xf({r.xMax(), r.yMin()})};
  const Vec2 tex[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
  out.AddQuad(pos, tex, color);
}

void EmitSliced(DrawList& out, const LocalToScreen& xf, const Rect& r, const Rect& uv, Vec4 border, Vec4 uvBorder,
                bool fillCenter, uint32_t color) {
  // Borders that do not fit shrink together, keeping their ratio.
  const float bw = border.x + border.z, bh = border.y + border.w;
  // Borders of 30 and 10 across a width of 20 scale by 0.5 to 15 and 5, leaving a middle of width
  // 0 that is skipped below. uvBorder is not scaled, so the whole border image is squeezed rather
  // than cropped.
  if (bw > std::abs(r.width) && bw > 0) {
    const float k = std::abs(r.width) / bw;
    border.x *= k;
    border.z *= k;
  }
  if (bh > std::abs(r.height) && bh > 0) {
    const float k = std::abs(r.height) / bh;
    border.y *= k;
    border.w *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
  const float us[4] = {uv.xMin(), uv.xMin() + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      const Rect cell = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      if (cell.width <= 0 || cell.height <= 0) continue;
      EmitQuad(out, xf, cell, Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]}), color);
    }
}

namespace {
// Where the ray from `c` at angle `a` (radians) leaves the rectangle.
Vec2 Boundary(const Rect& r, Vec2 c, float a) {
  const Vec2 d(std::cos(a), std::sin(a));
  float t = 1e30f;
  // The nearest edge ahead wins. The threshold matters when the centre lies on an edge: at 90
  // degrees the cosine can round to a tiny nonzero value, and 0 divided by it would give t = 0,
  // collapsing the ray onto the centre.
  if (d.x > 1e-7f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, (r.xMin() - c.x) / d.x);
  if (d.y > 1e-7f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, (r.yMin() - c.y) / d.y);
  if (t > 1e29f || t < 0) t = 0;
  return c + d * t;
}
}  // namespace

void EmitSector(DrawList& out, const LocalToScreen& xf, const Rect& r, const Rect& uv, Vec2 center, float startDeg,
                float sweepDeg, uint32_t color) {
  if (std::abs(sweepDeg) < 1e-4f || r.width <= 0 || r.height <= 0) return;
  const float sweep = Clamp(sweepDeg, -360.0f, 360.0f);
  const float dir = sweep > 0 ? 1.0f : -1.0f;
  const float a0 = startDeg * kDeg2Rad;
  const float a1 = (startDeg + sweep) * kDeg2Rad;

  // Corners strictly inside the sweep, in sweep order.
  struct Corner {
    float rel;
    Vec2 p;
  };
  std::vector<Corner> corners;
  const Vec2 cs[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  for (const Vec2& p : cs) {
    const Vec2 d = p - center;
    // A corner that coincides with the centre has no direction to measure.
    if (glm::dot(d, d) < 1e-10f) continue;
    // Multiplying by dir makes the angle grow along the sweep either way round. For a square
    // filled from its bottom-left corner, starting at 90 with a sweep of -90, the top-right corner
    // lies at 45 degrees, so rel is (45 - 90) x -1 = 45 and it is kept. The corners at rel 0 and
    // 90 are dropped because the Boundary calls already supply those points.
    float rel = (std::atan2(d.y, d.x) * kRad2Deg - startDeg) * dir;
    rel = Repeat(rel, 360.0f);
    if (rel > 1e-4f && rel < std::abs(sweep) - 1e-4f) corners.push_back({rel, p});
  }
  // The fan joins neighbouring ring points, so unsorted corners would make its triangles overlap.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.rel < b.rel; });

  std::vector<Vec2> ring;
  ring.push_back(Boundary(r, center, a0));
  for (const Corner& c : corners) ring.push_back(c.p);
  ring.push_back(Boundary(r, center, a1));

  const uint32_t ic = out.AddVertex(xf(center), UvAt(r, uv, center), color);
  uint32_t prev = out.AddVertex(xf(ring[0]), UvAt(r, uv, ring[0]), color);
  // One triangle per pair of neighbouring ring points, all sharing the centre vertex; the quarter
  // fill above has three ring points and gives two triangles.
  for (size_t i = 1; i < ring.size(); ++i) {
    const uint32_t cur = out.AddVertex(xf(ring[i]), UvAt(r, uv, ring[i]), color);
    out.AddTriangle(ic, prev, cur);
    prev = cur;
  }
}

}  // namespace eng::ui
