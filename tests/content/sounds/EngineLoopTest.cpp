#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/EngineSounds.h"
#include "content/sounds/EngineSynth.h"
#include "content/sounds/SoundEffects.h"
#include "tests/content/sounds/SignalKit.h"

namespace {

using namespace content::sounds;

const char* const kMotos[] = {"Esportiva", "Naked", "Trilha", "Classica"};

std::vector<float> Tiled(const eng::AudioClip& c, int times) {
  std::vector<float> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), c.data().begin(), c.data().end());
  return out;
}

struct NamedLoop {
  const char* name;
  const EngineLoop* loop;
  float rms;
};

std::vector<NamedLoop> AllLoops(const EngineLayers& l) {
  return {{"idle", &l.idle, kOnRms},       {"lowOn", &l.lowOn, kOnRms},     {"medOn", &l.medOn, kOnRms},
          {"highOn", &l.highOn, kOnRms},   {"limiter", &l.limiter, kOnRms}, {"lowOff", &l.lowOff, kOffRms},
          {"medOff", &l.medOff, kOffRms},  {"highOff", &l.highOff, kOffRms}};
}

TEST(EngineLoops, SeamlessLevelledAndRepeatingAtTheFiringPattern) {
  // Every template with its stock exhaust, and the other exhaust notes of two of them
  // (each set takes a while to make in a sanitised build).
  std::vector<std::pair<std::string, int>> sets;
  for (const char* moto : kMotos) sets.emplace_back(moto, 0);
  for (int ronco = 1; ronco < static_cast<int>(RoncoNames().size()); ++ronco) {
    sets.emplace_back("Trilha", ronco);
    sets.emplace_back("Esportiva", ronco);
  }
  for (const auto& [moto, ronco] : sets) {
    {
      const EngineLayers& l = LayersFor(moto, ronco, ronco == 0);
      for (const NamedLoop& n : AllLoops(l)) {
        if (!n.loop->clip && ronco != 0) continue;  // off-throttle loops made for the stock set only
        SCOPED_TRACE(moto + "/" + RoncoNames()[static_cast<size_t>(ronco)] + "/" + n.name);
        ASSERT_TRUE(n.loop->clip);
        const eng::AudioClip& c = *n.loop->clip;
        EXPECT_EQ(c.channels(), 1);
        EXPECT_EQ(c.frequency(), kSampleRate);
        // Whole cycles: the loop's length is a whole number of engine cycles.
        const double cycles = c.samples() / (120.0 / n.loop->rpm * kSampleRate);
        EXPECT_NEAR(cycles, std::round(cycles), 1e-3);
        // Level.
        const double rms = signalkit::Rms(c.data(), 0, c.data().size());
        EXPECT_NEAR(rms, n.rms, n.rms * 0.03);
        float peak = 0;
        for (float v : c.data()) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 1.0f);
        // Seam: the step from the last sample back to the first is no larger than the
        // steps inside the loop.
        EXPECT_LE(std::fabs(c.data().front() - c.data().back()), signalkit::LargestStep(c.data()));
        // The loop repeats at the engine's firing pattern (the limiter's cuts and the
        // off-throttle afterfire pops fall where they will).
        if (n.rms == kOnRms && std::string(n.name) != "limiter") {
          const double expected = l.voice.PatternHz(n.loop->rpm);
          // Searched from a third of the expected rate to three times it: an octave
          // either way would show.
          const double hz = signalkit::RepeatHz(Tiled(c, 2), expected / 3, expected * 3, 0.6);
          EXPECT_NEAR(hz, expected, expected * 0.01);
        }
      }
    }
  }
}

TEST(EngineLoops, OffThrottleIsLeanerThanOn) {
  for (const char* moto : kMotos) {
    SCOPED_TRACE(moto);
    const EngineLayers& l = LayersFor(moto, 0, true);
    const std::pair<const EngineLoop*, const EngineLoop*> pairs[] = {
        {&l.lowOn, &l.lowOff}, {&l.medOn, &l.medOff}, {&l.highOn, &l.highOff}};
    for (const auto& [on, off] : pairs) {
      EXPECT_LT(signalkit::Rms(off->clip->data(), 0, off->clip->data().size()),
                0.75 * signalkit::Rms(on->clip->data(), 0, on->clip->data().size()));
      EXPECT_LT(signalkit::SpectralCentroid(off->clip->data()), signalkit::SpectralCentroid(on->clip->data()));
    }
  }
}

TEST(EngineLoops, SameArgumentsGiveTheSameSamples) {
  const EngineVoice v = VoiceFor("Trilha", 1);
  float a = 0, b = 0;
  EXPECT_EQ(SynthesiseEngine(v, 3000, Load::On, 0.1f, 42, 8, &a), SynthesiseEngine(v, 3000, Load::On, 0.1f, 42, 8, &b));
  EXPECT_EQ(a, b);
  EXPECT_NEAR(a, 3000, 3000 * 0.05);
}

TEST(EngineLoops, EveryTemplateHasItsOwnVoice) {
  // Cylinders and firing: a four, a 270-degree twin, a single, a narrow V-twin.
  struct Case {
    const char* moto;
    int cylinders;
    bool even;
  };
  for (const Case& c : {Case{"Esportiva", 4, true}, Case{"Naked", 2, false}, Case{"Trilha", 1, true},
                        Case{"Classica", 2, false}}) {
    const EngineVoice v = VoiceFor(c.moto, 0);
    EXPECT_EQ(v.cylinders(), c.cylinders) << c.moto;
    EXPECT_EQ(v.evenFiring(), c.even) << c.moto;
    EXPECT_FLOAT_EQ(v.FiringHz(6000), 6000 / 60.0f * c.cylinders / 2) << c.moto;
  }
  // The exhaust variants sound apart: the straight pipe is brighter than the stock one.
  for (const char* moto : kMotos) {
    const auto stock = SynthesiseEngine(VoiceFor(moto, 0), kMediumRPM, Load::On, kOnRms, 1, 12, nullptr);
    const auto open = SynthesiseEngine(VoiceFor(moto, 2), kMediumRPM, Load::On, kOnRms, 1, 12, nullptr);
    EXPECT_GT(signalkit::SpectralCentroid(open), 1.1 * signalkit::SpectralCentroid(stock)) << moto;
  }
}

TEST(EngineLoops, UnknownTemplateGetsTheTwin) {
  EXPECT_EQ(VoiceFor("NoSuchBike", 0).firingAngles, VoiceFor("Naked", 0).firingAngles);
  EXPECT_EQ(&LayersFor("Naked", 99), &LayersFor("Naked", 0)) << "a variant out of range is the stock one";
}

TEST(SoundEffects, NamedClipsAreMadeOnceAndUnknownNamesAreRefused) {
  for (const char* name : {"Sons/Buzina", "Sons/Derrapagem", "Sons/Rolamento", "Sons/Batida", "Sons/Re"}) {
    SCOPED_TRACE(name);
    eng::AudioClipPtr c = Clip(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c, Clip(name));
    EXPECT_GT(c->length(), 0.3f);
    float peak = 0;
    for (float v : c->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
  }
  EXPECT_EQ(Clip("Sons/Nada"), nullptr);
  // The looping ones join without a jump.
  for (const char* name : {"Sons/Derrapagem", "Sons/Rolamento", "Sons/Re"}) {
    const eng::AudioClip& c = *Clip(name);
    EXPECT_LE(std::fabs(c.data().front() - c.data().back()), signalkit::LargestStep(c.data())) << name;
  }
}

}  // namespace
