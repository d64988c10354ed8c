// Mixer groups and exposed parameters, heard through the loopback device.
#include "engine/audio/AudioMixer.h"

#include "engine/audio/Spectrum.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace audiotest;
using eng::AudioMixer;
using eng::MixerEffect;

// Three parameters act on the master and one on the engine group below it, so sound sent to that
// group passes through both.
eng::AudioMixerPtr GameMixer() {
  auto m = AudioMixer::Create("som");
  auto engine = m->AddGroup("Ronco");
  EXPECT_TRUE(m->ExposeParameter("grave", m->master(), MixerEffect::BassShelfDb));
  EXPECT_TRUE(m->ExposeParameter("volume", m->master(), MixerEffect::VolumeDb));
  EXPECT_TRUE(m->ExposeParameter("abafado", m->master(), MixerEffect::LowPass));
  EXPECT_TRUE(m->ExposeParameter("distorcerRonco", engine, MixerEffect::Distortion));
  return m;
}

TEST(AudioMixer, ExposedParametersReadBackAsSetAndUnknownNamesFail) {
  auto m = GameMixer();
  struct Case {
    const char* name;
    float value;
    bool known;
  };
  // Names are case-sensitive and an empty one is unknown. The 50 dB case must read back unchanged,
  // not limited.
  for (const Case c : {Case{"grave", 6.0f, true}, Case{"volume", -20.0f, true}, Case{"abafado", 0.7f, true},
                       Case{"distorcerRonco", 0.7f, true}, Case{"volume", 50.0f, true}, Case{"agudo", 1.0f, false},
                       Case{"", 1.0f, false}, Case{"Volume", 1.0f, false}}) {
    EXPECT_EQ(m->SetFloat(c.name, c.value), c.known) << c.name;
    // A marker value that shows GetFloat leaves its output alone when the name is unknown.
    float v = -123;
    EXPECT_EQ(m->GetFloat(c.name, v), c.known) << c.name;
    EXPECT_FLOAT_EQ(v, c.known ? c.value : -123) << c.name;
  }
  EXPECT_FALSE(m->SetFloat("volume", std::nanf("")));
  EXPECT_FALSE(m->ExposeParameter("volume", m->master(), MixerEffect::VolumeDb));  // taken
  auto other = AudioMixer::Create("other");
  // A mixer accepts only its own groups, both for exposing a parameter and as a parent.
  EXPECT_FALSE(m->ExposeParameter("x", other->master(), MixerEffect::VolumeDb));
  EXPECT_EQ(m->AddGroup("stray", other->master()), nullptr);
}

TEST(AudioMixer, GroupsFormATreeThatKeepsItsMixerAlive) {
  eng::AudioMixerGroupPtr sfx;
  {
    auto m = AudioMixer::Create("m");
    auto music = m->AddGroup("Music");
    m->AddGroup("Sfx", music);
    // The only handle that outlives this scope. The parents and the mixer must still be reachable
    // through it once m is gone.
    sfx = m->FindGroup("Sfx");
  }
  ASSERT_NE(sfx, nullptr);
  ASSERT_NE(sfx->parent(), nullptr);
  EXPECT_EQ(sfx->parent()->name(), "Music");
  EXPECT_EQ(sfx->parent()->parent()->name(), "Master");
  EXPECT_EQ(sfx->mixer().FindGroup("nothing"), nullptr);
}

class MixerSound : public LoopbackWorld {
 protected:
  // RMS of a tone of `hz` played through the engine group, after `setup`.
  template <class F> double Heard(float hz, F&& setup) {
    auto m = GameMixer();
    setup(*m);
    eng::AudioSource* s = MakeSource("s");
    s->SetOutputMixerGroup(m->FindGroup("Ronco"));
    s->SetClip(Tone(hz, 1.0f, 0.3f));
    s->Play();
    // Skips the first 0.05 s so that the onset does not count in the level.
    const double rms = Rms(Slice(RunLeft(0.2), 0.05, 0.2));
    // Removes the source and runs on briefly, so that nothing of it is left for the next
    // measurement in the same world. The mixer stays alive until the function returns.
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
    return rms;
  }
};

TEST_F(MixerSound, MufflingRemovesHighsAndKeepsLows) {
  const auto muffled = [](AudioMixer& m) { m.SetFloat("abafado", 1); };
  const auto clear = [](AudioMixer&) {};
  // Comparing with the same tone unfiltered cancels the playback level, so only the filter's
  // effect is left.
  EXPECT_LT(Heard(12000, muffled) / Heard(12000, clear), 0.1);
  EXPECT_GT(Heard(150, muffled) / Heard(150, clear), 0.9);
}

TEST_F(MixerSound, VolumeAndGroupGainsMultiply) {
  const double ref = Heard(440, [](AudioMixer&) {});
  struct Case {
    float db, groupVolume;
    double ratio;
  };
  // Decibels become a factor of 10^(dB / 20), so -6.0206 is 0.5 and +6.0206 is 2, which a group
  // volume of 0.5 brings back to 1. At -80 dB the factor is 0.0001, within tolerance of silence.
  for (const Case c : {Case{-6.0206f, 1, 0.5}, Case{0, 0.25f, 0.25}, Case{-80, 1, 0}, Case{6.0206f, 0.5f, 1.0}}) {
    const double got = Heard(440, [&](AudioMixer& m) {
      m.SetFloat("volume", c.db);
      m.FindGroup("Ronco")->SetVolume(c.groupVolume);
    });
    EXPECT_NEAR(got / ref, c.ratio, 0.01) << c.db << " dB, group " << c.groupVolume;
  }
}

TEST_F(MixerSound, BassShelfCutsTheLows) {
  const double ref = Heard(60, [](AudioMixer&) {});
  // A full 12 dB cut would leave about 0.25; the limit of 0.4 allows for a shelf not yet at full
  // depth at 60 Hz. The 8 kHz tone must stay within a tenth.
  EXPECT_LT(Heard(60, [](AudioMixer& m) { m.SetFloat("grave", -12); }) / ref, 0.4);
  const double high = Heard(8000, [](AudioMixer&) {});
  EXPECT_NEAR(Heard(8000, [](AudioMixer& m) { m.SetFloat("grave", -12); }) / high, 1.0, 0.1);
}

TEST_F(MixerSound, DistortionAddsHarmonics) {
  // Energy at the third harmonic of a 375 Hz tone (a bin centre at 4096 bins / 24 kHz).
  const auto thirdHarmonic = [&](float amount) {
    auto m = GameMixer();
    m->SetFloat("distorcerRonco", amount);
    eng::AudioSource* s = MakeSource("s");
    s->SetOutputMixerGroup(m->FindGroup("Ronco"));
    s->SetClip(Tone(375, 1.0f, 0.5f));
    s->Play();
    // Takes 8192 samples, twice the number of bins, starting well after the onset.
    const auto left = Slice(RunLeft(0.4), 0.2, 0.2 + 8192.0 / kRate);
    w.Destroy(&s->gameObject());
    RunLeft(0.04);
    std::vector<float> bins(4096);
    eng::SpectrumAnalyzer fft;
    EXPECT_TRUE(fft.Analyze(left, eng::FFTWindow::BlackmanHarris, bins));
    // Each bin is 24000 / 4096 = 5.86 Hz wide, so 375 Hz is bin 64 and its third harmonic, 1125
    // Hz, is bin 192. Dividing by the fundamental removes any change in overall level.
    return bins[3 * 64] / bins[64];
  };
  // The small constant keeps the check meaningful when the clean tone's ratio is almost zero.
  EXPECT_GT(thirdHarmonic(1.0f), 10 * thirdHarmonic(0.0f) + 1e-3f);
}

}  // namespace
