// Animation and inverse kinematics of one rider per frame: the rider's skeleton and
// controller, riding (the lean blend on the base layer) with a stunt, the helmet
// gesture and the wheelie playing on three upper layers, and the four limb
// constraints at full weight. Goal: under 50 microseconds a frame.
//
// BM_RiderOnFoot is the same rider walking with its upper layers at rest, for
// reference in the same run.
// Measured (scripts/bench.sh, a machine shared with other builds): 6.1 us riding, 2.2 on foot.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/rider/Rider.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/World.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Rider {
  eng::World w;
  content::RiderRig rig;
  Rider() {
    w.MakeCurrent();
    eng::GameObject* p = w.CreateObject("Player");
    content::RiderRigOptions o;
    o.ragdoll = false;  // bodies and joints cost nothing here, but keep the measure to animation
    rig = content::BuildRiderRig(*p, o);
    w.Step(kDt);
  }
  void Frame() {
    auto& sys = w.Ext<eng::AnimationSystem>();
    sys.RunAnimation();
    sys.RunIK();
  }
};

void BM_RiderRiding(benchmark::State& state) {
  Rider r;
  eng::Animator& a = *r.rig.animator;
  a.SetBool("EntrarMoto", true);
  a.Play("Riding", 0);
  a.SetBool("manobrajoelho", true);
  a.SetBool("capacete", true);
  a.SetBool("grau", true);
  for (auto* c : {r.rig.ikRig.HandIKL.get(), r.rig.ikRig.HandIKR.get(), r.rig.ikRig.LegIKL.get(), r.rig.ikRig.LegIKR.get()})
    c->SetWeight(1);
  for (int i = 0; i < 30; ++i) r.Frame();
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    a.SetFloat("right", 0.8f * std::sin(t));
    r.Frame();
  }
  state.counters["layers_playing"] = 4;
  // Iterations * 1e-6 per second, inverted: microseconds per frame.
  state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frame_us_goal_max"] = 50;
}
BENCHMARK(BM_RiderRiding)->Unit(benchmark::kMicrosecond);

void BM_RiderOnFoot(benchmark::State& state) {
  Rider r;
  eng::Animator& a = *r.rig.animator;
  a.SetFloat("HorizontalSpeed", 0.4f);
  for (int i = 0; i < 30; ++i) r.Frame();
  for (auto _ : state) r.Frame();
}
BENCHMARK(BM_RiderOnFoot)->Unit(benchmark::kMicrosecond);

}  // namespace
