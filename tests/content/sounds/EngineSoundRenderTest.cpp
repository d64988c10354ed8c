// The motorbikes' engine sound as a listener hears it: the content's loops and curves on
// the synthesisers, rendered through the loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/EngineSounds.h"
#include "game/sound/Sonavel.h"
#include "game/sound/Sonavel_mobile.h"
#include "tests/content/sounds/SignalKit.h"
#include "tests/engine/audio/AudioTestKit.h"

namespace {

using namespace content::sounds;

const char* const kMotos[] = {"Esportiva", "Naked", "Trilha", "Classica"};
// A jump this many times the local RMS of the jumps is a click. The engine's own firing
// onsets reach about 15.
constexpr double kClick = 20.0;

// Both channels summed: the engine is straight ahead, so this is the sound's mono.
std::vector<float> Mono(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return out;
}

class EngineSoundRender : public audiotest::LoopbackWorld {
 protected:
  Sonavel_mobile* Engine(const char* moto, int ronco = 0) {
    engine = w.CreateObject("engine");
    engine->transform().SetPosition({0, 0, 1});  // a metre in front of the listener
    auto* s = engine->AddComponent<Sonavel_mobile>();
    ApplyLayers(*s, LayersFor(moto, ronco));
    s->objAudioListner = listenerObject;
    s->maxRPMLimit = kMaxRPMLimit;
    s->engineCurrentRPM = 700;
    return s;
  }
  // Runs `seconds` with the revolutions going from `from` to `to` in a straight line.
  std::vector<float> Sweep(Sonavel_mobile& s, float from, float to, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / audiotest::kFrame));
    for (int i = 0; i < frames; ++i) {
      s.engineCurrentRPM = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      w.Step(audiotest::kFrame);
    }
    return Mono(audio.TakeCaptured());
  }

  eng::GameObject* engine = nullptr;
};

TEST_F(EngineSoundRender, PitchFollowsTheRevolutionsFromIdleToTheLimiter) {
  for (const char* moto : kMotos) {
    Sonavel_mobile* s = Engine(moto);
    const EngineVoice& voice = LayersFor(moto, 0).voice;
    for (float rpm : {700.0f, 1500.0f, 2500.0f, 3500.0f, 4500.0f, 5600.0f}) {
      SCOPED_TRACE(std::string(moto) + " at " + std::to_string(static_cast<int>(rpm)));
      s->engineCurrentRPM = rpm;
      RunStereo(0.3);  // settle, and drop what was rendered before
      const std::vector<float> heard = Mono(RunStereo(2.0));
      ASSERT_GT(signalkit::Rms(heard, 0, heard.size()), 0.01);
      const double expected = voice.PatternHz(rpm);
      EXPECT_NEAR(signalkit::RepeatHz(heard, expected / 2.2, expected * 3), expected, expected * 0.05);
      if (voice.evenFiring()) {
        EXPECT_NEAR(expected, voice.FiringHz(rpm), 1e-3);
      }
    }
    engine->SetActive(false);
    RunStereo(0.1);
  }
}

TEST_F(EngineSoundRender, SweepGivesNoClickAndNoLoudnessDip) {
  for (const char* moto : kMotos) {
    SCOPED_TRACE(moto);
    Sonavel_mobile* s = Engine(moto);
    RunStereo(0.5);
    // Idle to just below the limiter, over eight seconds: loudness only rises.
    const std::vector<float> up = Sweep(*s, 700, 5700, 8.0);
    size_t at = 0;
    const double jump = signalkit::WorstJumpRatio(up, &at);
    EXPECT_LT(jump, kClick) << "click at " << static_cast<double>(at) / signalkit::kRate << " s";
    const std::vector<double> loud = signalkit::Loudness(up, 0.3, 0.05);
    double worstDip = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
      double recent = 0;
      for (size_t j = i >= 20 ? i - 20 : 0; j <= i; ++j) recent = std::max(recent, loud[j]);
      worstDip = std::min(worstDip, 20 * std::log10(loud[i] / recent));
    }
    EXPECT_GT(worstDip, -3.0);

    // On into the limiter and back down: no click either.
    std::vector<float> limiter = Sweep(*s, 5700, 6200, 1.0);
    const std::vector<float> bounce = Sweep(*s, 6200, 5900, 0.5);
    limiter.insert(limiter.end(), bounce.begin(), bounce.end());
    const std::vector<float> down = Sweep(*s, 5900, 700, 4.0);
    limiter.insert(limiter.end(), down.begin(), down.end());
    EXPECT_LT(signalkit::WorstJumpRatio(limiter, &at), kClick)
        << "click at " << static_cast<double>(at) / signalkit::kRate << " s";
    engine->SetActive(false);
    RunStereo(0.1);
  }
}

TEST_F(EngineSoundRender, TheClickMeasureCatchesAClick) {
  Sonavel_mobile* s = Engine("Naked");
  s->engineCurrentRPM = 3000;
  RunStereo(0.5);
  std::vector<float> heard = Mono(RunStereo(1.0));
  const double before = signalkit::WorstJumpRatio(heard);
  // A step of the signal's RMS, as a badly joined loop or a source started loud would make.
  const float step = static_cast<float>(signalkit::Rms(heard, 0, heard.size()));
  for (size_t i = heard.size() / 2; i < heard.size(); ++i) heard[i] += step;
  EXPECT_LT(before, kClick);
  EXPECT_GT(signalkit::WorstJumpRatio(heard), kClick);
}

TEST_F(EngineSoundRender, FadesWithDistanceAndRestsWhenFar) {
  Sonavel_mobile* s = Engine("Trilha");
  s->engineCurrentRPM = 1200;
  RunStereo(0.5);
  const double near = signalkit::Rms(Mono(RunStereo(1.0)), 0, 48000);
  engine->transform().SetPosition({0, 0, 20});
  RunStereo(0.2);
  const double far = signalkit::Rms(Mono(RunStereo(1.0)), 0, 48000);
  EXPECT_NEAR(20 * std::log10(far / near), -26.0, 3.0) << "1 m to 20 m";
  engine->transform().SetPosition({0, 0, 60});
  RunStereo(0.2);
  EXPECT_FALSE(s->isCameraNear);
  EXPECT_EQ(engine->GetComponents<eng::AudioSource>().size(), 0u);
  EXPECT_LT(signalkit::Rms(Mono(RunStereo(0.5)), 0, 24000), 1e-5);
}

TEST_F(EngineSoundRender, FullSynthesiserOffThrottleIsQuieterThanOn) {
  engine = w.CreateObject("engine");
  engine->transform().SetPosition({0, 0, 1});
  auto* s = engine->AddComponent<Sonavel>();
  ApplyLayers(*s, LayersFor("Naked", 0, true));
  s->objAudioListner = listenerObject;
  s->maxRPMLimit = kMaxRPMLimit;
  s->engineCurrentRPM = 3500;
  s->gasPedalPressing = true;
  RunStereo(1.0);
  EXPECT_NEAR(s->gasPedalValue, 1.0f, 1e-3f);
  const double on = signalkit::Rms(Mono(RunStereo(1.0)), 0, 48000);
  s->gasPedalPressing = false;
  RunStereo(1.0);
  EXPECT_FALSE(s->medOnSource) << "the on layer has faded out and gone";
  const double off = signalkit::Rms(Mono(RunStereo(1.0)), 0, 48000);
  EXPECT_LT(20 * std::log10(off / on), -4.0);
  EXPECT_GT(20 * std::log10(off / on), -9.0);
}

}  // namespace
