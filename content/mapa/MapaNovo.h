#pragma once
// The city scene "MapaNovo": the district, the save controller, the spawner that puts
// the player and the chosen motorbike at their spawn points, the game controller with
// every scene object its records point to (canvases, fade overlay, on-foot and riding
// cameras with their free-look rigs, buttons, dashboard, listener), and the day
// lighting scene "Manha" loaded on top of it.
#include "engine/core/World.h"

namespace content {

void BuildMapaNovo(eng::World& world);

// Registers the scene builder "MapaNovo".
void RegisterMapaNovo();

}  // namespace content
