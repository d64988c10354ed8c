#pragma once
// The workshop's engine-test revolutions: while the test's gas button is held the
// revolutions climb from idle toward maxRPM; released, they fall back to idle. The
// button's press and release call the two operations.
#include "engine/core/Component.h"

class CarSimulator : public eng::Component {
 public:
  bool gasPedalPressing = false;
  float maxRPM = 7000;            // the climb stops once above this
  float idle = 900;               // start and floor of the fall
  float rpm = 0;                  // set to idle at start
  float accelerationSpeed = 1000;  // revolutions per second, times accellVelocidade
  float decelerationSpeed = 1200;  // revolutions per second, times accellVelocidade
  float accellVelocidade = 1.5f;

  void Start() override;
  void Update() override;
  void onPointerDownRaceButton() { gasPedalPressing = true; }
  void onPointerUpRaceButton() { gasPedalPressing = false; }

  static void RegisterOps(eng::OpTable<CarSimulator>& t);
};
