// One motorbike's physics step: BikeControl's step plus its two wheels' suspension and
// tyre work, on a street at riding speed with the throttle open. Goal: under 20 us
// median. The whole fixed step (Bullet integrating the body too) is measured beside it
// for reference.
#include <benchmark/benchmark.h>

#include <memory>

#include "BikeRig.h"
#include "engine/input/Input.h"

namespace {

struct Riding {
  eng::World world;
  biketest::BikeRig rig;
  Riding() : rig(biketest::MakeRig(world)) {
    world.Ext<eng::Input>().SetSource(std::make_shared<eng::ScriptedInput>());
    rig.Seconds(1);
    rig.Ride();
    rig.bike->accelFwd = 1;
    rig.bike->steerAmount = 0.3f;
    rig.Seconds(2);
  }
};

void BM_BikeStep(benchmark::State& state) {
  Riding r;
  BikeControl& bike = *r.rig.bike;
  eng::WheelCollider& front = r.rig.front();
  eng::WheelCollider& rear = r.rig.rear();
  const float dt = 0.02f;
  for (auto _ : state) {
    bike.FixedUpdate();
    const int grounded = int(front.Probe(dt)) + int(rear.Probe(dt));
    front.Apply(dt, grounded);
    rear.Apply(dt, grounded);
    benchmark::DoNotOptimize(bike.motorRPM);
  }
}
BENCHMARK(BM_BikeStep);

void BM_BikeWorldFixedStep(benchmark::State& state) {
  Riding r;
  for (auto _ : state) {
    r.world.Step(0.02);
    benchmark::DoNotOptimize(r.rig.bike->speed);
    if (r.rig.bike->speed > 150) {  // keep it on the near part of the street
      state.PauseTiming();
      r.rig.body->SetVelocity(eng::Vec3(0));
      r.rig.body->MovePosition({0, 0.05f, 0});
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BikeWorldFixedStep);

}  // namespace
