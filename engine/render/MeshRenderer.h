#pragma once
// Draws a mesh at its object's transform, sub-mesh i with material slot i.
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace eng {

class MeshRenderer : public RendererComponent {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> mats = {}) : sharedMesh(std::move(mesh)) {
    SetSharedMaterials(std::move(mats));
  }

  MeshPtr sharedMesh;

  RendererKind kind() const override { return RendererKind::Mesh; }
  // The mesh's local bounds carried through the object's world matrix (turned and
  // scaled objects get the box around the turned box). Empty at the object's
  // position without a mesh.
  AABB bounds() const override;
};

}  // namespace eng
