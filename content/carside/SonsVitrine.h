#pragma once
// The showcase cars' animation and its sounds: in a loop the car on the stand opens and
// shuts the driver's door, opens the boot (the pickup its tailgate), changes the sound
// box in it through its four models, shuts the boot, and takes its front left wheel off
// and puts it back; the clip's events play the matching sounds through the car's
// `EventosCarroAnimacao`. The sounds are made in code: door and boot thuds and
// latches, three wheel-change and four sound-box sounds.
#include "content/carside/CarModel.h"
#include "engine/core/GameObject.h"


namespace content::carside {

// Gives the showcase car `car` (built by BuildCar) its audio source, held off until
// the sound component's start-up enables it, the sound component with its clips, and
// the animator that plays the showcase clip.
void AnimarCarroVitrine(const Car& car);

}  // namespace content::carside
