// Static batching: static mesh renderers merged in world space, one mesh per material,
// layer, lightmap, shadow flags and region, so the city draws in a few hundred calls.
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/FrameState.h"
#include "engine/render/MeshRenderer.h"

namespace eng::render_detail {

namespace {

// Side of the square regions static geometry is grouped by, metres: small enough
// that culling still removes what is behind the camera, large enough for few draws.
constexpr float kRegionSize = 128.0f;

using Key = std::tuple<uint64_t, int, int, bool, bool, int, int>;

}  // namespace

void BuildStaticBatches(FrameState& st, const std::vector<RendererComponent*>& renderers) {
  st.batches.clear();
  st.members.clear();
  st.batched.clear();
  // Maps a key to a position in st.batches, not to a pointer, because the vector moves its
  // elements as it grows. `pending` runs parallel to it.
  std::map<Key, size_t> index;
  std::vector<int64_t> remap;
  std::vector<uint32_t> touched;
  std::vector<std::vector<uint32_t>> pending;  // triangles of each batch, set once at the end
  for (RendererComponent* r : renderers) {
    if (!r->isStatic || r->kind() != RendererKind::Mesh || !r->isActiveAndEnabled()) continue;
    auto* mr = static_cast<MeshRenderer*>(r);
    if (!mr->sharedMesh) continue;
    const Mesh& m = *mr->sharedMesh;
    const auto& mats = r->sharedMaterials();
    const Mat4 xf = r->gameObject().transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(xf)));
    // A negative determinant means the transform mirrors the mesh, which reverses the winding of
    // its triangles.
    const bool flip = glm::determinant(glm::mat3(xf)) < 0;
    const AABB wb = m.bounds().Transformed(xf);
    // floor, not a plain cast: x = -10 falls in region -1 and x = 10 in region 0, where truncation
    // would put both in 0. The box centre decides, so one renderer never spans two regions.
    const int cx = static_cast<int>(std::floor(wb.center.x / kRegionSize));
    const int cz = static_cast<int>(std::floor(wb.center.z / kRegionSize));
    const size_t nv = m.vertices.size();
    // Missing attributes get defaults below, so the batch's vertex arrays all keep the same
    // length.
    const bool hn = m.normals.size() >= nv, huv = m.uv.size() >= nv, hc = m.colors.size() >= nv,
               huv2 = m.uv2.size() >= nv;
    const Vec4 st4 = r->lightmapScaleOffset;
    remap.assign(nv, -1);
    // Recorded before the sub-meshes are looked at: a renderer with only null materials still
    // counts as batched and is watched for changes.
    st.members.push_back({r, &m, m.version(), r->materialsVersion()});
    st.batched.insert(r);
    for (int s = 0; s < m.subMeshCount() && s < static_cast<int>(mats.size()); ++s) {
      const MaterialPtr& mat = mats[static_cast<size_t>(s)];
      const auto& tris = m.GetTriangles(s);
      if (!mat || tris.empty()) continue;
      const Key key{mat->id(), r->gameObject().layer(), r->lightmapIndex, r->castShadows, r->receiveShadows, cx, cz};
      auto [it, fresh] = index.emplace(key, st.batches.size());
      if (fresh) {
        StaticBatch b;
        b.mesh = std::make_unique<Mesh>("StaticBatch " + mat->name);
        b.material = mat;
        b.layer = r->gameObject().layer();
        b.lightmapIndex = r->lightmapIndex;
        b.castShadows = r->castShadows;
        b.receiveShadows = r->receiveShadows;
        st.batches.push_back(std::move(b));
        pending.emplace_back();
      }
      StaticBatch& b = st.batches[it->second];
      // Renderers are handled one after another, so checking the last entry is enough to avoid
      // duplicates.
      if (b.members.empty() || b.members.back() != r) b.members.push_back(r);
      Mesh& out = *b.mesh;
      // Each sub-mesh takes only the vertices it uses.
      touched.clear();
      std::vector<uint32_t>& idx = pending[it->second];
      for (size_t t = 0; t < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
          // For mirrored meshes the corners are taken as 0, 2, 1, which restores the front face.
          const uint32_t v = tris[t + static_cast<size_t>(flip ? (k == 0 ? 0 : 3 - k) : k)];
          if (remap[v] < 0) {
            remap[v] = static_cast<int64_t>(out.vertices.size());
            touched.push_back(v);
            out.vertices.push_back(Vec3(xf * Vec4(m.vertices[v], 1)));
            out.normals.push_back(SafeNormalize(nm * (hn ? m.normals[v] : kUp)));
            out.uv.push_back(huv ? m.uv[v] : Vec2(0));
            out.colors.push_back(hc ? m.colors[v] : Color::White());
            // The lightmap transform is baked in, since the merged renderers may each have their
            // own.
            const Vec2 l = huv2 ? m.uv2[v] : Vec2(0);
            out.uv2.push_back(Vec2(l.x * st4.x + st4.z, l.y * st4.y + st4.w));
          }
          idx.push_back(static_cast<uint32_t>(remap[v]));
        }
      // The next sub-mesh may go to another batch, where these indices would be wrong. Resetting
      // only the touched entries avoids clearing the whole table.
      for (uint32_t v : touched) remap[v] = -1;
    }
  }
  // Triangles are handed over only now, when every vertex they index is in place; the bounds need
  // those vertices too.
  for (size_t i = 0; i < st.batches.size(); ++i) {
    StaticBatch& b = st.batches[i];
    b.mesh->SetTriangles(std::move(pending[i]), 0);
    b.mesh->RecalculateBounds();
    b.bounds = b.mesh->bounds();
    b.mesh->MarkModified();
  }
  st.batchesInvalid = false;
}

// Compares what BuildStaticBatches recorded with the present meshes and materials. The renderers
// in st.members must still exist when this runs.
bool StaticBatchesStale(const FrameState& st) {
  for (const StaticMember& m : st.members) {
    const auto* mr = static_cast<const MeshRenderer*>(m.renderer);
    // The pointer test comes first: a match shows that the renderer still holds the recorded mesh,
    // so its version can be read.
    if (mr->sharedMesh.get() != m.mesh || (m.mesh && m.mesh->version() != m.meshVersion) ||
        m.renderer->materialsVersion() != m.materialsVersion)
      return true;
  }
  return false;
}

}  // namespace eng::render_detail
