#pragma once
// The renderer's per-world state between frames (renderer internal): static batches,
// skinned results, the shadow map's placement and the frame-time history.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AABB.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng::render_detail {

// Static geometry of one material, layer, lightmap and region merged in world space.
struct StaticBatch {
  std::unique_ptr<Mesh> mesh;
  MaterialPtr material;
  int layer = 0;
  int lightmapIndex = -1;
  bool castShadows = true, receiveShadows = true;
  AABB bounds;
  std::vector<RendererComponent*> members;
};

struct StaticMember {
  RendererComponent* renderer;
  const Mesh* mesh;
  uint64_t meshVersion, materialsVersion;
};

struct SkinEntry {
  Ref<SkinnedMeshRenderer> renderer;
  std::unique_ptr<Mesh> mesh;  // world-space result of the current pose
  int64_t frame = -1;
  const Mesh* source = nullptr;
  uint64_t sourceVersion = 0;
};

// A light as the shaders take it.
struct LightInfo {
  const Light* light;
  LightType type;
  Vec3 position, direction;  // direction of travel
  Vec3 color;                // colour x intensity
  float range, cosHalfAngle;
  uint32_t cullingMask;
};

struct FrameState {
  std::vector<StaticBatch> batches;
  std::vector<StaticMember> members;
  std::unordered_set<const RendererComponent*> batched;
  uint64_t builtStaticVersion = 0;
  bool batchesInvalid = true;

  std::vector<SkinEntry> skins;
  int64_t frame = 0;

  std::vector<LightInfo> lights;
  const Light* shadowLight = nullptr;
  // World to shadow-map coordinates of each cascade, 0..1 within its own square.
  Mat4 shadowNear{1}, shadowFar{1};
  float shadowStrength = 1;

  // Where screen cameras draw this frame: straight into the output framebuffer when
  // the 3D image needs no scaling or resolving, else into the device's scene target.
  bool direct = false;
  unsigned screenFbo = 0;
  glm::ivec2 screenSize{0, 0};

  std::deque<float> frameTimes;  // seconds, oldest first
};

// Rebuilds the static batches from the enabled static mesh renderers.
void BuildStaticBatches(FrameState& st, const std::vector<RendererComponent*>& renderers);
// True when a batched renderer's mesh or materials changed since the batches were made.
bool StaticBatchesStale(const FrameState& st);

}  // namespace eng::render_detail
