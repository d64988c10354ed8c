// Our wheel collider against Bullet's own btRaycastVehicle, in the same Bullet world, in
// the same run, with the same fixed step and the same scripted throttle, steer and brake
// trace. Each step times our wheel phase (PhysicsWorld::lastWheelSeconds: casts,
// suspension, tyres, spin) and Bullet's vehicle update (btRaycastVehicle::updateVehicle,
// which Bullet runs as an action of its step) and reports, per wheel per step:
//   ours_med_us, ours_p99_us, bullet_med_us, bullet_p99_us, and ratio = ours / bullet
//   (medians). Goal: ratio at most 0.7, on the plane and on the city mesh.
// Both kinds of two-wheeled vehicle drive side by side in lanes, on an endless plane
// (arg 1 = 0) or on a city-block triangle mesh (arg 1 = 1), 1, 10 or 100 of each (arg 0).
// Both cast their rays through the same Bullet world. Most of Bullet's vehicle cost on
// the mesh is its tree walk under each ray; ours looks up the flat grid of the mesh's
// cells under the ray and tests the few triangles listed there.
// The comparison holds only while both ride alike: over the whole run, the mean speed of
// each kind (m/s) and the share of vehicle steps on both wheels are reported beside the
// times. Measured (one loaded machine): ratio 0.63 to 0.68 on the plane, 0.55 to 0.60 on
// the mesh; mean speeds 1.97 ours, 1.94 to 1.98 Bullet's; on both wheels 1.0 (0.997 for
// Bullet's hundred on the mesh).
//
// BM_CityStep: the whole physics step of a city-like scene: one motorbike, the rider's
// capsule walking, 300 static colliders on a 320 m synthetic street mesh (12,800
// triangles; the city's own ground is 54,628, not loaded here). Reports step_med_us (goal:
// under 20, where a regression of the static colliders or the mesh grid would show;
// measured 6.2), step_p99_us (17) and sim_s_per_cpu_s. BM_StaticColliderCost: the same
// scene with 100 and with 3,000 static colliders in one run (goal: ratio <= 1.5;
// measured 1.37).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/Goal.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Internal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr float kMass = 190;      // kg, the motorbike's body
constexpr float kRadius = 0.3f;   // m
constexpr float kTravel = 0.2f;   // m
constexpr float kSpring = 35000;  // N/m
constexpr float kDamper = 4000;   // N s/m
constexpr float kAxle = 0.7f;     // m from the centre to each axle
constexpr float kSpacing = 20;   // m between vehicles, each circling its own patch

constexpr double kWheelRatioGoal = 0.7;     // our wheel phase over Bullet's vehicle update
constexpr double kCityStepGoalUs = 20;      // median whole physics step of the city
constexpr double kStaticRatioGoal = 1.5;    // 3,000 static colliders over 100

// The rider's inputs at time t (s): throttle 0..1, steer -1..1, brake 0..1. An 8 s cycle
// of 4 s of throttle, 2 s of coasting and 2 s of braking, circling to the right with the
// steer swinging between 9 and 21 degrees (circles of 4 to 9 m).
struct Input {
  float throttle, steer, brake;
};
Input Trace(float t) {
  const float c = std::fmod(t, 8.0f);
  return {c < 4 ? std::min(1.0f, c) : 0.0f, 0.5f + 0.2f * std::sin(t * 0.8f), c >= 6 ? 1.0f : 0.0f};
}

// Vehicle i of n sits on a square grid, ours to the left of x = 0 and Bullet's to the right.
int Columns(int n) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))); }
Vec3 Place(int i, int n, bool bullet) {
  const int cols = Columns(n);
  const float x = kSpacing / 2 + kSpacing * static_cast<float>(i % cols);
  const float z = kSpacing * (static_cast<float>(i / cols) - 0.5f * static_cast<float>((n - 1) / cols));
  return {bullet ? x : -x, 0, z};
}

// A city block of streets: a 4 m grid with gentle camber and kerb-sized bumps, centred on
// the origin, `w` by `d` metres.
std::shared_ptr<TriangleMesh> StreetMesh(float w, float d) {
  auto m = std::make_shared<TriangleMesh>();
  const float cell = 4;
  const int nx = static_cast<int>(w / cell), nz = static_cast<int>(d / cell);
  for (int iz = 0; iz <= nz; ++iz)
    for (int ix = 0; ix <= nx; ++ix) {
      const float x = -w / 2 + ix * cell, z = -d / 2 + iz * cell;
      const float y = 0.04f * std::sin(x * 0.7f) * std::cos(z * 0.5f) + ((ix % 10 == 0) ? 0.12f : 0.0f);
      m->vertices.push_back({x, y, z});
    }
  auto at = [nx](int ix, int iz) { return static_cast<uint32_t>(iz * (nx + 1) + ix); };
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      // counter-clockwise seen from above
      m->indices.insert(m->indices.end(), {at(ix, iz), at(ix, iz + 1), at(ix + 1, iz + 1)});
      m->indices.insert(m->indices.end(), {at(ix, iz), at(ix + 1, iz + 1), at(ix + 1, iz)});
    }
  return m;
}

void Ground(World& w, bool city, float width, float depth) {
  GameObject* g = w.CreateObject("street");
  if (city) {
    g->AddComponent<MeshCollider>()->SetSharedMesh(StreetMesh(width, depth));
  } else {
    g->transform().SetPosition({0, -1, 0});
    g->AddComponent<BoxCollider>()->SetSize({4000, 2, 4000});  // the plane form
  }
}

// Our motorbike: a body whose roll is held, two wheel colliders with the riding tuning.
struct OurBike {
  Rigidbody* body;
  WheelCollider* front;
  WheelCollider* rear;
};

OurBike MakeOurBike(World& w, Vec3 pos) {
  GameObject* root = w.CreateObject("bike");
  root->transform().SetPosition(pos);
  GameObject* frame = w.CreateObject("frame");
  frame->transform().SetParent(&root->transform(), false);
  frame->transform().SetLocalPosition({0, 0.8f, 0});
  frame->AddComponent<BoxCollider>()->SetSize({0.3f, 0.4f, 1.4f});
  OurBike b;
  b.body = root->AddComponent<Rigidbody>();
  b.body->SetMass(kMass);
  b.body->SetConstraints(kFreezeRotationZ);
  auto wheel = [&](const char* name, float z) {
    GameObject* g = w.CreateObject(name);
    g->transform().SetParent(&root->transform(), false);
    g->transform().SetLocalPosition({0, 0.4f, z});
    auto* wc = g->AddComponent<WheelCollider>();
    wc->radius = kRadius;
    wc->suspensionDistance = kTravel;
    wc->suspensionSpring = {kSpring, kDamper, 0.5f};
    wc->mass = 1000;
    return wc;
  };
  b.front = wheel("front", kAxle);
  b.rear = wheel("rear", -kAxle);
  return b;
}

void Drive(OurBike& b, const Input& in) {
  b.rear->motorTorque = in.throttle * 700;
  b.front->brakeTorque = b.rear->brakeTorque = in.brake * 8000;
  b.front->steerAngle = in.steer * 30;
}

// Bullet's default vehicle raycaster, except that static ground which is a plain collision
// object (as ours is) counts as ground, standing in as Bullet's fixed body; the default one
// only accepts rigid bodies. Same query, same cost.
class GroundRaycaster : public btVehicleRaycaster {
 public:
  explicit GroundRaycaster(btDynamicsWorld& world) : world_(world) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    if (body && !body->hasContactResponse()) return nullptr;
    if (!body && (cb.m_collisionObject->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld;
    result.m_hitNormalInWorld.normalize();
    result.m_distFraction = cb.m_closestHitFraction;
    return body ? const_cast<btRigidBody*>(body) : &btTypedConstraint::getFixedBody();
  }

 private:
  btDynamicsWorld& world_;
};

// Bullet's raycast vehicle with the same geometry and tuning, its chassis held upright.
struct BulletBike {
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<GroundRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

std::unique_ptr<BulletBike> MakeBulletBike(btDiscreteDynamicsWorld& world, const btVector3& pos) {
  auto b = std::make_unique<BulletBike>();
  b->shape = std::make_unique<btBoxShape>(btVector3(0.15f, 0.2f, 0.7f));
  btVector3 inertia;
  b->shape->calculateLocalInertia(kMass, inertia);
  b->motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), pos));
  b->chassis = std::make_unique<btRigidBody>(kMass, b->motion.get(), b->shape.get(), inertia);
  b->chassis->setActivationState(DISABLE_DEACTIVATION);
  b->chassis->setAngularFactor(btVector3(0, 1, 0));
  world.addRigidBody(b->chassis.get());
  b->raycaster = std::make_unique<GroundRaycaster>(world);
  btRaycastVehicle::btVehicleTuning tuning;
  // Bullet's suspension values are per kilogram of chassis.
  tuning.m_suspensionStiffness = kSpring / kMass;
  tuning.m_suspensionDamping = kDamper / kMass;
  tuning.m_suspensionCompression = kDamper / kMass;
  tuning.m_maxSuspensionTravelCm = kTravel * 100;
  tuning.m_frictionSlip = 1.0f;
  b->vehicle = std::make_unique<btRaycastVehicle>(tuning, b->chassis.get(), b->raycaster.get());
  b->vehicle->setCoordinateSystem(0, 1, 2);
  for (float z : {kAxle, -kAxle})
    b->vehicle->addWheel(btVector3(0, -0.4f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kRadius, tuning,
                         z > 0);
  return b;
}

void Drive(BulletBike& b, const Input& in) {
  // Our heavy wheels soak up most of the 700 N m; this force gives Bullet's weightless
  // wheels the same pull, so that both kinds drive the same circles at the same speeds.
  b.vehicle->applyEngineForce(in.throttle * 235, 1);
  for (int i = 0; i < 2; ++i) b.vehicle->setBrake(in.brake * 40, i);
  b.vehicle->setSteeringValue(-in.steer * 30 * SIMD_RADS_PER_DEG, 0);
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

void BM_WheelStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool city = state.range(1) != 0;
  World w;
  auto& pw = w.Ext<PhysicsWorld>();
  const float extent = kSpacing * static_cast<float>(Columns(n)) + 2 * kSpacing;
  Ground(w, city, 2 * extent, extent);
  std::vector<OurBike> ours;
  for (int i = 0; i < n; ++i) ours.push_back(MakeOurBike(w, Place(i, n, false) + Vec3(0, 0.1f, 0)));
  w.Step(kDt);  // builds the bodies and colliders
  pw.autoSimulation = false;
  btDiscreteDynamicsWorld& bt = pw.impl().dynamics;
  std::vector<std::unique_ptr<BulletBike>> theirs;
  for (int i = 0; i < n; ++i) {
    const Vec3 p = Place(i, n, true);
    theirs.push_back(MakeBulletBike(bt, btVector3(p.x, 0.65f, p.z)));
  }

  std::vector<double> ourUs, bulletUs;
  const double wheels = 2.0 * n;
  float t = 0;
  // Over the whole run, per vehicle step: speed summed, and steps on both wheels.
  double ourSpeed = 0, bulletSpeed = 0;
  long ourContact = 0, bulletContact = 0, vehicleSteps = 0;
  auto step = [&](bool record) {
    const Input in = Trace(t);
    for (OurBike& b : ours) Drive(b, in);
    for (auto& b : theirs) Drive(*b, in);
    const auto t0 = Clock::now();
    for (auto& b : theirs) b->vehicle->updateVehicle(kDt);
    const auto t1 = Clock::now();
    pw.Simulate(kDt);
    t += kDt;
    if (!record) return;
    bulletUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / wheels);
    ourUs.push_back(pw.lastWheelSeconds() * 1e6 / wheels);
    for (OurBike& b : ours) {
      ourSpeed += glm::length(b.body->velocity());
      ourContact += b.rear->isGrounded() && b.front->isGrounded();
    }
    for (auto& b : theirs) {
      bulletSpeed += b->chassis->getLinearVelocity().length();
      bulletContact += b->vehicle->getWheelInfo(0).m_raycastInfo.m_isInContact &&
                       b->vehicle->getWheelInfo(1).m_raycastInfo.m_isInContact;
    }
    vehicleSteps += n;
  };
  for (int i = 0; i < 50; ++i) step(false);  // settle on the suspension
  for (auto _ : state) step(true);

  const double om = Percentile(ourUs, 0.5), op = Percentile(ourUs, 0.99);
  const double bm = Percentile(bulletUs, 0.5), bp = Percentile(bulletUs, 0.99);
  state.counters["ours_med_us"] = om;
  state.counters["ours_p99_us"] = op;
  state.counters["bullet_med_us"] = bm;
  state.counters["bullet_p99_us"] = bp;
  benchgoal::AtMost(state, "ratio", bm > 0 ? om / bm : 0, kWheelRatioGoal);
  // Both kinds must ride alike over the run for the figures to mean anything: the same
  // mean speed (m/s) and nearly every step on both wheels.
  const double steps = static_cast<double>(std::max(vehicleSteps, 1L));
  state.counters["ours_mean_speed"] = ourSpeed / steps;
  state.counters["bullet_mean_speed"] = bulletSpeed / steps;
  state.counters["ours_on_wheels_share"] = static_cast<double>(ourContact) / steps;
  state.counters["bullet_on_wheels_share"] = static_cast<double>(bulletContact) / steps;
  for (auto& b : theirs) {
    bt.removeRigidBody(b->chassis.get());
  }
}
BENCHMARK(BM_WheelStep)
    ->ArgNames({"vehicles", "city"})
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->Iterations(1500)  // 30 s of driving
    ->Unit(benchmark::kMicrosecond);

// Walks the rider's capsule in a circle, 1.5 m/s.
void Walk(CharacterController& cc, float t) {
  cc.Move(Vec3(std::cos(t * 0.5f) * 1.5f, -5, std::sin(t * 0.5f) * 1.5f) * kDt);
}

// A city's physics: the street mesh, `statics` buildings, lamps and kerb stones beside
// the streets, one motorbike and the rider's capsule walking.
struct CityPhysics {
  World w;
  PhysicsWorld& pw = w.Ext<PhysicsWorld>();
  OurBike bike;
  CharacterController* cc = nullptr;
  float t = 0;

  explicit CityPhysics(int statics) {
    Ground(w, true, 320, 320);
    for (int i = 0; i < statics; ++i) {
      GameObject* g = w.CreateObject("building");
      const float x = -150 + static_cast<float>((i * 37) % 300), z = -150 + static_cast<float>((i * 53) % 300);
      const bool beside = std::fabs(x) < 8;  // keep the motorbike's lane clear
      g->transform().SetPosition({beside ? x + 16 : x, 2, z});
      auto* box = g->AddComponent<BoxCollider>();
      box->SetSize(i % 3 == 0 ? Vec3(8, 4, 8) : Vec3(0.3f, 4, 0.3f));
    }
    bike = MakeOurBike(w, {0, 0.1f, 0});
    GameObject* rider = w.CreateObject("Player");
    rider->transform().SetPosition({-4, 0.2f, 0});
    cc = rider->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    cc->center = {0, 0.9f, 0};
    w.Step(kDt);
    pw.autoSimulation = false;
    for (int i = 0; i < 50; ++i) Step();
  }
  // One step: the rider's inputs, the capsule's move and the physics step; returns the
  // seconds the move and the step took.
  double Step() {
    Drive(bike, Trace(t));
    const auto t0 = Clock::now();
    Walk(*cc, t);
    pw.Simulate(kDt);
    const auto t1 = Clock::now();
    t += kDt;
    return std::chrono::duration<double>(t1 - t0).count();
  }
};

void BM_CityStep(benchmark::State& state) {
  CityPhysics city(static_cast<int>(state.range(0)));
  std::vector<double> us;
  double cpu = 0;
  for (auto _ : state) {
    const double s = city.Step();
    cpu += s;
    us.push_back(s * 1e6);
  }
  const double p99 = Percentile(us, 0.99);
  benchgoal::AtMost(state, "step_med_us", Percentile(us, 0.5), kCityStepGoalUs);
  state.counters["step_p99_us"] = p99;
  state.counters["sim_s_per_cpu_s"] = cpu > 0 ? static_cast<double>(us.size()) * kDt / cpu : 0;
  state.counters["colliders"] = city.pw.colliderCount();
}
BENCHMARK(BM_CityStep)->ArgName("statics")->Arg(300)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// What static colliders cost a step: the city with 100 and with 3,000 of them, stepped
// in turn in the same run. Reports the median step of each and ratio = 3000 / 100
// (goal: at most 1.5, static colliders that nothing moves cost nothing per step).
void BM_StaticColliderCost(benchmark::State& state) {
  CityPhysics few(100), many(3000);
  std::vector<double> fewUs, manyUs;
  for (auto _ : state) {
    fewUs.push_back(few.Step() * 1e6);
    manyUs.push_back(many.Step() * 1e6);
  }
  const double f = Percentile(fewUs, 0.5), m = Percentile(manyUs, 0.5);
  state.counters["step100_med_us"] = f;
  state.counters["step3000_med_us"] = m;
  benchgoal::AtMost(state, "ratio", f > 0 ? m / f : 0, kStaticRatioGoal);
  state.counters["ns_per_static"] = (m - f) * 1000.0 / 2900.0;
}
BENCHMARK(BM_StaticColliderCost)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
