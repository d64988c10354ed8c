#pragma once
// The car side's procedural cars: a body, a cabin with glass, four wheels, two front
// doors, a boot lid (a tailgate on the pickup) over a sound box, a driver's seat and a
// steering wheel. Three models (hatchback, sedan, pickup)
// and three paints; the showcase and the street use the same builder.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content::carside {

inline constexpr int kCarModels = 3;
inline constexpr int kCarPaints = 3;

// What the street's car hands to the car-side controller.
struct Car {
  eng::GameObject* root = nullptr;
  eng::GameObject* body = nullptr;      // the painted body and cabin
  eng::GameObject* collider = nullptr;  // "ColisorCarro": the car's box collider (street car only)
  eng::GameObject* doorLeft = nullptr;  // the driver's door (inert)
  eng::GameObject* doorRight = nullptr;
  eng::GameObject* boot = nullptr;      // "PortaMala": the boot lid (the pickup's tailgate), hinged
  bool bootLiftsUp = true;              // a lid turns up about its front edge; a tailgate drops back
  eng::GameObject* soundBox = nullptr;  // "CaixaSom": the sound box in the boot, hidden; one child per model of box
  eng::GameObject* wheels[4] = {};      // "Roda0".."Roda3": front left, front right, rear left, rear right
  eng::GameObject* seat = nullptr;      // "PosPlayerDentro": the driver's seat, facing forward
  eng::GameObject* door = nullptr;      // "PosPlayer": beside the driver's door, facing the car's forward
  eng::GameObject* gripLeft = nullptr;  // "volante_IKL", "volante_IKR": the steering wheel's grips
  eng::GameObject* gripRight = nullptr;
  eng::GameObject* camera = nullptr;    // "CameraCarro": behind and above the car, looking at it
};

// Model 0..2 and paint 0..2 (out-of-range values give 0). `colliders` adds the body's
// box collider (the street's car; the showcase needs none).
Car BuildCar(eng::World& w, const char* name, int model, int paint, bool colliders);

eng::Color CarPaint(int paint);

}  // namespace content::carside
