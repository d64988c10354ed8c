/*
 * Builds the data of a controller and looks things up in it by name. The Add functions of states
 * and layers return the new element to be filled in further, while those for parameters and the
 * transition setters return their own object, so calls can be chained. Names are not checked for
 * duplicates: lookups scan from the front and the first match wins.
 */
#include "engine/anim/AnimatorController.h"

namespace eng {

AnimatorTransition& AnimatorTransition::When(ConditionMode mode, const std::string& parameter, float threshold) {
  conditions.push_back({mode, parameter, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  // A negative time becomes 0, which is a switch without cross-fade.
  duration = seconds < 0 ? 0 : seconds;
  return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
  offset = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorState::AddTransition(const std::string& destination) {
  AnimatorTransition t;
  t.destination = destination;
  transitions.push_back(std::move(t));
  // Refers into a vector, so the next AddTransition on this state may invalidate it; finish the
  // setter chain before adding another.
  return transitions.back();
}

// The state's own setting wins, then the tree, then the clip. A tree without children, or whose
// first child has no clip, does not loop, even if the state also has a looping clip.
bool AnimatorState::Loops() const {
  if (loop) return *loop;
  if (tree) return !tree->children.empty() && tree->children[0].clip && tree->children[0].clip->loop;
  return clip && clip->loop;
}

AvatarMask& AvatarMask::Add(const std::string& path, bool recursive) {
  entries_.push_back({path, recursive});
  return *this;
}

bool AvatarMask::Includes(const std::string& path) const {
  if (entries_.empty()) return true;
  for (const auto& e : entries_) {
    if (path == e.path) return true;
    if (!e.recursive) continue;
    if (e.path.empty()) return true;  // the animator's object and everything below it
    // The '/' check stops at whole path parts: the entry "Spine" lets "Spine/Arm" through but not
    // "Spine2", whose character at index 5 is '2'.
    if (path.size() > e.path.size() && path.compare(0, e.path.size(), e.path) == 0 && path[e.path.size()] == '/')
      return true;
  }
  return false;
}

AnimatorState& AnimatorLayer::AddState(const std::string& name, AnimationClipPtr clip) {
  AnimatorState& s = states.emplace_back();
  s.name = name;
  s.clip = std::move(clip);
  return s;
}

AnimatorState& AnimatorLayer::AddState(const std::string& name, BlendTreePtr tree) {
  AnimatorState& s = states.emplace_back();
  s.name = name;
  s.tree = std::move(tree);
  return s;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(const std::string& destination) {
  AnimatorTransition t;
  t.destination = destination;
  anyStateTransitions.push_back(std::move(t));
  // Valid only until the next any-state transition is added, as these are kept in a vector.
  return anyStateTransitions.back();
}

const AnimatorState* AnimatorLayer::FindState(const std::string& name) const {
  const int i = StateIndex(name);
  // Points into the deque, so it survives later AddState calls.
  return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

int AnimatorLayer::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorController::AnimatorController(std::string n) : name(std::move(n)) {}

namespace {
// A new parameter of `type` named `n`, at the end of the list; its default is set by the caller.
AnimatorParameter& AddParameter(std::vector<AnimatorParameter>& parameters, const std::string& n, ParameterType type) {
  // The reference is good only until the next parameter is added, so callers set the default in
  // the same statement.
  AnimatorParameter& p = parameters.emplace_back();
  p.name = n;
  p.type = type;
  return p;
}
}  // namespace

AnimatorController& AnimatorController::AddFloat(const std::string& n, float v) {
  AddParameter(parameters, n, ParameterType::Float).defaultFloat = v;
  return *this;
}
AnimatorController& AnimatorController::AddInt(const std::string& n, int v) {
  AddParameter(parameters, n, ParameterType::Int).defaultInt = v;
  return *this;
}
AnimatorController& AnimatorController::AddBool(const std::string& n, bool v) {
  AddParameter(parameters, n, ParameterType::Bool).defaultBool = v;
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(const std::string& n) {
  // Sets no default, so a trigger keeps defaultBool false.
  AddParameter(parameters, n, ParameterType::Trigger);
  return *this;
}

AnimatorLayer& AnimatorController::AddLayer(const std::string& n, float defaultWeight) {
  AnimatorLayer l;
  l.name = n;
  l.defaultWeight = defaultWeight;
  layers.push_back(std::move(l));
  // Layers sit in a deque, so this reference stays valid while further layers are added; the order
  // of the calls is the order of evaluation.
  return layers.back();
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& n) const {
  for (const auto& p : parameters)
    if (p.name == n) return &p;
  // Null means no such parameter; a pointer that was found lasts only until another parameter is
  // added.
  return nullptr;
}

int AnimatorController::LayerIndex(const std::string& n) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == n) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
