/*
 * Picks the gear text and colour by gearbox type, reading BikeControl without changing it.
 */
#include "game/bike/GearDisplay.h"

#include "game/bike/BikeControl.h"

namespace {
const eng::Color kVerde{0, 1, 0, 1};
const eng::Color kVermelho{1, 0, 0, 1};
const eng::Color kBranco{1, 1, 1, 1};
}  // namespace

GearDisplay ShownGear(const BikeControl& bc) {
  if (bc.bikeSetting.automaticGear) {
    if (bc.currentGear >= 1 && bc.speed > 1) return {std::to_string(bc.currentGear), kVerde};
    if (bc.speed > 1) return {"R", kVermelho};
    return {"N", kBranco};
  }
  // Tested before the gear number because manual neutral keeps currentGear at 0, just as reverse
  // does.
  if (bc.NeutralGear) return {"N", kBranco};
  if (bc.currentGear != 0) return {std::to_string(bc.currentGear), kVerde};
  return {"R", kVermelho};
}
