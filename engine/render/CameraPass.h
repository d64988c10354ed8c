#pragma once
// Drawing one camera (renderer internal): what it sees, lit and sorted, into its
// target, then its flares and colour grading.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/FrameState.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"

namespace eng {
class ParticleSystem;
}

namespace eng::render_detail {

// The six planes of a view-projection matrix, for culling boxes and spheres in world space.

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int i) { return Vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool Sees(const AABB& b) const {
    for (const Vec4& p : planes) {
      const Vec3 n(p);
      const float r = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
  }
  bool SeesSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes) {
      const Vec3 n(p);
      if (glm::dot(n, c) + p.w < -radius * glm::length(n)) return false;
    }
    return true;
  }
};

inline float DistanceSq(const AABB& b, const Vec3& p) {
  const Vec3 d = glm::max(glm::abs(p - b.center) - b.extents, Vec3(0));
  return glm::dot(d, d);
}

inline bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

inline Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// One draw: a sub-mesh with its material, placement and lighting.

struct DrawItem {
  Mesh* mesh;
  int sub;
  Material* mat;
  Mat4 model;
  AABB bounds;
  int layer;
  RendererComponent* renderer;  // nullptr for a static batch
  const StaticBatch* batch;
  int lightmapIndex;
  Vec4 lightmapST;
  bool receiveShadows, castShadows;
  float distance;
};

// Everything one camera needs while it draws.
struct CameraPass {
  Device& dev;
  FrameState& st;
  RenderStats& stats;
  World& world;
  Camera& cam;
  Mat4 view, proj, viewProj;
  Vec3 camPos, camFwd;
  GLuint fbo;
  glm::ivec2 targetSize;
  glm::ivec4 viewport;  // x, y, w, h in pixels
  bool hasDepth;
  int pixelLights;

  void BindSurfaceCamera();

  void Clear();

  void DrawSky(const Material& m);

  void DrawSkyIfCleared();

  // Directional lights go in uniforms; point and spot lights come from the grid.
  void BindLights(const DrawItem& it);

  // The grid of point and spot lights around the camera: each cell keeps the lights
  // that reach it, strongest there first, up to the quality level's count.
  void BuildLightGrid();

  void ApplyMaterial(const Material& m);

  void BindLightmap(const DrawItem& it);

  void DrawItems(std::vector<DrawItem>& items);

  void DrawProjectors(const std::vector<DrawItem>& opaque);

  void DrawParticles(const std::vector<ParticleSystem*>& systems);

  float LinearDepth(float d) const;

  // `resolved`: the plain copy of a multisampled target (0: the target is read directly).
  void DrawFlares(bool updateFade, GLuint resolved);

  void Grade(GLuint resolved);
};

// The lights of the frame in shader form.
void GatherLights(FrameState& st, const RenderScene& scene);
// The mesh a skinned renderer draws this frame (its pose skinned once a frame).
Mesh* SkinnedMesh(FrameState& st, SkinnedMeshRenderer& r);

}  // namespace eng::render_detail
