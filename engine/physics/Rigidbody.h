#pragma once
// A rigid body on a scene object. Its colliders are the enabled colliders at or below its
// object that have no nearer body of their own. The simulation moves the object's
// transform; code that moves the transform (or a kinematic body's transform) moves the
// body at the next physics step. Children of the object follow its simulated pose.
//
// Values set here take effect at the next physics step unless said otherwise; velocities
// read back what the last step produced (or what was last set).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace eng {

namespace physics_detail {
struct BodyState;
}

enum class ForceMode {
  Force,           // newtons, acting over the next physics step
  Acceleration,    // m/s^2 over the next step, whatever the mass
  Impulse,         // N s, delivered in the next step
  VelocityChange,  // m/s, delivered in the next step, whatever the mass
};

// Position freezes are along the WORLD axes. Rotation freezes are about the BODY'S OWN
// (local) axes, so FreezeRotationZ holds a vehicle's roll however it is headed: torques
// and contacts produce no turn about the frozen local axes, and any angular velocity
// about them is removed every step. A rotation set by code (MoveRotation, the transform)
// may still turn about them.
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // kg; values below 1e-4 are raised to it.
  float mass() const { return mass_; }
  void SetMass(float kg);
  // Linear and angular damping, 1/s: velocity is scaled by 1 / (1 + drag * dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);

  // A kinematic body is moved only by its transform (or MovePosition/MoveRotation); it
  // pushes dynamic bodies, carries triggers, and no force moves it.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool k);

  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t c);

  // Centre of mass in the body's local axes. Unless set, it is the volume-weighted centre
  // of the colliders. Setting the value it already has costs nothing.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();  // back to the automatic centre
  Vec3 worldCenterOfMass() const;

  // World m/s and rad/s. A sleeping body reports exactly zero.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);
  // Velocity of the body at a world point (m/s).
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  // Largest angular speed the body may reach, rad/s.
  float maxAngularVelocity = 7.0f;

  // World pose of the body's object as the simulation last left it.
  Vec3 position() const;
  Quat rotation() const;

  // Forces. Every mode is accumulated and applied during the next physics step.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);  // N m, world axes
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

  // Places the body at the next step (kinematic bodies sweep there, pushing what is in the
  // way; dynamic bodies are placed and keep their velocity). The latest call wins.
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- Internal (used by the physics layer) ----------------------------------------
  physics_detail::BodyState& state() { return *state_; }
  const physics_detail::BodyState& state() const { return *state_; }
  btRigidBody* bulletBody() const;  // nullptr until the first step after enabling

 private:
  friend class PhysicsWorld;
  std::unique_ptr<physics_detail::BodyState> state_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = kConstraintsNone;
};

}  // namespace eng
