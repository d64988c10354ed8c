// One motorbike's physics step: BikeControl's step plus its two wheels' suspension and
// tyre work, on a street at riding speed with the throttle open. Goal: under 20 us
// median. The whole fixed step (Bullet integrating the body too) is measured beside it
// for reference. And the whole city headless, without rendering, with the motorbike
// ridden: simulated seconds per CPU second (counter "sim_s_per_s"), goal over 300.
// It gives about 150, riding up the main street and starting over every 400 m. perf
// over the whole run: the frame loop's passes over every component (the fixed step,
// Update, LateUpdate) about a sixth, the speaker cones' spectrum of the playing music
// (its playback summed and an FFT every frame) about a sixth, transform bookkeeping
// (rotations, dirty marks) about a twelfth; the rest is spread thin (physics, the wheels'
// ray queries, animation).
#include <benchmark/benchmark.h>

#include <memory>

#include "BikeRig.h"
#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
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

constexpr float kRideLength = 400;  // metres of street ridden before starting over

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
  // The held throttle reaches the city's end in about fifteen seconds and would then
  // measure a motorbike standing at the wall: it is put back on the start of the street
  // (out of the timing) whenever it has gone far or stopped.
  BikeControl* bike = gc ? gc->bikeControl.get() : nullptr;
  eng::Rigidbody* body = gc ? gc->rigidbodyMoto.get() : nullptr;
  const eng::Vec3 start = body ? body->position() : eng::Vec3(0);
  const eng::Quat heading = body ? body->rotation() : eng::Quat(1, 0, 0, 0);
  int restarts = 0;
  constexpr int kFrames = 60;
  for (auto _ : state) {
    world.RunFrames(kFrames);
    if (!bike || !body || (glm::distance(body->position(), start) < kRideLength && bike->speed > 5)) continue;
    state.PauseTiming();
    body->SetVelocity(eng::Vec3(0));
    body->SetAngularVelocity(eng::Vec3(0));
    body->MovePosition(start);
    body->MoveRotation(heading);
    world.RunFrames(2);
    ++restarts;
    state.ResumeTiming();
  }
  state.counters["restarts"] = restarts;
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CityHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
