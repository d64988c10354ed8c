// Speaker cones pumping with the music, heard through the loopback device.
#include <gtest/gtest.h>

#include "content/som/SistemaSom.h"
#include "engine/core/Scene.h"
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

// The city's sound system as its builder makes it: both cones pump with its own music.
TEST_F(SpeakerTest, TheSoundSystemsConesPumpWithItsMusic) {
  // Built as a scene, so its objects wake once complete (the music starts on waking).
  eng::SceneRegistry::Register("SistemaSomTeste",
                               [](eng::World& sw) { content::som::BuildSistemaSom(sw, {0, 0, 3}, eng::Euler(0, 0, 0)); });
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
