#pragma once
// What a dashboard shows for the motorbike's gear: the gear number in green while a
// gear drives it forward, "R" in red in reverse, "N" in white in neutral (with the
// automatic gearbox: standing still, below speed 1).
#include <string>

#include "engine/core/Math.h"

class BikeControl;

struct GearDisplay {
  std::string text;
  eng::Color color;
};

GearDisplay ShownGear(const BikeControl& bc);
