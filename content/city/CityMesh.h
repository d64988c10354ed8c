#pragma once
// Geometry of the district, gathered into buckets: for drawing, one mesh per chunk and
// material; for collision, one triangle list per chunk and ground surface. Each
// primitive goes whole into the chunk that holds its centre, so a bucket never splits
// a face. Faces are flat shaded; every triangle is wound so that
// cross(b - a, c - a) points along its face normal.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "content/city/CityLayout.h"
#include "engine/core/Math.h"

namespace content::city {

// Materials of the district; the builder gives each its look.
enum class Mat : uint8_t {
  Asphalt, Concrete, Sidewalk, Curb, Grass, Dirt, Marking,
  Wall0, Wall1, Wall2, Wall3, Roof, Metal, Lamp, Trunk, Leaves, Accent,
  Count
};
inline constexpr int kMatCount = static_cast<int>(Mat::Count);
Mat WallMat(int style);  // Wall0..Wall3

// Whether a box has a bottom face. A box standing on the ground or on another box hides
// its underside; one held up in the air (a roof, a canopy, a lintel, a lamp head) is
// seen from below, and without a bottom the sky would show through it.
enum class Underside : uint8_t { Open, Closed };

inline constexpr int kChunksPerSide = 4;
inline constexpr int kChunkCount = kChunksPerSide * kChunksPerSide;
inline constexpr float kChunkSize = 2 * kMapHalf / kChunksPerSide;

struct DrawBuffer {
  std::vector<eng::Vec3> positions;
  std::vector<eng::Vec3> normals;
  std::vector<eng::Vec2> uvs;  // planar, in metres
  std::vector<uint32_t> indices;
  size_t triangleCount() const { return indices.size() / 3; }
};

struct CollisionBuffer {
  std::vector<eng::Vec3> vertices;
  std::vector<uint32_t> indices;
  size_t triangleCount() const { return indices.size() / 3; }
};

class CityMesh {
 public:
  // Chunk index (0..kChunkCount-1) of a point; points outside the map go to the nearest.
  static int ChunkAt(float x, float z);

  // A convex planar polygon with `normal`; any vertex order (the winding is fixed to
  // match the normal). `surface` set: it also collides, under that surface's tag.
  void Polygon(Mat m, std::optional<Surface> surface, std::span<const eng::Vec3> points, const eng::Vec3& normal);
  void Quad(Mat m, std::optional<Surface> surface, const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c,
            const eng::Vec3& d, const eng::Vec3& normal);
  // A horizontal rectangle at height y, facing up.
  void Flat(Mat m, std::optional<Surface> surface, const Rect& r, float y);
  // An upright box standing on `base` (centre of its bottom face), turned `yaw` degrees
  // about y. Sides and top may take different materials; a closed underside takes the
  // sides' material.
  void Box(Mat sides, Mat top, std::optional<Surface> surface, const eng::Vec3& base, const eng::Vec3& size,
           float yaw = 0, Underside under = Underside::Open);
  // An axis-aligned box from a footprint, between two heights.
  void Block(Mat sides, Mat top, std::optional<Surface> surface, const Rect& r, float y0, float y1,
             Underside under = Underside::Open);
  // Vertical faces along a closed outline (points in order around it), from y0 to y1,
  // facing away from `inside`.
  void Walls(Mat m, std::optional<Surface> surface, std::span<const eng::Vec2> outline, eng::Vec2 inside, float y0,
             float y1);
  // A flat annular sector (angles in degrees from +x toward +z) at height y.
  void Arc(Mat m, std::optional<Surface> surface, eng::Vec2 center, float r0, float r1, float fromDeg, float toDeg,
           float y);
  // An upright cylinder with `sides` faces standing on `base`.
  void Cylinder(Mat sides, Mat top, std::optional<Surface> surface, const eng::Vec3& base, float radius,
                float height, int faces);
  // A side profile (along, up) extruded across `width`, placed at `origin` and turned
  // `yaw` degrees; the profile must be convex, with its base on up = 0 (no bottom face).
  void Prism(Mat m, std::optional<Surface> surface, std::span<const eng::Vec2> profile, float width,
             const eng::Vec3& origin, float yaw);
  // Two hexagonal pyramids base to base: a tree crown.
  void Crown(Mat m, const eng::Vec3& center, float radius, float halfHeight);

  using DrawKey = std::pair<int, Mat>;
  using CollisionKey = std::pair<int, Surface>;
  const std::map<DrawKey, DrawBuffer>& draw() const { return draw_; }
  const std::map<CollisionKey, CollisionBuffer>& collision() const { return collision_; }
  size_t drawTriangles() const;
  size_t collisionTriangles() const;

 private:
  std::map<DrawKey, DrawBuffer> draw_;
  std::map<CollisionKey, CollisionBuffer> collision_;
};

}  // namespace content::city
