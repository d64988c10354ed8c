/*
 * Adding a collider, body or joint only lists it and sets flags; PhysicsWorld::Impl::Prepare reads
 * them before the next step or query and does the building. Removal acts on the Bullet side at
 * once, then flags what is left for rebuilding. The world pointer in a component's state marks it
 * as registered, which makes a repeated call harmless.
 */
#include "engine/physics/Internal.h"

// Registration of colliders, bodies, wheels and joints with the physics world, and the
// lookups from a Bullet object back to the component it stands for.
#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

using namespace physics_detail;

// The search starts at the collider's own object and climbs, so the nearest body registered with
// this world wins.
Rigidbody* PhysicsWorld::Impl::FindOwnerBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->state().world == &owner) return rb;
    }
  }
  return nullptr;
}

Collider* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) const {
  const ObjectInfo* i = InfoOf(o);
  if (!i) return nullptr;
  if (i->kind != ObjKind::Body) return i->collider;
  const auto& ch = i->body->state().children;
  // An index outside the list is still unambiguous when the body has a single child: -1 gives that
  // child, but with three children it gives null.
  if (childIndex < 0 || childIndex >= static_cast<int>(ch.size())) return ch.size() == 1 ? ch[0] : nullptr;
  return ch[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::Impl::LayerPass(const Collider& c, uint32_t mask) const {
  const int l = c.gameObject().layer();
  // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
  // more is undefined. Layer 5 passes when the mask contains 0x20.
  return l >= 0 && l < 32 && (mask & (1u << l)) != 0;
}

// --- Registration ------------------------------------------------------------------------------------
void PhysicsWorld::Impl::Register(Collider& c) {
  if (c.state().world) return;
  c.state().world = &owner;
  c.state().version = 0;
  colliders.push_back(&c);
  c.transform().Watch(true);
  topologyDirty = true;
}

void PhysicsWorld::Impl::Unregister(Collider& c) {
  auto& s = c.state();
  if (s.world != &owner) return;
  RemoveStandalone(c);
  if (Rigidbody* b = s.owner) {
    // Take the child out of the compound at once, so that no query or step between now and
    // the rebuild sees a shape that may be about to go.
    auto& bs = b->state();
    if (bs.compound && s.childIndex >= 0 && s.childIndex < bs.compound->getNumChildShapes()) {
      const int i = s.childIndex;
      bs.compound->removeChildShapeByIndex(i);
      // Bullet fills the gap with the last child, so the list must do the same to keep indices
      // matching. Removing index 0 from A, B, C leaves C, B, and C's childIndex becomes 0.
      std::swap(bs.children[static_cast<size_t>(i)], bs.children.back());
      bs.children.pop_back();
      if (i < static_cast<int>(bs.children.size())) bs.children[static_cast<size_t>(i)]->state().childIndex = i;
    }
    bs.dirty = true;
  }
  s.owner = nullptr;
  s.childIndex = -1;
  s.world = nullptr;
  c.transform().Watch(false);
  if (s.moved) {
    // PushTransforms and WriteBack dereference the entries of this list, so the pointer must not
    // outlive the registration.
    std::erase(moved, &c);
    s.moved = false;
  }
  colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
  topologyDirty = true;
}

void PhysicsWorld::Impl::Register(Rigidbody& b) {
  if (b.state().world) return;
  b.state().world = &owner;
  b.state().dirty = true;
  bodies.push_back(&b);
  ++generation;
  topologyDirty = true;
  bodiesUnsorted = true;
}

void PhysicsWorld::Impl::Unregister(Rigidbody& b) {
  auto& s = b.state();
  if (s.world != &owner) return;
  for (Joint* j : joints)
    if (j->state().a == &b || j->state().b == &b) {
      DropJoint(*j);
      // The joint stays registered and asks to be built again, while its constraint goes before
      // the body object it refers to.
      j->state().wantBuild = true;
    }
  RemoveBodyObject(b);
  for (Collider* c : s.children) {
    c->state().owner = nullptr;
    c->state().childIndex = -1;
  }
  s.children.clear();
  s.compound.reset();
  for (Collider* c : colliders)
    if (c->state().info.body == &b) RemoveStandalone(*c);  // triggers riding on it
  s.world = nullptr;
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &b), bodies.end());
  ++generation;
  topologyDirty = true;
}

void PhysicsWorld::Impl::Register(WheelCollider& w) {
  // Wheels are checked against the list itself, so a second registration adds nothing.
  if (std::find(wheels.begin(), wheels.end(), &w) == wheels.end()) wheels.push_back(&w);
}
void PhysicsWorld::Impl::Unregister(WheelCollider& w) { wheels.erase(std::remove(wheels.begin(), wheels.end(), &w), wheels.end()); }

void PhysicsWorld::Impl::Register(Joint& j) {
  if (j.state().world) return;
  j.state().world = &owner;
  j.state().wantBuild = true;
  joints.push_back(&j);
}

void PhysicsWorld::Impl::Unregister(Joint& j) {
  if (j.state().world != &owner) return;
  DropJoint(j);
  j.state().world = nullptr;
  joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
}

}  // namespace eng
