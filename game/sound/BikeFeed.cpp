/*
 * Turns the rider's throttle into the synthesiser's gas flag, from the input axis or the touch
 * controls.
 */
#include "game/sound/BikeFeed.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace enginesound {

float ThrottleAxis(const eng::Component& bridge, const BikeControl& bike) {
  if (bike.controlMode == ControlMode::touch) return 0;
  return bridge.world().Ext<eng::Input>().GetAxis("Vertical");
}

void FollowThrottle(bool& gas, const BikeControl& bike, float v, float t) {
  if (bike.controlMode == ControlMode::touch) {
    gas = bike.accelFwd == 1.0f;
    return;
  }
  // With t at 0.1, 0.1 presses, 0.05 releases and -0.5 changes nothing.
  if (v >= t) gas = true;
  if (InDeadZone(v, t)) gas = false;
}

}  // namespace enginesound
