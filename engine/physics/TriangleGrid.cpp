/*
 * Sorts a mesh's triangles into square cells over the local x-z plane and answers short segment
 * casts from those lists. The constructor stores each triangle's plane and bounds, settles on a
 * cell size, then counts and fills one packed index array. Raycast turns the segment into a small
 * rectangle of cells and tests the triangles listed there. Both sides share the origin, cell size
 * and row-by-row cell numbering, so a change to one must be made in the other.
 */
#include "engine/physics/TriangleGrid.h"

#include <algorithm>
#include <cmath>

namespace eng::physics_detail {

namespace {
// A ray over more cells than this goes to Bullet's tree: a wheel's or a foot's ray
// spans one to four.
constexpr int kMaxRayCells = 8;
}  // namespace

TriangleGrid::TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& indices) {
  auto at = [&](int i) {
    // Widened before the multiplication, so a large index cannot overflow int.
    const size_t k = static_cast<size_t>(i) * 3;
    return btVector3(vertices[k], vertices[k + 1], vertices[k + 2]);
  };
  triangles_.reserve(indices.size() / 3);
  // One or two leftover indices are ignored: seven indices give two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Triangle t;
    t.v0 = at(indices[i]);
    t.v1 = at(indices[i + 1]);
    t.v2 = at(indices[i + 2]);
    // Left at full length because dist carries the same scale, which cancels in Raycast's da / (da
    // - db). A triangle with no area gets a zero normal, and the sign test there then skips it.
    t.n = (t.v1 - t.v0).cross(t.v2 - t.v0);
    t.dist = t.v0.dot(t.n);
    t.x0 = std::min({t.v0.x(), t.v1.x(), t.v2.x()});
    t.x1 = std::max({t.v0.x(), t.v1.x(), t.v2.x()});
    t.z0 = std::min({t.v0.z(), t.v1.z(), t.v2.z()});
    t.z1 = std::max({t.v0.z(), t.v1.z(), t.v2.z()});
    triangles_.push_back(t);
  }
  if (triangles_.empty()) {
    // One empty cell, matching the default 1 x 1 grid: a start and an end offset, both zero.
    cellStart_.assign(2, 0);
    return;
  }
  float minX = triangles_[0].v0.x(), maxX = minX, minZ = triangles_[0].v0.z(), maxZ = minZ;
  minY_ = maxY_ = triangles_[0].v0.y();
  double extent = 0;
  for (const Triangle& t : triangles_) {
    for (const btVector3* v : {&t.v0, &t.v1, &t.v2}) {
      minY_ = std::min(minY_, v->y());
      maxY_ = std::max(maxY_, v->y());
    }
    minX = std::min(minX, t.x0);
    maxX = std::max(maxX, t.x1);
    minZ = std::min(minZ, t.z0);
    maxZ = std::max(maxZ, t.z1);
    extent += std::max(t.x1 - t.x0, t.z1 - t.z0);
  }
  const size_t n = triangles_.size();
  const float w = std::max(maxX - minX, 1e-3f), d = std::max(maxZ - minZ, 1e-3f);
  // Cells half a triangle wide: a ray's cell then lists about four triangles, two of
  // them under it. Never many more cells than triangles.
  const float maxCells = std::max(64.0f, 8.0f * static_cast<float>(n));
  // The square root keeps the cell count near maxCells. For a 100 m square of 200 triangles with
  // 10 m legs, half the mean extent is 5, the root is sqrt(10000 / 1600) = 2.5, and 5 m cells give
  // a 20 x 20 grid.
  cell_ = std::max({0.5f * static_cast<float>(extent / static_cast<double>(n)), std::sqrt(w * d / maxCells), 1e-3f});
  originX_ = minX;
  originZ_ = minZ;
  // A triangle is listed in every cell its bounds touch, edges included: the same
  // arithmetic places a ray's end in a cell, so a ray over the triangle finds it.
  auto range = [&](const Triangle& t, int& x0, int& x1, int& z0, int& z1) {
    // The clamp matters at the far edge: 100 / 5 gives column 20, but the last is 19.
    x0 = std::clamp(static_cast<int>(std::floor((t.x0 - originX_) / cell_)), 0, nx_ - 1);
    x1 = std::clamp(static_cast<int>(std::floor((t.x1 - originX_) / cell_)), 0, nx_ - 1);
    z0 = std::clamp(static_cast<int>(std::floor((t.z0 - originZ_) / cell_)), 0, nz_ - 1);
    z1 = std::clamp(static_cast<int>(std::floor((t.z1 - originZ_) / cell_)), 0, nz_ - 1);
  };
  // A few huge triangles among small ones would be listed in very many cells: coarser
  // cells until the lists stay short.
  std::vector<uint32_t> counts;
  for (int attempt = 0;; ++attempt) {
    nx_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
    nz_ = std::max(1, static_cast<int>(std::ceil(d / cell_)));
    counts.assign(static_cast<size_t>(nx_) * static_cast<size_t>(nz_), 0);
    size_t refs = 0;
    for (const Triangle& t : triangles_) {
      int x0, x1, z0, z1;
      range(t, x0, x1, z0, z1);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) ++counts[static_cast<size_t>(z * nx_ + x)];
      refs += static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(z1 - z0 + 1);
    }
    // 200 triangles may take up to 3264 entries before the cells double. The attempt limit ensures
    // the loop ends.
    if (refs <= 16 * n + 64 || attempt >= 24) break;
    cell_ *= 2;
  }
  cellStart_.assign(counts.size() + 1, 0);
  // Running sum: counts 2, 0, 3 become offsets 0, 2, 2, 5, and an empty cell starts where it ends.
  for (size_t c = 0; c < counts.size(); ++c) cellStart_[c + 1] = cellStart_[c] + counts[c];
  items_.resize(cellStart_.back());
  // A copy serves as write cursors, so cellStart_ keeps the offsets Raycast reads.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    int x0, x1, z0, z1;
    range(triangles_[i], x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) items_[fill[static_cast<size_t>(z * nx_ + x)]++] = static_cast<uint32_t>(i);
  }
}

// The caller must set `fraction` beforehand, 1 for the whole segment; it and `normal` change only
// on a hit.
TriangleGrid::Result TriangleGrid::Raycast(const btVector3& a, const btVector3& b, float& fraction,
                                           btVector3& normal) const {
  if (triangles_.empty()) return Result::Miss;
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(a[k]) || !std::isfinite(b[k])) return Result::TooLong;
  if (std::max(a.y(), b.y()) < minY_ || std::min(a.y(), b.y()) > maxY_) return Result::Miss;
  const float fx0 = (std::min(a.x(), b.x()) - originX_) / cell_, fx1 = (std::max(a.x(), b.x()) - originX_) / cell_;
  const float fz0 = (std::min(a.z(), b.z()) - originZ_) / cell_, fz1 = (std::max(a.z(), b.z()) - originZ_) / cell_;
  if (fx1 < 0 || fz1 < 0 || fx0 >= static_cast<float>(nx_) || fz0 >= static_cast<float>(nz_)) return Result::Miss;
  const float span = (std::floor(fx1) - std::floor(fx0) + 1) * (std::floor(fz1) - std::floor(fz0) + 1);
  // This and the range test above come before the casts to int, which would be undefined for
  // values too large. A 3 x 3 rectangle counts 9 and is refused.
  if (span > static_cast<float>(kMaxRayCells)) return Result::TooLong;
  const int x0 = std::max(0, static_cast<int>(fx0)), x1 = std::min(nx_ - 1, static_cast<int>(fx1));
  const int z0 = std::max(0, static_cast<int>(fz0)), z1 = std::min(nz_ - 1, static_cast<int>(fz1));
  const float rx0 = std::min(a.x(), b.x()), rx1 = std::max(a.x(), b.x());
  const float rz0 = std::min(a.z(), b.z()), rz1 = std::max(a.z(), b.z());
  bool hit = false;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(z * nx_ + x);
      for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        // Bullet's btTriangleRaycastCallback, both faces, the normal turned towards a.
        const Triangle& t = triangles_[items_[k]];
        if (t.x0 > rx1 || t.x1 < rx0 || t.z0 > rz1 || t.z1 < rz0) continue;
        btVector3 n = t.n;
        const float da = n.dot(a) - t.dist, db = n.dot(b) - t.dist;
        // Both ends on one side, or an end exactly on the plane, is no crossing. With da = 3 and
        // db = -1, f is 0.75.
        if (da * db >= 0) continue;
        const float f = da / (da - db);
        // Strictly nearer, so a triangle met again in a second cell changes nothing.
        if (!(f < fraction)) continue;
        // Slightly below zero, so rounding does not lose a hit on an edge; it scales with the
        // squared normal, as the products below do.
        const float tolerance = n.length2() * -0.0001f;
        btVector3 p;
        p.setInterpolate3(a, b, f);
        const btVector3 v0p = t.v0 - p, v1p = t.v1 - p;
        if (v0p.cross(v1p).dot(n) < tolerance) continue;
        const btVector3 v2p = t.v2 - p;
        if (v1p.cross(v2p).dot(n) < tolerance) continue;
        if (v2p.cross(v0p).dot(n) < tolerance) continue;
        // Only the local copy is normalised, after the tests that need its full length.
        n.normalize();
        normal = da <= 0 ? -n : n;
        fraction = f;
        hit = true;
      }
    }
  return hit ? Result::Hit : Result::Miss;
}

}  // namespace eng::physics_detail
