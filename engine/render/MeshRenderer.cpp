/*
 * Works out a mesh renderer's world bounds from the current transform on every call, caching
 * nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

AABB MeshRenderer::bounds() const {
  const Transform& t = gameObject().transform();
  if (!sharedMesh) return {t.position(), Vec3(0)};
  return sharedMesh->bounds().Transformed(t.localToWorldMatrix());
}

}  // namespace eng
