/*
 * Runs the registration function of each listed content module in list order, once per process,
 * with a static flag that makes later calls return at once.
 */
#include "content/Content.h"

#include <functional>
#include <vector>

#include "content/bancada/BancadaMoto.h"
#include "content/carside/CarSide.h"
#include "content/city/Lighting.h"
#include "content/mapa/MapaNovo.h"
#include "content/menu/Menu.h"
#include "content/motos/MotoTemplate.h"
#include "content/player/PlayerTemplate.h"

namespace content {

// Each content module adds its registration function here as it lands.
static const std::vector<std::function<void()>>& Registrations() {
  static const std::vector<std::function<void()>> all = {
      RegisterLightingScenes,
      motos::RegisterMotos,
      player::RegisterPlayer,
      RegisterMapaNovo,
      menu::RegisterMenu,
      RegisterBancadaMoto,
      carside::RegisterCarSide,
  };
  return all;
}

void RegisterAll() {
  static bool done = false;
  if (done) return;
  // Set before the loop, so a registration function that itself calls RegisterAll returns
  // immediately instead of running the list again.
  done = true;
  for (const auto& r : Registrations()) r();
}

}  // namespace content
