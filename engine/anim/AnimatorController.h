#pragma once
// The data an Animator plays: parameters, and layers of state machines. Content builds
// one controller per kind of animated object and hands it to every Animator of that
// kind; the controller is never changed by playing it.
//
// Layers are evaluated in order. Layer 0 always has full weight; every later layer
// overrides what the layers below wrote, by its weight (Animator::SetLayerWeight) and
// only on the bones its mask lets through. Within a layer, a channel that some state
// animates but the playing motion does not falls back to its rest value (the value it
// had when the animator bound the controller). A state without a motion (no clip, or
// a tree without children) overrides nothing: while it plays, the layers below show
// through, and a cross-fade from it to a motion blends from their pose.
//
// Transitions are tested once a frame per layer, any-state transitions first, then
// the current state's in the order they were added; the first whose conditions all
// hold (and whose exit time has come, when it has one) starts. A layer in a
// transition tests no further transitions until it ends. Triggers named in the
// conditions of the transition that starts are consumed.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BlendTree.h"

namespace eng {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode {
  If,        // bool or trigger is set
  IfNot,     // bool is not set
  Greater,   // float or int above threshold
  Less,      // float or int below threshold
  Equals,    // int equal to threshold
  NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string destination;  // state name in the same layer
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the source state's normalised time
  // reaches exitTime (for a looping state below 1: in each loop, as it is crossed).
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0.25f;  // seconds of cross-fade; 0 switches at once
  float offset = 0;        // normalised time at which the destination starts
  // Any-state transitions only: may start while the destination is already playing.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(ConditionMode mode, const std::string& parameter, float threshold = 0);
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Duration(float seconds);
  AnimatorTransition& Offset(float normalizedTime);
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // either a clip...
  BlendTreePtr tree;      // ...or a blend tree (the tree wins when both are set)
  float speed = 1;
  std::string speedParameter;  // optional float parameter multiplying speed
  // Loop when set; otherwise the clip's own flag (a tree's first child's).
  std::optional<bool> loop;
  std::vector<AnimatorTransition> transitions;

  AnimatorTransition& AddTransition(const std::string& destination);
  bool Loops() const;
};

// The bones a layer may write: a channel passes when its object's path equals an
// entry, or lies below an entry added with `recursive`. An empty mask lets all pass.
class AvatarMask {
 public:
  AvatarMask& Add(const std::string& path, bool recursive = true);
  bool Includes(const std::string& path) const;
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string path;
    bool recursive;
  };
  std::vector<Entry> entries_;
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;  // ignored for layer 0, which always has weight 1
  std::shared_ptr<AvatarMask> mask;
  // Run the animator's inverse-kinematics pass for this layer (AnimatorIKReceiver).
  bool ikPass = false;
  std::deque<AnimatorState> states;  // deque: references stay valid as states are added
  std::string defaultState;          // empty: the first state
  std::vector<AnimatorTransition> anyStateTransitions;

  AnimatorState& AddState(const std::string& name, AnimationClipPtr clip = nullptr);
  AnimatorState& AddState(const std::string& name, BlendTreePtr tree);
  AnimatorTransition& AddAnyStateTransition(const std::string& destination);
  const AnimatorState* FindState(const std::string& name) const;
  int StateIndex(const std::string& name) const;  // -1 when there is none
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {});
  std::string name;

  std::vector<AnimatorParameter> parameters;
  std::deque<AnimatorLayer> layers;

  AnimatorController& AddFloat(const std::string& name, float defaultValue = 0);
  AnimatorController& AddInt(const std::string& name, int defaultValue = 0);
  AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
  AnimatorController& AddTrigger(const std::string& name);
  AnimatorLayer& AddLayer(const std::string& name, float defaultWeight = 1);

  const AnimatorParameter* FindParameter(const std::string& name) const;
  int LayerIndex(const std::string& name) const;  // -1 when there is none
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace eng
