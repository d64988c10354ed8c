#include "game/sound/TrelkToSNV_Mobile.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/bike/BikeControl.h"
#include "game/sound/Sonavel_mobile.h"

void TrelkToSNV_Mobile::Start() {
  bikeRoot = &transform().root()->gameObject();
  bikeControl = bikeRoot->GetComponent<BikeControl>();
  engineSound = gameObject().GetComponent<Sonavel_mobile>();
  if (!engineSound) {
    eng::LogWarn("engine sound '{}': no mobile synthesiser beside the bridge; it writes nothing", gameObject().name);
    return;
  }
  engineSound->maxRPMLimit = kMaxRPMLimit;
  if (!bikeControl) return;  // looked up again every frame
  engineSound->carMaxSpeed = bikeControl->bikeSetting.LimitForwardSpeed;
  lastGear = bikeControl->currentGear;
}

void TrelkToSNV_Mobile::Update() {
  if (!bikeControl) {
    if (bikeRoot) bikeControl = bikeRoot->GetComponent<BikeControl>();
    if (bikeControl && engineSound) {
      engineSound->carMaxSpeed = bikeControl->bikeSetting.LimitForwardSpeed;
      lastGear = bikeControl->currentGear;
    }
    return;
  }
  if (!engineSound) return;
  Sonavel_mobile& s = *engineSound;
  const BikeControl& b = *bikeControl;
  s.engineCurrentRPM = b.motorRPM + b.bikeSetting.idleRPM;
  s.carCurrentSpeed = b.speed;
  // The shift flag is the simulation's wheelie flag, every frame: it never sticks.
  s.isShifting = b.shift;
  // The gas flag follows the throttle directly (this synthesiser has no off-throttle
  // layers to hold through a gear change).
  if (b.controlMode == ControlMode::touch) {
    s.gasPedalPressing = b.accelFwd == 1.0f;
  } else {
    const float v = world().Ext<eng::Input>().GetAxis("Vertical");
    if (v >= inputThreshold) s.gasPedalPressing = true;
    if (v > -inputThreshold && v < inputThreshold) s.gasPedalPressing = false;
  }
}

void Trelk_Camera_SNV::Start() {
  if (eng::Transform* root = transform().root()) bikeControl = root->gameObject().GetComponent<BikeControl>();
}
