#pragma once
// A particle emitter and its renderer: camera-facing sprites born at the object at
// `emission.rateOverTime` a second while emission is on, each living `startLifetime`
// seconds, moving with its start velocity under gravity. Particles keep flying
// when emission is switched off. All systems that share a material are drawn in
// one batch. The simulation runs in the component's Update on scaled time.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RendererComponent.h"

namespace eng {

enum class SimulationSpace { World, Local };

class ParticleSystem : public RendererComponent {
 public:
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles a second
  };
  struct Particle {
    Vec3 position, velocity;
    Color color;
    float size, age, lifetime;
  };

  Emission emission;
  float startLifetime = 1.5f;  // seconds
  float startSpeed = 1.0f;     // m/s along a direction inside the cone
  float startSize = 0.5f;      // metres
  Color startColor = Color::White();
  // Added to every particle's start velocity, in the object's frame (m/s).
  Vec3 startVelocity{0, 0, 0};
  // Multiplies the world gravity (0, -9.81, 0); negative floats upward (smoke).
  float gravityModifier = 0;
  // Spread of start directions around the object's forward axis, degrees (half angle).
  float coneAngle = 25.0f;
  float shapeRadius = 0.1f;  // birth positions within this radius, metres
  // Size at the end of life as a multiple of the start size; alpha fades to
  // `endAlpha` times the start alpha.
  float endSizeMultiplier = 1.0f;
  float endAlpha = 0.0f;
  int maxParticles = 256;
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool playOnAwake = true;

  void Play();
  void Stop();   // stops emitting and playing; living particles age out
  void Clear();  // removes every living particle
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by `seconds` (Update calls it with the frame's scaled delta).
  void Simulate(float seconds);
  // Particle positions are in world space for SimulationSpace::World and in the
  // object's frame otherwise.
  Vec3 WorldPosition(const Particle& p) const;

  RendererKind kind() const override { return RendererKind::Particles; }
  AABB bounds() const override;

  void Awake() override;
  void Update() override;

 private:
  void Spawn();
  std::vector<Particle> particles_;
  float emitDebt_ = 0;
  bool playing_ = false;
  Random random_{7};
};

}  // namespace eng
