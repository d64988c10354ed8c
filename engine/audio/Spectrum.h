#pragma once
// Magnitude spectrum of a run of samples, by a real FFT (kissfft).
#include <memory>
#include <span>

namespace eng {

// Window applied to the samples before the transform.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

// Spectrum sizes accepted, in bins: a power of two from 64 to 8192.
inline constexpr int kMinSpectrumBins = 64;
inline constexpr int kMaxSpectrumBins = 8192;
bool IsValidSpectrumSize(int bins);

// Turns 2 × bins time samples into `bins` magnitudes from 0 Hz up to just below half
// the sample rate: bin i covers frequency i × (sampleRate / 2) / bins. Magnitudes are
// normalised by the window's sum, so a sine of amplitude A that falls on a bin reads
// A / 2 there. Keeps one transform set-up per size; main thread only.
class SpectrumAnalyzer {
 public:
  SpectrumAnalyzer();
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
  SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

  // `time` holds 2 × out.size() samples, oldest first. False (out zeroed) when
  // out.size() is not a valid spectrum size or `time` has the wrong length.
  bool Analyze(std::span<const float> time, FFTWindow window, std::span<float> out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
