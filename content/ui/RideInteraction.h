#pragma once
// What a motorbike template needs to meet the city: its body collider tagged
// "ColisorMoto" (the city's zones and the crash test tell the motorbike by it), and the
// mount zone beside the motorbike (a trigger round the outside anchor, carried with
// the motorbike, that shows the mount button while the character stands in it).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

class Moto;

namespace content::ui {

// Size of the mount zone round the outside anchor, metres.
inline constexpr float kZonaEntrarLargura = 1.6f;
inline constexpr float kZonaEntrarAltura = 2.0f;

// Call once the template's `moto` records are filled (the collider and the outside
// anchor).
void PrepareMotoForRiding(eng::World& w, eng::GameObject& motoRoot, Moto& moto);

}  // namespace content::ui
