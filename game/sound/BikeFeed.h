#pragma once
// What the two motorbike-to-synthesiser bridges (TrelkToSNV, TrelkToSNV_Mobile) share:
// finding the motorbike's simulation on the hierarchy's root and the synthesiser beside
// the bridge, copying the simulation into the synthesiser every frame, and the gas flag
// that follows the throttle directly.
//
// B is the bridge, with the public fields bikeControl, engineSound, lastGear and
// bikeRoot and the constant kMaxRPMLimit (revolutions at ratio 1 on its synthesiser);
// S is its synthesiser (Sonavel or Sonavel_mobile).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bike/BikeControl.h"

namespace enginesound {

// The bridge's start-up: the root and its simulation, the synthesiser on the bridge's
// own object (one log line, naming `synthName`, when there is none), the synthesiser's
// limit, and the top speed and gear of a simulation found now.
template <class S, class B>
void ConnectBridge(B& b, const char* synthName) {
  b.bikeRoot = &b.transform().root()->gameObject();
  b.bikeControl = b.bikeRoot->template GetComponent<BikeControl>();
  b.engineSound = b.gameObject().template GetComponent<S>();
  if (!b.engineSound) {
    eng::LogWarn("engine sound '{}': no {} beside the bridge; it writes nothing", b.gameObject().name, synthName);
    return;
  }
  b.engineSound->maxRPMLimit = B::kMaxRPMLimit;
  if (!b.bikeControl) return;  // looked up again every frame
  b.engineSound->carMaxSpeed = b.bikeControl->bikeSetting.LimitForwardSpeed;
  b.lastGear = b.bikeControl->currentGear;
}

// The copy of one frame: while the simulation is missing, looks it up again on the root
// and copies nothing this frame; otherwise writes the revolutions plus the idle
// revolutions, the speed and the simulation's shift flag. True when it copied, so the
// bridge goes on to the gas flag.
template <class B>
bool FeedFromBike(B& b) {
  if (!b.bikeControl) {
    if (b.bikeRoot) b.bikeControl = b.bikeRoot->template GetComponent<BikeControl>();
    if (b.bikeControl && b.engineSound) {
      b.engineSound->carMaxSpeed = b.bikeControl->bikeSetting.LimitForwardSpeed;
      b.lastGear = b.bikeControl->currentGear;
    }
    return false;
  }
  if (!b.engineSound) return false;
  const BikeControl& bike = *b.bikeControl;
  b.engineSound->engineCurrentRPM = bike.motorRPM + bike.bikeSetting.idleRPM;
  b.engineSound->carCurrentSpeed = bike.speed;
  b.engineSound->isShifting = bike.shift;
  return true;
}

// The "Vertical" input axis the rider's throttle reads in simple control mode; 0 in
// touch mode, where the touch controls' accelFwd is the throttle instead.
float ThrottleAxis(const eng::Component& bridge, const BikeControl& bike);

// The axis v inside the dead zone t (strictly between -t and t).
inline bool InDeadZone(float v, float t) { return v > -t && v < t; }

// The gas flag following the throttle directly. Touch mode: pressed only while accelFwd
// is exactly 1. Simple mode: pressed from v >= t, released inside the dead zone; below
// it (braking) the flag keeps its value.
void FollowThrottle(bool& gas, const BikeControl& bike, float v, float t);

}  // namespace enginesound
