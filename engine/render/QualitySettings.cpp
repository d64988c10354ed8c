#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

namespace {

std::vector<QualityLevel> DefaultLevels() {
  // name, draw distance (m), shadow map (px), shadow distance (m), multisamples,
  // resolution scale, point and spot lights per spot. Multisampling is kept to the
  // top level and shadow maps small: on a software rasteriser each costs about as much
  // as the rest of a frame (a 2048 map is four times the pixels of a 720p image).
  return {
      {"Low", 150, 0, 0, 0, 0.5f, 1},
      {"Medium", 250, 512, 40, 0, 0.75f, 2},
      {"High", 400, 1024, 60, 0, 1.0f, 4},
      {"Ultra", 600, 2048, 90, 2, 1.0f, 8},
  };
}

constexpr int kDefaultLevel = 2;

struct State {
  std::vector<QualityLevel> levels = DefaultLevels();
  int level = kDefaultLevel;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() { return S().levels; }

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (const auto& l : S().levels) out.push_back(l.name);
  return out;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
  if (levels.empty()) {
    LogWarn("quality presets: an empty list is refused; keeping {} presets", S().levels.size());
    return;
  }
  S().levels = std::move(levels);
  S().level = Clamp(S().level, 0, static_cast<int>(S().levels.size()) - 1);
}

int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int index, bool) {
  const int top = static_cast<int>(S().levels.size()) - 1;
  if (index < 0 || index > top) {
    LogWarn("quality level {} does not exist; using {}", index, Clamp(index, 0, top));
    index = Clamp(index, 0, top);
  }
  S().level = index;
}

const QualityLevel& QualitySettings::current() { return S().levels[static_cast<size_t>(S().level)]; }

void QualitySettings::Reset() { S() = State{}; }

}  // namespace eng
