#pragma once
// Procedural meshes with normals, uv and tangents. A builder accumulates shapes, each
// placed by a local transform, into the current sub-mesh; Build() returns the mesh.
// Shapes are centred on their local origin unless said otherwise; sizes in metres.
//
//   MeshBuilder b;
//   b.Box({2, 1, 4});
//   b.NextSubMesh();                       // the wheels take material slot 1
//   b.Cylinder(0.3f, 0.2f, 24, TRS({1, 0, 1.5f}, Euler(0, 0, 90)));
//   MeshPtr m = b.Build("Cart");
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

// Translation * rotation * scale.
Mat4 TRS(const Vec3& t, const Quat& r = Quat(1, 0, 0, 0), const Vec3& s = Vec3(1));

class MeshBuilder {
 public:
  MeshBuilder() = default;

  // Following shapes go into a new sub-mesh (the next material slot).
  MeshBuilder& NextSubMesh();
  int subMesh() const { return static_cast<int>(indices_.size()) - 1; }

  // Box of full size `size`; each face maps uv 0..1.
  MeshBuilder& Box(const Vec3& size, const Mat4& xf = Mat4(1));
  // Box with edges rounded by `radius` (clamped to half the smallest side), `segments`
  // steps per quarter round.
  MeshBuilder& RoundedBox(const Vec3& size, float radius, int segments = 4, const Mat4& xf = Mat4(1));
  // Cylinder along local y, capped, height from -h/2 to h/2.
  MeshBuilder& Cylinder(float radius, float height, int segments = 24, const Mat4& xf = Mat4(1));
  // Cone along local y (base at -h/2, tip at h/2), capped.
  MeshBuilder& Cone(float radius, float height, int segments = 24, const Mat4& xf = Mat4(1));
  // Torus in the local xz plane: `radius` to the tube's centre line, `tube` its radius.
  MeshBuilder& Torus(float radius, float tube, int segments = 32, int sides = 12, const Mat4& xf = Mat4(1));
  // UV sphere.
  MeshBuilder& Sphere(float radius, int segments = 24, int rings = 16, const Mat4& xf = Mat4(1));
  // Capsule along local y, total height `height` (at least 2 * radius).
  MeshBuilder& Capsule(float radius, float height, int segments = 24, int rings = 8, const Mat4& xf = Mat4(1));
  // Flat rectangle in the local xz plane facing +y, full size `size` (x, z).
  MeshBuilder& Plane(const Vec2& size, int cellsX = 1, int cellsZ = 1, const Mat4& xf = Mat4(1));
  // Single-sided quad in the local xy plane facing -z (towards a camera looking +z).
  MeshBuilder& Quad(const Vec2& size, const Mat4& xf = Mat4(1));
  // Surface of revolution about local y: `profile` is (radius, height) pairs from
  // bottom to top; radius 0 closes the surface at that end.
  MeshBuilder& Lathe(std::span<const Vec2> profile, int segments = 24, const Mat4& xf = Mat4(1));
  // Sweeps the closed 2D `shape` (x right, y up, in the path's frame) along `path`;
  // the frame follows the path's direction with `up` as reference. `capEnds` closes
  // the two ends.
  MeshBuilder& Extrude(std::span<const Vec2> shape, std::span<const Vec3> path, bool capEnds = true,
                       const Vec3& up = kUp, const Mat4& xf = Mat4(1));
  // Appends every triangle of `mesh` (all its sub-meshes into the current one, or one
  // to one from the current sub-mesh on when `keepSubMeshes`), transformed by `xf`.
  MeshBuilder& Add(const Mesh& mesh, const Mat4& xf = Mat4(1), bool keepSubMeshes = false);
  // Raw vertex append in the builder's frame: returns the first new vertex index.
  uint32_t AddVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c = Color::White());
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

  // Every following vertex gets this colour (default white).
  MeshBuilder& SetColor(const Color& c) {
    color_ = c;
    return *this;
  }

  size_t vertexCount() const { return positions_.size(); }
  // The mesh so far, with bounds and tangents computed. The builder stays usable.
  MeshPtr Build(const std::string& name = "Mesh") const;

  // Merges meshes placed by transforms into one (sub-meshes kept one to one).
  struct Part {
    const Mesh* mesh;
    Mat4 transform;
  };
  static MeshPtr Merge(std::span<const Part> parts, const std::string& name = "Merged");

 private:
  uint32_t Emit(const Mat4& xf, const Vec3& p, const Vec3& n, const Vec2& uv);

  std::vector<Vec3> positions_, normals_;
  std::vector<Vec2> uvs_, uv2s_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> indices_{1};
  Color color_ = Color::White();
};

}  // namespace eng
