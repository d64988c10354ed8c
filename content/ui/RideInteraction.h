#pragma once
// What a motorbike template needs to meet the city: its body collider tagged
// "ColisorMoto" (the city's zones tell the motorbike by it), and the mount zone: a
// trigger carried with the motorbike, reaching a step out on both sides, that shows the
// mount button while the character stands in it (the mount itself starts from the
// outside anchor, whichever side the player walked up on).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

class Moto;

namespace content::ui {

// Size of the mount zone, metres: across, up and along the motorbike.
inline constexpr float kZonaEntrarLargura = 3.2f;
inline constexpr float kZonaEntrarAltura = 2.0f;
inline constexpr float kZonaEntrarComprimento = 2.8f;

// Call once the template's `moto` records are filled (the collider).
void PrepareMotoForRiding(eng::World& w, eng::GameObject& motoRoot, Moto& moto);

}  // namespace content::ui
