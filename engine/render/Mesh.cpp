/*
 * Stores triangle meshes and derives bounds, normals and tangents from their vertex streams.
 * Vertices come first, because SetTriangles checks indices against them and then refreshes the
 * bounds; normals follow, and tangents last, since they read both normals and uv. Changes to index
 * lists, normals and tangents made here raise the version that the GPU copy is compared with.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/MeshGpu.h"

namespace eng {

Mesh::Mesh() = default;
Mesh::Mesh(std::string n) : name(std::move(n)) {}
// Defined here, where MeshGpu.h is included: the header only declares MeshGpu, and unique_ptr
// needs the full type to delete it.
Mesh::~Mesh() = default;

// version_ and gpu_ are left out on purpose of the list, so the copy starts at version 1 with no
// GPU side. The bounds are taken over, not recomputed.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      normals(o.normals),
      tangents(o.tangents),
      uv(o.uv),
      uv2(o.uv2),
      colors(o.colors),
      boneWeights(o.boneWeights),
      bindposes(o.bindposes),
      subMeshes_(o.subMeshes_),
      bounds_(o.bounds_) {}

// Shrinking discards the index lists at the end, growing adds empty ones, and at least one
// sub-mesh remains.
void Mesh::SetSubMeshCount(int n) {
  subMeshes_.resize(static_cast<size_t>(std::max(1, n)));
  ++version_;
}

// An index out of range gives a shared empty list. The reference otherwise points into the mesh
// and lasts only until the sub-mesh lists are resized.
const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  static const std::vector<uint32_t> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0) {
    LogWarn("mesh '{}': sub-mesh {} does not exist", name, subMesh);
    return;
  }
  // Setting sub-mesh 3 of a mesh that has one creates 1 and 2 as empty lists, so slot numbers
  // still match.
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  // Indices that point past the vertices would read outside the buffers: drop those triangles.
  const size_t n = vertices.size();
  std::vector<uint32_t> ok;
  ok.reserve(indices.size());
  bool dropped = false;
  // Whole triples only: of 7 indices two triangles are read, and the seventh is left out and
  // reported below.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
      dropped = true;
      continue;
    }
    ok.insert(ok.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped || indices.size() % 3) LogWarn("mesh '{}': dropped triangles with bad indices", name);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(ok);
  RecalculateBounds();
  ++version_;
}

size_t Mesh::indexCount() const {
  size_t n = 0;
  for (const auto& s : subMeshes_) n += s.size();
  return n;
}

// Spans every vertex, whether or not a triangle uses it. The version is not changed.
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = AABB::MinMax(lo, hi);
}

// The unnormalised cross product is twice the triangle's area long, so summing it weights large
// triangles more. Every index must still fit `vertices`: SetTriangles checked them only against
// the count at that time.
void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices.size(), Vec3(0));
  for (const auto& sm : subMeshes_)
    for (size_t i = 0; i + 2 < sm.size(); i += 3) {
      const Vec3 &a = vertices[sm[i]], &b = vertices[sm[i + 1]], &c = vertices[sm[i + 2]];
      // Clockwise front faces in a left-handed frame: cross(b - a, c - a) points out.
      const Vec3 f = glm::cross(b - a, c - a);
      n[sm[i]] += f;
      n[sm[i + 1]] += f;
      n[sm[i + 2]] += f;
    }
  // Vertices that no triangle uses, or whose face normals cancel out, would keep a zero normal;
  // they get up instead.
  for (auto& v : n) {
    v = SafeNormalize(v);
    if (v == Vec3(0)) v = kUp;
  }
  normals = std::move(n);
  ++version_;
}

void Mesh::RecalculateTangents() {
  const size_t nv = vertices.size();
  if (uv.size() < nv || normals.size() < nv) {
    tangents.assign(nv, Vec4(1, 0, 0, 1));
    ++version_;
    return;
  }
  std::vector<Vec3> t(nv, Vec3(0)), b(nv, Vec3(0));
  for (const auto& sm : subMeshes_)
    for (size_t i = 0; i + 2 < sm.size(); i += 3) {
      const uint32_t i0 = sm[i], i1 = sm[i + 1], i2 = sm[i + 2];
      const Vec3 e1 = vertices[i1] - vertices[i0], e2 = vertices[i2] - vertices[i0];
      const Vec2 d1 = uv[i1] - uv[i0], d2 = uv[i2] - uv[i0];
      const float det = d1.x * d2.y - d2.x * d1.y;
      // A triangle with no area in uv space has no gradient, and dividing by its determinant would
      // spread huge or infinite values to its vertices.
      if (std::abs(det) < 1e-12f) continue;
      const float r = 1.0f / det;
      // Solves e1 = d1.x * sdir + d1.y * tdir, and the same for e2, for the directions in which u
      // and v grow. With d1 = (1, 0) and d2 = (0, 1), det is 1, sdir is e1 and tdir is e2.
      const Vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
      const Vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
      for (uint32_t k : {i0, i1, i2}) {
        t[k] += sdir;
        b[k] += tdir;
      }
    }
  tangents.resize(nv);
  for (size_t i = 0; i < nv; ++i) {
    const Vec3& n = normals[i];
    // Removes the part along the normal, so that the averaged tangent lies across it.
    Vec3 tt = SafeNormalize(t[i] - n * glm::dot(n, t[i]));
    if (tt == Vec3(0)) {
      // No usable uv gradient: any direction across the normal.
      tt = SafeNormalize(glm::cross(std::abs(n.y) < 0.99f ? kUp : kRight, n));
    }
    // w tells which way the bitangent runs: cross(n, t) * w follows the uv's v direction.
    const float w = glm::dot(glm::cross(n, tt), b[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = Vec4(tt, w);
  }
  ++version_;
}

void Mesh::SetGpu(std::unique_ptr<render_detail::MeshGpu> g) { gpu_ = std::move(g); }

}  // namespace eng
