#pragma once
// A world with a listener object and an engine-sound object, and clips and curves that
// make each layer's volume easy to set from a test.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/World.h"

namespace synthtest {

inline eng::AudioClipPtr ToneClip(const char* name, float hz = 220) {
  constexpr int kRate = 48000;
  std::vector<float> s(kRate / 2);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.3f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  return eng::AudioClip::FromSamples(name, std::move(s), 1, kRate);
}

inline eng::AnimationCurve Flat(float v) { return eng::AnimationCurve::Constant(0.0f, 2.0f, v); }
// 0 at ratio 0 up to 1 at ratio 1, straight.
inline eng::AnimationCurve Ramp() { return eng::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); }

class SynthWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    listener = w.CreateObject("listener");
    engineObject = w.CreateObject("engine");
  }
  // Runs frames of 0.02 s: one fixed step and one update each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(0.02);
  }
  int SourceCount() const { return static_cast<int>(engineObject->GetComponents<eng::AudioSource>().size()); }

  eng::World w;
  eng::GameObject* listener = nullptr;
  eng::GameObject* engineObject = nullptr;
};

}  // namespace synthtest
