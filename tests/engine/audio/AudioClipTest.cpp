// Clips from samples and from files.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using eng::AudioClip;

// Gives each test its own directory, named from the run's seed and the test's name, and removes it
// with its contents afterwards.
class ClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("moto_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Writes a quiet sine and returns the path. The wave runs over the interleaved index, so
  // neighbouring channels hold successive points of it.
  std::string Write(const std::string& name, int format, int channels, int rate, int frames) {
    const std::string path = (dir / name).string();
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // Not an ASSERT, because those can only be used in functions returning void.
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> s(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * std::sin(0.01f * static_cast<float>(i));
    sf_writef_float(f, s.data(), frames);
    // Closing completes the file; it must happen before anything loads it.
    sf_close(f);
    return path;
  }

  fs::path dir;
};

TEST_F(ClipFiles, ReadsWavFlacAndOgg) {
  struct Case {
    const char* name;
    int format, channels, rate;
  };
  for (const Case c : {Case{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100},
                       Case{"b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 48000},
                       Case{"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050}}) {
    // Half as many frames as the rate makes each clip 0.5 s long.
    auto clip = AudioClip::Load(Write(c.name, c.format, c.channels, c.rate, c.rate / 2));
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->channels(), c.channels) << c.name;
    EXPECT_EQ(clip->frequency(), c.rate) << c.name;
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f) << c.name;
    // Frame 100 of channel 0 is value 100 * channels: 0.25 * sin(1) = 0.21 in mono, 0.25 * sin(2)
    // = 0.23 in stereo. The tolerance leaves room for the lossy Vorbis file.
    EXPECT_NEAR(clip->Sample(100, 0), 0.25f * std::sin(0.01f * 100 * c.channels), 0.01f) << c.name;
  }
}

TEST_F(ClipFiles, BadFilesGiveNoClip) {
  const std::string junk = (dir / "junk.wav").string();
  std::ofstream(junk) << "RIFF this is not a sound file at all";
  const std::string empty = (dir / "empty.ogg").string();
  std::ofstream{empty};
  // Covers text behind a RIFF tag, an empty file, a missing one, a directory, and a valid file
  // refused for its six channels.
  for (const std::string& path :
       {junk, empty, (dir / "missing.wav").string(), dir.string(),
        Write("surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 48000, 100)})
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
}

TEST(AudioClip, FromSamplesChecksItsShape) {
  auto stereo = AudioClip::FromSamples("s", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 2, 48000);
  ASSERT_NE(stereo, nullptr);
  // Five values make two stereo frames. Sample(1, 1) reads value 1 * 2 + 1 = 3, which is 0.4,
  // while frame 2 is past the end and reads as silence even though 0.5 was passed in.
  EXPECT_EQ(stereo->samples(), 2);  // the partial frame is dropped
  EXPECT_FLOAT_EQ(stereo->Sample(1, 1), 0.4f);
  EXPECT_FLOAT_EQ(stereo->Sample(2, 0), 0.0f);
  auto cleaned = AudioClip::FromSamples("n", {std::nanf(""), INFINITY, 0.5f}, 1, 8000);
  ASSERT_NE(cleaned, nullptr);
  // NaN and infinity are stored as silence instead of making the clip fail.
  EXPECT_FLOAT_EQ(cleaned->Sample(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(cleaned->Sample(1, 0), 0.0f);
  EXPECT_NE(stereo->id(), cleaned->id());
  // Refused for three channels, then for a rate of 1000, then for having no samples.
  EXPECT_EQ(AudioClip::FromSamples("x", {0.1f}, 3, 48000), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("x", {0.1f}, 1, 1000), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("x", {}, 1, 48000), nullptr);
}

}  // namespace
