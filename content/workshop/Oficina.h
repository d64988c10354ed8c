#pragma once
// The workshop and the helmet shop of the city scene "MapaNovo": their screens,
// cameras and controllers, wired to the city's zones and to the game controller's
// canvases and cameras.
#include "engine/core/World.h"

class GameController_Tarvesk;

namespace content {
struct CityInfo;
}

namespace content::workshop {

// Both, as the city scene has them.
void BuildCustomizacao(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc);

// The workshop: riding into its zone shows the button that opens it; inside, the
// motorbike stands on the display platform under the orbit camera while the screen's
// tabs change every part, paint, the exhaust note and the mixer, and run the engine test.
void BuildOficina(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc);

// The helmet shop beside its zone: helmets, skins, visor transparency, the shell and
// visor colours, unlocking by rewarded video, and the shop's view of the rider's head.
void BuildLojaCapacete(eng::World& w, const CityInfo& city, GameController_Tarvesk& gc);

}  // namespace content::workshop
