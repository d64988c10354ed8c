#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Queries.h"

namespace eng {

using namespace physics_detail;

namespace {
constexpr int kSlideIterations = 5;

struct Dims {
  float r, cyl;
};
Dims DimsOf(const CharacterController& cc, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  const float r = std::max(1e-3f, std::fabs(cc.radius) * std::max(s.x, s.z));
  const float h = std::fabs(cc.height) * s.y;
  return {r, std::max(0.0f, h - 2 * r)};
}

// One move of the capsule through the world, with what it touched.
struct Mover {
  PhysicsWorld::Impl& im;
  const btConvexShape& shape;
  QueryFilter filter;
  float gap;       // kept between the capsule and what it touches
  float cosSlope;  // ground steeper than this (normal y below it) is a wall

  // Sweeps by `delta`; returns the distance travelled and the hit normal (facing the capsule).
  btVector3 lastPoint{0, 0, 0};  // contact point of the last Cast that hit

  bool Cast(const btVector3& p, const btVector3& delta, float& travel, btVector3& normal) {
    const float len = delta.length();
    travel = len;
    if (len < 1e-7f) return false;
    const btVector3 dir = delta / len;
    QueryHit hit;
    if (!SweepClosest(im, shape, p, p + dir * (len + gap), filter, hit, -1)) return false;
    travel = std::clamp(hit.fraction * (len + gap) - gap, 0.0f, len);
    normal = hit.normal;
    lastPoint = hit.point;
    if (normal.dot(dir) > 0) normal = -normal;
    return true;
  }

  // Pushes the capsule out of whatever it overlaps (after a teleport or a body moving into it).
  void Depenetrate(btVector3& p) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    for (int iter = 0; iter < 4; ++iter) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
      struct Cb : btCollisionWorld::ContactResultCallback {
        Cb(Mover& m, const btCollisionObject* self) : m(m), self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
          return PassObject(m.im, m.filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
          const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
          Collider* c = ColliderOfShape(other->getCollisionShape());
          if (!c) {
            const ObjectInfo* i = InfoOf(other->getCollisionObject());
            c = i ? i->collider : nullptr;
          }
          if (!c || !PassCollider(m.im, m.filter, *c)) return 0;
          const float d = cp.getDistance();
          if (d >= deepest) return 0;
          deepest = d;
          // Bullet's normal points from object 1 toward object 0.
          push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
          return 0;
        }
        Mover& m;
        const btCollisionObject* self;
        float deepest = 0;
        btVector3 push{0, 0, 0};
      } cb(*this, &probe);
      im.dynamics.contactTest(&probe, cb);
      if (cb.deepest >= -1e-4f) return;
      p += cb.push * (-cb.deepest + 1e-3f);
    }
  }

  // Collide-and-slide along `motion`. Side passes slide along walls and up walkable ground;
  // vertical passes stop at what they meet.
  btVector3 Slide(btVector3 p, const btVector3& motion, bool side, uint32_t& flags, bool& hitGround,
                  btVector3& groundNormal, btVector3& groundPoint) {
    btVector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float len = remaining.length();
      if (len < 1e-6f) break;
      float travel;
      btVector3 n;
      const bool hit = Cast(p, remaining, travel, n);
      const btVector3 dir = remaining / len;
      p += dir * travel;
      if (!hit) break;
      btVector3 left = dir * (len - travel);
      if (!side) {
        if (n.y() > 0 && motion.y() < 0) {
          flags |= kCollisionBelow;
          hitGround = true;
          groundNormal = n;
          groundPoint = lastPoint;
        } else if (n.y() < 0 && motion.y() > 0) {
          flags |= kCollisionAbove;
        }
        break;
      }
      if (n.y() >= cosSlope) {
        left -= n * left.dot(n);  // walkable: follow the ground
      } else {
        if (n.y() < -0.5f) flags |= kCollisionAbove;
        else flags |= kCollisionSides;
        btVector3 nh(n.x(), 0, n.z());
        if (nh.length2() < 1e-8f) nh = n;
        nh.normalize();
        left -= nh * left.dot(nh);
        left.setY(std::min(left.y(), 0.0f));  // a wall never lifts the capsule
      }
      if (left.dot(motion) <= 0) break;
      remaining = left;
    }
    return p;
  }

  struct Result {
    btVector3 p;
    uint32_t flags = kCollisionNone;
    bool landed = false;
    btVector3 groundNormal{0, 1, 0};
    btVector3 groundPoint{0, 0, 0};
  };

  Result Attempt(const btVector3& start, const Vec3& motion, float stepOffset) {
    Result r;
    btVector3 p = start;
    float raised = 0;
    bool dummy;
    btVector3 dn, dp;
    if (stepOffset > 0) {
      float travel;
      btVector3 n;
      Cast(p, btVector3(0, stepOffset, 0), travel, n);
      raised = travel;
      p.setY(p.y() + travel);
    }
    if (motion.y > 0) p = Slide(p, btVector3(0, motion.y, 0), false, r.flags, dummy, dn, dp);
    p = Slide(p, btVector3(motion.x, 0, motion.z), true, r.flags, dummy, dn, dp);
    const float down = raised + (motion.y < 0 ? -motion.y : 0);
    if (down > 0) p = Slide(p, btVector3(0, -down, 0), false, r.flags, r.landed, r.groundNormal, r.groundPoint);
    r.p = p;
    return r;
  }

  // Upward component of the ground's own normal where the capsule landed. Landing on the
  // edge of a ledge gives a contact normal tilted toward the capsule's axis; the faces that
  // meet there, a hair to either side of the contact, are what it stands on.
  float SurfaceUp(const Result& r) {
    btVector3 in(r.p.x() - r.groundPoint.x(), 0, r.p.z() - r.groundPoint.z());
    if (in.length2() < 1e-10f) return r.groundNormal.y();
    in.normalize();
    QueryFilter f = filter;
    f.skipStartInside = true;
    float best = r.groundNormal.y();
    for (float side : {0.02f, -0.02f}) {
      const btVector3 probe = r.groundPoint + in * side;
      QueryHit h;
      if (RayClosest(im, probe + btVector3(0, 0.05f, 0), probe - btVector3(0, 0.05f, 0), f, h))
        best = std::max(best, float(h.normal.y()));
    }
    return best;
  }
};
}  // namespace

CharacterController::CharacterController() : state_(std::make_unique<ControllerState>()) {}
CharacterController::~CharacterController() = default;

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vec3& scale) const {
  const Dims d = DimsOf(*this, scale);
  return std::make_unique<btCapsuleShape>(d.r, d.cyl);
}

uint32_t CharacterController::Move(const Vec3& motion) {
  if (!isActiveAndEnabled()) {
    LogOnce("physics.ccmove." + gameObject().name, "Move called on the disabled character controller of '" + gameObject().name + "'");
    return kCollisionNone;
  }
  auto& pw = world().Ext<PhysicsWorld>();
  auto& im = pw.impl();
  Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Dims d = DimsOf(*this, scale);
  auto& cs = *state_;
  if (!cs.sweepShape || cs.builtRadius != d.r || cs.builtHeight != d.cyl) {
    cs.sweepShape = std::make_unique<btCapsuleShape>(d.r, d.cyl);
    cs.builtRadius = d.r;
    cs.builtHeight = d.cyl;
    MarkShapeDirty();
  }
  im.SyncForQuery();

  Mover mv{im, *cs.sweepShape, {}, std::clamp(skinWidth, 1e-3f, 0.5f * d.r),
           std::cos(Clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f};
  mv.filter.collideLayer = gameObject().layer();
  mv.filter.hitTriggers = false;
  mv.filter.excludeCollider = this;
  mv.filter.skipStartInside = false;

  const Vec3 offset = t.rotation() * center;
  const btVector3 start = ToBt(t.position() + offset);
  const float dt = world().time.deltaTime();
  if (glm::length(motion) < minMoveDistance) {
    velocity_ = Vec3(0);
    return flags_;
  }
  btVector3 p = start;
  mv.Depenetrate(p);

  Mover::Result r;
  const bool horizontal = motion.x * motion.x + motion.z * motion.z > 1e-12f;
  const bool tryStep = horizontal && stepOffset > 0 && motion.y <= 0 && (flags_ & kCollisionBelow);
  bool done = false;
  if (tryStep) {
    r = mv.Attempt(p, motion, std::max(0.0f, stepOffset));
    // A step that lands on ground too steep to stand on is no step: walk without it.
    const bool steep = r.landed && mv.SurfaceUp(r) < mv.cosSlope;
    // The ledge's height is where the capsule stands on it, above the ground it stood on
    // (its feet less the skin); a capsule that came to rest on the very edge counts too.
    const float ground = p.y() - (0.5f * d.cyl + d.r) - mv.gap;
    const float ledge = r.landed ? float(r.groundPoint.y()) : r.p.y() - (0.5f * d.cyl + d.r) - mv.gap;
    const bool tooHigh = ledge - ground > stepOffset + 1e-3f;
    done = !steep && !tooHigh;
  }
  if (!done) r = mv.Attempt(p, motion, 0);

  flags_ = r.flags;
  const Vec3 moved = FromBt(r.p - start);
  t.SetPosition(t.position() + moved);
  velocity_ = dt > 0 ? moved / dt : Vec3(0);
  // Keep our own collision object where the capsule now is, for triggers and queries.
  auto& s = Collider::state();
  if (s.object && s.inWorld) {
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), r.p));
    im.dynamics.updateSingleAabb(s.object.get());
    s.version = t.version();
  }
  return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = world().time.deltaTime();
  const float g = -world().Ext<PhysicsWorld>().gravity().y;
  simpleFall_ = isGrounded() ? g * dt : simpleFall_ + g * dt;
  Move(Vec3(speed.x * dt, -simpleFall_ * dt, speed.z * dt));
  return isGrounded();
}

}  // namespace eng
