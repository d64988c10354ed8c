#pragma once
// A mesh deformed by bones (linear blend skinning, up to four bones per vertex). The
// bones are scene Transforms moved by the animation layer or by code; the renderer
// reads their pose when it draws. Bind poses come from the mesh, one per bone, so a
// shared mesh can be swapped for another made for the same skeleton (a body skin)
// at any time.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace eng {

class SkinnedMeshRenderer : public RendererComponent {
 public:
  MeshPtr sharedMesh;

  // Bone i deforms the vertices whose weights name index i. A destroyed bone reads as
  // nullptr and leaves its vertices at the root's pose.
  void SetBones(const std::vector<Transform*>& bones);
  std::vector<Transform*> bones() const;
  int boneCount() const { return static_cast<int>(bones_.size()); }
  // The transform the skinned result is relative to when no bones are set (and the
  // origin of the fallback); defaults to this object.
  void SetRootBone(Transform* t) { root_ = t ? &t->gameObject() : nullptr; }
  Transform* rootBone() const;

  RendererKind kind() const override { return RendererKind::SkinnedMesh; }
  // Tight world box of the mesh deformed by the current bone poses.
  AABB bounds() const override;
  // A cheap box that surely holds the deformed mesh (each bone's box around the bind
  // mesh, merged); the renderer culls with it.
  AABB cullingBounds() const;

  // The deformed vertices (and normals) in world space, for the current pose.
  void Skin(std::vector<Vec3>& positions, std::vector<Vec3>* normals) const;
  // Skinning matrices (bone local-to-world x bind pose), one per bone.
  void BoneMatrices(std::vector<Mat4>& out) const;

 private:
  std::vector<Ref<GameObject>> bones_;
  Ref<GameObject> root_;
};

}  // namespace eng
