#pragma once
// Private to the physics layer: a flat grid over a static triangle mesh's local x-z
// plane, for short rays such as a wheel's down the suspension. Ground meshes are wide and
// flat, so a ray that spans a cell or two meets a handful of triangles listed there,
// where Bullet's tree is walked from its root for every ray. Rays that cross many cells
// are left to Bullet's tree.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <vector>

namespace eng::physics_detail {

class TriangleGrid {
 public:
  // `vertices` xyz triples, `indices` three per triangle (valid indices only).
  TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& indices);

  enum class Result { Hit, Miss, TooLong };
  // The nearest triangle the segment a..b crosses closer than `fraction` (0..1 along it),
  // either face, with Bullet's own ray-triangle arithmetic: sets `fraction` and `normal`
  // (unit, facing a), or Miss. TooLong: the segment spans more cells than pay off.
  Result Raycast(const btVector3& a, const btVector3& b, float& fraction, btVector3& normal) const;

  int cellCount() const { return nx_ * nz_; }

 private:
  struct Triangle {
    btVector3 v0, v1, v2;
    btVector3 n;                 // (v1 - v0) x (v2 - v0), not normalised
    float dist;                  // v0 . n
    float x0, x1, z0, z1;        // bounds in x and z, for a quick miss
  };
  std::vector<Triangle> triangles_;
  std::vector<uint32_t> cellStart_;  // nx * nz + 1 offsets into items_
  std::vector<uint32_t> items_;      // triangle indices, cell by cell
  float originX_ = 0, originZ_ = 0, cell_ = 1, minY_ = 0, maxY_ = 0;
  int nx_ = 1, nz_ = 1;
};

// Every static mesh shape the physics world builds: Bullet's quantized tree, which
// contacts and sweeps use, plus the grid for rays. Known by its user index.
class GridMeshShape : public btBvhTriangleMeshShape {
 public:
  GridMeshShape(btStridingMeshInterface* mesh, const std::vector<float>& vertices, const std::vector<int>& indices)
      : btBvhTriangleMeshShape(mesh, true, true), grid_(vertices, indices) {
    setUserIndex(kTag);
  }
  const TriangleGrid& grid() const { return grid_; }
  // The grid of a shape built as a GridMeshShape, else nullptr.
  static const TriangleGrid* GridOf(const btCollisionShape& s) {
    return s.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && s.getUserIndex() == kTag
               ? &static_cast<const GridMeshShape&>(s).grid()
               : nullptr;
  }

 private:
  static constexpr int kTag = 0x47524944;
  TriangleGrid grid_;
};

}  // namespace eng::physics_detail
