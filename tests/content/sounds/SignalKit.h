#pragma once
// Measurements of rendered engine sound: the fundamental of a harmonic sound (through
// the engine's spectrum), loudness over windows, and sample-to-sample jumps.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Spectrum.h"

namespace signalkit {

inline constexpr int kRate = 48000;

// Mean of each block of `factor` samples: a crude low-pass and decimation in one.
inline std::vector<float> Decimate(const std::vector<float>& x, int factor) {
  std::vector<float> out;
  for (size_t i = 0; i + static_cast<size_t>(factor) <= x.size(); i += static_cast<size_t>(factor)) {
    double s = 0;
    for (int k = 0; k < factor; ++k) s += x[i + static_cast<size_t>(k)];
    out.push_back(static_cast<float>(s / factor));
  }
  return out;
}

// The rate at which a sound repeats, in Hz, between lo and hi: the first clear dip of
// the cumulative-mean-normalised difference of the last `seconds` with itself (YIN),
// refined by a parabola. `x` at kRate, looked at decimated by 8.
inline double RepeatHz(const std::vector<float>& x, double lo, double hi, double seconds = 1.2) {
  constexpr int kFactor = 8;
  const double rate = static_cast<double>(kRate) / kFactor;
  std::vector<float> d = Decimate(x, kFactor);
  const int maxLag = static_cast<int>(rate / lo) + 2, minLag = std::max(2, static_cast<int>(rate / hi));
  const int window = static_cast<int>(seconds * rate);
  if (static_cast<int>(d.size()) < window + maxLag + 1) return 0;
  const size_t start = d.size() - static_cast<size_t>(window + maxLag + 1);
  std::vector<double> diff(static_cast<size_t>(maxLag + 2), 0.0), cmnd(diff.size(), 1.0);
  for (int lag = 1; lag <= maxLag + 1; ++lag) {
    double s = 0;
    for (int i = 0; i < window; ++i) {
      const double e = double(d[start + static_cast<size_t>(i)]) - d[start + static_cast<size_t>(i + lag)];
      s += e * e;
    }
    diff[static_cast<size_t>(lag)] = s;
  }
  double running = 0;
  for (int lag = 1; lag <= maxLag + 1; ++lag) {
    running += diff[static_cast<size_t>(lag)];
    cmnd[static_cast<size_t>(lag)] = running > 0 ? diff[static_cast<size_t>(lag)] * lag / running : 1;
  }
  int pick = -1;
  for (int lag = minLag; lag <= maxLag; ++lag) {
    if (cmnd[static_cast<size_t>(lag)] < 0.2) {
      while (lag + 1 <= maxLag && cmnd[static_cast<size_t>(lag + 1)] < cmnd[static_cast<size_t>(lag)]) ++lag;
      pick = lag;
      break;
    }
  }
  if (pick < 0) {
    pick = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
      if (cmnd[static_cast<size_t>(lag)] < cmnd[static_cast<size_t>(pick)]) pick = lag;
  }
  const double a = cmnd[static_cast<size_t>(pick - 1)], b = cmnd[static_cast<size_t>(pick)],
               c = cmnd[static_cast<size_t>(pick + 1)];
  const double den = a - 2 * b + c;
  const double offset = std::fabs(den) > 1e-12 ? 0.5 * (a - c) / den : 0;
  return rate / (pick + std::clamp(offset, -0.5, 0.5));
}

// Centre of mass of the magnitude spectrum (through the engine's analyser), in Hz: a
// fuller, brighter sound sits higher.
inline double SpectralCentroid(const std::vector<float>& x) {
  constexpr int kBins = 4096;
  eng::SpectrumAnalyzer analyzer;
  std::vector<float> mag(kBins);
  double num = 0, den = 0;
  for (size_t at = 0; at + 2 * kBins <= x.size(); at += 2 * kBins) {
    std::vector<float> frame(x.begin() + static_cast<long>(at), x.begin() + static_cast<long>(at + 2 * kBins));
    analyzer.Analyze(frame, eng::FFTWindow::Hanning, mag);
    for (int i = 0; i < kBins; ++i) {
      const double hz = i * (kRate / 2.0) / kBins;
      num += hz * mag[static_cast<size_t>(i)];
      den += mag[static_cast<size_t>(i)];
    }
  }
  return den > 0 ? num / den : 0;
}

inline double Rms(const std::vector<float>& x, size_t from, size_t to) {
  double s = 0;
  to = std::min(to, x.size());
  for (size_t i = from; i < to; ++i) s += double(x[i]) * x[i];
  return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0;
}

// RMS over windows of `window` seconds every `hop` seconds.
inline std::vector<double> Loudness(const std::vector<float>& x, double window, double hop) {
  std::vector<double> out;
  const size_t w = static_cast<size_t>(window * kRate), h = static_cast<size_t>(hop * kRate);
  for (size_t i = 0; i + w <= x.size(); i += h) out.push_back(Rms(x, i, i + w));
  return out;
}

// The largest step between neighbouring samples.
inline float LargestStep(const std::vector<float>& x) {
  float m = 0;
  for (size_t i = 1; i < x.size(); ++i) m = std::max(m, std::fabs(x[i] - x[i - 1]));
  return m;
}

// The largest sample-to-sample jump over the RMS of the jumps within 20 ms around it:
// a click is one jump far above the signal's normal slope.
inline double WorstJumpRatio(const std::vector<float>& x, size_t* where = nullptr) {
  const size_t half = kRate / 100;
  std::vector<double> d(x.size(), 0.0);
  for (size_t i = 1; i < x.size(); ++i) d[i] = std::fabs(double(x[i]) - x[i - 1]);
  // Prefix sums of squared jumps for the local RMS.
  std::vector<double> sq(x.size() + 1, 0.0);
  for (size_t i = 0; i < d.size(); ++i) sq[i + 1] = sq[i] + d[i] * d[i];
  double worst = 0;
  for (size_t i = 1; i < d.size(); ++i) {
    const size_t a = i > half ? i - half : 0, b = std::min(d.size(), i + half);
    const double local = std::sqrt((sq[b] - sq[a]) / static_cast<double>(b - a));
    if (local < 1e-6) continue;  // silence
    const double r = d[i] / local;
    if (r > worst) {
      worst = r;
      if (where) *where = i;
    }
  }
  return worst;
}

}  // namespace signalkit
