#pragma once
// The motorbike-to-synthesiser bridge: beside a Sonavel on an engine-sound object inside
// the motorbike's hierarchy. Every frame it copies the simulation's revolutions (plus
// the idle revolutions) and speed into the synthesiser and turns the rider's throttle
// into the synthesiser's gas flag. On a gear change it can hold the gas released for
// waitAtShifting seconds, so that the off-throttle layers sound through the shift.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BikeControl;
class Sonavel;

class TrelkToSNV : public eng::Component {
 public:
  enum class ReleaseGasSetting : int { True = 0, False = 1 };

  // Revolutions at ratio 1 on the motorbikes' synthesisers.
  static constexpr float kMaxRPMLimit = 5400;

  eng::Ref<BikeControl> bikeControl;
  float inputThreshold = 0.01f;  // dead zone of the "Vertical" axis
  eng::Ref<Sonavel> engineSound;
  int lastGear = 0;              // gear at start-up or when the last gear-change wait ended
  float waitAtShifting = 0.3f;   // seconds the gas stays released after a gear change
  float shiftWaitSeconds = 0;    // the waitAtShifting that shiftWait was made from
  eng::Ref<eng::GameObject> bikeRoot;
  ReleaseGasSetting releaseGasAtShifting = ReleaseGasSetting::True;
  std::optional<eng::WaitSeconds> shiftWait;

  void UpdateShiftWait();
  eng::Routine WaitForShifting();
  // True from the start of a gear-change wait until it ends.
  bool waitingForShift() const { return waitingForShift_; }

  static void RegisterOps(eng::OpTable<TrelkToSNV>& t);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void GearChangeHeld();
  bool waitingForShift_ = false;
};
