/*
 * Multiplies the samples by a window, runs a real FFT and scales the magnitudes by the window's
 * sum. Transform set-ups and window tables are built on first use and kept in Impl's maps, whose
 * references stay valid as entries are added. Each set-up also owns the input and output buffers,
 * which every Analyze of that size overwrites.
 */
#include "engine/audio/Spectrum.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace eng {

bool IsValidSpectrumSize(int bins) {
  // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64. The
  // range check excludes 0, which would pass the bit test.
  return bins >= kMinSpectrumBins && bins <= kMaxSpectrumBins && (bins & (bins - 1)) == 0;
}

namespace {

float WindowValue(FFTWindow w, int i, int n) {
  // Dividing by n - 1 puts the first sample at 0 and the last at 1, so n must be at least 2;
  // Analyze asks for 128 or more.
  const double x = static_cast<double>(i) / static_cast<double>(n - 1);  // 0..1 over the run
  constexpr double kTau = 2 * std::numbers::pi;
  switch (w) {
    case FFTWindow::Rectangular: return 1.0f;
    case FFTWindow::Triangle: return static_cast<float>(1.0 - std::fabs(2.0 * x - 1.0));
    case FFTWindow::Hamming: return static_cast<float>(0.54 - 0.46 * std::cos(kTau * x));
    case FFTWindow::Hanning: return static_cast<float>(0.5 - 0.5 * std::cos(kTau * x));
    case FFTWindow::Blackman:
      return static_cast<float>(0.42 - 0.5 * std::cos(kTau * x) + 0.08 * std::cos(2 * kTau * x));
    case FFTWindow::BlackmanHarris:
      return static_cast<float>(0.35875 - 0.48829 * std::cos(kTau * x) + 0.14128 * std::cos(2 * kTau * x) -
                                0.01168 * std::cos(3 * kTau * x));
  }
  return 1.0f;
}

}  // namespace

struct SpectrumAnalyzer::Impl {
  struct Plan {
    kiss_fftr_cfg cfg = nullptr;
    std::vector<kiss_fft_cpx> freq;
    std::vector<float> input;
  };
  struct Win {
    std::vector<float> values;
    double sum = 0;
  };
  std::map<int, Plan> plans;                    // by transform length
  std::map<std::pair<int, int>, Win> windows;   // by (window kind, length)

  ~Impl() {
    for (auto& [n, p] : plans) kiss_fftr_free(p.cfg);
  }

  Plan& PlanFor(int n) {
    auto it = plans.find(n);
    if (it != plans.end()) return it->second;
    Plan p;
    // The 0 selects the forward transform, and the null arguments make kissfft allocate the memory
    // that ~Impl frees.
    p.cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    // A real transform yields n / 2 + 1 values; Analyze leaves out the last, at half the sample
    // rate.
    p.freq.resize(static_cast<size_t>(n / 2 + 1));
    p.input.resize(static_cast<size_t>(n));
    return plans.emplace(n, std::move(p)).first->second;
  }

  const Win& WindowFor(FFTWindow w, int n) {
    auto key = std::make_pair(static_cast<int>(w), n);
    auto it = windows.find(key);
    if (it != windows.end()) return it->second;
    Win win;
    win.values.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      win.values[static_cast<size_t>(i)] = WindowValue(w, i, n);
      win.sum += win.values[static_cast<size_t>(i)];
    }
    return windows.emplace(key, std::move(win)).first->second;
  }
};

SpectrumAnalyzer::SpectrumAnalyzer() : impl_(std::make_unique<Impl>()) {}
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

bool SpectrumAnalyzer::Analyze(std::span<const float> time, FFTWindow window, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const int bins = static_cast<int>(out.size());
  if (!IsValidSpectrumSize(bins) || time.size() != out.size() * 2) return false;
  const int n = bins * 2;
  Impl::Plan& plan = impl_->PlanFor(n);
  if (!plan.cfg) return false;
  const Impl::Win& win = impl_->WindowFor(window, n);
  for (int i = 0; i < n; ++i)
    plan.input[static_cast<size_t>(i)] = time[static_cast<size_t>(i)] * win.values[static_cast<size_t>(i)];
  kiss_fftr(plan.cfg, plan.input.data(), plan.freq.data());
  // With the rectangular window and 128 samples the sum is 128, so a raw magnitude of 64 becomes
  // 0.5.
  const double scale = win.sum > 0 ? 1.0 / win.sum : 0.0;
  for (int k = 0; k < bins; ++k) {
    const kiss_fft_cpx c = plan.freq[static_cast<size_t>(k)];
    out[static_cast<size_t>(k)] = static_cast<float>(std::hypot(c.r, c.i) * scale);
  }
  return true;
}

}  // namespace eng
