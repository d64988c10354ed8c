#include "game/sound/CarSimulator.h"

#include "engine/core/World.h"

void CarSimulator::RegisterOps(eng::OpTable<CarSimulator>& t) {
  t.Add("onPointerDownRaceButton", &CarSimulator::onPointerDownRaceButton);
  t.Add("onPointerUpRaceButton", &CarSimulator::onPointerUpRaceButton);
}

void CarSimulator::Start() { rpm = idle; }

void CarSimulator::Update() {
  // The tests come before the step, so the revolutions may end one step past maxRPM
  // or below idle.
  const float dt = world().time.deltaTime();
  if (gasPedalPressing && rpm <= maxRPM)
    rpm = eng::Lerp(rpm, rpm + accelerationSpeed * accellVelocidade, dt);
  else if (!gasPedalPressing && rpm > idle)
    rpm = eng::Lerp(rpm, rpm - decelerationSpeed * accellVelocidade, dt);
}
