#pragma once
// Operations registered by name per component class. One registry serves delayed
// calls (Invoke), interface bindings with a constant argument, animation events and
// routines started by name. A component class lists its operations in a static
//   static void RegisterOps(eng::OpTable<MyComponent>& t) { t.Add("Name", &MyComponent::Name); }
// which the registry picks up the first time the class is added to an object.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace eng {

class Component;
class Routine;

// The constant argument of a binding or an animation event.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

// The parameter an operation takes, and the kind of a constant argument (None: no
// argument / std::monostate). A check of named bindings compares the two.
enum class OpArgKind { None, Int, Float, Bool, String };
OpArgKind KindOf(const OpArg& a);
const char* KindName(OpArgKind k);

namespace detail {
int ArgInt(const OpArg& a);
float ArgFloat(const OpArg& a);
bool ArgBool(const OpArg& a);
std::string ArgString(const OpArg& a);
}  // namespace detail

struct OpEntry {
  std::function<void(Component&, const OpArg&)> call;
  OpArgKind arg = OpArgKind::None;  // what `call` takes
  // Set for routines: builds the routine, which the caller then starts.
  std::function<Routine(Component&)> routine;
};

class OpRegistry {
 public:
  using Table = std::unordered_map<std::string, OpEntry>;
  static const OpEntry* Find(std::type_index type, const std::string& name);
  static Table& TableFor(std::type_index type);
  template <class T> static void Ensure();
};

template <class T> class OpTable {
 public:
  explicit OpTable(OpRegistry::Table& t) : t_(t) {}
  void Add(const std::string& name, void (T::*fn)()) {
    t_[name].arg = OpArgKind::None;
    t_[name].call = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
  }
  void Add(const std::string& name, void (T::*fn)(int)) {
    t_[name].arg = OpArgKind::Int;
    t_[name].call = [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(detail::ArgInt(a)); };
  }
  void Add(const std::string& name, void (T::*fn)(float)) {
    t_[name].arg = OpArgKind::Float;
    t_[name].call = [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(detail::ArgFloat(a)); };
  }
  void Add(const std::string& name, void (T::*fn)(bool)) {
    t_[name].arg = OpArgKind::Bool;
    t_[name].call = [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(detail::ArgBool(a)); };
  }
  void Add(const std::string& name, void (T::*fn)(const std::string&)) {
    t_[name].arg = OpArgKind::String;
    t_[name].call = [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(detail::ArgString(a)); };
  }
  void AddRoutine(const std::string& name, Routine (T::*fn)()) {
    t_[name].routine = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
  }

 private:
  OpRegistry::Table& t_;
};

template <class T> void OpRegistry::Ensure() {
  static const bool once = [] {
    auto& table = TableFor(std::type_index(typeid(T)));
    if constexpr (requires(OpTable<T>& t) { T::RegisterOps(t); }) {
      OpTable<T> t(table);
      T::RegisterOps(t);
    }
    return true;
  }();
  (void)once;
}

}  // namespace eng
