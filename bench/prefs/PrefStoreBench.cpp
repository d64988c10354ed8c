// Committed preference writes per second on a real file (WAL, synchronous=NORMAL):
// each set is its own transaction, as when the player changes one setting. Goal: over
// 10,000 a second (the "sets_per_second" counter). Reads are measured beside them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

}  // namespace
