#pragma once
// Turns the district's plan into its geometry: every road, block, building, ramp, tree,
// street light and site as faces in the chunk and material buckets of a CityMesh.
#include "content/city/CityLayout.h"
#include "content/city/CityMesh.h"

namespace content::city {

CityMesh BuildCityMesh(const CityLayout& layout);

}  // namespace content::city
