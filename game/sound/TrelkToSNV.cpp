/*
 * Update feeds the synthesiser from the motorbike, then decides its gas and shift flags. In the
 * mode that releases the gas, the throttle drives it while the gear equals lastGear; once the gear
 * differs, GearChangeHeld holds the gas released and starts one WaitForShifting. The end of that
 * wait accepts the new gear, so the throttle takes over again on a later Update.
 */
#include "game/sound/TrelkToSNV.h"

#include "engine/core/World.h"
#include "game/sound/BikeFeed.h"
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
  enginesound::ConnectBridge<Sonavel>(*this, "synthesiser");
}

void TrelkToSNV::OnDisable() {
  // Deactivation stops the running wait; the next gear change may start a new one.
  waitingForShift_ = false;
}

eng::Routine TrelkToSNV::WaitForShifting() {
  waitingForShift_ = true;
  // shiftWait is empty until UpdateShiftWait has run, hence the fallback.
  co_await (shiftWait ? *shiftWait : eng::WaitSeconds{waitAtShifting});
  waitingForShift_ = false;
  // Read after the wait, so changes from 2 to 3 to 4 within it end at 4 and need no second wait.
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
  if (!enginesound::FeedFromBike(*this)) return;
  Sonavel& s = *engineSound;
  const BikeControl& b = *bikeControl;
  const float t = inputThreshold;
  const float v = enginesound::ThrottleAxis(*this, b);
  if (releaseGasAtShifting == ReleaseGasSetting::False) {
    enginesound::FollowThrottle(s.gasPedalPressing, b, v, t);
    if (waitAtShifting != shiftWaitSeconds) UpdateShiftWait();
    return;
  }
  if (b.controlMode != ControlMode::touch) {
    if (v >= t) {
      if (b.currentGear == lastGear)
        s.gasPedalPressing = true;
      else
        GearChangeHeld();
    }
    if (enginesound::InDeadZone(v, t)) s.gasPedalPressing = false;
  } else if (b.accelFwd != 1.0f) {
    // On touch only exactly 1 counts as gas; 0.9 reads as released.
    s.gasPedalPressing = false;
  } else if (b.currentGear == lastGear) {
    s.gasPedalPressing = true;
  } else {
    GearChangeHeld();
  }
}
