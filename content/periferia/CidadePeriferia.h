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

// `canvasGeral` is the city's general canvas (map and options buttons), which photo mode
// hides as a whole: the day/night buttons go in it.
void BuildCidadePeriferia(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc, eng::GameObject* canvasGeral);

// Parts, for the tests and the builder.
void BuildDiaNoite(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc, eng::GameObject* canvasGeral);
void BuildPosto(eng::World& w, const CityInfo& city);
void BuildLojaRoupa(eng::World& w, const CityInfo& city);

}  // namespace content::periferia
