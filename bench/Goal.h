#pragma once
// A benchmark figure reported with its goal beside it: counter `name` holds the figure,
// `name_goal_max` (or `_goal_min`) the bound it should keep. scripts/bench.sh prints
// every figure that has a goal and marks those that miss it.
#include <benchmark/benchmark.h>

#include <string>

namespace benchgoal {

inline void AtMost(benchmark::State& state, const std::string& name, double value, double goal) {
  state.counters[name] = value;
  state.counters[name + "_goal_max"] = goal;
}

inline void AtLeast(benchmark::State& state, const std::string& name, double value, double goal) {
  state.counters[name] = value;
  state.counters[name + "_goal_min"] = goal;
}

}  // namespace benchgoal
