#include "engine/physics/Internal.h"

// Collision and trigger events: the contacts of the last step turned into enter, stay and
// exit callbacks on the components concerned.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

using namespace physics_detail;

namespace {

// Contacts farther apart than this (m) are not reported as touching.
constexpr float kContactOffset = 0.01f;

using PairKey = PhysicsWorld::Impl::PairKey;
using Pair = PhysicsWorld::Impl::Pair;

GameObject& ReceiverOf(Collider& c) {
  if (IsController(c)) return c.gameObject();
  if (Rigidbody* b = c.attachedRigidbody()) return b->gameObject();
  return c.gameObject();
}

struct RawContact {
  btVector3 point, normalOnB;  // normal from b toward a (a is the pair's first collider)
  float distance;
  float impulse;
};

enum class EventKind { Enter = 0, Stay = 1, Exit = 2 };

struct Event {
  EventKind kind;
  bool trigger;
  Ref<Collider> a, b;
  std::vector<RawContact> contacts;
};

// Marks every pair touching in the last step (adding the new ones to `pairs`) and returns
// the contact points of the solid pairs.
std::map<PairKey, std::vector<RawContact>> CollectTouching(PhysicsWorld::Impl& im) {
  std::map<PairKey, std::vector<RawContact>> touching;
  const int nm = im.dispatcher.getNumManifolds();
  for (int i = 0; i < nm; ++i) {
    btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kContactOffset) continue;
      Collider* c0 = im.Resolve(o0, pt.m_index0);
      Collider* c1 = im.Resolve(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      if (!trigger && (IsController(*c0) || IsController(*c1))) continue;
      const bool swap = c1 < c0;
      PairKey key{swap ? c1 : c0, swap ? c0 : c1};
      auto& list = touching[key];
      auto it = im.pairs.find(key);
      if (it == im.pairs.end() || !it->second.a.get() || !it->second.b.get()) {
        Pair p;
        p.a = const_cast<Collider*>(key.a);
        p.b = const_cast<Collider*>(key.b);
        p.trigger = trigger;
        im.pairs[key] = p;
        it = im.pairs.find(key);
        it->second.fresh = true;
      }
      it->second.touched = true;
      if (!trigger) {
        // Bullet's normal points from body 1 toward body 0; store it from b toward a.
        const btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        list.push_back({(pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, n, pt.getDistance(),
                        pt.getAppliedImpulse()});
      }
    }
  }
  return touching;
}

// One event per known pair: enter for a new one, stay for one still touching, exit (and
// forgotten) for one no longer touching.
std::vector<Event> PairEvents(std::map<PairKey, Pair>& pairs, std::map<PairKey, std::vector<RawContact>>& touching) {
  std::vector<Event> events;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    if (p.touched) {
      Event e{p.fresh ? EventKind::Enter : EventKind::Stay, p.trigger, p.a, p.b, {}};
      auto t = touching.find(it->first);
      if (t != touching.end()) e.contacts = std::move(t->second);
      events.push_back(std::move(e));
      p.touched = false;
      p.fresh = false;
      ++it;
    } else {
      events.push_back({EventKind::Exit, p.trigger, p.a, p.b, {}});
      it = pairs.erase(it);
    }
  }
  return events;
}

// The components told about an event on `self`: those of the object carrying its body
// and, for a trigger carried by a body, those on the trigger's own object (a zone
// component beside its trigger box).
std::vector<Ref<Component>> ReceiversOf(Collider& self) {
  GameObject& recv = ReceiverOf(self);
  std::vector<Ref<Component>> comps;
  for (const auto& c : recv.components()) comps.emplace_back(c.get());
  if (self.isTrigger() && &self.gameObject() != &recv)
    for (const auto& c : self.gameObject().components()) comps.emplace_back(c.get());
  return comps;
}

void DeliverTrigger(World& w, EventKind kind, std::vector<Ref<Component>>& comps, Collider* other) {
  static const char* const kTrig[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  Ref<Collider> otherRef(other);
  for (auto& cr : comps) {
    Component* c = cr.get();
    Collider* o = otherRef.get();
    if (!c || !o || c->destroyRequested() || !c->gameObject().activeInHierarchy()) continue;
    w.Guard(c, kTrig[static_cast<int>(kind)], [&] {
      if (kind == EventKind::Enter) c->OnTriggerEnter(*o);
      else if (kind == EventKind::Stay) c->OnTriggerStay(*o);
      else c->OnTriggerExit(*o);
    });
  }
}

// The collision as `self` sees it: contact normals point toward `self` (`sign` is +1 for
// the pair's first collider), the impulse summed, and the velocities the bodies met with.
Collision CollisionFor(Collider* self, Collider* other, float sign, const std::vector<RawContact>& contacts) {
  Collision col;
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = &other->gameObject();
  col.transform = &other->transform();
  Rigidbody* mine = self->attachedRigidbody();
  btVector3 impulse(0, 0, 0);
  for (const RawContact& rc : contacts) {
    ContactPoint cp;
    cp.point = FromBt(rc.point);
    cp.normal = FromBt(rc.normalOnB) * sign;
    cp.separation = rc.distance;
    cp.thisCollider = self;
    cp.otherCollider = other;
    col.contacts.push_back(cp);
    impulse += rc.normalOnB * (rc.impulse * sign);
  }
  col.impulse = FromBt(impulse);
  if (!col.contacts.empty()) {
    // With the velocities the bodies had as they met: after the step the solver has
    // already taken the approach speed away.
    const btVector3 p = ToBt(col.contacts[0].point);
    auto approach = [&p](Rigidbody* rb) {
      btRigidBody* bt = rb ? rb->bulletBody() : nullptr;
      if (!bt) return btVector3(0, 0, 0);
      const auto& st = rb->state();
      return st.preLin + st.preAng.cross(p - bt->getCenterOfMassPosition());
    };
    col.relativeVelocity = FromBt(approach(col.rigidbody) - approach(mine));
  }
  return col;
}

void DeliverCollision(World& w, EventKind kind, std::vector<Ref<Component>>& comps, const Collision& col,
                      const Ref<Collider>& otherRef) {
  static const char* const kColl[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
  for (auto& cr : comps) {
    Component* c = cr.get();
    if (!c || c->destroyRequested() || !c->gameObject().activeInHierarchy() || !otherRef.get()) continue;
    w.Guard(c, kColl[static_cast<int>(kind)], [&] {
      if (kind == EventKind::Enter) c->OnCollisionEnter(col);
      else if (kind == EventKind::Stay) c->OnCollisionStay(col);
      else c->OnCollisionExit(col);
    });
  }
}

}  // namespace

void PhysicsWorld::Impl::RaiseEvents() {
  auto touching = CollectTouching(*this);
  std::vector<Event> events = PairEvents(pairs, touching);
  World& w = owner.world();
  for (Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      if (!self || !other) continue;
      std::vector<Ref<Component>> comps = ReceiversOf(*self);
      if (e.trigger) {
        DeliverTrigger(w, e.kind, comps, other);
        continue;
      }
      const float sign = side == 0 ? 1.0f : -1.0f;  // normals are stored toward a
      const Collision col = CollisionFor(self, other, sign, e.contacts);
      DeliverCollision(w, e.kind, comps, col, side == 0 ? e.b : e.a);
    }
  }
}

}  // namespace eng
