#pragma once
// The bridge for the reduced synthesiser (Sonavel_mobile) that the motorbikes carry:
// every frame it copies the revolutions (plus the idle revolutions), the speed and the
// wheelie flag into the synthesiser, and keeps its gas flag with the throttle input.
// The workshop's engine test disables it while its slider feeder drives the sound.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/sound/TrelkToSNV.h"

class BikeControl;
class Sonavel_mobile;

class TrelkToSNV_Mobile : public eng::Component {
 public:
  static constexpr float kMaxRPMLimit = TrelkToSNV::kMaxRPMLimit;  // revolutions at ratio 1

  eng::Ref<BikeControl> bikeControl;
  float inputThreshold = 0.01f;  // dead zone of the "Vertical" axis
  eng::Ref<Sonavel_mobile> engineSound;
  int lastGear = 0;  // gear at start-up
  eng::Ref<eng::GameObject> bikeRoot;

  void Start() override;
  void Update() override;
};

// Sits inside the motorbike's hierarchy and only finds the simulation.
class Trelk_Camera_SNV : public eng::Component {
 public:
  eng::Ref<BikeControl> bikeControl;
  void Start() override;
};
