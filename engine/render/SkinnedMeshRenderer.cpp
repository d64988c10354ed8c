#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  bones_.clear();
  bones_.reserve(bones.size());
  for (Transform* t : bones) bones_.emplace_back(t ? &t->gameObject() : nullptr);
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
  std::vector<Transform*> out;
  out.reserve(bones_.size());
  for (const auto& b : bones_) out.push_back(b ? &b.get()->transform() : nullptr);
  return out;
}

Transform* SkinnedMeshRenderer::rootBone() const {
  if (GameObject* g = root_.get()) return &g->transform();
  return &gameObject().transform();
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<Mat4>& out) const {
  // A vertex in mesh space goes through its bone's bind pose (into the bone's frame
  // at bind time) and then the bone's current local-to-world matrix.
  const Mat4 fallback = rootBone()->localToWorldMatrix();
  const size_t n = bones_.size();
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    GameObject* g = bones_[i].get();
    const Mat4 bind = sharedMesh && i < sharedMesh->bindposes.size() ? sharedMesh->bindposes[i] : Mat4(1);
    out[i] = g ? g->transform().localToWorldMatrix() * bind : fallback;
  }
}

void SkinnedMeshRenderer::Skin(std::vector<Vec3>& positions, std::vector<Vec3>* normals) const {
  positions.clear();
  if (normals) normals->clear();
  if (!sharedMesh) return;
  const Mesh& m = *sharedMesh;
  const size_t nv = m.vertices.size();
  std::vector<Mat4> mats;
  BoneMatrices(mats);
  const Mat4 root = rootBone()->localToWorldMatrix();
  const bool weighted = m.boneWeights.size() >= nv && !mats.empty();
  const bool hasN = normals && m.normals.size() >= nv;
  positions.resize(nv);
  if (hasN) normals->resize(nv);
  for (size_t v = 0; v < nv; ++v) {
    Mat4 s(0);
    if (weighted) {
      const BoneWeight& w = m.boneWeights[v];
      float total = 0;
      for (int k = 0; k < 4; ++k) {
        if (w.weight[k] <= 0) continue;
        const size_t bi = w.index[k] < mats.size() ? w.index[k] : 0;
        s += mats[bi] * w.weight[k];
        total += w.weight[k];
      }
      // Weights that do not sum to 1 are normalised, so the vertex stays a weighted mean.
      s = total > 0 ? s * (1.0f / total) : root;
    } else {
      s = root;
    }
    positions[v] = Vec3(s * Vec4(m.vertices[v], 1));
    if (hasN) (*normals)[v] = SafeNormalize(glm::mat3(s) * m.normals[v]);
  }
}

AABB SkinnedMeshRenderer::bounds() const {
  std::vector<Vec3> p;
  Skin(p, nullptr);
  if (p.empty()) return {rootBone()->position(), Vec3(0)};
  Vec3 lo = p[0], hi = p[0];
  for (const Vec3& v : p) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return AABB::MinMax(lo, hi);
}

AABB SkinnedMeshRenderer::cullingBounds() const {
  if (!sharedMesh) return {rootBone()->position(), Vec3(0)};
  const AABB local = sharedMesh->bounds();
  std::vector<Mat4> mats;
  BoneMatrices(mats);
  if (mats.empty() || sharedMesh->boneWeights.size() < sharedMesh->vertices.size())
    return local.Transformed(rootBone()->localToWorldMatrix());
  // Each skinned vertex is a weighted mean of its bones' transforms of it, so it lies
  // inside the union of the bones' transforms of the mesh's box.
  AABB box = local.Transformed(mats[0]);
  for (size_t i = 1; i < mats.size(); ++i) box.Encapsulate(local.Transformed(mats[i]));
  return box;
}

}  // namespace eng
