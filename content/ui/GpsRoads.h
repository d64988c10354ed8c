#pragma once
// The GPS navigator's road graph of the city district: a junction wherever two grid
// streets cross, and a road between neighbouring junctions where the plan has street
// surface between them.
#include <cstdint>
#include <memory>

#include "engine/kits/Gps.h"

namespace content::ui {

std::shared_ptr<const eng::gps::RoadGraph> CityRoadGraph(uint32_t seed);

}  // namespace content::ui
