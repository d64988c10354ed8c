#pragma once
// Base of everything the renderer draws from a scene object: material slots, shadow
// flags, lightmap placement and world bounds. The concrete kinds are MeshRenderer,
// SkinnedMeshRenderer and ParticleSystem.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AABB.h"
#include "engine/render/Material.h"

namespace eng {

enum class RendererKind { Mesh, SkinnedMesh, Particles };

class RendererComponent : public Component {
 public:
  ~RendererComponent() override;

  virtual RendererKind kind() const = 0;

  // --- Material slots ---------------------------------------------------------------
  // Slot i draws sub-mesh i. Until materials() is first called these are the shared
  // materials given here; afterwards they are this renderer's own copies.
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> m);
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(MaterialPtr m);

  // This renderer's own copies: the first call replaces every slot's material with a
  // copy named "<shared name> (Instance)"; later calls return the same copies, so an
  // edit reaches this renderer only. Setting shared materials afterwards starts over.
  const std::vector<MaterialPtr>& materials();
  // The copy in slot 0 (nullptr without slots).
  MaterialPtr material();
  // Slot of the first copy named exactly `name` ("CorMoto (Instance)"), or -1; makes
  // the copies first, like materials().
  int FindMaterialSlot(std::string_view name);
  Material* FindMaterial(std::string_view name);
  bool hasInstances() const { return instanced_; }

  // --- Drawing flags ------------------------------------------------------------------
  bool castShadows = true;
  bool receiveShadows = true;
  // Static geometry never moves after its first frame; the renderer merges it with
  // other static geometry of the same material (static batching). Set before the
  // object is first drawn.
  bool isStatic = false;
  // Index into LightmapSettings::lightmaps (-1: none) and the placement of this
  // renderer's uv2 in that lightmap: uv = uv2 * (x, y) + (z, w). They stay when the
  // lightmap array is replaced.
  int lightmapIndex = -1;
  Vec4 lightmapScaleOffset{1, 1, 0, 0};

  // World-space box around what is drawn, from the current pose.
  virtual AABB bounds() const = 0;
  // True when some camera drew it in the last rendered frame.
  bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ >= renderedFrame_; }

  void OnEnable() override;
  void OnDisable() override;

  // Renderer bookkeeping: every frame the renderer marks each renderer rendered, then
  // the drawn ones visible, with the same frame number.
  void MarkVisible(int64_t frame) { visibleFrame_ = frame; }
  void MarkRendered(int64_t frame) { renderedFrame_ = frame; }
  uint64_t materialsVersion() const { return materialsVersion_; }

 private:
  std::vector<MaterialPtr> materials_;
  bool instanced_ = false;
  uint64_t materialsVersion_ = 1;
  int64_t visibleFrame_ = -1, renderedFrame_ = 0;
};

}  // namespace eng
