#pragma once
// A world rendering through the loopback device, with a listener at the origin facing
// +z, and small signal measurements for the rendered sound.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace audiotest {

inline constexpr int kRate = 48000;
inline constexpr double kFrame = 0.02;  // seconds per test frame

inline eng::AudioClipPtr Tone(float hz, float seconds, float amplitude = 0.5f, int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
  return eng::AudioClip::FromSamples("tone", std::move(s), 1, rate);
}

// One channel of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int c) {
  std::vector<float> out;
  out.reserve(stereo.size() / 2);
  for (size_t i = static_cast<size_t>(c); i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

inline std::vector<float> Slice(const std::vector<float>& x, double from, double to) {
  const size_t a = std::min(x.size(), static_cast<size_t>(from * kRate));
  const size_t b = std::min(x.size(), static_cast<size_t>(to * kRate));
  return std::vector<float>(x.begin() + static_cast<long>(a), x.begin() + static_cast<long>(b));
}

inline double Rms(const std::vector<float>& x) {
  double s = 0;
  for (float v : x) s += double(v) * v;
  return x.empty() ? 0 : std::sqrt(s / x.size());
}

// Frequency of a steady tone from its rising zero crossings.
inline double ZeroCrossingHz(const std::vector<float>& x) {
  int first = -1, last = -1, count = 0;
  for (size_t i = 1; i < x.size(); ++i)
    if (x[i - 1] < 0 && x[i] >= 0) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++count;
    }
  if (count < 2) return 0;
  return (count - 1) * double(kRate) / (last - first);
}

class LoopbackWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(audio.OpenLoopback(kRate, 2));
    audio.SetCapture(true);
    listenerObject = w.CreateObject("listener");
    listenerObject->AddComponent<eng::AudioListener>();
  }

  eng::AudioSource* MakeSource(const char* name, const eng::Vec3& at = eng::Vec3(0)) {
    auto* go = w.CreateObject(name);
    go->transform().SetPosition(at);
    return go->AddComponent<eng::AudioSource>();
  }

  // Runs frames for `seconds` and returns the left and right channels rendered.
  std::vector<float> RunLeft(double seconds) { return Channel(RunStereo(seconds), 0); }
  std::vector<float> RunStereo(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) w.Step(kFrame);
    return audio.TakeCaptured();
  }

  eng::World w;
  eng::AudioSystem& audio = w.Ext<eng::AudioSystem>();
  eng::GameObject* listenerObject = nullptr;
};

}  // namespace audiotest
