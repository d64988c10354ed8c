#pragma once
// Base of every component. The world calls the lifecycle hooks in a fixed order
// (see docs/frame.md): Awake at creation, OnEnable before Start and on every later
// enable, Start once before the first FixedUpdate/Update, then FixedUpdate (0.02 s
// steps), Update, LateUpdate, OnDisable, OnDestroy.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
struct Collision;  // engine/physics
class Collider;    // engine/physics

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;

  // --- Lifecycle hooks -------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame callbacks. A class that does not override one is left out of that pass
  // of the frame from its first call on: the defaults only note that they are empty.
  virtual void FixedUpdate() { framePasses_ &= static_cast<uint8_t>(~kFixedUpdatePass); }
  virtual void Update() { framePasses_ &= static_cast<uint8_t>(~kUpdatePass); }
  virtual void LateUpdate() { framePasses_ &= static_cast<uint8_t>(~kLateUpdatePass); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics events, raised by engine/physics on the object that carries the body.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // --- Routines and delayed calls ----------------------------------------------------
  // Starts a routine; its first step runs at once. `name` lets StopRoutine(name) find it.
  RoutineHandle StartRoutine(const std::string& name, Routine routine);
  // Starts the routine registered under `name` for this class.
  RoutineHandle StartRoutine(const std::string& name);
  void StopRoutine(const std::string& name);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();
  // Calls the registered operation `name` after `seconds` of scaled scene time.
  void Invoke(const std::string& name, float seconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Calls an operation registered by name for this component's class.
  bool Call(const std::string& name, const OpArg& arg = {});

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  int executionOrder_ = 0;
  uint64_t seq_ = 0;
  // The frame passes this component may still have work in (bits below); cleared by
  // the empty default callbacks.
  static constexpr uint8_t kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4;
  uint8_t framePasses_ = kFixedUpdatePass | kUpdatePass | kLateUpdatePass;
};

}  // namespace eng
