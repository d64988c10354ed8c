/*
 * Turns the seeded city plan into scene objects: the plan becomes draw and collision buffers, and
 * these become renderers and colliders grouped by map chunk under one root. Spawn markers and
 * trigger zones are then placed from the same plan, not from the meshes. Lamp positions can also
 * be had alone, through a per-seed cache that creates no objects; both routes read the same plan
 * function, so they agree for equal seeds.
 */
#include "content/city/City.h"

#include <array>
#include <map>
#include <string>

#include "content/city/CityMaterials.h"
#include "content/city/CityModel.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using namespace city;
using eng::Vec3;

namespace {

eng::GameObject* Child(eng::World& w, eng::GameObject* parent, const std::string& name) {
  eng::GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  return go;
}

CityPlacement Pose(const Spot& s) { return {s.position, eng::Euler(0, s.yaw, 0)}; }

// Hands back two things: the object as the return value and its pose through `pose`, so the caller
// can store both in one statement.
eng::GameObject* Marker(eng::World& w, eng::GameObject* root, const char* name, const Spot& s, CityPlacement& pose) {
  pose = Pose(s);
  eng::GameObject* go = Child(w, root, name);
  go->transform().SetPositionAndRotation(pose.position, pose.rotation);
  return go;
}

CityZone MakeZone(eng::World& w, eng::GameObject* root, const char* name, const Zone& z) {
  eng::GameObject* go = Child(w, root, name);
  go->transform().SetPosition(z.center);
  // Triggers stay out of rays (wheel casts, the crash ray) by their layer.
  go->SetLayer(eng::Layers::kIgnoreRaycast);
  auto* box = go->AddComponent<eng::BoxCollider>();
  box->SetSize(z.size);
  box->SetTrigger(true);
  return {go, z.center, z.size};
}

// Column first, then row: with 8 chunks per side, chunk 19 would give "Quadra_3_2" (19 % 8 = 3, 19
// / 8 = 2).
std::string ChunkName(int chunk) {
  return "Quadra_" + std::to_string(chunk % kChunksPerSide) + "_" + std::to_string(chunk / kChunksPerSide);
}

}  // namespace

CityInfo BuildCity(eng::World& w, uint32_t seed) {
  const CityLayout layout = MakeCityLayout(seed);
  const CityMesh mesh = BuildCityMesh(layout);
  const CityMaterialSet mats = MakeCityMaterials();

  CityInfo info;
  info.root = w.CreateObject("Cidade");
  eng::GameObject* root = info.root;
  std::map<int, eng::GameObject*> chunks;
  // Creates a chunk's parent on first request. The drawing and collision passes share it, so a
  // chunk found in both gets one parent, and a chunk found in only one still gets its own.
  auto chunkObject = [&](int c) {
    auto [it, fresh] = chunks.try_emplace(c, nullptr);
    if (fresh) it->second = Child(w, root, ChunkName(c));
    return it->second;
  };

  // One renderer per chunk, one sub-mesh per material in it.
  bool haveBounds = false;
  // Regroups the buffers from (chunk, material) to chunk. The entries point into `mesh` instead of
  // copying, so `mesh` has to outlive this map.
  std::map<int, std::vector<std::pair<Mat, const DrawBuffer*>>> byChunk;
  for (const auto& [key, buf] : mesh.draw()) byChunk[key.first].push_back({key.second, &buf});
  for (const auto& [c, parts] : byChunk) {
    auto m = std::make_shared<eng::Mesh>(ChunkName(c));
    m->SetSubMeshCount(static_cast<int>(parts.size()));
    std::vector<eng::MaterialPtr> slots;
    for (size_t s = 0; s < parts.size(); ++s) {
      const DrawBuffer& b = *parts[s].second;
      // Must be read before the vertices are appended: it is where this part starts in the merged
      // mesh. If the first part has 100 vertices, index 0 of the second becomes 100.
      const auto base = static_cast<uint32_t>(m->vertices.size());
      m->vertices.insert(m->vertices.end(), b.positions.begin(), b.positions.end());
      m->normals.insert(m->normals.end(), b.normals.begin(), b.normals.end());
      m->uv.insert(m->uv.end(), b.uvs.begin(), b.uvs.end());
      std::vector<uint32_t> idx(b.indices);
      for (uint32_t& i : idx) i += base;
      m->SetTriangles(std::move(idx), static_cast<int>(s));
      // Pushed in the same order as the sub-meshes, so slot `s` holds the material of sub-mesh
      // `s`.
      slots.push_back(mats.Get(parts[s].first));
      for (const Vec3& p : b.positions) {
        // The first vertex replaces the zero defaults; otherwise the origin would be counted as
        // part of the geometry.
        info.boundsMin = haveBounds ? glm::min(info.boundsMin, p) : p;
        info.boundsMax = haveBounds ? glm::max(info.boundsMax, p) : p;
        haveBounds = true;
      }
    }
    m->RecalculateBounds();
    eng::GameObject* go = Child(w, chunkObject(c), "Malha");
    auto* r = go->AddComponent<eng::MeshRenderer>(m, slots);
    r->isStatic = true;
    // Counts sub-meshes: a chunk with three materials adds 3 although it has a single renderer.
    info.drawMeshCount += static_cast<int>(parts.size());
  }

  // One static mesh collider per chunk and ground surface, tagged for the skid effects.
  for (const auto& [key, buf] : mesh.collision()) {
    auto tri = std::make_shared<eng::TriangleMesh>();
    tri->vertices = buf.vertices;
    tri->indices = buf.indices;
    eng::GameObject* go = Child(w, chunkObject(key.first), std::string("Chao_") + SurfaceTag(key.second));
    go->tag = SurfaceTag(key.second);
    go->AddComponent<eng::MeshCollider>()->SetSharedMesh(std::move(tri));
    ++info.colliderMeshCount;
  }

  info.playerSpawn = Marker(w, root, "SpawnPointPlayer", layout.playerSpawn, info.playerSpawnPose);
  info.motoSpawn = Marker(w, root, "SpawnPointMoto", layout.motoSpawn, info.motoSpawnPose);
  info.workshopPlatform = Marker(w, root, "PosMotoPlataforma", layout.workshop.platform, info.workshopPlatformPose);
  info.gasPump = Marker(w, root, "BombaGasolina", layout.gasStation.pump, info.gasPumpPose);

  info.workshopEntry = MakeZone(w, root, "ZonaOficina", layout.workshop.entry);
  info.gasStation = MakeZone(w, root, "ZonaPosto", layout.gasStation.zone);
  info.helmetShop = MakeZone(w, root, "ZonaLojaCapacete", layout.helmetShop.entrance);
  info.clothesShop = MakeZone(w, root, "ZonaLojaRoupas", layout.clothesShop.entrance);

  for (const StreetLight& l : layout.lights) info.streetLights.push_back(l.lamp());
  // The lots' buildings, the workshop, the gas-station kiosk and the two shops.
  info.buildingCount = static_cast<int>(layout.buildings.size()) + 4;
  eng::LogInfo("city: {} buildings, {} street lights, {} draw meshes, {} collider meshes, {} triangles",
               info.buildingCount, info.streetLights.size(), info.drawMeshCount, info.colliderMeshCount,
               mesh.drawTriangles());
  return info;
}

const std::vector<Vec3>& CityStreetLights(uint32_t seed) {
  // Map nodes stay put when other seeds are added, so references returned earlier remain valid.
  static std::map<uint32_t, std::vector<Vec3>> cache;
  auto [it, fresh] = cache.try_emplace(seed);
  // Only a seed's first request generates a layout. The loop's range reference keeps that
  // temporary layout alive until the last lamp is copied.
  if (fresh)
    for (const StreetLight& l : MakeCityLayout(seed).lights) it->second.push_back(l.lamp());
  return it->second;
}

}  // namespace content
