// Playback through the loopback device: pitch, volume, one-shots, voices, clip changes,
// pause and loop, and the silent layer when there is no device.
#include <algorithm>

#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace audiotest;
using eng::AudioSource;

using Playback = LoopbackWorld;

// A pitch of 2 plays the 1 s clip in 0.5 s, so even the fastest case still sounds for the whole
// 0.3 s run. The first 0.05 s is left out of the measurement, and the 1% tolerance is 4.4 Hz at
// 440 Hz.
TEST_F(Playback, PitchScalesTheHeardFrequency) {
  struct Case {
    float pitch;
    double hz;
  };
  for (const Case c : {Case{1.0f, 440.0}, Case{2.0f, 880.0}, Case{0.5f, 220.0}}) {
    AudioSource* s = MakeSource("tone");
    s->SetClip(Tone(440, 1.0f));
    s->SetPitch(c.pitch);
    s->Play();
    const auto left = RunLeft(0.3);
    EXPECT_NEAR(ZeroCrossingHz(Slice(left, 0.05, 0.3)), c.hz, c.hz * 0.01) << "pitch " << c.pitch;
    // The two extra frames let the old object go and take its last captured samples, so the next
    // pitch is measured on its own sound alone.
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
  }
}

TEST_F(Playback, VolumeScalesTheAmplitude) {
  AudioSource* s = MakeSource("tone");
  s->SetClip(Tone(440, 2.0f));
  s->Play();
  const double full = Rms(Slice(RunLeft(0.2), 0.05, 0.2));
  // Guards the division below: a silent first run would make the ratio meaningless. A sine of
  // amplitude 0.5 has an RMS of about 0.35 at full gain.
  ASSERT_GT(full, 0.05);
  s->SetVolume(0.5f);
  const double half = Rms(Slice(RunLeft(0.2), 0.05, 0.2));
  EXPECT_NEAR(half / full, 0.5, 0.01);
}

TEST_F(Playback, SettingsAreKeptInRange) {
  AudioSource* s = MakeSource("s");
  struct Case {
    float in, volume, pitch, blend;
  };
  // One input goes to all three setters. Volume and blend are held to 0..1, pitch to
  // kMinPitch..kMaxPitch: 1.5 becomes volume 1 but stays pitch 1.5. Both 0 and -1 end at
  // kMinPitch, so a source can't be given a negative pitch.
  for (const Case c : {Case{1.5f, 1.0f, 1.5f, 1.0f}, Case{-1.0f, 0.0f, AudioSource::kMinPitch, 0.0f},
                       Case{0.0f, 0.0f, AudioSource::kMinPitch, 0.0f}, Case{0.3f, 0.3f, 0.3f, 0.3f},
                       Case{99.0f, 1.0f, AudioSource::kMaxPitch, 1.0f}}) {
    s->SetVolume(c.in);
    s->SetPitch(c.in);
    s->SetSpatialBlend(c.in);
    EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.in;
    EXPECT_FLOAT_EQ(s->pitch(), c.pitch) << c.in;
    EXPECT_FLOAT_EQ(s->spatialBlend(), c.blend) << c.in;
  }
  // The maximum asked for lies below the minimum. The test only requires that the range doesn't
  // end up empty or inverted, not which of the two values gives way.
  s->SetMinDistance(20);
  s->SetMaxDistance(5);
  EXPECT_GT(s->maxDistance(), s->minDistance());
}

TEST_F(Playback, OneShotsOverlap) {
  AudioSource* s = MakeSource("horn");
  auto horn = Tone(440, 0.5f, 0.2f);  // 0.1 s is a whole number of periods: copies add up in phase
  s->PlayOneShot(horn);
  const auto single = RunLeft(0.1);
  // The second copy starts 0.1 s into the first, so both sound throughout the next 0.2 s. In
  // phase, their amplitudes of 0.2 add up to 0.4, hence the RMS ratio of 2.
  s->PlayOneShot(horn);
  const auto both = RunLeft(0.2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio.activeVoices(), 2);
  EXPECT_NEAR(Rms(Slice(both, 0.02, 0.18)) / Rms(Slice(single, 0.02, 0.1)), 2.0, 0.05);
  // The copies end at 0.5 s and 0.6 s, and this run reaches 0.7 s. A source with no clip set
  // counts as playing just as long as one of its one-shots lasts.
  RunLeft(0.4);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(Playback, LeastImportantSoundLosesItsVoiceAndCarriesOnSilently) {
  // With a single voice the two sources must compete for it. A lower priority number is the more
  // important one, so 10 takes the voice from 200.
  audio.SetMaxVoices(1);
  AudioSource* minor = MakeSource("minor");
  minor->SetClip(Tone(440, 5.0f));
  minor->SetPriority(200);
  minor->Play();
  EXPECT_NEAR(ZeroCrossingHz(Slice(RunLeft(0.2), 0.05, 0.2)), 440, 5);

  AudioSource* major = MakeSource("major");
  major->SetClip(Tone(1000, 5.0f));
  major->SetPriority(10);
  major->Play();
  EXPECT_NEAR(ZeroCrossingHz(Slice(RunLeft(0.2), 0.05, 0.2)), 1000, 10);
  EXPECT_TRUE(minor->isPlaying());
  // Two runs of 0.2 s have passed, though the source was heard only in the first: its position
  // moves on without a voice. The tolerance of 0.03 leaves room for one frame of 0.02 s.
  EXPECT_NEAR(minor->time(), 0.4, 0.03);
  EXPECT_EQ(audio.activeVoices(), 1);

  // Freeing the voice hands it back to the waiting source, which resumes where it would have been,
  // at 0.6 s, not where it was silenced at 0.2 s.
  major->Stop();
  EXPECT_NEAR(ZeroCrossingHz(Slice(RunLeft(0.2), 0.05, 0.2)), 440, 5);
  EXPECT_NEAR(minor->time(), 0.6, 0.03);
}

TEST_F(Playback, AssigningTheSameClipKeepsPlayingAnotherStops) {
  auto a = Tone(440, 2.0f), b = Tone(660, 2.0f);
  struct Case {
    const char* name;
    eng::AudioClipPtr next;
    bool playing;
  };
  // Only the very clip already assigned leaves playback alone. Another clip or null stops the
  // source, and it doesn't start again by itself.
  for (const Case& c : {Case{"same", a, true}, Case{"other", b, false}, Case{"none", nullptr, false}}) {
    AudioSource* s = MakeSource(c.name);
    s->SetClip(a);
    s->Play();
    RunLeft(0.1);
    const float before = s->time();
    s->SetClip(c.next);
    RunLeft(0.1);
    EXPECT_EQ(s->isPlaying(), c.playing) << c.name;
    if (c.playing) {
      // Carrying on brings the position to about 0.2 s, while a restart would only bring it back
      // to about `before`.
      EXPECT_GT(s->time(), before) << c.name;
    }
    w.Destroy(&s->gameObject());
    RunLeft(0.02);
  }
}

TEST_F(Playback, PauseHoldsTheOffsetAndLoopWrapsIt) {
  AudioSource* s = MakeSource("s");
  s->SetClip(Tone(440, 0.5f));
  s->SetLoop(true);
  s->Play();
  RunLeft(0.2);
  s->Pause();
  const float held = s->time();
  const auto silence = RunLeft(0.2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), held);
  // The first 0.03 s after the pause is not measured, which leaves time for a fade.
  EXPECT_LT(Rms(Slice(silence, 0.03, 0.2)), 1e-4);
  s->UnPause();
  RunLeft(0.5);  // past the clip's end
  EXPECT_TRUE(s->isPlaying());
  // Running 0.5 s, exactly one clip length, from a held offset of about 0.2 s gives fmod(0.7, 0.5)
  // = 0.2, so the position comes back to where it was held.
  EXPECT_NEAR(s->time(), std::fmod(held + 0.5, 0.5), 0.03);

  s->SetLoop(false);
  // With looping off, only about 0.3 s of the clip is left, so 0.6 s is enough to reach its
  // natural end.
  RunLeft(0.6);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, StoppedSourceIsSilent) {
  AudioSource* s = MakeSource("s");
  s->SetClip(Tone(440, 2.0f));
  s->Play();
  RunLeft(0.1);
  s->Stop();
  // State and position are reset by Stop itself, before another frame runs; only the sound needs a
  // moment longer to die away.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  EXPECT_LT(Rms(Slice(RunLeft(0.1), 0.03, 0.1)), 1e-5);
}

// A loud low tone let go in the middle of its wave, every way a sound can end early:
// what is heard fades out and never jumps from one sample to the next by more than the
// tone itself moves (cut dead, it would step by up to its amplitude: a click).
TEST_F(Playback, ASoundEndedWhileItPlaysFadesInsteadOfClicking) {
  struct Way {
    const char* name;
    void (*end)(eng::World&, AudioSource&);
  };
  const Way ways[] = {
      {"Stop", [](eng::World&, AudioSource& s) { s.Stop(); }},
      {"Destroy", [](eng::World& w, AudioSource& s) { w.Destroy(&s.gameObject()); }},
      {"Disable", [](eng::World&, AudioSource& s) { s.SetEnabled(false); }},
      {"NewClip", [](eng::World&, AudioSource& s) { s.SetClip(Tone(60, 1.0f, 0.8f)); }},
  };
  for (const float amplitude : {0.4f, 0.8f}) {
    // The steepest the tone moves between two samples.
    const float slope = 2.0f * std::numbers::pi_v<float> * 60.0f * amplitude / kRate;
    for (const Way& way : ways) {
      SCOPED_TRACE(testing::Message() << way.name << " at amplitude " << amplitude);
      AudioSource* s = MakeSource(way.name);
      s->SetClip(Tone(60, 1.0f, amplitude));
      s->SetLoop(true);
      s->Play();
      // Runs are made of whole frames: 0.11 / 0.02 is 5.5, rounded to 6, so 0.12 s are run, which
      // is 7.2 periods of 60 Hz.
      RunLeft(0.11);  // stopped mid-wave, not at a zero crossing
      way.end(w, *s);
      const std::vector<float> heard = RunLeft(0.2);
      float jump = 0;
      for (size_t i = 1; i < heard.size(); ++i) jump = std::max(jump, std::abs(heard[i] - heard[i - 1]));
      // For amplitude 0.4 the slope is about 0.0031 a sample, so the limit is about 0.0048, far
      // below the step of up to 0.4 that a dead cut would make.
      EXPECT_LT(jump, slope * 1.5f + 1e-4f);
      EXPECT_LT(Rms(Slice(heard, 0.1, 0.2)), 1e-4) << "silent once faded";
      EXPECT_EQ(audio.activeVoices(), 0);
      // The Destroy way, at index 1, has already removed its object, so `s` must not be used again
      // there. The index ties this line to the order of the table.
      if (way.end != ways[1].end) w.Destroy(&s->gameObject());
      RunLeft(0.1);
    }
  }
}

TEST(AudioWithoutDevice, PlaysOnSilently) {
  eng::World w;
  auto& audio = w.Ext<eng::AudioSystem>();
  EXPECT_FALSE(audio.OpenDevice("no such sound device"));
  EXPECT_EQ(audio.output(), eng::AudioOutput::Silent);
  EXPECT_EQ(audio.outputSampleRate(), eng::AudioSystem::kSilentSampleRate);
  w.CreateObject("ears")->AddComponent<eng::AudioListener>();
  auto* s = w.CreateObject("s")->AddComponent<AudioSource>();
  s->SetClip(Tone(110, 0.5f));
  s->Play();
  s->PlayOneShot(Tone(220, 0.1f));
  // Ten frames are 0.2 s. The range 0.18 ± 0.021 accepts a position that counts either nine or ten
  // of them.
  w.RunFrames(10, 0.02);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.18, 0.021);
  EXPECT_EQ(audio.activeVoices(), 0);
  std::vector<float> spectrum(256);
  s->GetSpectrumData(spectrum, 0, eng::FFTWindow::Hanning);
  // The spectrum is still filled although no voice is active, so visuals driven by it keep working
  // without a device.
  EXPECT_GT(*std::max_element(spectrum.begin(), spectrum.end()), 0.01f);
  const auto out = audio.Render(480);
  // 480 frames of two interleaved channels make 960 values, and silence still has the full length.
  EXPECT_EQ(out.size(), 960u);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
  // This brings the total to 0.6 s, past the 0.5 s clip, so a silent source also ends on time.
  w.RunFrames(20, 0.02);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
