#pragma once
// What a collision event carries: the other party and the contact points between the
// two colliders, as seen from the object that receives the event.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vec3 point{0};          // world position of the contact
  Vec3 normal{0};         // world unit normal, pointing from the other collider toward this one
  float separation = 0;   // signed distance between the surfaces (negative: penetrating), metres
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Passed to OnCollisionEnter/Stay/Exit. Pointers are valid for the duration of the
// callback only; keep a Ref if you need one later.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body (nullptr when it is static)
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // its transform
  // Velocity of the other body minus that of this one, at the first contact (m/s, world),
  // taken from the velocities the bodies had at the start of the step, before the contact
  // slowed them. A ball landing on the ground receives an upward relative velocity.
  Vec3 relativeVelocity{0};
  // Total impulse the solver applied at this pair's contacts in the last step (N s, world,
  // acting on this object). Zero in exit events.
  Vec3 impulse{0};
  std::vector<ContactPoint> contacts;  // empty in exit events

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace eng
