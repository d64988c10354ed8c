#pragma once
// Engine loops made from a firing model of a four-stroke engine, so that no recording
// ships with the game. Each loop holds a whole number of engine cycles (two crank
// turns each) at one fixed "recorded" revolutions figure, and every filter in it runs
// around the loop, so the loop's end joins its start without a seam; played at pitch
// p it sounds like the same engine at p times the recorded revolutions.
//
// The model: each cylinder fires once per cycle at its crank angle. A firing sends a
// pressure pulse (a soft thump plus a sharper bark and a burst of combustion noise)
// down the exhaust; the pipe's reflections (a feedback comb at the pipe's length), the
// silencer's body resonance and its treble loss shape it; intake roar and a little
// mechanical noise sit under it. Off throttle the pulses are weaker and softer with the
// odd afterfire pop; at the limiter the ignition is cut for a few cycles at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

inline constexpr int kSampleRate = 48000;

// The character of one engine and its exhaust.
struct EngineVoice {
  std::string name;
  // Crank angle of each cylinder's firing within the 720-degree cycle.
  std::vector<float> firingAngles{0};
  float thumpMs = 1.6f;         // rise time of the main exhaust pulse
  float bark = 0.5f;            // 0..1: share of the sharp pulse (a raspier note)
  float combustionNoise = 0.3f;  // 0..1: noise burst per firing
  float pipeLength = 1.1f;      // metres, header to outlet
  float pipeReflection = 0.45f;  // 0..1: how much of a pulse the outlet sends back
  float bodyHz = 160;           // silencer body resonance
  float bodyGain = 0.8f;
  float trebleHz = 2200;        // silencer treble roll-off (one pole)
  float intakeNoise = 0.15f;    // 0..1
  float mechanicalNoise = 0.04f;  // 0..1
  float cylinderSpread = 0.08f;  // 0..1: how much the cylinders differ from each other
  float jitter = 0.05f;         // 0..1: cycle-to-cycle variation of each firing

  int cylinders() const { return static_cast<int>(firingAngles.size()); }
  // Firings per second at `rpm`: rpm / 60 × cylinders / 2.
  float FiringHz(float rpm) const { return rpm / 60.0f * static_cast<float>(cylinders()) / 2.0f; }
  // The rate at which the firing pattern repeats: the firing rate when the firings are
  // evenly spaced, otherwise once per cycle (rpm / 120).
  float PatternHz(float rpm) const;
  bool evenFiring() const;
};

enum class Load {
  On,       // throttle open: full, strong pulses
  Off,      // throttle closed: lean, softer pulses, afterfire pops
  Limiter,  // bouncing off the rev limiter: ignition cut for a few cycles at a time
};

struct EngineLoop {
  eng::AudioClipPtr clip;
  float rpm = 0;  // revolutions the loop was made at (whole cycles fit the loop exactly)
};

// Engine cycles in every loop. Loops with the same count that start together stay in
// step at any revolutions once each is pitched to them, so layers blend without
// cancelling each other. A multiple of the limiter's fire-and-cut pattern (7 cycles).
inline constexpr int kLoopCycles = 28;

// Makes a mono loop of `cycles` engine cycles at close to `rpm` (the exact figure, for
// a whole number of samples, is in the result). The first cylinder fires at the start.
// The loop's RMS level is `rms`. Same arguments, same samples.
EngineLoop RenderEngineLoop(const EngineVoice& voice, float rpm, Load load, float rms, uint32_t seed,
                            int cycles = kLoopCycles, const std::string& name = "engine");

// The raw samples behind RenderEngineLoop, for measurement.
std::vector<float> SynthesiseEngine(const EngineVoice& voice, float rpm, Load load, float rms, uint32_t seed,
                                    int cycles, float* exactRpm);

}  // namespace content::sounds
