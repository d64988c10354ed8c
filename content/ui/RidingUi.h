#pragma once
// The city scene's interface, laid out for a 16:9 screen (1280 x 720 canvas units) and
// usable with the mouse, with desktop keys that press the same controls:
//   - the on-foot canvas: joystick and look pad, jump, dance, mount button, the two
//     camera views, photo mode;
//   - the riding canvas: speedometer, gear, revolutions needle, wheelie-power bar,
//     throttle, back, brake, steering, wheelie and stoppie, the two stunts, helmet and
//     visor, camera switch, headlight and indicators, reset, photo mode, banner removal
//     and the dismount button;
//   - the general canvas: the GPS minimap (opens as a full map), its destinations and
//     the map places.
// BuildRidingUi fills the game controller's interface records and places the photo-mode
// controller and the GPS panel. Keys (riding): W/S or the arrows throttle and back,
// A/D steer, Space brake, B stoppie, G wheelie, K knee-down, H hands-free, X helmet,
// V visor, L headlight, Z / N / J left, right and hazard lights, R reset, F photo mode,
// Enter dismount. On foot: Enter or E mount, 1 / 2 camera views, F photo mode. M opens
// the full map, Backspace closes it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

class GameController_Tarvesk;
class CameraPrint;
class MapaGPS;
class EventosCenas;

namespace content {
struct CityInfo;
}

namespace content::ui {

struct RidingUi {
  eng::GameObject* canvasPlayer = nullptr;
  eng::GameObject* canvasMoto = nullptr;
  eng::GameObject* canvasGeral = nullptr;
  CameraPrint* cameraPrint = nullptr;
  MapaGPS* mapaGps = nullptr;
  // The zones of the workshop and the fuel station (they hide the banner while the
  // motorbike is inside); their enter and exit events are free for the places' screens.
  EventosCenas* zonaOficina = nullptr;
  EventosCenas* zonaPosto = nullptr;
  // The steering controls of the two schemes the options switch between: the arrow
  // buttons, and the slide control (hidden until chosen).
  eng::GameObject* setaEsquerda = nullptr;
  eng::GameObject* setaDireita = nullptr;
  eng::GameObject* controleSlide = nullptr;
};

// Builds the three canvases (and the scene's event system when it has none) into the
// scene being built, wires them to `gc`, which must not have started yet, and puts the
// zone components on the city's workshop and fuel-station zones. The GPS destinations
// are the workshop, the fuel station and the two shops.
RidingUi BuildRidingUi(eng::World& w, GameController_Tarvesk& gc, const CityInfo& city);

}  // namespace content::ui
