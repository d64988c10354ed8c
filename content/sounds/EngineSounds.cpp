#include "content/sounds/EngineSounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <utility>

#include "content/sounds/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/sound/Sonavel.h"
#include "game/sound/Sonavel_mobile.h"
#include "game/sound/SetRPMToSlider.h"
#include "game/sound/TrelkToSNV_Mobile.h"

namespace content::sounds {

const std::vector<std::string>& RoncoNames() {
  static const std::vector<std::string> names = {"Original", "Esportivo", "Direto"};
  return names;
}

namespace {

EngineVoice BaseVoice(const std::string& motoName) {
  if (motoName == "Esportiva")
    // An inline four, evenly firing every 180 degrees: a smooth, high howl.
    return {.name = motoName, .firingAngles = {0, 180, 360, 540}, .thumpMs = 0.9f, .bark = 0.45f,
            .combustionNoise = 0.25f, .pipeLength = 0.85f, .pipeReflection = 0.4f, .bodyHz = 240, .bodyGain = 0.7f,
            .trebleHz = 3200, .intakeNoise = 0.25f, .cylinderSpread = 0.05f, .jitter = 0.03f};
  if (motoName == "Trilha")
    // A single: one bark per two turns, open and rough.
    return {.name = motoName, .firingAngles = {0}, .thumpMs = 1.2f, .bark = 0.7f, .combustionNoise = 0.4f,
            .pipeLength = 1.0f, .pipeReflection = 0.5f, .bodyHz = 180, .bodyGain = 0.8f, .trebleHz = 2600,
            .intakeNoise = 0.2f, .jitter = 0.07f};
  if (motoName == "Classica")
    // A narrow V-twin: firings 405 and 315 degrees apart, the loping beat.
    return {.name = motoName, .firingAngles = {0, 405}, .thumpMs = 2.2f, .bark = 0.35f, .combustionNoise = 0.3f,
            .pipeLength = 1.3f, .pipeReflection = 0.5f, .bodyHz = 110, .bodyGain = 1.0f, .trebleHz = 1700,
            .intakeNoise = 0.1f, .cylinderSpread = 0.1f, .jitter = 0.06f};
  if (motoName != "Naked") eng::LogWarn("engine sound: no voice for motorbike '{}'; it gets the twin's", motoName);
  // A parallel twin with a 270-degree crank: firings 270 and 450 degrees apart.
  return {.name = motoName, .firingAngles = {0, 270}, .thumpMs = 1.4f, .bark = 0.6f, .combustionNoise = 0.3f,
          .pipeLength = 1.0f, .pipeReflection = 0.45f, .bodyHz = 150, .bodyGain = 0.9f, .trebleHz = 2300,
          .intakeNoise = 0.15f, .cylinderSpread = 0.08f, .jitter = 0.05f};
}

uint32_t SeedOf(const std::string& name, int ronco, int layer) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ^ (static_cast<uint32_t>(ronco) * 7919u) ^ (static_cast<uint32_t>(layer) * 104729u);
}

// Loudness under the fades: rises gently with the revolutions, 1 from the limiter on.
float Loudness(float r) { return 0.55f + 0.45f * std::clamp(r / 1.1f, 0.0f, 1.0f); }

// Equal-power fade in over [a, b] (out when `in` is false), times the loudness.
void AddFade(std::vector<std::pair<float, float>>& pts, float a, float b, bool in) {
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float r = a + (b - a) * t;
    const float w = in ? std::sin(t * std::numbers::pi_v<float> * 0.5f) : std::cos(t * std::numbers::pi_v<float> * 0.5f);
    pts.emplace_back(r, Loudness(r) * w);
  }
}

void AddFlat(std::vector<std::pair<float, float>>& pts, float a, float b) {
  constexpr int kSteps = 4;
  for (int i = 1; i < kSteps; ++i) {
    const float r = a + (b - a) * static_cast<float>(i) / kSteps;
    pts.emplace_back(r, Loudness(r));
  }
}

// A curve through the points, straight between them (no overshoot below 0 or above
// the loudness at a fade's ends).
eng::AnimationCurve Polyline(const std::vector<std::pair<float, float>>& pts) {
  std::vector<eng::Keyframe> keys;
  for (size_t i = 0; i < pts.size(); ++i) {
    eng::Keyframe k;
    k.time = pts[i].first;
    k.value = pts[i].second;
    if (i > 0)
      k.inTangent = (pts[i].second - pts[i - 1].second) / std::max(1e-6f, pts[i].first - pts[i - 1].first);
    if (i + 1 < pts.size())
      k.outTangent = (pts[i + 1].second - pts[i].second) / std::max(1e-6f, pts[i + 1].first - pts[i].first);
    keys.push_back(k);
  }
  return eng::AnimationCurve(std::move(keys));
}

// The volume of a middle layer: fades in over `in`, holds, fades out over `out`.
eng::AnimationCurve Band(const float (&in)[2], const float (&out)[2]) {
  std::vector<std::pair<float, float>> p;
  AddFade(p, in[0], in[1], true);
  AddFlat(p, in[1], out[0]);
  AddFade(p, out[0], out[1], false);
  return Polyline(p);
}

// Pitch = r × limit / recorded revolutions, straight through 0 and on to r = 2.
eng::AnimationCurve PitchLine(float recordedRpm) {
  const float slope = kMaxRPMLimit / recordedRpm;
  return eng::AnimationCurve({{0.0f, 0.0f, slope, slope}, {2.0f, 2.0f * slope, slope, slope}});
}

}  // namespace

EngineVoice VoiceFor(const std::string& motoName, int ronco) {
  EngineVoice v = BaseVoice(motoName);
  if (ronco == 1) {
    // Sport silencer: less packing, a harder edge.
    v.bark = std::min(1.0f, v.bark + 0.2f);
    v.trebleHz *= 1.35f;
    v.bodyGain *= 0.8f;
    v.combustionNoise *= 1.2f;
  } else if (ronco == 2) {
    // Straight pipe: no silencer body, the raw bark and a ringing pipe.
    v.bark = std::min(1.0f, v.bark + 0.35f);
    v.trebleHz *= 1.9f;
    v.bodyGain *= 0.35f;
    v.pipeReflection = std::min(0.7f, v.pipeReflection + 0.15f);
    v.combustionNoise *= 1.4f;
  }
  v.name = motoName + "/" + RoncoNames()[static_cast<size_t>(std::clamp(ronco, 0, 2))];
  return v;
}

namespace {

// One loop of a voice: the member it fills, the revolutions, load and level it is made
// at, its layer number (which seeds its noise) and its clip's name under the voice.
struct LoopSpec {
  EngineLoop EngineLayers::*loop;
  float rpm;
  Load load;
  float rms;
  int layer;
  const char* name;
};
constexpr LoopSpec kOnThrottleLoops[] = {
    {&EngineLayers::idle, kIdleRPM, Load::On, kOnRms, 0, "idle"},
    {&EngineLayers::lowOn, kLowRPM, Load::On, kOnRms, 1, "lowOn"},
    {&EngineLayers::medOn, kMediumRPM, Load::On, kOnRms, 3, "medOn"},
    {&EngineLayers::highOn, kHighRPM, Load::On, kOnRms, 5, "highOn"},
    {&EngineLayers::limiter, kLimiterRPM, Load::Limiter, kOnRms, 7, "limiter"},
};
constexpr LoopSpec kOffThrottleLoops[] = {
    {&EngineLayers::lowOff, kLowRPM, Load::Off, kOffRms, 2, "lowOff"},
    {&EngineLayers::medOff, kMediumRPM, Load::Off, kOffRms, 4, "medOff"},
    {&EngineLayers::highOff, kHighRPM, Load::Off, kOffRms, 6, "highOff"},
};

// Where a voice's clips are named: "Sons/Ronco/<motorbike>/<variant>/".
std::string ClipFolder(const EngineVoice& voice) { return "Sons/Ronco/" + voice.name + "/"; }

void RenderLoops(EngineLayers& l, std::span<const LoopSpec> specs, const std::string& motoName, int ronco) {
  const std::string folder = ClipFolder(l.voice);
  for (const LoopSpec& spec : specs)
    l.*spec.loop = RenderEngineLoop(l.voice, spec.rpm, spec.load, spec.rms, SeedOf(motoName, ronco, spec.layer),
                                    kLoopCycles, folder + spec.name);
}

}  // namespace

const EngineLayers& LayersFor(const std::string& motoName, int ronco, bool withOffThrottle) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<EngineLayers>> cache;
  if (ronco < 0 || ronco >= static_cast<int>(RoncoNames().size())) ronco = 0;
  auto& slot = cache[{motoName, ronco}];
  if (!slot) {
    auto l = std::make_unique<EngineLayers>();
    l->voice = VoiceFor(motoName, ronco);
    RenderLoops(*l, kOnThrottleLoops, motoName, ronco);
    l->reversing = ReversingWhine(ClipFolder(l->voice) + "reversing");
    slot = std::move(l);
  }
  EngineLayers& l = *slot;
  if (withOffThrottle && !l.lowOff.clip) RenderLoops(l, kOffThrottleLoops, motoName, ronco);
  return l;
}

EngineCurves CurvesFor(const EngineLayers& layers) {
  EngineCurves c;
  {
    std::vector<std::pair<float, float>> p;
    p.emplace_back(0.0f, Loudness(0));
    AddFlat(p, 0.0f, kIdleToLow[0]);
    AddFade(p, kIdleToLow[0], kIdleToLow[1], false);
    c.idleVol = Polyline(p);
  }
  c.lowVol = Band(kIdleToLow, kLowToMedium);
  c.medVol = Band(kLowToMedium, kMediumToHigh);
  {
    std::vector<std::pair<float, float>> p;
    AddFade(p, kMediumToHigh[0], kMediumToHigh[1], true);
    AddFlat(p, kMediumToHigh[1], 1.1f);
    p.emplace_back(1.1f, Loudness(1.1f));
    p.emplace_back(2.0f, Loudness(2.0f));
    c.highVol = Polyline(p);
  }
  {
    std::vector<std::pair<float, float>> p;
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      p.emplace_back(kLimiterIn[0] + (kLimiterIn[1] - kLimiterIn[0]) * t, std::sin(t * std::numbers::pi_v<float> * 0.5f));
    }
    p.emplace_back(2.0f, 1.0f);
    c.limiterVol = Polyline(p);
  }
  c.idlePitch = PitchLine(layers.idle.rpm);
  c.lowPitch = PitchLine(layers.lowOn.rpm);
  c.medPitch = PitchLine(layers.medOn.rpm);
  c.highPitch = PitchLine(layers.highOn.rpm);
  // Reversing follows the road speed over 55 (0 standing, 1 flat out backwards).
  c.reversingVol = eng::AnimationCurve::Linear(0.0f, 0.35f, 1.0f, 0.8f);
  c.reversingPitch = eng::AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 1.7f);
  return c;
}

namespace {

// The clips and curves both synthesisers carry: idle, the on-throttle layers, the
// limiter and reversing.
template <class S>
void ApplyOnThrottle(S& s, const EngineLayers& l) {
  const EngineCurves c = CurvesFor(l);
  s.idleClip = l.idle.clip;
  s.lowOnClip = l.lowOn.clip;
  s.medOnClip = l.medOn.clip;
  s.highOnClip = l.highOn.clip;
  s.maxRPMClip = l.limiter.clip;
  s.reversingClip = l.reversing;
  s.idleVolCurve = c.idleVol;
  s.idlePitchCurve = c.idlePitch;
  s.lowVolCurve = c.lowVol;
  s.lowPitchCurve = c.lowPitch;
  s.medVolCurve = c.medVol;
  s.medPitchCurve = c.medPitch;
  s.highVolCurve = c.highVol;
  s.highPitchCurve = c.highPitch;
  s.maxRPMVolCurve = c.limiterVol;
  s.reversingVolCurve = c.reversingVol;
  s.reversingPitchCurve = c.reversingPitch;
}

}  // namespace

void ApplyLayers(Sonavel_mobile& s, const EngineLayers& l) { ApplyOnThrottle(s, l); }

void ApplyLayers(Sonavel& s, const EngineLayers& l) {
  ApplyOnThrottle(s, l);
  // The off-throttle layers share the curves of their on-throttle namesakes.
  s.lowOffClip = l.lowOff.clip;
  s.medOffClip = l.medOff.clip;
  s.highOffClip = l.highOff.clip;
}

const eng::AudioMixerPtr& MotoMixer() {
  static const eng::AudioMixerPtr mixer = [] {
    eng::AudioMixerPtr m = eng::AudioMixer::Create("SomMoto");
    eng::AudioMixerGroupPtr ronco = m->AddGroup("Ronco");
    m->ExposeParameter("volume", m->master(), eng::MixerEffect::VolumeDb);
    m->ExposeParameter("grave", m->master(), eng::MixerEffect::BassShelfDb);
    m->ExposeParameter("abafado", m->master(), eng::MixerEffect::LowPass);
    m->ExposeParameter("distorcerRonco", ronco, eng::MixerEffect::Distortion);
    m->ExposeParameter("volumeRonco", ronco, eng::MixerEffect::VolumeDb);
    return m;
  }();
  return mixer;
}

void SetVolumeRonco(float volume) {
  // -80 dB is the mixer's silence; full volume lifts the tuned level by about 8 dB.
  const float db = volume <= 0 ? -80.0f : std::max(-80.0f, 20.0f * std::log10(volume / kVolumeRoncoPadrao));
  MotoMixer()->SetFloat("volumeRonco", db);
}

eng::AudioMixerGroupPtr EngineGroup() { return MotoMixer()->FindGroup("Ronco"); }

}  // namespace content::sounds

namespace content {

void AddEngineSound(eng::GameObject& moto, const std::string& motoName, int roncoInit, eng::AudioMixerGroupPtr group,
                    const eng::Vec3& silencerPosition) {
  eng::World& w = moto.world();
  Moto* model = moto.GetComponent<Moto>();
  eng::GameObject* parent = model ? model->ronco.roncosMoto.get() : nullptr;
  if (!parent) {
    parent = w.CreateObject("Roncos");
    parent->transform().SetParent(&moto.transform(), false);
    if (model) model->ronco.roncosMoto = parent;
  }
  std::vector<eng::GameObject*> objects;
  for (eng::Transform* child : parent->transform().children()) objects.push_back(&child->gameObject());
  if (objects.empty()) {
    for (size_t i = 0; i < sounds::RoncoNames().size(); ++i) {
      eng::GameObject* go = w.CreateObject("Ronco" + sounds::RoncoNames()[i]);
      go->transform().SetParent(&parent->transform(), false);
      go->transform().SetLocalPosition(silencerPosition);
      go->SetActive(static_cast<int>(i) == roncoInit);
      objects.push_back(go);
    }
    if (model) model->ronco.roncoInit = roncoInit;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    auto* synth = objects[i]->AddComponent<Sonavel_mobile>();
    sounds::ApplyLayers(*synth, sounds::LayersFor(motoName, static_cast<int>(i)));
    synth->audioMixer = group;
    objects[i]->AddComponent<TrelkToSNV_Mobile>();
    // The workshop's engine test feeds the sound instead of the motorbike while it runs.
    objects[i]->AddComponent<MobileSetRPMToSlider>()->SetEnabled(false);
  }
}

void AddVehicleSounds(eng::GameObject& moto) {
  const eng::AudioClipPtr impact = sounds::Clip("Sons/Batida");
  auto fill = [&](eng::AudioSource* src) {
    if (src && !src->clip()) src->SetClip(impact);
  };
  if (Moto* model = moto.GetComponent<Moto>()) fill(model->crashSound.get());
  if (BikeControl* bike = moto.GetComponent<BikeControl>()) {
    fill(bike->bikeSounds.lowCrash.get());
    for (BikeControl::HitGround& g : bike->bikeSetting.hitGround) {
      if (!g.brakeSound) g.brakeSound = std::const_pointer_cast<eng::AudioClip>(sounds::Clip("Sons/Derrapagem"));
      if (!g.groundSound) g.groundSound = std::const_pointer_cast<eng::AudioClip>(sounds::Clip("Sons/Rolamento"));
    }
  }
}

}  // namespace content
