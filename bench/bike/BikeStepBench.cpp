// One motorbike's physics step: BikeControl's step plus its two wheels' suspension and
// tyre work, on a street at riding speed with the throttle open. Goal: under 20 us
// median. The whole fixed step (Bullet integrating the body too) is measured beside it
// for reference. And the whole city headless, without rendering, with the motorbike
// ridden: simulated seconds per CPU second (counter "sim_s_per_s"), goal over 300.
// It gives about 110: of the timed frames, the speaker cones' spectrum of the playing
// music takes a quarter, the frame loop's passes over every component (Start, Update,
// LateUpdate) a fifth, the on-foot character's capsule moves a sixth (the held throttle
// crashes the motorbike within its first seconds, and the player then walks on) and
// the physics step a seventh.
#include <benchmark/benchmark.h>

#include <memory>

#include "BikeRig.h"
#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/GameController_Tarvesk.h"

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

// The city scene as the game runs it headless: 60 frames a second of simulated time,
// the rider on the motorbike with the throttle held.
void BM_CityHeadless(benchmark::State& state) {
  content::RegisterAll();
  if (!eng::PrefStore::isOpen()) eng::PrefStore::OpenInMemory();
  eng::World world;
  auto input = std::make_shared<eng::ScriptedInput>();
  world.Ext<eng::Input>().SetSource(input);
  if (!world.LoadScene("MapaNovo")) {
    state.SkipWithError("no city scene");
    return;
  }
  world.RunFrames(60);
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  if (gc) {
    gc->EntrarMoto();
    world.RunFrames(240);
  }
  input->next.Set(eng::Key::W, true);
  constexpr int kFrames = 60;
  for (auto _ : state) world.RunFrames(kFrames);
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CityHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
