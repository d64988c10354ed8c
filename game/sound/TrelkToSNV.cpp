#include "game/sound/TrelkToSNV.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/bike/BikeControl.h"
#include "game/sound/Sonavel.h"

void TrelkToSNV::RegisterOps(eng::OpTable<TrelkToSNV>& t) {
  t.Add("UpdateShiftWait", &TrelkToSNV::UpdateShiftWait);
  t.AddRoutine("WaitForShifting", &TrelkToSNV::WaitForShifting);
}

void TrelkToSNV::UpdateShiftWait() {
  shiftWait = eng::WaitSeconds{waitAtShifting};
  shiftWaitSeconds = waitAtShifting;
}

void TrelkToSNV::Start() {
  UpdateShiftWait();
  bikeRoot = &transform().root()->gameObject();
  bikeControl = bikeRoot->GetComponent<BikeControl>();
  engineSound = gameObject().GetComponent<Sonavel>();
  if (!engineSound) {
    eng::LogWarn("engine sound '{}': no synthesiser beside the bridge; it writes nothing", gameObject().name);
    return;
  }
  engineSound->maxRPMLimit = kMaxRPMLimit;
  if (!bikeControl) return;  // looked up again every frame
  engineSound->carMaxSpeed = bikeControl->bikeSetting.LimitForwardSpeed;
  lastGear = bikeControl->currentGear;
}

void TrelkToSNV::OnDisable() {
  // Deactivation stops the running wait; the next gear change may start a new one.
  waitingForShift_ = false;
}

eng::Routine TrelkToSNV::WaitForShifting() {
  waitingForShift_ = true;
  co_await (shiftWait ? *shiftWait : eng::WaitSeconds{waitAtShifting});
  waitingForShift_ = false;
  lastGear = bikeControl->currentGear;
  engineSound->isShifting = false;
}

// The gas goes released for the gear change; one wait per change, however many frames
// the change stays unacknowledged.
void TrelkToSNV::GearChangeHeld() {
  engineSound->gasPedalPressing = false;
  engineSound->isShifting = true;
  if (!waitingForShift_) StartRoutine("WaitForShifting", WaitForShifting());
}

void TrelkToSNV::Update() {
  if (!bikeControl) {
    if (bikeRoot) bikeControl = bikeRoot->GetComponent<BikeControl>();
    if (bikeControl && engineSound) {
      engineSound->carMaxSpeed = bikeControl->bikeSetting.LimitForwardSpeed;
      lastGear = bikeControl->currentGear;
    }
    return;
  }
  if (!engineSound) return;
  Sonavel& s = *engineSound;
  const BikeControl& b = *bikeControl;
  s.engineCurrentRPM = b.motorRPM + b.bikeSetting.idleRPM;
  s.carCurrentSpeed = b.speed;
  s.isShifting = b.shift;

  const float t = inputThreshold;
  const bool touch = b.controlMode == ControlMode::touch;
  const float v = touch ? 0.0f : world().Ext<eng::Input>().GetAxis("Vertical");
  if (releaseGasAtShifting == ReleaseGasSetting::False) {
    if (!touch) {
      if (v >= t) s.gasPedalPressing = true;
      if (v > -t && v < t) s.gasPedalPressing = false;
    } else {
      s.gasPedalPressing = b.accelFwd == 1.0f;
    }
    if (waitAtShifting != shiftWaitSeconds) UpdateShiftWait();
    return;
  }
  if (!touch) {
    if (v >= t) {
      if (b.currentGear == lastGear)
        s.gasPedalPressing = true;
      else
        GearChangeHeld();
    }
    if (v > -t && v < t) s.gasPedalPressing = false;
  } else if (b.accelFwd != 1.0f) {
    s.gasPedalPressing = false;
  } else if (b.currentGear == lastGear) {
    s.gasPedalPressing = true;
  } else {
    GearChangeHeld();
  }
}
