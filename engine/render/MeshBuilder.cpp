/*
 * Builds meshes from primitives, lathed profiles, extrusions and existing meshes, all appended to
 * one set of vertex arrays. Shapes place vertices through Emit, which applies the transform, and
 * connect them through AddTriangle, which picks the winding from the normals; Add and Merge carry
 * over index lists instead. New triangles go to the last sub-mesh list until NextSubMesh opens
 * another. Build copies the arrays into a Mesh and leaves the builder as it was, so more can be
 * added and built again.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// One ring of a surface of revolution: Revolve turns the point and its normal about the y axis
// together.
struct RingPoint {
  float radius, y;  // position in the (radial, up) plane
  Vec2 normal;      // (radial, up), unit
  float v;          // texture v
};

}  // namespace

// Scale acts first, then rotation, then translation: with scale 2, no rotation and t = (5, 0, 0),
// the point (1, 0, 0) lands at (7, 0, 0).
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
  return glm::translate(Mat4(1), t) * glm::mat4_cast(r) * glm::scale(Mat4(1), s);
}

// Only the index list is new. Vertices stay in the common arrays, so indices keep counting from
// the first vertex of the whole builder.
MeshBuilder& MeshBuilder::NextSubMesh() {
  indices_.emplace_back();
  return *this;
}

// These four arrays grow in step, one entry per vertex. uv2s_ is not touched here and may lag
// behind; Add, Merge and Build pad it with zeros.
uint32_t MeshBuilder::AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
  positions_.push_back(p);
  normals_.push_back(n);
  uvs_.push_back(uv);
  colors_.push_back(c);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Front faces are clockwise seen from outside (engine convention): the triangle's
  // cross(b - a, c - a) must agree with its vertex normals, or it is turned over.
  const Vec3 f = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  const Vec3 n = normals_[a] + normals_[b] + normals_[c];
  // Callers may therefore pass either order, also under a mirroring transform. A triangle without
  // area gives 0 and keeps its order, as happens at the poles and tips of revolved shapes.
  if (glm::dot(f, n) < 0) std::swap(b, c);
  auto& ix = indices_.back();
  ix.insert(ix.end(), {a, b, c});
}

uint32_t MeshBuilder::Emit(const Mat4& xf, const Vec3& p, const Vec3& n, const Vec2& uv) {
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
  // the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(xf)));
  Vec3 wn = SafeNormalize(nm * n);
  if (wn == Vec3(0)) wn = kUp;
  return AddVertex(Vec3(xf * Vec4(p, 1)), wn, uv, color_);
}

namespace {

// Quads of a (cols + 1) x (rows + 1) vertex grid whose first vertex is `base`.
void GridQuads(MeshBuilder& b, uint32_t base, int cols, int rows) {
  // With base 10 and cols 2, the cell i = 0, j = 1 has a = 13 and c = 16, giving (13, 14, 17) and
  // (13, 17, 16). Zero cols or rows add nothing.
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const uint32_t a = base + static_cast<uint32_t>(j * (cols + 1) + i);
      const uint32_t c = a + static_cast<uint32_t>(cols + 1);
      b.AddTriangle(a, a + 1, c + 1);
      b.AddTriangle(a, c + 1, c);
    }
}

}  // namespace

// With radius 0 each face is a grid of its own four corners, so normals are not shared and the
// edges stay sharp.
MeshBuilder& MeshBuilder::Box(const Vec3& size, const Mat4& xf) { return RoundedBox(size, 0, 1, xf); }

// Each face is laid out as a flat grid, then its border is pulled onto the rounding. Neighbouring
// faces each cover half of the bend and meet there with equal positions and normals, so no seam
// shows in the shading.
MeshBuilder& MeshBuilder::RoundedBox(const Vec3& size, float radius, int segments, const Mat4& xf) {
  const Vec3 h = glm::abs(size) * 0.5f;
  // A radius above half the shortest side would turn the inner box inside out. Size (2, 2, 1)
  // allows at most 0.5.
  const float r = Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = r > 0 ? std::max(1, segments) : 0;
  const Vec3 inner = h - Vec3(r);
  // Coordinates along one face axis from -half to +half: the rounded zone in
  // `segments` steps at each end, the flat middle as one span.
  auto axis = [&](float half) {
    std::vector<float> c;
    for (int k = 0; k <= segments; ++k) c.push_back(-half + r * static_cast<float>(k) / std::max(1, segments));
    if (segments == 0) c = {-half};
    const size_t n = c.size();
    // Mirrors the first half: half 1, r 0.25 and 2 segments give -1, -0.875, -0.75, 0.75, 0.875,
    // 1.
    for (size_t k = n; k-- > 0;) c.push_back(-c[k]);
    // The two halves meet at 0 when r equals half the side, and both ends coincide when the side
    // is 0. Merging equal values avoids a strip of quads without width; a side of 0 leaves one
    // value and so no quads.
    c.erase(std::unique(c.begin(), c.end(), [](float a, float b) { return std::abs(a - b) < 1e-7f; }), c.end());
    return c;
  };
  struct Face {
    int n, u, v;  // axis indices of the normal and the two face axes
    float sign;
  };
  const Face faces[6] = {{0, 2, 1, 1}, {0, 2, 1, -1}, {1, 0, 2, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 0, 1, -1}};
  for (const Face& f : faces) {
    const std::vector<float> us = axis(h[f.u]), vs = axis(h[f.v]);
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    for (float vv : vs)
      for (float uu : us) {
        Vec3 p(0);
        p[f.n] = f.sign * h[f.n];
        p[f.u] = uu;
        p[f.v] = vv;
        // The nearest point of the inner box. On the flat middle it differs from p only along the
        // face normal; near edges and corners it also differs sideways, which tilts the normal and
        // rounds the surface.
        const Vec3 in = glm::clamp(p, -inner, inner);
        Vec3 n = SafeNormalize(p - in);
        Vec3 q = p;
        if (r > 0) q = in + n * r;
        Vec3 faceN(0);
        faceN[f.n] = f.sign;
        if (n == Vec3(0) || r == 0) n = faceN;
        // Taken from the flat grid position, before rounding, so a texture spans the face from 0
        // to 1. A side of 0 uses the middle, 0.5, instead of dividing by it.
        const Vec2 uv(h[f.u] > 0 ? uu / h[f.u] * 0.5f + 0.5f : 0.5f, h[f.v] > 0 ? vv / h[f.v] * 0.5f + 0.5f : 0.5f);
        Emit(xf, q, n, uv);
      }
    GridQuads(*this, base, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1);
  }
  return *this;
}

namespace {

// Revolves a profile about the local y axis; u runs round, v comes from the profile.
void Revolve(MeshBuilder& b, const std::vector<RingPoint>& prof, int segments, const Mat4& xf,
             uint32_t (MeshBuilder::*emit)(const Mat4&, const Vec3&, const Vec3&, const Vec2&)) {
  // Fewer than three segments would enclose no volume. Callers that build their own end discs
  // repeat this clamp, because it changes only the local copy.
  segments = std::max(3, segments);
  const uint32_t base = static_cast<uint32_t>(b.vertexCount());
  // i runs up to and including `segments`: the last vertex repeats the first position with u = 1.
  // Sharing that vertex would squeeze the whole texture backwards into the last strip.
  for (const RingPoint& rp : prof)
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(a), s = std::sin(a);
      (b.*emit)(xf, {rp.radius * c, rp.y, rp.radius * s}, {rp.normal.x * c, rp.normal.y, rp.normal.x * s},
                {static_cast<float>(i) / static_cast<float>(segments), rp.v});
    }
  GridQuads(b, base, segments, static_cast<int>(prof.size()) - 1);
}

}  // namespace

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, const Mat4& xf) {
  const float y = height * 0.5f;
  Revolve(*this, {{radius, -y, {1, 0}, 0}, {radius, y, {1, 0}, 1}}, segments, xf, &MeshBuilder::Emit);
  // The end discs have their own rim vertices, since their normals point along y while those of
  // the wall point outward.
  for (float sgn : {-1.0f, 1.0f}) {
    const uint32_t centre = Emit(xf, {0, sgn * y, 0}, {0, sgn, 0}, {0.5f, 0.5f});
    const int n = std::max(3, segments);
    for (int i = 0; i <= n; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      Emit(xf, {radius * std::cos(a), sgn * y, radius * std::sin(a)}, {0, sgn, 0},
           {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // Rim vertex i sits at centre + 1 + i. The rim repeats its first vertex at the end, so the
    // last triangle needs no wrap-around.
    for (int i = 0; i < n; ++i)
      AddTriangle(centre, centre + 1 + static_cast<uint32_t>(i), centre + 2 + static_cast<uint32_t>(i));
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, const Mat4& xf) {
  const float y = height * 0.5f;
  // The slope runs along (-radius, height), so its normal is (height, radius): radius 3 and height
  // 4 give (0.8, 0.6), and -3 * 0.8 + 4 * 0.6 = 0.
  const Vec2 n = SafeNormalize(Vec2(height, radius));
  // The tip is a full ring of radius 0, which gives each side strip its own normal there; one
  // shared tip vertex could hold only one.
  Revolve(*this, {{radius, -y, n, 0}, {0, y, n, 1}}, segments, xf, &MeshBuilder::Emit);
  const uint32_t centre = Emit(xf, {0, -y, 0}, {0, -1, 0}, {0.5f, 0.5f});
  const int cnt = std::max(3, segments);
  for (int i = 0; i <= cnt; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(cnt);
    Emit(xf, {radius * std::cos(a), -y, radius * std::sin(a)}, {0, -1, 0},
         {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < cnt; ++i)
    AddTriangle(centre, centre + 1 + static_cast<uint32_t>(i), centre + 2 + static_cast<uint32_t>(i));
  return *this;
}

// `radius` reaches from the centre to the middle of the tube and `tube` is the tube's own radius.
// Both directions repeat their first vertices at the end, to carry u = 1 and v = 1.
MeshBuilder& MeshBuilder::Torus(float radius, float tube, int segments, int sides, const Mat4& xf) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  for (int j = 0; j <= sides; ++j) {
    const float b = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const Vec3 dir(std::cos(a), 0, std::sin(a));
      const Vec3 n = dir * std::cos(b) + Vec3(0, std::sin(b), 0);
      Emit(xf, dir * radius + n * tube, n,
           {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  GridQuads(*this, base, segments, sides);
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, const Mat4& xf) {
  // With one ring the profile would hold just the two poles and collapse onto the axis.
  rings = std::max(2, rings);
  std::vector<RingPoint> prof;
  for (int j = 0; j <= rings; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(rings);
    // Runs from the bottom pole at -90 degrees to the top one at +90, so v = 0 is at the bottom.
    // On a sphere the unit direction is also the normal.
    const float phi = -kPi / 2 + kPi * t;
    const Vec2 n(std::cos(phi), std::sin(phi));
    prof.push_back({radius * n.x, radius * n.y, n, t});
  }
  Revolve(*this, prof, segments, xf, &MeshBuilder::Emit);
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, int rings, const Mat4& xf) {
  rings = std::max(1, rings);
  // `height` includes both caps: height 2 with radius 0.5 gives half 0.5, a straight wall 1 long.
  // A height below two radii gives a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  const float total = 2 * half + 2 * radius;
  std::vector<RingPoint> prof;
  // Both caps emit a ring at their widest point, and the quads between these two rings form the
  // straight wall. v follows the height, not the length along the surface.
  for (int cap = 0; cap < 2; ++cap)
    for (int j = 0; j <= rings; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(rings);
      const float phi = cap == 0 ? -kPi / 2 + kPi / 2 * t : kPi / 2 * t;
      const Vec2 n(std::cos(phi), std::sin(phi));
      const float y = radius * n.y + (cap == 0 ? -half : half);
      prof.push_back({radius * n.x, y, n, total > 0 ? (y + total / 2) / total : 0});
    }
  Revolve(*this, prof, segments, xf, &MeshBuilder::Emit);
  return *this;
}

// Lies in the xz plane facing up, centred on the origin; size.y is the extent along z. More cells
// add vertices but leave the shape and the 0..1 uv range as they are.
MeshBuilder& MeshBuilder::Plane(const Vec2& size, int cellsX, int cellsZ, const Mat4& xf) {
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cellsX);
      const float v = static_cast<float>(j) / static_cast<float>(cellsZ);
      Emit(xf, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, kUp, {u, v});
    }
  GridQuads(*this, base, cellsX, cellsZ);
  return *this;
}

// Stands in the xy plane and faces -z, so a viewer looking along +z sees the front.
MeshBuilder& MeshBuilder::Quad(const Vec2& size, const Mat4& xf) {
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      Emit(xf, {(static_cast<float>(i) - 0.5f) * size.x, (static_cast<float>(j) - 0.5f) * size.y, 0}, -kForward,
           {static_cast<float>(i), static_cast<float>(j)});
  GridQuads(*this, base, 1, 1);
  return *this;
}

MeshBuilder& MeshBuilder::Lathe(std::span<const Vec2> profile, int segments, const Mat4& xf) {
  if (profile.size() < 2) {
    LogWarn("lathe needs at least two profile points");
    return *this;
  }
  const size_t n = profile.size();
  // Segment normals in the (radial, up) plane: going up the outside points outward.
  std::vector<Vec2> segN(n - 1);
  std::vector<float> len(n, 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 d = profile[i + 1] - profile[i];
    // The direction of the profile picks the visible side: a step up (0, 1) gives the normal (1,
    // 0), away from the axis, and a step down gives (-1, 0), towards it.
    segN[i] = SafeNormalize(Vec2(d.y, -d.x));
    len[i + 1] = len[i] + glm::length(d);
  }
  std::vector<RingPoint> prof;
  for (size_t i = 0; i < n; ++i) {
    // Inner points average the normals of both neighbouring segments, which shades corners
    // smoothly. Two opposite normals cancel out, and the next line then falls back to pointing
    // away from the axis.
    Vec2 nn = i == 0 ? segN[0] : (i == n - 1 ? segN[n - 2] : SafeNormalize(segN[i - 1] + segN[i]));
    if (nn == Vec2(0)) nn = {1, 0};
    // v follows the length along the profile: segments 1 and 3 long put their points at v = 0,
    // 0.25 and 1.
    prof.push_back({profile[i].x, profile[i].y, nn, len[n - 1] > 0 ? len[i] / len[n - 1] : 0});
  }
  Revolve(*this, prof, segments, xf, &MeshBuilder::Emit);
  return *this;
}

namespace {

// Shoelace sum, positive for counter-clockwise order: the unit square from (0, 0) through (1, 0)
// gives 1, and in reverse order -1.
float SignedArea(std::span<const Vec2> s) {
  float a = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const Vec2 &p = s[i], &q = s[(i + 1) % s.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Ear clipping of a simple polygon (counter-clockwise): index triples into `s`.
std::vector<uint32_t> Triangulate(std::span<const Vec2> s) {
  std::vector<uint32_t> idx(s.size()), out;
  for (size_t i = 0; i < s.size(); ++i) idx[i] = static_cast<uint32_t>(i);
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < s.size() * s.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      // Corners on a straight line give 0 and are passed over as well, as they would add a
      // triangle without area.
      if (cross(s[a], s[b], s[c]) <= 0) continue;  // reflex corner
      bool inside = false;
      for (uint32_t k : idx) {
        if (k == a || k == b || k == c) continue;
        // Counts points on the border of the triangle as inside, so an ear that touches another
        // vertex is not cut.
        if (cross(s[a], s[b], s[k]) >= 0 && cross(s[b], s[c], s[k]) >= 0 && cross(s[c], s[a], s[k]) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: leave the rest open
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace

// Sweeps the shape along the path: one frame per path point, then a strip per shape edge, then the
// end caps. Shape x runs along the frame's right and shape y along its up. The last edge joins
// back to the first point, so a shape of two points gives a ribbon with a face on each side.
MeshBuilder& MeshBuilder::Extrude(std::span<const Vec2> shapeIn, std::span<const Vec3> path, bool capEnds,
                                  const Vec3& up, const Mat4& xf) {
  if (shapeIn.size() < 2 || path.size() < 2) {
    LogWarn("extrusion needs a shape of two points and a path of two points");
    return *this;
  }
  // Work on a counter-clockwise copy so that (dy, -dx) of each edge points outward.
  std::vector<Vec2> shape(shapeIn.begin(), shapeIn.end());
  if (SignedArea(shape) < 0) std::reverse(shape.begin(), shape.end());
  const size_t ns = shape.size(), np = path.size();

  struct Frame {
    Vec3 o, right, up, fwd;
  };
  std::vector<Frame> frames(np);
  std::vector<float> along(np, 0);
  for (size_t i = 0; i < np; ++i) {
    // Inner points take the average direction of both neighbouring pieces, normalised first so
    // that a long piece does not outweigh a short one. The ends use their only piece.
    const Vec3 d = i == 0        ? path[1] - path[0]
                   : i == np - 1 ? path[np - 1] - path[np - 2]
                                 : SafeNormalize(path[i] - path[i - 1]) + SafeNormalize(path[i + 1] - path[i]);
    Vec3 f = SafeNormalize(d);
    if (f == Vec3(0)) f = kForward;
    // `up` only guides the frame; the real up is recomputed across the path. Where the path runs
    // along `up` the cross product vanishes, so the next lines try forward and at last plain
    // right.
    Vec3 r = SafeNormalize(glm::cross(up, f));
    if (r == Vec3(0)) r = SafeNormalize(glm::cross(kForward, f));
    if (r == Vec3(0)) r = kRight;
    frames[i] = {path[i], r, glm::cross(f, r), f};
    if (i > 0) along[i] = along[i - 1] + glm::distance(path[i], path[i - 1]);
  }
  auto place = [&](const Frame& fr, Vec2 s) { return fr.o + fr.right * s.x + fr.up * s.y; };
  // Sides: each shape edge its own strip, so the edges stay sharp.
  float perim = 0;
  for (size_t e = 0; e < ns; ++e) {
    const Vec2 a = shape[e], b = shape[(e + 1) % ns];
    const Vec2 d = b - a;
    const Vec2 n2 = SafeNormalize(Vec2(d.y, -d.x));
    const float l = glm::length(d);
    const uint32_t base = static_cast<uint32_t>(positions_.size());
    for (size_t i = 0; i < np; ++i) {
      const Frame& fr = frames[i];
      const Vec3 n = fr.right * n2.x + fr.up * n2.y;
      // u is the distance round the shape and v the distance along the path, both in units of
      // length and not scaled to 0..1, so a texture keeps its proportions on long paths.
      Emit(xf, place(fr, a), n, {perim, along[i]});
      Emit(xf, place(fr, b), n, {perim + l, along[i]});
    }
    GridQuads(*this, base, 1, static_cast<int>(np) - 1);
    perim += l;
  }
  if (capEnds && ns >= 3) {
    // One triangulation serves both ends, though they face opposite ways: AddTriangle turns the
    // triangles to match each cap's normal.
    const std::vector<uint32_t> tri = Triangulate(shape);
    for (int end = 0; end < 2; ++end) {
      const Frame& fr = frames[end == 0 ? 0 : np - 1];
      const Vec3 n = end == 0 ? -fr.fwd : fr.fwd;
      const uint32_t base = static_cast<uint32_t>(positions_.size());
      for (const Vec2& s : shape) Emit(xf, place(fr, s), n, s);
      for (size_t t = 0; t + 2 < tri.size(); t += 3) AddTriangle(base + tri[t], base + tri[t + 1], base + tri[t + 2]);
    }
  }
  return *this;
}

// Appends a mesh, filling in absent streams: normals up, uv 0, and the builder's current colour.
// With keepSubMeshes its first sub-mesh joins the builder's current one and the others open new
// lists; without it all go into the current one.
MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const Mat4& xf, bool keepSubMeshes) {
  const size_t nv = mesh.vertices.size();
  const uint32_t base = static_cast<uint32_t>(positions_.size());
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(xf)));
  const bool hasN = mesh.normals.size() >= nv, hasUv = mesh.uv.size() >= nv, hasUv2 = mesh.uv2.size() >= nv,
             hasC = mesh.colors.size() >= nv;
  // Vertices added earlier without lightmap coordinates get zeros first; otherwise this mesh's
  // coordinates would land on those vertices.
  if (hasUv2 && uv2s_.size() < positions_.size()) uv2s_.resize(positions_.size(), Vec2(0));
  for (size_t i = 0; i < nv; ++i) {
    Vec3 n = hasN ? SafeNormalize(nm * mesh.normals[i]) : kUp;
    if (n == Vec3(0)) n = kUp;
    AddVertex(Vec3(xf * Vec4(mesh.vertices[i], 1)), n, hasUv ? mesh.uv[i] : Vec2(0), hasC ? mesh.colors[i] : color_);
    if (hasUv2) uv2s_.push_back(mesh.uv2[i]);
  }
  // A mirroring transform turns the winding over; keep faces facing outward.
  const bool flip = glm::determinant(glm::mat3(xf)) < 0;
  const size_t first = indices_.size() - 1;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    // The list is added before the reference below is taken, since growing indices_ may move its
    // elements.
    if (keepSubMeshes && s > 0) indices_.emplace_back();
    auto& ix = indices_[keepSubMeshes ? first + static_cast<size_t>(s) : first];
    const auto& src = mesh.GetTriangles(s);
    for (size_t t = 0; t + 2 < src.size(); t += 3) {
      // Index lists are copied without AddTriangle, so the source keeps its own winding even where
      // its normals disagree. Only a mirroring transform swaps the last two corners.
      ix.push_back(base + src[t]);
      ix.push_back(base + (flip ? src[t + 2] : src[t + 1]));
      ix.push_back(base + (flip ? src[t + 1] : src[t + 2]));
    }
  }
  return *this;
}

MeshPtr MeshBuilder::Build(const std::string& name) const {
  auto m = std::make_shared<Mesh>(name);
  m->vertices = positions_;
  m->normals = normals_;
  m->uv = uvs_;
  // If any vertex has lightmap coordinates the stream must be as long as the vertices, or the mesh
  // would treat it as absent; vertices added later get zeros.
  if (!uv2s_.empty()) {
    m->uv2 = uv2s_;
    m->uv2.resize(positions_.size(), Vec2(0));
  }
  // An all-white colour stream is left out, because an absent one already means white.
  if (std::any_of(colors_.begin(), colors_.end(), [](const Color& c) { return !(c == Color::White()); }))
    m->colors = colors_;
  m->SetSubMeshCount(static_cast<int>(indices_.size()));
  // Must follow the vertices: SetTriangles drops every triangle whose indices lie past them. The
  // tangents below in turn need the normals, uv and triangles in place.
  for (size_t s = 0; s < indices_.size(); ++s) m->SetTriangles(indices_[s], static_cast<int>(s));
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

// Parts without a mesh are skipped; if none has one, the result is a mesh with no vertices.
MeshPtr MeshBuilder::Merge(std::span<const Part> parts, const std::string& name) {
  MeshBuilder b;
  for (const Part& p : parts) {
    if (!p.mesh) continue;
    // Sub-mesh s of every part goes into sub-mesh s of the result.
    MeshBuilder one;
    // A separate builder keeps this part's sub-meshes numbered from 0; adding straight to `b`
    // would append them after those of earlier parts.
    one.Add(*p.mesh, p.transform, true);
    // Taken before the part's vertices go in, to shift its indices: after a part of 4 vertices,
    // index 2 of the next one becomes 6.
    const uint32_t base = static_cast<uint32_t>(b.positions_.size());
    b.positions_.insert(b.positions_.end(), one.positions_.begin(), one.positions_.end());
    b.normals_.insert(b.normals_.end(), one.normals_.begin(), one.normals_.end());
    b.uvs_.insert(b.uvs_.end(), one.uvs_.begin(), one.uvs_.end());
    b.colors_.insert(b.colors_.end(), one.colors_.begin(), one.colors_.end());
    if (!one.uv2s_.empty() || !b.uv2s_.empty()) {
      // Pads on both sides of the insert: after 4 vertices without lightmap coordinates, a part of
      // 3 with them gives 4 zeros and then its 3 values. The last resize covers a part that has
      // none.
      b.uv2s_.resize(base, Vec2(0));
      b.uv2s_.insert(b.uv2s_.end(), one.uv2s_.begin(), one.uv2s_.end());
      b.uv2s_.resize(b.positions_.size(), Vec2(0));
    }
    if (b.indices_.size() < one.indices_.size()) b.indices_.resize(one.indices_.size());
    for (size_t s = 0; s < one.indices_.size(); ++s)
      for (uint32_t i : one.indices_[s]) b.indices_[s].push_back(base + i);
  }
  return b.Build(name);
}

}  // namespace eng
