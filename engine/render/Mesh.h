#pragma once
// Triangle meshes: vertex streams, sub-meshes (one per material slot), bind poses and
// bone weights for skinning. Meshes are shared (MeshPtr): several renderers may draw
// one mesh. Positions are in the object's local frame (engine axes: left-handed,
// +y up, +z forward); triangles are wound clockwise seen from the front.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AABB.h"

namespace eng {

// Up to four bones per vertex; weights sum to 1 (unused slots have weight 0).
struct BoneWeight {
  std::array<uint16_t, 4> index{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

namespace render_detail {
struct MeshGpu;
}

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string n);
  ~Mesh();
  Mesh(const Mesh& o);  // copies the data, not the GPU buffers
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  // Vertex streams. Only `vertices` is required; a stream that is empty or shorter
  // than `vertices` is treated as absent (defaults: normal +y, uv 0, tangent +x, colour white).
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec4> tangents;  // xyz tangent, w = handedness (+1 or -1)
  std::vector<Vec2> uv;        // texture coordinates; (0,0) is the texture's lower left
  std::vector<Vec2> uv2;       // lightmap coordinates, 0..1 over the lightmap
  std::vector<Color> colors;

  // Skinning data: one weight per vertex and one bind pose (the inverse of the bone's
  // local-to-mesh matrix at bind time) per bone of the renderer's bone list.
  std::vector<BoneWeight> boneWeights;
  std::vector<Mat4> bindposes;

  // Triangle index lists, one per sub-mesh; sub-mesh i is drawn with material slot i.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int n);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  size_t indexCount() const;

  // Local bounds of the vertices, as last computed by RecalculateBounds (the builder
  // and SetTriangles call it).
  const AABB& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals from the triangles (area weighted), and tangents from normals and uv.
  void RecalculateNormals();
  void RecalculateTangents();

  // Bumped whenever the data changes through the setters or MarkModified(); the GPU
  // copy is refreshed when the version differs. Call MarkModified() after editing the
  // public streams directly.
  void MarkModified() { ++version_; }
  uint64_t version() const { return version_; }

  // GPU side (renderer only).
  render_detail::MeshGpu* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<render_detail::MeshGpu> g);

 private:
  std::vector<std::vector<uint32_t>> subMeshes_{1};
  AABB bounds_;
  uint64_t version_ = 1;
  std::unique_ptr<render_detail::MeshGpu> gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
