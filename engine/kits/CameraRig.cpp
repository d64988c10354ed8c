#include "engine/kits/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/kits/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Rigs run after every other LateUpdate so that they see their targets' final pose.
const bool kRigOrder = (ExecutionOrder::Set<FreeLookRig>(1000), true);

// Yaw in degrees of a rotation's forward axis projected on the ground (0 = +z, 90 = +x).
float Heading(const Quat& q) {
  const Vec3 f = q * kForward;
  if (std::abs(f.x) < kEpsilon && std::abs(f.z) < kEpsilon) return 0.0f;
  return std::atan2(f.x, f.z) * kRad2Deg;
}

// Sticks closer to centre than this read zero (as the engine input's own sticks).
constexpr float kStickDeadZone = 0.19f;

// The look input of `name`: the touch kit's axis, which moves only while the player
// drags to look (right mouse button, the on-screen drag area), plus the gamepad's
// right stick for "Mouse X" / "Mouse Y". The raw mouse movement is not read: moving the
// pointer to a button must not swing the camera.
float LookInput(World& w, const std::string& name) {
  float v = w.Ext<touch::VirtualInput>().GetAxis(name);
  const InputState& s = w.Ext<Input>().state();
  if (!s.hasGamepad) return v;
  auto stick = [&](GamepadAxis a) {
    const float x = s.padAxes[static_cast<size_t>(a)];
    return std::abs(x) < kStickDeadZone ? 0.0f : x;
  };
  if (name == "Mouse X") v += stick(GamepadAxis::RightX);
  if (name == "Mouse Y") v -= stick(GamepadAxis::RightY);
  return v;
}

void StepAxis(World& w, RigAxis& a, float dt) {
  if (!a.inputName.empty() && a.maxSpeed != 0) {
    float in = LookInput(w, a.inputName);
    if (a.invert) in = -in;
    a.value += in * a.maxSpeed * dt;
  }
  if (a.max > a.min) {
    if (a.wrap)
      a.value = a.min + Repeat(a.value - a.min, a.max - a.min);
    else
      a.value = Clamp(a.value, a.min, a.max);
  }
}

// `pos` moved out across the ground, if need be, to at least `radius` from `centre`
// (heights untouched). A camera right on the centre goes out toward `goal`.
Vec3 KeepOut(Vec3 pos, const Vec3& goal, const Vec3& centre, float radius) {
  Vec2 h(pos.x - centre.x, pos.z - centre.z);
  float len = glm::length(h);
  if (radius <= 0 || len >= radius) return pos;
  if (len < 1e-4f) {
    h = Vec2(goal.x - centre.x, goal.z - centre.z);
    len = glm::length(h);
    if (len < 1e-4f) return pos;
  }
  h *= radius / len;
  return {centre.x + h.x, pos.y, centre.z + h.y};
}

// `pos` pulled toward `from` to where a sphere of `radius` swept from `from` first meets
// a collider of `mask`; `pos` when nothing is in the way. A sweep does not see what its
// sphere already touches where it starts: with the target beside a wall (a motorbike
// sliding along one) the sphere is made small enough to start clear, and a ray along
// the same line keeps the camera `radius` short of a wall the small sphere would reach.
Vec3 ClearOfWalls(World& w, const Vec3& from, const Vec3& pos, uint32_t mask, float radius) {
  const Vec3 d = pos - from;
  const float len = glm::length(d);
  if (len < 1e-4f) return pos;
  PhysicsWorld& physics = w.Ext<PhysicsWorld>();
  float r = radius;
  // (A sphere just touching the wall at its start sees it at distance 0 all along a sweep
  // that runs beside the wall, so a start within 5 cm of one counts as touching.)
  while (r > 0.02f && !physics.OverlapSphere(from, r + 0.05f, mask, QueryTriggerInteraction::Ignore).empty())
    r *= 0.5f;
  float clear = len;
  RaycastHit hit;
  if (physics.SphereCast(from, r, d, hit, len, mask, QueryTriggerInteraction::Ignore)) clear = hit.distance;
  if (physics.Raycast(from, d / len, hit, len, mask, QueryTriggerInteraction::Ignore))
    clear = std::min(clear, std::max(0.0f, hit.distance - radius));
  return from + d * (clear / len);
}

// The highest the camera rises over its target to keep clear of a wall, degrees above
// the ground (straight above, it would look along the up axis).
constexpr float kMaxRiseDeg = 88.0f;

// Where the camera goes for a wanted position `pos`: pulled in front of the walls, and,
// when that would bring it nearer `from` than `minDistance`, swung up about `from` in the
// vertical plane through `pos` to the lowest angle at which a sweep keeps that distance
// (coarse steps, then halving the last one, so the camera glides as the wall comes near
// rather than jumping). Where no angle does, the one that stays farthest out.
Vec3 KeepClearOfWalls(World& w, const Vec3& from, const Vec3& pos, uint32_t mask, float radius, float minDistance) {
  const Vec3 clear = ClearOfWalls(w, from, pos, mask, radius);
  const Vec3 d = pos - from;
  const float len = glm::length(d);
  const float wanted = std::min(minDistance, len);
  if (minDistance <= 0 || len < 1e-4f || glm::length(clear - from) >= wanted - 1e-3f) return clear;

  Vec2 across(d.x, d.z);
  const float flat = glm::length(across);
  across = flat > 1e-4f ? across / flat : Vec2(0, -1);
  const float start = std::atan2(d.y, flat) * kRad2Deg;
  if (start >= kMaxRiseDeg) return clear;
  const auto along = [&](float deg) {
    const float a = deg * kDeg2Rad;
    return from + Vec3(across.x * std::cos(a), std::sin(a), across.y * std::cos(a)) * len;
  };
  Vec3 best = clear;
  float bestDist = glm::length(clear - from);
  constexpr int kSteps = 8;
  float below = start, above = -1;
  for (int k = 1; k <= kSteps; ++k) {
    const float deg = start + (kMaxRiseDeg - start) * static_cast<float>(k) / kSteps;
    const Vec3 p = ClearOfWalls(w, from, along(deg), mask, radius);
    const float dist = glm::length(p - from);
    if (dist >= wanted - 1e-3f) {
      above = deg;
      best = p;
      break;
    }
    if (dist > bestDist) {
      best = p;
      bestDist = dist;
    }
    below = deg;
  }
  if (above < 0) return best;
  for (int k = 0; k < 5; ++k) {
    const float deg = (below + above) * 0.5f;
    const Vec3 p = ClearOfWalls(w, from, along(deg), mask, radius);
    if (glm::length(p - from) >= wanted - 1e-3f) {
      above = deg;
      best = p;
    } else {
      below = deg;
    }
  }
  return best;
}

RigOrbit LerpOrbit(const RigOrbit& a, const RigOrbit& b, float t) {
  return {Lerp(a.height, b.height, t), Lerp(a.radius, b.radius, t)};
}

}  // namespace

RigOrbit FreeLookRig::BlendedOrbit() const {
  const float t = Clamp01(yAxis.value);
  return t < 0.5f ? LerpOrbit(bottomRig, middleRig, t * 2.0f) : LerpOrbit(middleRig, topRig, (t - 0.5f) * 2.0f);
}

Vec3 FreeLookRig::GoalPosition() const {
  GameObject* f = follow.get();
  if (!f) return transform().position();
  float yaw = xAxis.value;
  if (bindingMode == Binding::LockToTargetWithWorldUp) yaw += Heading(f->transform().rotation());
  const RigOrbit o = BlendedOrbit();
  return f->transform().position() + Vec3(0, o.height, 0) + Euler(0, yaw, 0) * Vec3(0, 0, -o.radius);
}

GameObject& FreeLookRig::drivenObject() const {
  GameObject* cam = camera.get();
  return cam ? *cam : gameObject();
}

void FreeLookRig::OnEnable() {
  world().Ext<CameraRigs>().Add(this);
  snap_ = true;
}

void FreeLookRig::OnDisable() {
  world().Ext<CameraRigs>().Remove(this);
  live_ = false;
}

void FreeLookRig::LateUpdate() {
  const bool wasLive = live_;
  live_ = world().Ext<CameraRigs>().LiveRigFor(&drivenObject()) == this;
  if (!live_) return;
  if (!wasLive) snap_ = true;  // taking a camera over cuts to this rig's view

  const float dt = world().time.deltaTime();
  StepAxis(world(), xAxis, dt);
  StepAxis(world(), yAxis, dt);

  GameObject* f = follow.get();
  GameObject* l = lookAt.get() ? lookAt.get() : f;
  Transform& self = transform();
  if (f) {
    const Vec3 goal = GoalPosition();
    if (snap_ || positionDamping <= 0 || dt <= 0) {
      self.SetPosition(goal);
      velocity_ = Vec3(0);
    } else {
      // Damping lags the camera behind its goal along the target's motion: riding
      // forward that draws it further back, but reversing the lag points at the target
      // and would bring the camera up against the rider's back. So the damped camera
      // never comes nearer the target, across the ground, than the ring it orbits on.
      const Vec3 damped = SmoothDamp(self.position(), goal, velocity_, positionDamping, dt);
      self.SetPosition(KeepOut(damped, goal, f->transform().position(), BlendedOrbit().radius));
    }
    snap_ = false;
    if (collisionMask != 0 && l)
      self.SetPosition(KeepClearOfWalls(world(), l->transform().position() + lookAtOffset, self.position(),
                                        collisionMask, std::max(0.01f, collisionRadius), minDistance));
  }
  if (l) {
    const Vec3 dir = l->transform().position() + lookAtOffset - self.position();
    if (glm::length(dir) > kEpsilon) self.SetRotation(LookRotation(dir));
  }
  if (GameObject* cam = camera.get(); cam && cam != &gameObject())
    cam->transform().SetPositionAndRotation(self.position(), self.rotation());
}

FreeLookRig* CameraRigs::LiveRigFor(const GameObject* camera) const {
  if (!camera) return nullptr;
  FreeLookRig* best = nullptr;
  for (const auto& ref : rigs_) {
    FreeLookRig* r = ref.get();
    if (!r || &r->drivenObject() != camera || !r->isActiveAndEnabled()) continue;
    if (!best || r->priority > best->priority || (r->priority == best->priority && r->enableSeq_ > best->enableSeq_))
      best = r;
  }
  return best;
}

void CameraRigs::Add(FreeLookRig* r) {
  Remove(r);
  r->enableSeq_ = nextSeq_++;
  rigs_.emplace_back(r);
}

void CameraRigs::Remove(FreeLookRig* r) {
  std::erase_if(rigs_, [r](const Ref<FreeLookRig>& x) { return !x || x.get() == r; });
}

}  // namespace eng
