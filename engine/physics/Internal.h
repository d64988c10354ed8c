#pragma once
// Private to the physics layer: the Bullet side of colliders, bodies and the world.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
namespace physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// Character controllers are colliders that move by their own sweeps, never part of a body.
inline bool IsController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

// The shape of a body with no collider (and of one whose compound is being rebuilt).
inline btEmptyShape& EmptyShape() {
  static btEmptyShape s;
  return s;
}

// What a Bullet collision object stands for; stored as its user pointer.
enum class ObjKind { Static, Body, Trigger, Character };
struct ObjectInfo {
  ObjKind kind = ObjKind::Static;
  Collider* collider = nullptr;  // Static, Trigger, Character: the collider itself
  Rigidbody* body = nullptr;     // Body: the body; Trigger: the body it rides on (or null)
};
inline const ObjectInfo* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
}
// The collider behind a shape (every shape we build carries its collider as user pointer).
inline Collider* ColliderOfShape(const btCollisionShape* s) {
  return s ? static_cast<Collider*>(s->getUserPointer()) : nullptr;
}

struct ColliderState {
  PhysicsWorld* world = nullptr;  // set while registered
  bool shapeDirty = true;
  std::unique_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // shape pose within the object (scaled centre)
  Vec3 builtScale{1};
  Rigidbody* owner = nullptr;  // body whose compound holds this collider (non-triggers)
  int childIndex = -1;         // index in the owner's compound
  btTransform childLocal = btTransform::getIdentity();  // last pose set in the compound (body frame)
  std::unique_ptr<btCollisionObject> object;  // static colliders, triggers, characters
  ObjectInfo info;
  bool inWorld = false;
  uint64_t version = 0;  // transform version last pushed
  bool planeShape = false;
  bool moved = false;  // listed in PhysicsWorld::Impl::moved
};

struct BodyState {
  PhysicsWorld* world = nullptr;
  bool dirty = true;  // compound or mass properties to rebuild
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  ObjectInfo info;
  std::vector<Collider*> children;  // compound order
  bool inWorld = false;
  bool comSet = false;
  Vec3 comUser{0};      // set by code, local
  Vec3 comAuto{0};      // from the colliders
  Vec3 comBuilt{0};     // offset the compound was shifted by
  btVector3 invInertiaFull{1, 1, 1};  // before rotation freezes
  Vec3 force{0}, torque{0};           // accumulated for the next step (world)
  bool hasMovePos = false, hasMoveRot = false;
  Vec3 movePos{0};
  Quat moveRot{1, 0, 0, 0};
  uint64_t moveVersion = 0;  // transform version when MovePosition/MoveRotation was called
  bool movedByRequest = false;  // this step placed the body where MovePosition/MoveRotation asked
  Vec3 pendingVel{0}, pendingAngVel{0};
  bool hasPendingVel = false, hasPendingAngVel = false;
  uint64_t version = 0;
  int depth = 0;
  bool kinematicBuilt = false;
  std::vector<WheelCollider*> wheels;
  // Velocities at the start of the last step (world, about the centre of mass), so that
  // collision events report how fast the bodies met, not what the solver left.
  btVector3 preLin{0, 0, 0}, preAng{0, 0, 0};
  // Fast-motion sweep: radius of the sphere swept along a step longer than twice it
  // (half the thinnest half extent of the compound; 0 for kinematic and empty bodies),
  // and where the centre of mass stood before the step.
  float sweepRadius = 0;
  // Centre of the solid colliders' bounds, in the body's axes from its transform's
  // origin: where the fast-motion sweep starts. Not the centre of mass, which code may
  // put anywhere (a motorbike's lies below the road).
  btVector3 sweepCentre{0, 0, 0};
  btVector3 preCom{0, 0, 0};
  btVector3 preSweep{0, 0, 0};  // sweepCentre in world space as the step starts
};

// Bullet's world with the per-step passes over every collision object narrowed to the
// bodies: static objects sleep and are refreshed by hand when code moves them (as are
// character capsules and triggers), so a city of still colliders costs no pass a step.
// Kinematic collision objects that are not rigid bodies keep island tag -1 for good.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c);
  void updateAabbs() override;
  const btAlignedObjectArray<btRigidBody*>& movingBodies() const { return m_nonStaticRigidBodies; }

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

struct ControllerState {
  std::unique_ptr<btConvexShape> sweepShape;  // the capsule without skin
  float builtRadius = -1, builtHeight = -1;
};

}  // namespace physics_detail

struct Joint::State {
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
  bool wantBuild = false;
  // The joint frame in each body's object axes (the world's, for a joint to the world), as
  // first built. Later builds (a body turned kinematic or dynamic, its centre of mass
  // moved) reuse it, so that limits keep the first pose as their reference however the
  // bodies were posed since; Rebuild() forgets it.
  bool framesKnown = false;
  btTransform frameA = btTransform::getIdentity(), frameB = btTransform::getIdentity();
};

struct PhysicsWorld::Impl : public btOverlapFilterCallback {
  explicit Impl(PhysicsWorld& owner);
  ~Impl() override;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::DynamicsWorld dynamics;

  std::vector<Collider*> colliders;  // registered (enabled) colliders, controllers included
  std::vector<Rigidbody*> bodies;    // registered bodies, sorted by depth when sorted
  std::vector<WheelCollider*> wheels;
  std::vector<Joint*> joints;
  // Colliders whose transform moved (their own or a parent's) since they were last
  // looked at: the transforms are watched, so a step visits these and not every
  // collider in the city.
  std::vector<Collider*> moved;
  std::vector<Transform*> movedTransforms;  // scratch
  void CollectMoved();
  // Poses of standalone collision objects (static colliders, triggers, characters)
  // pushed into Bullet, for the statistics.
  uint64_t standalonePushes = 0;
  uint64_t bodyPushes = 0;
  bool topologyDirty = true;  // collider-to-body assignment to redo
  bool bodiesUnsorted = true;
  // Bumped whenever a body joins or leaves Bullet or colliders change hands, so that
  // answers derived from the hierarchy (a wheel's body) know when to look again.
  uint64_t generation = 1;

  // Contact and trigger pairs of the last step.
  struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool fresh = true;     // not yet reported
    bool touched = false;  // touching in the step being processed
  };
  std::map<PairKey, Pair> pairs;

  // --- Registration (PhysicsRegistry.cpp) ---------------------------------------------------
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void Register(WheelCollider& w);
  void Unregister(WheelCollider& w);
  void Register(Joint& j);
  void Unregister(Joint& j);

  // --- Rebuilding (PhysicsRebuild.cpp) ----------------------------------------------------
  void AssignOwners();
  void EnsureShape(Collider& c);
  void RebuildBody(Rigidbody& b);
  void RemoveBodyObject(Rigidbody& b);
  void AddStandalone(Collider& c);
  void RemoveStandalone(Collider& c);
  void ApplyFreezes(Rigidbody& b);

  // --- Transform sync (PhysicsTransformSync.cpp) -------------------------------------------
  void Prepare(bool applyMoves);  // rebuild and push transforms (and MovePosition targets)
  void PushTransforms(bool applyMoves);
  void WriteBack();
  void SyncForQuery();

  // --- Stepping (PhysicsWorld.cpp) -----------------------------------------------------------
  void StepWheels(float dt);
  void ApplyForces(float dt);
  void RecordPreStepMotion();
  void StopFastBodiesAtWalls();

  // --- Joints (PhysicsJoints.cpp) and events (PhysicsEvents.cpp) ---------------------------
  void BuildJoints();
  void DropJoint(Joint& j);
  void RaiseEvents();

  Rigidbody* FindOwnerBody(const Collider& c) const;
  // Collider hit through a collision object and, for compounds, the child index.
  Collider* Resolve(const btCollisionObject* o, int childIndex) const;
  bool LayerPass(const Collider& c, uint32_t mask) const;
  bool ContainsPoint(Collider& c, const btVector3& p) const;
  bool OverlapsSphere(Collider& c, const btVector3& center, float radius);
};

}  // namespace eng
