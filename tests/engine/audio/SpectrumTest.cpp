// Spectrum of a playing source.
#include "engine/audio/Spectrum.h"

#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace audiotest;
using eng::FFTWindow;

// Ties give the lowest index, and an empty vector gives 0.
int Peak(const std::vector<float>& v) {
  return static_cast<int>(std::max_element(v.begin(), v.end()) - v.begin());
}

using Spectrum = LoopbackWorld;

TEST_F(Spectrum, ToneOf110HzPeaksInItsBin) {
  eng::AudioSource* s = MakeSource("music");
  s->SetClip(Tone(110, 2.0f, 0.8f));
  s->SetLoop(true);
  s->Play();
  RunLeft(0.4);
  const double nyquist = audio.outputSampleRate() / 2.0;
  struct Case {
    int bins;
    FFTWindow window;
  };
  // The bins divide 0 to 24000 Hz evenly: with 1024 of them, 110 * 1024 / 24000 = 4.69, so the
  // peak is in bin 5. With 64 the tone falls into bin 0, with 8192 into bin 38. The window must
  // not move the peak.
  for (const Case c : {Case{1024, FFTWindow::Rectangular}, Case{1024, FFTWindow::Hanning},
                       Case{4096, FFTWindow::BlackmanHarris}, Case{8192, FFTWindow::Hamming},
                       Case{64, FFTWindow::Triangle}, Case{2048, FFTWindow::Blackman}}) {
    std::vector<float> bins(static_cast<size_t>(c.bins));
    s->GetSpectrumData(bins, 0, c.window);
    EXPECT_EQ(Peak(bins), static_cast<int>(std::lround(110 * c.bins / nyquist))) << c.bins << " " << int(c.window);
  }
}

TEST_F(Spectrum, SilenceAndBadRequestsGiveZeros) {
  eng::AudioSource* s = MakeSource("music");
  s->SetClip(Tone(110, 2.0f));
  const auto allZero = [](const std::vector<float>& v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return x == 0; });
  };
  // Filled with 7 so that zeros can only come from the call writing them.
  std::vector<float> bins(512, 7.0f);
  s->GetSpectrumData(bins, 0, FFTWindow::Rectangular);  // not playing
  EXPECT_TRUE(allZero(bins));

  s->Play();
  RunLeft(0.2);
  // 100 is not a power of two, 32 is too few and 16384 too many; the test above shows that 64 and
  // 8192 are accepted.
  for (int size : {100, 32, 16384}) {
    std::vector<float> bad(static_cast<size_t>(size), 7.0f);
    s->GetSpectrumData(bad, 0, FFTWindow::Rectangular);
    EXPECT_TRUE(allZero(bad)) << size;
  }
  s->GetSpectrumData(bins, 1, FFTWindow::Rectangular);  // a mono clip has no channel 1
  EXPECT_TRUE(allZero(bins));
  s->GetSpectrumData(bins, 5, FFTWindow::Rectangular);
  EXPECT_TRUE(allZero(bins));
  // A valid request on the same playing source gives data, so the zeros before it were due to the
  // requests.
  s->GetSpectrumData(bins, 0, FFTWindow::Rectangular);
  EXPECT_FALSE(allZero(bins));
}

TEST(SpectrumAnalyzer, SineOnABinReadsHalfItsAmplitude) {
  constexpr int kBins = 256;
  std::vector<float> time(2 * kBins);
  for (size_t i = 0; i < time.size(); ++i)
    time[i] = 0.6f * std::sin(2 * std::numbers::pi_v<float> * 10 * static_cast<float>(i) / time.size());
  std::vector<float> out(kBins);
  eng::SpectrumAnalyzer fft;
  for (FFTWindow w : {FFTWindow::Rectangular, FFTWindow::Hanning, FFTWindow::Blackman}) {
    ASSERT_TRUE(fft.Analyze(time, w, out));
    EXPECT_EQ(Peak(out), 10);
    // An amplitude of 0.6 reads 0.3 under each window, so the loss a window causes is compensated.
    EXPECT_NEAR(out[10], 0.3f, 0.01f) << int(w);
  }
  // 100 samples don't match 256 bins, which need 512.
  EXPECT_FALSE(fft.Analyze(std::span<const float>(time).first(100), FFTWindow::Rectangular, out));
}

}  // namespace
