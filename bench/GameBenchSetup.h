#pragma once
// What the game benchmarks that build whole scenes share: one offscreen GL context at
// 1280x720 (the software rasteriser when no GPU driver is there), every scene and prefab
// registered, and a preferences store in memory unless one is open already. Made once per
// program, on first use.
#include <memory>

#include "content/Content.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/HeadlessContext.h"

namespace benchsetup {

constexpr double kBudgetMs = 1000.0 / 60.0;  // one frame at 60 frames a second

struct Setup {
  std::unique_ptr<eng::HeadlessContext> ctx = eng::HeadlessContext::Create(1280, 720);
  Setup() {
    content::RegisterAll();
    if (!eng::PrefStore::isOpen()) eng::PrefStore::OpenInMemory();
  }
};

inline Setup& Shared() {
  static Setup s;
  return s;
}

}  // namespace benchsetup
