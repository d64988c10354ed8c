#pragma once
// Plays an AnimatorController on the objects below its own. Once a frame, in the
// animation phase (after Update and due routines, before LateUpdate), every enabled
// animator on an active object advances its layers by the scaled frame time times
// `speed`, tests transitions, raises the clip events its states passed, writes the
// blended pose onto the bones, and then (inverse-kinematics step) runs the IK pass of
// the layers that ask for one. A disabled animator keeps the last pose it wrote and
// runs no IK; its parameters can still be set and read, and take effect when it is
// enabled again (its states resume where they were).
//
// Clip events call the operation named by the event on every component of this
// animator's object (GameObject::SendMessage); a name no component has is ignored,
// with one log line. Each event fires once per pass through its time, also when a
// frame skips over it, for every clip that plays (both sides of a cross-fade; in a
// blend tree the child with the largest weight).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;

struct AnimatorStateInfo {
  std::string name;      // empty when the layer has no state
  int nameHash = 0;      // Animator::StringToHash(name)
  // Whole passes plus the fraction of the current one (keeps growing past 1 for a
  // state that does not loop, whose pose then holds its end).
  float normalizedTime = 0;
  float length = 0;      // seconds of one pass at speed 1
  float speed = 1;       // the state's speed times its speed parameter
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

enum class HumanBone {
  Hips, Spine, Chest, Neck, Head,
  LeftUpperArm, LeftLowerArm, LeftHand,
  RightUpperArm, RightLowerArm, RightHand,
  LeftUpperLeg, LeftLowerLeg, LeftFoot,
  RightUpperLeg, RightLowerLeg, RightFoot,
  Count
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Components on the animator's object that implement this receive the IK pass of
// every layer whose `ikPass` is set, after the pose is written; they set the goals
// (SetIKPosition...), which the animator then solves on the humanoid bones.
class AnimatorIKReceiver {
 public:
  virtual ~AnimatorIKReceiver() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Playback rate of every layer (1 = as authored).
  float speed = 1;
  // Whether clip events call their operations. A figure that only shows the clips of a
  // character whose events are meant for another object (a display copy of the rider)
  // sets it off.
  bool fireEvents = true;

  // --- Controller ------------------------------------------------------------------
  // Sets the controller: parameters take its defaults, every layer enters its default
  // state, and the bones are bound (paths resolved, rest values taken) at the next
  // evaluation.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Resolves the clips' paths again and takes the current local values as rest values
  // (after bones were added or replaced under this object).
  void Rebind();

  // --- Parameters ----------------------------------------------------------------------
  // Unknown names (or a value of the wrong kind) are ignored with one log line; getters
  // then return 0 / false.
  static int StringToHash(std::string_view name);
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const;
  int GetInteger(int id) const;
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const;
  bool GetBool(int id) const;
  // A trigger stays set until a transition that names it starts, or until reset.
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  bool HasParameter(const std::string& name) const;

  // --- States --------------------------------------------------------------------------
  // Jumps to a state at once (no cross-fade), cancelling any transition of that layer.
  // layer -1: the first layer that has a state of that name. An unknown state is
  // ignored with one log line.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  // Cross-fades from what the layer plays now to `state` over `durationSeconds`.
  void CrossFade(const std::string& state, float durationSeconds, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  // The destination of the layer's transition (empty name when not in one).
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, const std::string& state) const;

  // --- Layers --------------------------------------------------------------------------
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& name) const;  // -1 when there is none
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to 0..1

  // --- Humanoid bones and IK goals -------------------------------------------------------
  // The rig tells the animator which objects are its humanoid bones; the IK goals and
  // the look-at act on them.
  void SetHumanBone(HumanBone bone, GameObject* go);
  Transform* GetBoneTransform(HumanBone bone) const;
  // Goals persist until changed. Weights 0..1: a goal at weight w pulls the limb's end
  // that far from its animated position toward the goal (rotation likewise).
  void SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition);
  void SetIKRotation(AvatarIKGoal goal, const Quat& worldRotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vec3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  // Turns the head (and partly the neck) toward a world point.
  void SetLookAtPosition(const Vec3& worldPosition);
  void SetLookAtWeight(float weight);
  float GetLookAtWeight() const { return lookAtWeight_; }

  // --- Evaluation (AnimationSystem calls these; tests and benchmarks may) ----------------
  // Advances by `deltaTime` scaled seconds (times `speed`), raises events, writes pose.
  void Evaluate(float deltaTime);
  // The IK passes of the layers that ask for one, then the humanoid goals and look-at.
  void SolveIK();

  void Awake() override;
  void OnDestroy() override;

  struct Impl;  // runtime state (bindings, layer play state, parameter values)

 private:
  // Calls the operations of the clip events this evaluation passed.
  void RaiseCollectedEvents();

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<const AnimatorController> controller_;

  struct Goal {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  Goal goals_[4];
  Vec3 lookAtPosition_{0};
  float lookAtWeight_ = 0;
  Ref<GameObject> bones_[static_cast<int>(HumanBone::Count)];
};

}  // namespace eng
