#pragma once
// The city district of the scene "MapaNovo": streets and blocks of about 1.5 km by
// 1.5 km, built from a seed into the scene being built (the same on every run). The
// scene builder calls BuildCity and places the game's objects with what it returns.
//
// Ground colliders carry the surface tags the motorbike's skid effects read: "street"
// (asphalt, concrete lots, ramps, the workshop platform), "calcada" (sidewalks, curbs,
// the pump island), "grama" (grass), "terra" (dirt); buildings, walls, poles and tree
// trunks are tagged "predio".
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content {

inline constexpr uint32_t kCitySeed = 20240611u;
inline constexpr const char* kCityScene = "MapaNovo";  // the scene the district is built into

struct CityPlacement {
  eng::Vec3 position{0};
  eng::Quat rotation{1, 0, 0, 0};
};

// A trigger volume: a box of `size` (full size, metres) centred on the object's
// position, with a trigger BoxCollider; the scene builder adds the zone component.
struct CityZone {
  eng::GameObject* object = nullptr;
  eng::Vec3 center{0};
  eng::Vec3 size{0};
};

struct CityInfo {
  eng::GameObject* root = nullptr;  // "Cidade": every object of the district is below it

  // Empty marker objects (position and rotation are what counts).
  eng::GameObject* playerSpawn = nullptr;        // "SpawnPointPlayer", on the street beside the motorbike
  eng::GameObject* motoSpawn = nullptr;          // "SpawnPointMoto", on the street before the workshop
  eng::GameObject* workshopPlatform = nullptr;   // "PosMotoPlataforma", top centre of the display platform
  eng::GameObject* gasPump = nullptr;            // "BombaGasolina", foot of the pump, facing the rider's side
  CityPlacement playerSpawnPose, motoSpawnPose, workshopPlatformPose, gasPumpPose;

  // Trigger zones, each with a trigger box on the "Ignore Raycast" layer.
  CityZone workshopEntry;  // "ZonaOficina", before the workshop door (for the motorbike)
  CityZone gasStation;     // "ZonaPosto", round the pump island
  CityZone helmetShop;     // "ZonaLojaCapacete", before the helmet shop door (on foot)
  CityZone clothesShop;    // "ZonaLojaRoupas", before the clothes shop door (on foot)

  // Lamp heads of the street lights (where their light comes from), world positions.
  std::vector<eng::Vec3> streetLights;

  int buildingCount = 0;
  int drawMeshCount = 0;      // renderers made (one per chunk and material)
  int colliderMeshCount = 0;  // mesh colliders made (one per chunk and surface)
  eng::Vec3 boundsMin{0}, boundsMax{0};  // of all geometry
};

// Builds the district into the world's scene being built (or the active scene).
CityInfo BuildCity(eng::World& world, uint32_t seed = kCitySeed);

// Lamp-head positions of the district of `seed`, without building it (the lighting
// scenes place their lamps with it).
const std::vector<eng::Vec3>& CityStreetLights(uint32_t seed = kCitySeed);

}  // namespace content
