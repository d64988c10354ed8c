#pragma once
// Small builders shared by the physics tests.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

inline eng::BoxCollider* Box(eng::World& w, const char* name, eng::Vec3 pos, eng::Vec3 size,
                             eng::Quat rot = eng::Quat(1, 0, 0, 0)) {
  eng::GameObject* g = w.CreateObject(name);
  g->transform().SetPositionAndRotation(pos, rot);
  auto* b = g->AddComponent<eng::BoxCollider>();
  b->SetSize(size);
  return b;
}

// A static floor whose top face is at y = 0 (a plain box, not the plane form).
inline eng::BoxCollider* Floor(eng::World& w, float halfSize = 50) {
  return Box(w, "floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize});
}

inline eng::Rigidbody* DynamicBox(eng::World& w, const char* name, eng::Vec3 pos, eng::Vec3 size, float mass = 1) {
  eng::BoxCollider* c = Box(w, name, pos, size);
  auto* rb = c->gameObject().AddComponent<eng::Rigidbody>();
  rb->SetMass(mass);
  return rb;
}

inline void Simulate(eng::World& w, float seconds) {
  const int steps = static_cast<int>(seconds / 0.02f + 0.5f);
  for (int i = 0; i < steps; ++i) w.Step(0.02);
}

}  // namespace physics_test
