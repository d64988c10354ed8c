#pragma once
// The menu's showroom: a lit floor and back wall, the camera, and one showcase object
// per motorbike template in motorbike-number order, each the real template standing
// on its stand. The templates are built for show: no simulation, no engine sound,
// no physics moving them.
#include <vector>

#include "engine/core/World.h"

namespace content::menu {

struct Showroom {
  std::vector<eng::GameObject*> vitrines;  // index = motorbike number
  eng::GameObject* camera = nullptr;
};

Showroom BuildShowroom(eng::World& w);

}  // namespace content::menu
