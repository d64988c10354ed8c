#pragma once
// An interface event (a click, a value change) and what it calls: bindings, which call
// an operation registered by name on a component (or send it to every component of an
// object) with a constant argument or with the event's own value, and listeners added
// in code. Invoke calls the bindings in the order they were added, then the listeners.
// A binding whose target is gone, an unknown operation name or a listener that throws
// logs one line and the others still run.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace eng::ui {

struct Binding {
  Ref<Component> component;  // Call(op) on this component, or
  Ref<GameObject> object;    // SendMessage(op) to this object
  std::string op;
  OpArg arg;               // the constant argument
  bool passValue = false;  // pass the event's value instead of `arg`
};

// One event of a component as a check of its named bindings sees it.
struct EventView {
  const char* name = "";
  const std::vector<Binding>* bindings = nullptr;
  bool carriesValue = false;              // dynamic bindings may take the event's value...
  OpArgKind valueKind = OpArgKind::None;  // ...of this kind
};

// Components that hold interface events list them here, so that every binding in a
// scene can be reached (the test of named bindings checks each against the operations
// registered by name). A component with a UiEvent field implements it.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual void ListEvents(std::vector<EventView>& out) const = 0;
};

namespace detail {
template <class T> constexpr bool kOpArgValue =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>;
template <class T> constexpr OpArgKind kKindOf = std::is_same_v<T, int>     ? OpArgKind::Int
                                                 : std::is_same_v<T, float> ? OpArgKind::Float
                                                 : std::is_same_v<T, bool>  ? OpArgKind::Bool
                                                 : std::is_same_v<T, std::string> ? OpArgKind::String
                                                                                  : OpArgKind::None;
// Runs one binding; false (with a log line) when it could not be delivered.
bool CallBinding(const Binding& b, const OpArg& arg);
void LogListenerError(const char* what);
}  // namespace detail

template <class... A> class UiEvent {
 public:
  using Listener = std::function<void(A...)>;
  using ListenerId = int;

  void AddBinding(Component* target, std::string op, OpArg arg = {}) {
    bindings_.push_back({Ref<Component>(target), {}, std::move(op), std::move(arg), false});
  }
  void AddBinding(GameObject* target, std::string op, OpArg arg = {}) {
    bindings_.push_back({{}, Ref<GameObject>(target), std::move(op), std::move(arg), false});
  }
  // Calls `op` with the event's value (events carrying one int, float, bool or string).
  void AddDynamicBinding(Component* target, std::string op) {
    static_assert(sizeof...(A) == 1 && (detail::kOpArgValue<std::decay_t<A>> && ...),
                  "dynamic bindings need an event with one int, float, bool or string value");
    bindings_.push_back({Ref<Component>(target), {}, std::move(op), {}, true});
  }
  void ClearBindings() { bindings_.clear(); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  EventView View(const char* name) const {
    if constexpr (sizeof...(A) == 1 && (detail::kOpArgValue<std::decay_t<A>> && ...))
      return {name, &bindings_, true, (detail::kKindOf<std::decay_t<A>>, ...)};
    else
      return {name, &bindings_, false, OpArgKind::None};
  }

  ListenerId AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(A... args) const {
    // Copies, so that a callee may add or remove bindings and listeners.
    const auto bindings = bindings_;
    for (const Binding& b : bindings) {
      if constexpr (sizeof...(A) == 1 && (detail::kOpArgValue<std::decay_t<A>> && ...)) {
        if (b.passValue) {
          detail::CallBinding(b, OpArg(args...));
          continue;
        }
      }
      detail::CallBinding(b, b.arg);
    }
    const auto listeners = listeners_;
    for (const Entry& e : listeners) {
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        detail::LogListenerError(ex.what());
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Binding> bindings_;
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace eng::ui
