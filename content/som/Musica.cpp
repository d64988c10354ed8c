#include "content/som/Musica.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace content::som {

namespace {

constexpr int kRate = 48000;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBeat = 60.0f / kMusicaBpm;  // seconds
constexpr int kBars = 4;
constexpr int kBeats = 4 * kBars;

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Adds `fn(t)` for t from 0 to `length` seconds at `start`, wrapping round the loop so
// that a tail crossing the end sounds at the start (the loop stays seamless).
template <class F> void Mix(std::vector<float>& out, float start, float length, F&& fn) {
  const size_t n = out.size();
  const auto first = static_cast<size_t>(start * kRate);
  const auto count = static_cast<size_t>(length * kRate);
  for (size_t i = 0; i < count; ++i) out[(first + i) % n] += fn(static_cast<float>(i) / kRate);
}

void Kick(std::vector<float>& out, float at) {
  Mix(out, at, 0.45f, [phase = 0.0f](float t) mutable {
    const float f = 45.0f + 75.0f * std::exp(-t * 30.0f);  // a falling thump, 120 to 45 Hz
    phase += 2 * kPi * f / kRate;
    return 0.9f * std::sin(phase) * std::exp(-t * 7.0f);
  });
}

void Snare(std::vector<float>& out, float at, std::mt19937& rng) {
  std::uniform_real_distribution<float> noise(-1, 1);
  float low = 0;
  Mix(out, at, 0.25f, [&, low](float t) mutable {
    const float n = noise(rng);
    low += 0.35f * (n - low);
    return (0.35f * (n - low) + 0.25f * std::sin(2 * kPi * 185 * t)) * std::exp(-t * 18.0f);
  });
}

void HiHat(std::vector<float>& out, float at, std::mt19937& rng) {
  std::uniform_real_distribution<float> noise(-1, 1);
  float prev = 0;
  Mix(out, at, 0.06f, [&, prev](float t) mutable {
    const float n = noise(rng);
    const float high = n - prev;  // a first difference: only the hiss is left
    prev = n;
    return 0.12f * high * std::exp(-t * 60.0f);
  });
}

// A soft square-ish bass note (odd harmonics 1, 3, 5), plucked.
void Bass(std::vector<float>& out, float at, float length, float hz) {
  Mix(out, at, length, [hz, length](float t) {
    const float w = 2 * kPi * hz * t;
    const float env = std::min(1.0f, t * 200) * std::exp(-t * 3.0f) * std::min(1.0f, (length - t) * 40);
    return 0.45f * env * (std::sin(w) + std::sin(3 * w) / 5 + std::sin(5 * w) / 12);
  });
}

void Pad(std::vector<float>& out, float at, float length, std::initializer_list<int> chord) {
  for (int semis : chord) {
    const float hz = Note(semis);
    Mix(out, at, length, [hz, length](float t) {
      const float env = std::min(1.0f, t * 4) * std::min(1.0f, (length - t) * 4);
      return 0.05f * env * (std::sin(2 * kPi * hz * t) + 0.3f * std::sin(2 * kPi * 2 * hz * t + 0.7f));
    });
  }
}

std::vector<float> Render() {
  std::vector<float> out(static_cast<size_t>(kBeats * kBeat * kRate), 0.0f);
  std::mt19937 rng(9091);
  // Chords per bar (semitones from A4) and the bass root per bar (Hz).
  const std::initializer_list<int> chords[kBars] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
  const float roots[kBars] = {Note(-36), Note(-40), Note(-33), Note(-38)};  // A1, F1, C2, G1
  for (int bar = 0; bar < kBars; ++bar) {
    const float barStart = static_cast<float>(bar * 4) * kBeat;
    Pad(out, barStart, 4 * kBeat, chords[bar]);
    for (int beat = 0; beat < 4; ++beat) {
      const float t = barStart + static_cast<float>(beat) * kBeat;
      Kick(out, t);
      if (beat % 2 == 1) Snare(out, t, rng);
      HiHat(out, t + kBeat / 2, rng);
      // Bass on the off-beat eighths, an octave jump on the last one of the bar.
      Bass(out, t + kBeat / 2, kBeat / 2, beat == 3 ? 2 * roots[bar] : roots[bar]);
    }
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : out) s *= 0.8f / peak;
  return out;
}

}  // namespace

eng::AudioClipPtr Musica() {
  static const eng::AudioClipPtr clip = eng::AudioClip::FromSamples("Musica/Batida", Render(), 1, kRate);
  return clip;
}

}  // namespace content::som
