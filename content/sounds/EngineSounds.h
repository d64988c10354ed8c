#pragma once
// The motorbikes' engine sounds: a voice per motorbike template and per exhaust-note
// variant ("ronco"), the loops of every layer made from it, the volume and pitch curves
// that blend them, and the engine-sound objects placed on a motorbike.
//
// Curves take the ratio r = revolutions / kMaxRPMLimit (the bridges set that limit).
// Each layer's pitch curve is r × kMaxRPMLimit / (the layer's recorded revolutions),
// so every layer sounds at the engine's true firing rate; neighbouring layers cross
// over with equal-power fades, under a loudness that rises gently with the revolutions.
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/EngineSynth.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Sonavel;
class Sonavel_mobile;

namespace content::sounds {

inline constexpr float kMaxRPMLimit = 5400;

// Revolutions each layer is made at.
inline constexpr float kIdleRPM = 1100, kLowRPM = 2100, kMediumRPM = 3500, kHighRPM = 5200, kLimiterRPM = 6000;
// Ratios where the layers hand over: [start, end] of each fade.
inline constexpr float kIdleToLow[2] = {0.20f, 0.30f};
inline constexpr float kLowToMedium[2] = {0.45f, 0.55f};
inline constexpr float kMediumToHigh[2] = {0.72f, 0.82f};
inline constexpr float kLimiterIn[2] = {1.07f, 1.10f};
// Loop level (RMS) of the on-throttle and limiter loops; off-throttle loops sit lower.
inline constexpr float kOnRms = 0.16f, kOffRms = 0.08f;

// The exhaust-note variants every motorbike offers, in child order under roncosMoto.
const std::vector<std::string>& RoncoNames();

// The voice of a motorbike template ("Esportiva", "Naked", "Trilha", "Classica") with
// exhaust variant `ronco` (0 = the stock silencer). An unknown name gets the "Naked"
// voice, with one log line; a variant out of range the stock one.
EngineVoice VoiceFor(const std::string& motoName, int ronco);

// Every layer of one voice; the off-throttle loops are made on first use.
struct EngineLayers {
  EngineVoice voice;
  EngineLoop idle, lowOn, medOn, highOn, limiter;
  EngineLoop lowOff, medOff, highOff;  // empty until OffThrottle
  eng::AudioClipPtr reversing;
};
// Made once per (motorbike, variant) and kept for the life of the program.
const EngineLayers& LayersFor(const std::string& motoName, int ronco, bool withOffThrottle = false);

// The curves, at the recorded revolutions of the loops they pitch.
struct EngineCurves {
  eng::AnimationCurve idleVol, idlePitch, lowVol, lowPitch, medVol, medPitch, highVol, highPitch, limiterVol,
      reversingVol, reversingPitch;
};
EngineCurves CurvesFor(const EngineLayers& layers);

// Fills a synthesiser's clips and curves.
void ApplyLayers(Sonavel_mobile& s, const EngineLayers& layers);
void ApplyLayers(Sonavel& s, const EngineLayers& layers);

// The motorbikes' sound mixer: the master group exposes "volume", "grave" and "abafado";
// the engine group "Ronco" under it exposes "distorcerRonco" and "volumeRonco". One for
// the program.
const eng::AudioMixerPtr& MotoMixer();
eng::AudioMixerGroupPtr EngineGroup();

// The exhaust-note volume of the options (0..1) on the engine group; the options'
// default, 0.405, is the level the engine sounds are tuned at (0 dB).
inline constexpr float kVolumeRoncoPadrao = 0.405f;
void SetVolumeRonco(float volume);

}  // namespace content::sounds

namespace content {

// Gives a motorbike its engine sounds, one engine-sound object per exhaust variant
// under its model's roncosMoto parent: the parent's existing children in order (each
// gets the voice of its position), or, when the parent has none, new children placed
// at the silencer (and a parent "Roncos" on the root when the model has none). Each
// object gets a Sonavel_mobile with the variant's loops and curves, routed to `group`,
// and its bridge TrelkToSNV_Mobile. Only the child at `roncoInit` stays active when the
// objects are new; existing children keep their active flags (the model switches them).
void AddEngineSound(eng::GameObject& moto, const std::string& motoName, int roncoInit = 0,
                    eng::AudioMixerGroupPtr group = sounds::EngineGroup(),
                    const eng::Vec3& silencerPosition = eng::Vec3(0.18f, 0.35f, -0.55f));

// Gives a built motorbike its other sounds, where the template left them empty: the
// clip "Sons/Batida" on its model's crash source and on its simulation's collision
// source, and on every ground surface the skid "Sons/Derrapagem" (braking) and the
// rolling "Sons/Rolamento". Call it once the template has made those sources.
void AddVehicleSounds(eng::GameObject& moto);

}  // namespace content
