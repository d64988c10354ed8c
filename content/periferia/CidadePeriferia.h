#pragma once
// The city's places beyond the main road, built into "MapaNovo": day and night with
// their lightmaps, skies and colour filters; the gas-station pump panel; the clothes
// shop. The scene builder calls BuildCidadePeriferia once, after the riding interface.
#include "engine/core/World.h"

class GameController_Tarvesk;

namespace content {
struct CityInfo;
}

namespace content::periferia {

void BuildCidadePeriferia(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc);

// Parts, for the tests and the builder.
void BuildDiaNoite(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc);
void BuildPosto(eng::World& w, const CityInfo& city);
void BuildLojaRoupa(eng::World& w, const CityInfo& city);

}  // namespace content::periferia
