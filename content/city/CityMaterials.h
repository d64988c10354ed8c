#pragma once
// The look of the district: one shared material per kind of surface, with small
// procedural textures (made from fixed seeds, so the same every run). Texture
// coordinates of the city's meshes are in metres; each material's tiling turns them
// into repeats.
#include <array>

#include "content/city/CityMesh.h"
#include "engine/render/Material.h"

namespace content::city {

// Name of the street lamps' glowing heads; the lighting scenes switch its colour.
inline constexpr const char* kLampMaterialName = "Lampada";
inline const eng::Color kLampOff{0.55f, 0.55f, 0.5f};
inline const eng::Color kLampOn{1.0f, 0.86f, 0.55f};

struct CityMaterialSet {
  std::array<eng::MaterialPtr, kMatCount> byMat;
  const eng::MaterialPtr& Get(Mat m) const { return byMat[static_cast<size_t>(m)]; }
};

CityMaterialSet MakeCityMaterials();

}  // namespace content::city
