/*
 * Runs a pool of particles on the CPU: Update feeds the frame time to Simulate, which ages, moves
 * and removes particles before it emits, so a newborn first moves on the next step. Timed emission
 * and Emit both go through Spawn, which enforces maxParticles. The playing state gates timed
 * emission alone. Positions are stored in the simulation space, and WorldPosition converts them
 * for bounds.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {
const Vec3 kGravity{0, -9.81f, 0};
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(world().time.deltaTime()); }

void ParticleSystem::Play() {
  playing_ = true;
  emission.enabled = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
  // Drops the fraction of a birth still owed, so a later Play counts from zero.
  emitDebt_ = 0;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  const Transform& t = transform();
  // A direction inside the cone around forward, in the object's frame.
  const float half = Clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
  // Uniform in the cosine, so directions cover the cone's cap evenly instead of crowding its axis.
  const float cosA = LerpUnclamped(1.0f, std::cos(half), random_.Value());
  const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  const float phi = random_.Range(0.0f, 6.2831853f);
  const Vec3 localDir(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
  // The square root spreads births evenly over the disc's area; a plain random radius would crowd
  // the centre.
  const float rr = shapeRadius * std::sqrt(random_.Value());
  const float pa = random_.Range(0.0f, 6.2831853f);
  const Vec3 localPos(rr * std::cos(pa), rr * std::sin(pa), 0);
  const Vec3 localVel = localDir * startSpeed + startVelocity;
  Particle p;
  if (simulationSpace == SimulationSpace::World) {
    p.position = t.TransformPoint(localPos);
    p.velocity = t.TransformDirection(localVel);
  } else {
    p.position = localPos;
    p.velocity = localVel;
  }
  p.color = startColor;
  p.size = startSize;
  p.age = 0;
  // Kept above zero because Simulate divides the age by it.
  p.lifetime = std::max(1e-3f, startLifetime);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  // Age and move the living ones; gravity is a world acceleration.
  Vec3 g = kGravity * gravityModifier;
  // Local velocities are in the object's frame, so gravity is turned into it and still pulls down
  // in the world.
  if (simulationSpace == SimulationSpace::Local) g = transform().InverseTransformDirection(g);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    const float life = Clamp01(p.age / p.lifetime);
    // Recomputed from the current start values, so changing startSize also resizes living
    // particles.
    p.size = startSize * LerpUnclamped(1.0f, endSizeMultiplier, life);
    p.color = startColor;
    p.color.a = startColor.a * LerpUnclamped(1.0f, endAlpha, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_ && emission.enabled && emission.rateOverTime > 0) {
    // Fractions carry over: 10 a second over 0.25 s owes 2.5, spawns two and keeps 0.5.
    emitDebt_ += emission.rateOverTime * dt;
    // A long frame cannot burst more than the pool holds.
    emitDebt_ = std::min(emitDebt_, static_cast<float>(std::max(0, maxParticles)));
    // The small allowance keeps 20/s over ten 0.02 s steps at four, not three.
    while (emitDebt_ >= 1 - 1e-4f) {
      emitDebt_ -= 1;
      Spawn();
    }
  }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

AABB ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), Vec3(0)};
  // Seeded with a real particle so the box does not stretch to the world origin.
  AABB box{WorldPosition(particles_[0]), Vec3(0)};
  float maxSize = 0;
  for (const Particle& p : particles_) {
    box.Encapsulate(WorldPosition(p));
    maxSize = std::max(maxSize, p.size);
  }
  box.extents += Vec3(maxSize * 0.5f);
  return box;
}

}  // namespace eng
