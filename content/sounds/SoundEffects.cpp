#include "content/sounds/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <vector>

#include "content/sounds/EngineSynth.h"
#include "engine/core/Log.h"

namespace content::sounds {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

struct Resonator {  // two-pole band-pass, unity at its centre
  double b0 = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0, x1 = 0, x2 = 0;
  Resonator(double hz, double q) {
    const double w = kTau * hz / kSampleRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

size_t SampleCount(double seconds) { return static_cast<size_t>(seconds * kSampleRate); }

// Seconds from the clip's start of sample i.
double TimeOf(size_t i) { return static_cast<double>(i) / kSampleRate; }

// n draws of white noise (unit variance), the same for the same seed.
std::vector<double> Noise(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> g(0, 1);
  std::vector<double> noise(n);
  for (double& v : noise) v = g(gen);
  return noise;
}

// Scales the samples so that the loudest reaches `peak`, and makes the mono clip.
eng::AudioClipPtr Finish(const std::string& name, std::vector<float> s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
  return eng::AudioClip::FromSamples(name, std::move(s), 1, kSampleRate);
}

// A sound of `seconds` that plays once: sample(t) at every sample's time t, in order.
template <class F> std::vector<float> OneShot(double seconds, F&& sample) {
  std::vector<float> out(SampleCount(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample(TimeOf(i)));
  return out;
}

// A loop of `seconds` over fresh noise from `seed`: sample(i, n, x) with x the noise
// at sample i of n. Every filter runs once around the loop before the kept pass, so
// the loop's end joins its start without a seam.
template <class F> std::vector<float> NoiseLoop(double seconds, uint32_t seed, F&& sample) {
  const size_t n = SampleCount(seconds);
  const std::vector<double> noise = Noise(n, seed);
  std::vector<float> out(n);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i) {
      const float v = static_cast<float>(sample(i, n, noise[i]));
      if (pass == 1) out[i] = v;
    }
  return out;
}

}  // namespace

eng::AudioClipPtr Horn(const std::string& name) {
  const double seconds = 0.7;
  Resonator body(2400, 2.0);  // the horn's diaphragm and trumpet
  auto s = OneShot(seconds, [&](double t) {
    const double env = std::min(1.0, t / 0.015) * std::min(1.0, (seconds - t) / 0.06);
    double x = 0;
    for (double f : {415.0, 494.0}) {
      const double ph = std::fmod(t * f, 1.0);
      x += (ph < 0.5 ? 1.0 : -1.0) * 0.5 + 0.2 * std::sin(kTau * f * t);  // a buzzing square
    }
    return env * (0.35 * x + 1.2 * body.Run(x));
  });
  return Finish(name, std::move(s), 0.8f);
}

eng::AudioClipPtr Skid(const std::string& name) {
  Resonator squeal(1150, 18), squeal2(2300, 14), scrub(500, 1.2);
  double phase = 0;
  auto s = NoiseLoop(1.0, 0x5c1d, [&](size_t i, size_t len, double x) {
    // The squeal wanders in pitch a little, four times a loop (so the loop closes).
    const double wobble = 1.0 + 0.03 * std::sin(kTau * 4.0 * static_cast<double>(i) / static_cast<double>(len));
    phase = std::fmod(phase + 1150.0 * wobble / kSampleRate, 1.0);
    return 0.5 * squeal.Run(x) + 0.35 * squeal2.Run(x) + 0.25 * scrub.Run(x) + 0.12 * std::sin(kTau * phase);
  });
  return Finish(name, std::move(s), 0.7f);
}

eng::AudioClipPtr Rolling(const std::string& name) {
  Resonator roar(160, 0.8), hiss(1800, 0.7);
  auto s = NoiseLoop(1.0, 0x70ad, [&](size_t, size_t, double x) { return roar.Run(x) + 0.15 * hiss.Run(x); });
  return Finish(name, std::move(s), 0.6f);
}

eng::AudioClipPtr Impact(const std::string& name) {
  const double seconds = 0.8;
  std::mt19937 gen(0xba7);
  std::normal_distribution<double> g(0, 1);
  Resonator panel(340, 6), metal(1900, 25), metal2(3100, 30), crunch(2500, 0.8);
  auto s = OneShot(seconds, [&](double t) {
    const double attack = std::min(1.0, t / 0.002);
    const double thump = attack * std::exp(-t / 0.09) * std::sin(kTau * (70.0 - 20.0 * t) * t);
    const double x = g(gen) * attack;
    const double rattle = x * std::exp(-t / 0.06);
    const double ring = x * std::exp(-t / 0.25);
    return 0.9 * thump + 0.6 * panel.Run(rattle) + 0.5 * metal.Run(ring) + 0.4 * metal2.Run(ring) +
           0.35 * crunch.Run(rattle) * std::exp(-t / 0.03);
  });
  // Let the tail reach silence.
  const size_t n = s.size();
  for (size_t i = n - n / 10; i < n; ++i) s[i] *= static_cast<float>(n - i) / static_cast<float>(n / 10);
  return Finish(name, std::move(s), 0.9f);
}

eng::AudioClipPtr ReversingWhine(const std::string& name) {
  // Straight-cut reverse gears: a whine with its harmonics over a little drivetrain
  // rumble. Whole periods of every tone fit the second, so the loop closes.
  Resonator rumble(120, 1.0);
  auto s = NoiseLoop(1.0, 0x4e5, [&](size_t i, size_t, double x) {
    const double t = TimeOf(i);
    return 0.5 * std::sin(kTau * 620 * t) + 0.2 * std::sin(kTau * 1240 * t) + 0.08 * std::sin(kTau * 1860 * t) +
           0.6 * rumble.Run(x);
  });
  return Finish(name, std::move(s), 0.5f);
}

eng::AudioClipPtr Clip(std::string_view name) {
  static std::map<std::string, eng::AudioClipPtr, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  eng::AudioClipPtr c;
  const std::string key(name);
  if (name == "Sons/Buzina") c = Horn(key);
  else if (name == "Sons/Derrapagem") c = Skid(key);
  else if (name == "Sons/Rolamento") c = Rolling(key);
  else if (name == "Sons/Batida") c = Impact(key);
  else if (name == "Sons/Re") c = ReversingWhine(key);
  else {
    eng::LogWarn("sounds: no clip named '{}'", key);
    return nullptr;
  }
  made.emplace(key, c);
  return c;
}

}  // namespace content::sounds
