// Speaker cones pumping with the music, heard through the loopback device.
#include <gtest/gtest.h>

#include "content/som/SistemaSom.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/sound/AudioSourceGetSpectrumDataExample.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace audiotest;

// Two tones mixed into one clip.
eng::AudioClipPtr Chord(float hz1, float a1, float hz2, float a2) {
  std::vector<float> s(static_cast<size_t>(2.0f * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = a1 * std::sin(2 * std::numbers::pi_v<float> * hz1 * t) + a2 * std::sin(2 * std::numbers::pi_v<float> * hz2 * t);
  }
  return eng::AudioClip::FromSamples("chord", std::move(s), 1, kRate);
}

class SpeakerTest : public LoopbackWorld {
 protected:
  eng::AudioSource* Music(const eng::AudioClipPtr& clip) {
    eng::AudioSource* s = MakeSource("NativeMusicPicker");
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
    return s;
  }
  AudioSourceGetSpectrumDataExample* Cone(int bins = 8192) {
    eng::GameObject* go = w.CreateObject("Cone");
    go->transform().SetLocalPosition({1, 2, 3});
    auto* c = go->AddComponent<AudioSourceGetSpectrumDataExample>();
    c->nSamples = bins;
    c->excursion = 1;
    return c;
  }
};

TEST_F(SpeakerTest, PeakIsTheBandOfTheTonePlaying) {
  struct Case {
    float hz;
    int bins;
  };
  for (const Case c : {Case{60, 8192}, Case{150, 8192}, Case{220, 8192}, Case{150, 1024}}) {
    SCOPED_TRACE(c.hz);
    Music(Tone(c.hz, 2.0f, 0.5f));
    AudioSourceGetSpectrumDataExample* cone = Cone(c.bins);
    RunLeft(0.3);
    // Within one bin of the spectrum (plus half a band) of the tone.
    const float bin = 24000.0f / static_cast<float>(c.bins);
    EXPECT_NEAR(cone->peakFrequency, c.hz, bin + 1.5f);
    EXPECT_GT(cone->peakAmplitude, 0.05f);
    w.Destroy(&cone->gameObject());
    w.Destroy(w.Find("NativeMusicPicker"));
    RunLeft(0.04);
  }
}

TEST_F(SpeakerTest, EachBandIsWeightedByItsOwnFrequency) {
  // 290 Hz is twice as loud as 100 Hz, but the crossover curve all but mutes it
  // (0.07 at 290 / 300), so the 100 Hz band is the peak.
  Music(Chord(100, 0.3f, 290, 0.6f));
  AudioSourceGetSpectrumDataExample* cone = Cone();
  RunLeft(0.3);
  EXPECT_NEAR(cone->peakFrequency, 100, 4.5f);
  EXPECT_GT(cone->peakAmplitude, 0.05f) << "the 100 Hz tone, weighted 1";
}

TEST_F(SpeakerTest, ConeMovesAlongItsChosenAxisOnly) {
  struct Case {
    bool frenteTras, cimaBaixo;
    eng::Vec3 axis;
  };
  for (const Case c : {Case{true, false, {0, 1, 0}}, Case{false, true, {0, 0, 1}}, Case{true, true, {0, 0, 1}},
                       Case{false, false, {0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.frenteTras << c.cimaBaixo);
    Music(Tone(60, 2.0f, 0.5f));
    AudioSourceGetSpectrumDataExample* cone = Cone();
    cone->batidaFrenteTras = c.frenteTras;
    cone->batidaCimaBaixo = c.cimaBaixo;
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
      RunLeft(kFrame);
      const eng::Vec3 off = cone->transform().localPosition() - cone->restPosition;
      moved = std::max(moved, std::abs(glm::dot(off, c.axis)));
      EXPECT_NEAR(glm::length(off - c.axis * glm::dot(off, c.axis)), 0, 1e-6f) << "off its axis";
    }
    if (glm::length(c.axis) > 0)
      EXPECT_GT(moved, 0.01f);
    else
      EXPECT_EQ(cone->transform().localPosition(), eng::Vec3(1, 2, 3));
    w.Destroy(&cone->gameObject());
    w.Destroy(w.Find("NativeMusicPicker"));
    RunLeft(0.04);
  }
}

TEST_F(SpeakerTest, NoMusicSilenceOrABadSizeLeavesTheConeAtRest) {
  struct Case {
    const char* what;
    bool source, playing;
    int bins;
  };
  for (const Case c : {Case{"no music object", false, false, 1024}, Case{"stopped", true, false, 1024},
                       Case{"silent", true, true, 1024}, Case{"bad size", true, true, 1000}}) {
    SCOPED_TRACE(c.what);
    eng::AudioSource* s = nullptr;
    if (c.source) {
      s = MakeSource("NativeMusicPicker");
      s->SetClip(Tone(60, 2.0f, c.playing && std::string(c.what) != "silent" ? 0.5f : 0.0f));
      s->SetLoop(true);
      if (c.playing) s->Play();
    }
    AudioSourceGetSpectrumDataExample* cone = Cone(c.bins);
    RunLeft(0.2);
    EXPECT_EQ(cone->peakFrequency, 0);
    EXPECT_EQ(cone->peakAmplitude, 0);
    EXPECT_EQ(cone->transform().localPosition(), eng::Vec3(1, 2, 3));
    w.Destroy(&cone->gameObject());
    if (s) w.Destroy(&s->gameObject());
    RunLeft(0.04);
  }
}

// The analysis written out plainly, as the cone's first version ran it every frame: the
// music's playback summed sample by sample (the position reduced by fmod, the samples
// read through the clip), its spectrum, then the band scan.
struct DirectPeak {
  float frequency = 0, amplitude = 0;
};
DirectPeak DirectAnalysis(const eng::AudioClip& clip, double frame, double step, bool loop, float gain,
                          const AudioSourceGetSpectrumDataExample& cone) {
  const int bins = cone.nSamples;
  std::vector<float> time(static_cast<size_t>(bins) * 2, 0.0f);
  const int n = static_cast<int>(time.size());
  const int len = clip.samples();
  for (int j = 0; j < n; ++j) {
    double pos = frame - static_cast<double>(n - 1 - j) * step;
    if (loop) {
      pos = std::fmod(pos, static_cast<double>(len));
      if (pos < 0) pos += len;
    } else if (pos < 0) {
      continue;
    }
    const int i0 = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i0);
    const int i1 = loop && i0 + 1 >= len ? 0 : i0 + 1;
    time[static_cast<size_t>(j)] += (clip.Sample(i0, 0) * (1 - frac) + clip.Sample(i1, 0) * frac) * gain;
  }
  // A second cone, never run, holds the direct spectrum so that its bands read it.
  AudioSourceGetSpectrumDataExample direct;
  direct.nyquistFrequency = cone.nyquistFrequency;
  direct.spectrum.assign(static_cast<size_t>(bins), 0.0f);
  eng::SpectrumAnalyzer fft;
  fft.Analyze(time, eng::FFTWindow::Rectangular, direct.spectrum);
  DirectPeak peak;
  for (int i = 0; i < cone.samplesLength; ++i) {
    const float low = cone.minFreq + cone.fidelity * static_cast<float>(i);
    const float high = low + cone.fidelity;
    const float amp = direct.GetBandAmplitude(low, high) * cone.crossover.Evaluate((low + high) / 2 / cone.maxFreq);
    if (amp > peak.amplitude) {
      peak.amplitude = amp;
      peak.frequency = (low + high) / 2;
    }
  }
  return peak;
}

// Where the music is heard, or the cone seen, the cone moves exactly as the direct
// analysis says, also where the window reaches back over the loop point, is longer than
// a short loop, or starts before a clip that does not loop.
TEST_F(SpeakerTest, SeenOrHeardTheConeMovesAsTheDirectAnalysis) {
  struct Case {
    const char* what;
    eng::Vec3 listener;
    bool seen, loop;
    int clipRate;
    float seconds, pitch;
    std::vector<int> seeks;  // play positions, clip frames
  };
  const Case cases[] = {
      {"heard", {0, 0, 0}, false, true, 44100, 2.0f, 1.3f, {100, 2500, 50000, 88199}},
      {"seen, not heard", {0, 0, 400}, true, true, 44100, 2.0f, 1.3f, {100, 2500, 50000, 88199}},
      {"heard, a loop shorter than the window", {0, 0, 0}, false, true, 44100, 0.01f, 3.0f, {0, 200, 440}},
      {"heard, not looping", {0, 0, 0}, false, false, 48000, 2.0f, 1.0f, {300, 40000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listenerObject->transform().SetPosition(c.listener);
    std::vector<float> samples(static_cast<size_t>(c.seconds * static_cast<float>(c.clipRate)));
    for (size_t i = 0; i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(c.clipRate);
      samples[i] = 0.4f * std::sin(2 * std::numbers::pi_v<float> * 70 * t) +
                   0.3f * std::sin(2 * std::numbers::pi_v<float> * 160 * t);
    }
    const eng::AudioClipPtr clip = eng::AudioClip::FromSamples("music", std::move(samples), 1, c.clipRate);
    eng::AudioSource* music = Music(clip);
    music->SetLoop(c.loop);
    music->SetPitch(c.pitch);
    music->SetVolume(0.7f);
    music->SetSpatialBlend(1);
    music->SetRolloffMode(eng::AudioRolloffMode::Linear);
    music->SetMaxDistance(60);
    AudioSourceGetSpectrumDataExample* cone = Cone(1024);
    auto* drawn = cone->gameObject().AddComponent<eng::MeshRenderer>();
    float moved = 0;
    for (int f : c.seeks) {
      SCOPED_TRACE(f);
      music->Play();
      music->SetTimeSamples(f);
      // What the renderer leaves behind a frame in which a camera drew the cone (or not).
      drawn->MarkRendered(w.time.frameCount());
      if (c.seen) drawn->MarkVisible(w.time.frameCount());
      w.Step(kFrame);
      const double step = c.pitch * static_cast<float>(c.clipRate) / static_cast<double>(kRate);
      const DirectPeak direct = DirectAnalysis(*clip, f, step, c.loop, music->volume(), *cone);
      EXPECT_EQ(cone->peakFrequency, direct.frequency);
      EXPECT_EQ(cone->peakAmplitude, direct.amplitude);
      const float d = -(direct.amplitude * cone->excursion *
                        std::sin(static_cast<float>(w.time.time()) * direct.frequency));
      EXPECT_EQ(cone->transform().localPosition(), cone->restPosition + eng::Vec3(0, d, 0));
      moved = std::max(moved, std::abs(d));
    }
    EXPECT_GT(moved, 1e-3f) << "the music never moved the cone";
    w.Destroy(&cone->gameObject());
    w.Destroy(w.Find("NativeMusicPicker"));
    RunLeft(0.04);
  }
}

// Out of hearing and out of sight the cone rests, however loud the music plays; it
// pumps again as soon as the listener comes within the music's reach.
TEST_F(SpeakerTest, UnseenAndUnheardTheConeRests) {
  eng::AudioSource* music = Music(Tone(60, 2.0f, 0.5f));
  music->SetSpatialBlend(1);
  music->SetRolloffMode(eng::AudioRolloffMode::Linear);
  music->SetMinDistance(6);
  music->SetMaxDistance(60);
  AudioSourceGetSpectrumDataExample* cone = Cone(1024);
  struct Case {
    float distance;
    bool moves;
  };
  for (const Case c : {Case{30, true}, Case{61, false}, Case{59, true}, Case{400, false}, Case{5, true}}) {
    SCOPED_TRACE(c.distance);
    listenerObject->transform().SetPosition({0, 0, c.distance});
    float travel = 0, peak = 0;
    for (int i = 0; i < 10; ++i) {
      w.Step(kFrame);
      travel = std::max(travel, glm::length(cone->transform().localPosition() - cone->restPosition));
      peak = std::max(peak, cone->peakAmplitude);
    }
    if (c.moves) {
      EXPECT_GT(travel, 0.01f);
    } else {
      EXPECT_EQ(cone->transform().localPosition(), cone->restPosition);
      EXPECT_EQ(peak, 0);
      EXPECT_EQ(cone->peakFrequency, 0);
    }
  }
}

// The city's sound system as its builder makes it: both cones pump with its own music.
TEST_F(SpeakerTest, TheSoundSystemsConesPumpWithItsMusic) {
  // Built as a scene, so its objects wake once complete (the music starts on waking),
  // with a listener in front of it, as the player stands in the city.
  eng::SceneRegistry::Register("SistemaSomTeste", [](eng::World& sw) {
    content::som::BuildSistemaSom(sw, {0, 0, 3}, eng::Euler(0, 0, 0));
    sw.CreateObject("ouvinte")->AddComponent<eng::AudioListener>();
  });
  ASSERT_TRUE(w.LoadScene("SistemaSomTeste"));
  const auto cones = w.FindObjectsOfType<AudioSourceGetSpectrumDataExample>();
  ASSERT_EQ(cones.size(), 2u);
  std::vector<float> travel(cones.size(), 0);
  for (int f = 0; f < 90; ++f) {
    w.Step(kFrame);
    for (size_t i = 0; i < cones.size(); ++i)
      travel[i] = std::max(travel[i], glm::length(cones[i]->transform().localPosition() - cones[i]->restPosition));
  }
  for (float t : travel) {
    EXPECT_GT(t, 1e-4f) << "the cone stays at rest";
    EXPECT_LT(t, 0.05f) << "the cone leaves its cabinet";
  }
}

}  // namespace
