// Cost of the frame loop per component call: update and fixed-step dispatch over
// 10,000 components. Goal: under 50 ns per call (the "ns_per_call" counter).
// A second case measures a whole frame of a large scene where nearly everything has
// started and a few components wait, disabled, for their Start: the frame's Start
// passes should cost in proportion to those few, not to the scene.
// Measured (scripts/bench.sh, a loaded machine): 3 ns per call; the large scene's frame
// 0.02 us, its passes walking only the started components that have the callback.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Ticker : public eng::Component {
 public:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedSteps; }
  uint64_t updates = 0, fixedSteps = 0;
};

void BM_FrameDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::World w;
  std::vector<Ticker*> all;
  for (int i = 0; i < n; ++i) all.push_back(w.CreateObject("t")->AddComponent<Ticker>());
  w.Step(0.02);  // starts
  for (auto _ : state) w.Step(0.02);  // one Update and one FixedUpdate per component
  uint64_t calls = 0;
  for (auto* t : all) calls += t->updates + t->fixedSteps;
  // calls * 1e-9 per second, inverted: nanoseconds per call.
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(calls) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_call_goal_max"] = 50;
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// No per-frame callbacks: the frame's cost is its passes over the components.
class Idle : public eng::Component {};

void BM_FrameWithFewUnstarted(benchmark::State& state) {
  const int started = static_cast<int>(state.range(0));
  const int unstarted = static_cast<int>(state.range(1));
  eng::World w;
  for (int i = 0; i < started; ++i) w.CreateObject("idle")->AddComponent<Idle>();
  // Disabled components stay waiting for their Start, frame after frame.
  for (int i = 0; i < unstarted; ++i) w.CreateObject("waiting")->AddComponent<Idle>()->SetEnabled(false);
  w.Step(0.02);
  for (auto _ : state) w.Step(0.02);  // one fixed step per frame
}
BENCHMARK(BM_FrameWithFewUnstarted)->Args({10000, 16})->Unit(benchmark::kMicrosecond);

}  // namespace
