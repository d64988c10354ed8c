/*
 * Turns waiting joints into Bullet constraints and takes them out again; the joint's state owns
 * the constraint while the dynamics world only points to it, so removal comes before release.
 */
#include "engine/physics/Internal.h"

// Joints' Bullet constraints: built once both bodies are in Bullet, dropped when a body
// leaves or the joint breaks.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

using namespace physics_detail;

void PhysicsWorld::Impl::DropJoint(Joint& j) {
  auto& s = j.state();
  if (s.constraint) dynamics.removeConstraint(s.constraint.get());
  s.constraint.reset();
  s.a = s.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoints() {
  for (Joint* j : joints) {
    auto& s = j->state();
    if (!s.wantBuild || j->broken()) continue;
    Rigidbody* a = j->gameObject().GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.get();
    // A body not yet in Bullet leaves wantBuild set, so a later call tries the joint again.
    if (!a || !a->bulletBody()) continue;
    if (b && !b->bulletBody()) continue;
    DropJoint(*j);
    auto c = j->Build(*a->bulletBody(), b ? *b->bulletBody() : btTypedConstraint::getFixedBody(), b == nullptr);
    s.wantBuild = false;
    if (!c) continue;
    if (std::isfinite(j->breakForce) || std::isfinite(j->breakTorque)) {
      const float dt = std::max(1e-4f, owner.world().time.fixedDeltaTime);
      // Bullet compares an impulse, so the smaller limit is multiplied by the step: 500 at 0.02 s
      // gives 10.
      c->setBreakingImpulseThreshold(std::min(j->breakForce, j->breakTorque) * dt);
    }
    dynamics.addConstraint(c.get(), !j->enableCollision);
    s.constraint = std::move(c);
    s.a = a;
    s.b = b;
  }
}

}  // namespace eng
