// BM_BikeStep: one motorbike's physics step, BikeControl's fixed step plus its two
// wheels' casts, suspension and tyres, timed inside whole fixed steps in which Bullet
// integrates the body, so the state moves as in play (throttle open, steering held: it
// circles the street at speed). Goal: median under 2 us ("step_med_us"). Measured: 0.79
// to 0.83 us, the dashboard reading 157 on average (58 m/s), on both wheels every step.
// BM_BikeWorldFixedStep is the whole fixed step for reference (4.1 to 4.6 us).
//
// BM_CityHeadless: the whole city headless, without rendering, the rider on the
// motorbike with the throttle held: simulated seconds per CPU second ("sim_s_per_s"),
// goal over 600. The ride's distance is checked every frame; at 400 m (or after two
// seconds standing) the motorbike is put back at the start, at rest in its first gear.
// Measured on a machine shared with seven other builds, CPU time (the ratio holds better
// than the figures): 296 before the frame work below; after it, seven runs on a lighter
// load gave 580 to 720, most of them 650 to 690. What was cut, by perf over the whole
// run: the speaker cones' music spectrum, 40 % of the frame before, now analysed only
// while the music is within hearing or a cone is drawn (the ride starts at the edge of
// its hearing, so the first metres still pay for it); the rotations of transform chains
// walked on every read (12 %), now cached until the transform or a parent changes; the
// frame passes' walk over all 3,294 components (13 %), now over the started ones that
// have the pass's callback; a full sort of the component lists each time the engine
// sound added a layer source (3 %), now a merge. What is left: Bullet's broadphase
// (about a seventh), half of it its search for new pairs each time one of the rider's
// eleven limb bodies is pushed to a new pose before a query (two or three times a frame,
// as the motorbike's step and then the animation move them); transform bookkeeping
// (dirty marks down the rider's skeleton, matrices, about a seventh); the interface's
// layout, animation and inverse kinematics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BikeRig.h"
#include "bench/Goal.h"
#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Stamps the clock on either side of BikeControl's fixed step, the only fixed-step
// callback of the rig: the frame's ordering puts these two around it.
struct BikeStepClock {
  static inline Clock::time_point start;
  static inline double seconds = 0;
};
class BeforeBikeStep : public eng::Component {
 public:
  void FixedUpdate() override { BikeStepClock::start = Clock::now(); }
};
class AfterBikeStep : public eng::Component {
 public:
  void FixedUpdate() override {
    BikeStepClock::seconds += std::chrono::duration<double>(Clock::now() - BikeStepClock::start).count();
  }
};
const bool kClockOrder = (eng::ExecutionOrder::Set<BeforeBikeStep>(-1000), eng::ExecutionOrder::Set<AfterBikeStep>(1000), true);

struct Riding {
  eng::World world;
  biketest::BikeRig rig;
  Riding() : rig(biketest::MakeRig(world)) {
    (void)kClockOrder;
    world.Ext<eng::Input>().SetSource(std::make_shared<eng::ScriptedInput>());
    world.CreateObject("clock")->AddComponent<BeforeBikeStep>();
    world.CreateObject("clock")->AddComponent<AfterBikeStep>();
    rig.Seconds(1);
    rig.Ride();
    rig.bike->accelFwd = 1;
    rig.bike->steerAmount = 0.3f;
    rig.Seconds(2);
  }
};

constexpr double kBikeStepGoalUs = 2.0;

void BM_BikeStep(benchmark::State& state) {
  Riding r;
  BikeControl& bike = *r.rig.bike;
  auto& physics = r.world.Ext<eng::PhysicsWorld>();
  std::vector<double> us;
  double speedSum = 0, travelled = 0;
  int grounded = 0;
  eng::Vec3 last = r.rig.body->position();
  for (auto _ : state) {
    BikeStepClock::seconds = 0;
    r.world.Step(0.02);  // one fixed step, Bullet integrating the body
    const double s = BikeStepClock::seconds + physics.lastWheelSeconds();
    state.SetIterationTime(s);
    us.push_back(s * 1e6);
    speedSum += bike.speed;
    grounded += r.rig.front().isGrounded() && r.rig.rear().isGrounded();
    travelled += glm::distance(r.rig.body->position(), last);
    last = r.rig.body->position();
  }
  const double n = static_cast<double>(std::max<size_t>(us.size(), 1));
  benchgoal::AtMost(state, "step_med_us", Median(us), kBikeStepGoalUs);
  // The state moves as in play: circling the street at speed, on both wheels.
  state.counters["mean_dashboard_speed"] = speedSum / n;
  state.counters["on_wheels_share"] = grounded / n;
  state.counters["travelled_m"] = travelled;
}
BENCHMARK(BM_BikeStep)->UseManualTime()->Iterations(20000);

void BM_BikeWorldFixedStep(benchmark::State& state) {
  Riding r;
  for (auto _ : state) {
    r.world.Step(0.02);
    benchmark::DoNotOptimize(r.rig.bike->speed);
  }
}
BENCHMARK(BM_BikeWorldFixedStep);

constexpr float kRideLength = 400;     // metres of street ridden before starting over
constexpr float kStoppedSeconds = 2;   // standing this long (at a wall) starts over too
constexpr double kCityGoal = 600;      // simulated seconds per CPU second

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
  // measure a motorbike standing at the wall: it is put back on the start of the street,
  // at rest in its first gear (out of the timing), as soon as it has ridden 400 m or has
  // stood for two seconds.
  BikeControl* bike = gc ? gc->bikeControl.get() : nullptr;
  eng::Rigidbody* body = gc ? gc->rigidbodyMoto.get() : nullptr;
  if (!bike || !body) {
    state.SkipWithError("no motorbike to ride");
    return;
  }
  const eng::Vec3 start = body->position();
  const eng::Quat heading = body->rotation();
  const int startGear = bike->currentGear;
  int restarts = 0;
  float stood = 0, longest = 0;
  constexpr int kFrames = 60;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      world.RunFrames(1);
      const float ridden = glm::distance(body->position(), start);
      stood = bike->speed < 5 ? stood + 1.0f / 60 : 0;
      if (ridden < kRideLength && stood < kStoppedSeconds) continue;
      state.PauseTiming();
      longest = std::max(longest, ridden);
      body->SetVelocity(eng::Vec3(0));
      body->SetAngularVelocity(eng::Vec3(0));
      body->MovePosition(start);
      body->MoveRotation(heading);
      bike->currentGear = startGear;
      bike->shiftDelay = 0;
      bike->motorRPM = 0;
      stood = 0;
      world.RunFrames(2);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = restarts;
  state.counters["longest_ride_m"] = longest;
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sim_s_per_s_goal_min"] = kCityGoal;
}
BENCHMARK(BM_CityHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
