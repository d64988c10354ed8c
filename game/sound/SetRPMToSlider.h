#pragma once
// The workshop's engine-test feeders: while the test runs, one of these drives the
// engine-sound synthesiser on its own object from the workshop's revolutions simulator
// (the CarSimulator on the test's gas button) instead of the motorbike's bridge.
// SetRPMToSlider feeds the full synthesiser, MobileSetRPMToSlider the reduced one the
// motorbikes carry. In the workshop the synthesiser's speed input is the revolutions,
// and its gas flag is refreshed only when the whole revolutions change.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class CarSimulator;
class Sonavel;
class Sonavel_mobile;

template <class Synth> class RPMToSliderFeeder : public eng::Component {
 public:
  eng::Ref<Synth> engineSound;
  bool simulated = true;  // not read
  eng::Ref<eng::GameObject> gasPedalButton;
  eng::Ref<CarSimulator> carSimulator;
  int lastRpm = 0;     // whole revolutions last passed on
  float unused = 0;    // not read
  float rpmMax = 0;    // the synthesiser's limit at start, then the revolutions last passed on

  void Start() override;
  void Update() override;

  // Each flips a flag of the synthesiser (nothing without one).
  void RPMLimit();
  void ReverseGearCheckbox();
  void Reversing();
};

class SetRPMToSlider : public RPMToSliderFeeder<Sonavel> {
 public:
  void GasPedalCheckbox();
  static void RegisterOps(eng::OpTable<SetRPMToSlider>& t);
};

class MobileSetRPMToSlider : public RPMToSliderFeeder<Sonavel_mobile> {
 public:
  // The synthesiser's revolutions = rpmMax.
  void SetRPM();
  static void RegisterOps(eng::OpTable<MobileSetRPMToSlider>& t);
};
