/*
 * Keeps the world's renderer list in step with enabling, disabling and destruction, and swaps
 * shared materials for private copies on demand. Lookups by slot or name go through materials(),
 * so even a search makes the copies. Version counters rise with changes to static registration and
 * to the material slots, so a cached result can be checked by comparing numbers.
 */
#include "engine/render/RendererComponent.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

RendererComponent::~RendererComponent() {
  if (auto* rs = world().FindExt<RenderScene>()) {
    RenderScene::Remove(rs->renderers, this);
    if (isStatic) ++rs->staticVersion;
  }
}

void RendererComponent::OnEnable() {
  auto& rs = world().Ext<RenderScene>();
  RenderScene::Add(rs.renderers, this);
  if (isStatic) ++rs.staticVersion;
}

void RendererComponent::OnDisable() {
  if (auto* rs = world().FindExt<RenderScene>()) {
    RenderScene::Remove(rs->renderers, this);
    if (isStatic) ++rs->staticVersion;
  }
}

void RendererComponent::SetSharedMaterials(std::vector<MaterialPtr> m) {
  materials_ = std::move(m);
  instanced_ = false;
  ++materialsVersion_;
}

void RendererComponent::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_[0] = std::move(m);
  instanced_ = false;
  ++materialsVersion_;
}

const std::vector<MaterialPtr>& RendererComponent::materials() {
  if (!instanced_) {
    // Empty slots stay null, so slot numbers keep matching sub-meshes.
    for (auto& m : materials_)
      if (m) m = m->Clone(m->name + " (Instance)");
    instanced_ = true;
    ++materialsVersion_;
  }
  return materials_;
}

MaterialPtr RendererComponent::material() {
  const auto& m = materials();
  return m.empty() ? nullptr : m[0];
}

int RendererComponent::FindMaterialSlot(std::string_view name) {
  const auto& m = materials();
  for (size_t i = 0; i < m.size(); ++i)
    if (m[i] && m[i]->name == name) return static_cast<int>(i);
  return -1;
}

Material* RendererComponent::FindMaterial(std::string_view name) {
  const int i = FindMaterialSlot(name);
  // The slot was just found, so the index is in range; the shared pointer in the slot keeps
  // ownership.
  return i < 0 ? nullptr : materials_[static_cast<size_t>(i)].get();
}

}  // namespace eng
