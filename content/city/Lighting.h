#pragma once
// The two lighting scenes laid over the city: "Manha" (day) and "Noite" (night). Each
// brings its sun or moon, its ambient light, fog and sky (through a SceneLighting
// component, so unloading the scene hands the settings back), and the state of the
// street lights: dark lamp heads by day; glowing heads and point lights by night.
#include "engine/render/Material.h"

namespace content {

// The procedural skies, one shared material each for the whole process, so that a
// day/night switch given these materials and the lighting scenes agree.
eng::MaterialPtr DaySkybox();
eng::MaterialPtr NightSkybox();

// Registers the scene builders "Manha" and "Noite".
void RegisterLightingScenes();

}  // namespace content
