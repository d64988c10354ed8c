/*
 * Passes routine, delayed-call and enable requests on to the world, with this component as their
 * subject. Named operations are looked up by the object's actual class. Whatever reaches the world
 * goes through owner_, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Without an owner, or once destruction is requested, just the flag changes and no callback
  // runs.
  if (!owner_ || destroyRequested()) return;
  World& w = world();
  if (e) w.startsDue_ = true;
  w.TouchStructure();
  if (e) {
    if (owner_->activeInHierarchy() && !w.ShouldDefer(*owner_)) {
      // A component that has not yet been awoken gets its Awake here, ahead of being enabled.
      if (!awoken_) w.AwakeComponent(*this);
      w.EnableComponent(*this);
    }
  } else {
    w.DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(const std::string& name, Routine routine) {
  return world().StartRoutine(*this, name, std::move(routine));
}

RoutineHandle Component::StartRoutine(const std::string& name) {
  const OpEntry* e = OpRegistry::Find(std::type_index(typeid(*this)), name);
  if (!e || !e->routine) {
    // The key joins class and name, so each missing pair is reported once.
    LogOnce(std::string("routine:") + typeid(*this).name() + ":" + name,
            "no routine named '" + name + "' on " + TypeName(typeid(*this)));
    return {};
  }
  return world().StartRoutine(*this, name, e->routine(*this));
}

// A pointer to the name limits the stop to that name; StopAllRoutines passes null to match them
// all.
void Component::StopRoutine(const std::string& name) { world().StopRoutines(*this, &name); }
void Component::StopRoutine(const RoutineHandle& h) { world().StopRoutine(h); }
void Component::StopAllRoutines() { world().StopRoutines(*this, nullptr); }

void Component::Invoke(const std::string& name, float seconds) { world().Invoke(*this, name, seconds); }
void Component::CancelInvoke(const std::string& name) { world().CancelInvoke(*this, &name); }
void Component::CancelInvoke() { world().CancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().IsInvoking(*this, name); }

bool Component::Call(const std::string& name, const OpArg& arg) {
  const OpEntry* e = OpRegistry::Find(std::type_index(typeid(*this)), name);
  if (!e) {
    LogOnce(std::string("op:") + typeid(*this).name() + ":" + name,
            "unknown operation '" + name + "' on " + TypeName(typeid(*this)));
    return false;
  }
  // A plain call takes precedence over a routine. The true returned below means the name is
  // registered and says nothing about how the operation went.
  if (e->call) {
    world().Guard(this, name.c_str(), [&] { e->call(*this, arg); });
  } else if (e->routine) {
    world().Guard(this, name.c_str(), [&] { world().StartRoutine(*this, name, e->routine(*this)); });
  }
  return true;
}

}  // namespace eng
