// Committed preference writes per second on a real file (WAL, synchronous=NORMAL):
// each set is its own transaction, as when the player changes one setting. Goal: over
// 10,000 a second (the "sets_per_second" counter). Reads are measured beside them.
// Measured (scripts/bench.sh, a loaded machine): about 92,000 sets a second, a read 2 us.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace {

class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/prefs-bench-XXXXXX";
    if (mkdtemp(tmpl)) path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void BM_CommittedSetInt(benchmark::State& state) {
  TempFolder dir;
  eng::PrefStore::Open(dir.path + "/prefs.sqlite");
  int i = 0;
  for (auto _ : state) {
    // A few dozen keys, overwritten in turn, like the game's settings.
    benchmark::DoNotOptimize(eng::PrefStore::SetInt("chave" + std::to_string(i % 64), i));
    ++i;
  }
  eng::PrefStore::Close();
  state.counters["sets_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sets_per_second_goal_min"] = 10000;
}
BENCHMARK(BM_CommittedSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();  // the commit waits on I/O

void BM_GetInt(benchmark::State& state) {
  TempFolder dir;
  eng::PrefStore::Open(dir.path + "/prefs.sqlite");
  for (int k = 0; k < 64; ++k) eng::PrefStore::SetInt("chave" + std::to_string(k), k);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(eng::PrefStore::GetInt("chave" + std::to_string(i++ % 64), -1));
  eng::PrefStore::Close();
  state.counters["gets_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

// A write while another process holds the file's write lock: it must cost the frame
// no more than an ordinary committed write (the value waits in memory instead of the
// frame waiting for the lock). "ratio_to_free" compares it with unlocked writes measured
// in the same run; goal: under 1.
void BM_SetIntWhileLocked(benchmark::State& state) {
  TempFolder dir;
  const std::string file = dir.path + "/prefs.sqlite";
  eng::PrefStore::Open(file);
  using Clock = std::chrono::steady_clock;
  constexpr int kFreeWrites = 200;
  auto start = Clock::now();
  for (int i = 0; i < kFreeWrites; ++i) eng::PrefStore::SetInt("livre" + std::to_string(i % 64), i);
  const double free = std::chrono::duration<double>(Clock::now() - start).count() / kFreeWrites;
  sqlite3* holder = nullptr;
  sqlite3_open(file.c_str(), &holder);
  sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int i = 0;
  start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::PrefStore::SetInt("chave" + std::to_string(i % 64), i));
    ++i;
  }
  const double locked = std::chrono::duration<double>(Clock::now() - start).count() /
                        static_cast<double>(std::max<int64_t>(1, state.iterations()));
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  eng::PrefStore::Close();
  state.counters["ratio_to_free"] = locked / free;
}
BENCHMARK(BM_SetIntWhileLocked)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
