#pragma once
// Free-look camera rigs: a rig orbits its follow target on a blend of three rings
// (bottom, middle, top), turns around it by the "Mouse X" axis, climbs between the
// rings by the "Mouse Y" axis, and looks at its look-at target. A rig does not render
// anything itself: it drives the pose of the camera object it owns. Several rigs may
// own the same camera; the live one is the highest priority among the enabled rigs on
// active objects, and among equals the one enabled last. Rigs update in LateUpdate,
// after everything that moves their targets.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

// One horizontal ring around the follow target: metres above it and metres out.
struct RigOrbit {
  float height = 0;
  float radius = 0;
};

// An input-driven value: `inputName` is read every frame from the touch kit's axes
// (touch::VirtualInput: "Mouse X" / "Mouse Y" move only on a right-button drag or the
// on-screen drag area; the gamepad's right stick adds to them) and moves `value` by
// axis × maxSpeed per second. Empty name: no input.
struct RigAxis {
  float value = 0;
  float maxSpeed = 0;
  std::string inputName;
  bool invert = false;
  float min = 0, max = 0;
  bool wrap = false;  // wraps around min..max (headings) instead of clamping
};

class FreeLookRig : public Component {
 public:
  enum class Binding {
    WorldSpace,               // the heading is a world yaw
    LockToTargetWithWorldUp,  // the heading is relative to the follow target's yaw
  };

  // Targets and the camera object the rig drives; all optional. Without a follow target
  // the rig holds its last pose; without a look-at target it looks at the follow target;
  // without a camera the rig's own object is the camera it drives.
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  Ref<GameObject> camera;
  int priority = 10;

  RigOrbit topRig{4.5f, 1.75f};
  RigOrbit middleRig{2.5f, 3.0f};
  RigOrbit bottomRig{0.4f, 1.3f};

  // Heading in degrees around the follow target (0 = behind it, looking along +z).
  RigAxis xAxis{0.0f, 300.0f, "Mouse X", false, -180.0f, 180.0f, true};
  // Ring blend: 0 bottom, 0.5 middle, 1 top.
  RigAxis yAxis{0.5f, 2.0f, "Mouse Y", true, 0.0f, 1.0f, false};
  Binding bindingMode = Binding::LockToTargetWithWorldUp;

  // Seconds the position lags behind its goal (critically damped); 0 follows exactly.
  float positionDamping = 0.2f;
  // Added to the look-at target's position, in world axes (metres).
  Vec3 lookAtOffset{0};
  // Keeping out of walls: with a mask set, a sphere of `collisionRadius` is swept from
  // the point the rig looks at to where it put the camera, and a collider of those
  // layers in between (triggers are not walls) pulls the camera in front of it. Colliders
  // around the look-at point itself are not in the way. 0: the camera goes anywhere.
  uint32_t collisionMask = 0;
  float collisionRadius = 0.3f;  // m; about the camera's near-plane rectangle
  // With a mask set: the nearest the camera comes to the point it looks at, metres (the
  // orbit's own distance, when that is shorter). Where a wall would pull it nearer (a
  // wall just behind the target), the camera rises instead over the target and looks
  // down at it, to the lowest angle at which it keeps this distance. 0: no minimum.
  float minDistance = 0;

  // True while this rig drives its camera (it won the camera in the last update).
  bool isLive() const { return live_; }
  // `camera`, or the rig's own object when no camera is set.
  GameObject& drivenObject() const;
  // The next update places the rig at its goal without damping.
  void Snap() { snap_ = true; }

  // The goal pose for the current axes and targets, without damping.
  Vec3 GoalPosition() const;
  // The ring (height, radius) the y axis blends to.
  RigOrbit BlendedOrbit() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class CameraRigs;
  uint64_t enableSeq_ = 0;
  bool live_ = false;
  bool snap_ = true;
  Vec3 velocity_{0};
};

// The world's register of enabled rigs; decides which rig drives each camera.
class CameraRigs final : public Extension {
 public:
  explicit CameraRigs(World&) {}
  // The rig that drives `camera` now, or nullptr.
  FreeLookRig* LiveRigFor(const GameObject* camera) const;

 private:
  friend class FreeLookRig;
  void Add(FreeLookRig* r);
  void Remove(FreeLookRig* r);
  std::vector<Ref<FreeLookRig>> rigs_;
  uint64_t nextSeq_ = 1;
};

}  // namespace eng
