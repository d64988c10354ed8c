#include "content/sounds/EngineSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace content::sounds {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSpeedOfSound = 343.0;  // m/s in the exhaust (a cool pipe)
// At the limiter the ignition fires this many cycles, then cuts this many.
constexpr int kLimiterFireCycles = 5;
constexpr int kLimiterCutCycles = 2;

// One-pole low-pass at `hz`.
struct OnePole {
  double a = 1, z = 0;
  void Set(double hz) { a = 1.0 - std::exp(-2.0 * kPi * hz / kSampleRate); }
  double Low(double x) { return z += a * (x - z); }
  double High(double x) { return x - Low(x); }
};

// Band-pass biquad with 0 dB at its centre.
struct BandPass {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(double hz, double q) {
    const double w = 2.0 * kPi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0 * std::cos(w) / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Removes the pulses' mean without touching the lowest firing rates (a few hertz).
struct DcBlocker {
  double x1 = 0, y1 = 0;
  double Run(double x) {
    const double y = x - x1 + 0.99974 * y1;  // about 2 Hz
    x1 = x;
    y1 = y;
    return y;
  }
};

// The pulse of one firing, in samples.
struct PulseShape {
  double thump = 77;   // rise of the main pulse
  double sharp = 12;   // rise of the bark
  double bark = 0.5;
  double noise = 0.3;
  double noiseDecay = 120;
};

// The pulse as a table of samples from its onset: the smooth part (thump and bark) and
// the envelope of its noise burst.
struct PulseTable {
  std::vector<double> smooth, hiss;
  explicit PulseTable(const PulseShape& p) {
    const size_t length = static_cast<size_t>(std::max(p.thump * 12.0, p.noiseDecay * 8.0));
    smooth.resize(length);
    hiss.resize(length);
    for (size_t k = 0; k < length; ++k) {
      const double tau = static_cast<double>(k);
      smooth[k] = (tau / p.thump) * std::exp(1.0 - tau / p.thump) +
                  p.bark * 1.6 * (tau / p.sharp) * std::exp(1.0 - tau / p.sharp);
      hiss[k] = p.noise * 0.6 * std::exp(-tau / p.noiseDecay) * std::min(1.0, tau / 4.0);
    }
  }
};

// Adds one firing's pulse into the circular excitation `e` from sample `at` on.
void AddPulse(std::vector<double>& e, const std::vector<double>& noise, size_t at, double amp, const PulseTable& p) {
  const size_t n = e.size();
  for (size_t k = 0; k < p.smooth.size(); ++k) {
    const size_t i = (at + k) % n;
    e[i] += amp * (p.smooth[k] + p.hiss[k] * noise[i]);
  }
}

double Rms(const std::vector<double>& x) {
  double s = 0;
  for (double v : x) s += v * v;
  return x.empty() ? 0 : std::sqrt(s / static_cast<double>(x.size()));
}

}  // namespace

bool EngineVoice::evenFiring() const {
  const int n = cylinders();
  if (n <= 1) return true;
  std::vector<float> a = firingAngles;
  std::sort(a.begin(), a.end());
  const float step = 720.0f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float next = i + 1 < n ? a[static_cast<size_t>(i + 1)] : a[0] + 720.0f;
    if (std::fabs(next - a[static_cast<size_t>(i)] - step) > 1.0f) return false;
  }
  return true;
}

float EngineVoice::PatternHz(float rpm) const { return evenFiring() ? FiringHz(rpm) : rpm / 120.0f; }

std::vector<float> SynthesiseEngine(const EngineVoice& voice, float rpm, Load load, float rms, uint32_t seed,
                                    int cycles, float* exactRpm) {
  rpm = std::max(rpm, 60.0f);
  const double cycleSeconds = 120.0 / rpm;
  cycles = std::max(1, cycles);
  const int pattern = kLimiterFireCycles + kLimiterCutCycles;
  if (load == Load::Limiter) cycles = std::max(pattern, (cycles + pattern / 2) / pattern * pattern);
  const size_t length = static_cast<size_t>(std::lround(cycles * cycleSeconds * kSampleRate));
  const double cycleSamples = static_cast<double>(length) / cycles;
  if (exactRpm) *exactRpm = static_cast<float>(120.0 * kSampleRate / cycleSamples);

  std::mt19937 gen(seed);
  std::normal_distribution<double> gauss(0.0, 1.0);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  // Noise tables, one loop long, so that everything made from them repeats with the loop.
  std::vector<double> burst(length), intake(length), mech(length);
  uint32_t state = seed * 2654435761u + 1u;
  auto white = [&state] {  // uniform, unit variance (xorshift: cheap and repeatable)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0) * 1.7320508;
  };
  for (size_t i = 0; i < length; ++i) {
    burst[i] = white();
    intake[i] = white();
    mech[i] = white();
  }

  PulseShape shape;
  shape.thump = voice.thumpMs * 1e-3 * kSampleRate;
  shape.bark = voice.bark;
  shape.noise = voice.combustionNoise;
  shape.noiseDecay = 2.5e-3 * kSampleRate;
  double level = 1.0;
  if (load == Load::Off) {
    // Closed throttle: little charge, a soft and lean pulse.
    shape.thump *= 1.5;
    shape.bark *= 0.3;
    shape.noise *= 0.6;
    level = 0.45;
  }
  // Less gas through the pipe off throttle: a duller note.
  const double trebleHz = load == Load::Off ? voice.trebleHz * 0.55 : voice.trebleHz;

  // Each cylinder a little different (its own runner, its own spark), fixed per engine.
  std::mt19937 cylGen(0xC71u + static_cast<uint32_t>(voice.cylinders()));
  std::vector<double> cylinderGain;
  for (int c = 0; c < voice.cylinders(); ++c) cylinderGain.push_back(1.0 + voice.cylinderSpread * gauss(cylGen));

  const PulseTable firing(shape);
  PulseShape popShape = shape;
  popShape.thump = 0.5e-3 * kSampleRate;
  popShape.sharp = 0.18e-3 * kSampleRate;
  popShape.bark = 0.6;
  popShape.noise = 0.8;
  popShape.noiseDecay = 1.5e-3 * kSampleRate;
  const PulseTable pop(popShape);
  auto sampleAt = [&](double t) {
    return static_cast<size_t>(std::lround(t + static_cast<double>(length))) % length;
  };

  std::vector<double> e(length, 0.0);
  std::vector<double> envelope(length, 0.0);  // how hard the engine breathes, for the intake
  for (int c = 0; c < cycles; ++c) {
    const bool cut = load == Load::Limiter && c % pattern >= kLimiterFireCycles;
    const bool afterCut = load == Load::Limiter && c % pattern == 0;
    for (int k = 0; k < voice.cylinders(); ++k) {
      const double angle = voice.firingAngles[static_cast<size_t>(k)];
      const double t0 = (c + angle / 720.0) * cycleSamples + voice.jitter * 0.005 * cycleSamples * gauss(gen);
      double amp = level * cylinderGain[static_cast<size_t>(k)] * (1.0 + voice.jitter * gauss(gen));
      if (cut) amp *= 0.06;            // no spark: only the pumping of the cylinder
      if (afterCut && k == 0) amp *= 1.35;  // the first spark lights what was pumped through
      const size_t at = sampleAt(t0);
      AddPulse(e, burst, at, amp, firing);
      envelope[at] += amp;
    }
    if (load == Load::Off && uniform(gen) < 0.14) {
      // An afterfire pop in the pipe.
      const double t0 = (c + uniform(gen)) * cycleSamples;
      AddPulse(e, mech, sampleAt(t0), 0.2 + 0.2 * uniform(gen), pop);
    }
  }

  // The chain, run twice around the loop: the second pass starts from the state the
  // first one ended in, so the loop is seamless.
  const size_t pipeDelay = std::max<size_t>(1, static_cast<size_t>(2.0 * voice.pipeLength / kSpeedOfSound * kSampleRate));
  std::vector<double> pipe(length, 0.0);
  OnePole pipeLoss, treble, treble2, envSmooth, mechHigh;
  pipeLoss.Set(3000);
  treble.Set(trebleHz);
  treble2.Set(9000);
  envSmooth.Set(12);
  mechHigh.Set(4000);
  BandPass body, intakeBand;
  body.Set(voice.bodyHz, 1.8);
  intakeBand.Set(700, 1.4);
  DcBlocker dc;
  const double intakeLevel = voice.intakeNoise * (load == Load::Off ? 0.05 : 0.12);
  const double mechLevel = voice.mechanicalNoise * 0.05 * std::min(1.5, rpm / 6000.0);
  const double envScale = cycleSamples / std::max(1, voice.cylinders());  // average breath 1
  std::vector<double> out(length, 0.0);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < length; ++i) {
      // Exhaust: the outlet sends back an inverted, duller copy of what reaches it.
      const double back = pipeLoss.Low(pipe[(i + length - pipeDelay % length) % length]);
      const double p = e[i] - voice.pipeReflection * back;
      pipe[i] = p;
      double y = p + voice.bodyGain * body.Run(p);
      y = treble2.Low(treble.Low(y));
      // Intake roar, breathing with the firings; a little valve-train noise.
      const double breath = envSmooth.Low(envelope[i]) * envScale;
      y += intakeLevel * intakeBand.Run(intake[i]) * (0.4 + 0.6 * std::min(1.5, breath));
      y += mechLevel * mechHigh.High(mech[i]);
      y = dc.Run(y);
      if (pass == 1) out[i] = y;
    }
  }

  // Level: scale to the RMS asked for; round off the rare peaks and level again.
  std::vector<float> samples(length);
  double gain = rms / std::max(1e-9, Rms(out));
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<double> shaped(length);
    for (size_t i = 0; i < length; ++i) shaped[i] = 0.97 * std::tanh(out[i] * gain / 0.97);
    const double got = Rms(shaped);
    if (round + 1 < kRounds && got > 0) {
      gain *= rms / got;
      continue;
    }
    for (size_t i = 0; i < length; ++i) samples[i] = static_cast<float>(shaped[i]);
  }
  return samples;
}

EngineLoop RenderEngineLoop(const EngineVoice& voice, float rpm, Load load, float rms, uint32_t seed, int cycles,
                            const std::string& name) {
  EngineLoop loop;
  std::vector<float> s = SynthesiseEngine(voice, rpm, load, rms, seed, cycles, &loop.rpm);
  loop.clip = eng::AudioClip::FromSamples(name, std::move(s), 1, kSampleRate);
  return loop;
}

}  // namespace content::sounds
