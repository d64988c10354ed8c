#pragma once
// The showcase cars' animation and its sounds: every few seconds the driver's door of
// the car on the stand swings open and shut, and the clip's events play the door
// sounds through the car's `EventosCarroAnimacao`. The sounds are made in code: door
// and boot thuds and latches, three wheel-change and four sound-box sounds.
#include "engine/core/GameObject.h"


namespace content::carside {

// Gives the showcase car `car` (built by BuildCar) its audio source, held off until
// the sound component's start-up enables it, the sound component with its clips, and
// the animator that plays the door clip.
void AnimarCarroVitrine(eng::GameObject* car);

}  // namespace content::carside
