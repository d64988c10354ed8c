#pragma once
// Base of everything that lives in a scene (objects and components), and the weak
// handle `Ref` that notices when its target is destroyed.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace eng {

// Thrown by a Ref that is used while empty. The frame dispatcher catches it around
// every callback, logs once and carries on, so a missing reference ends only the
// callback that used it.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once Destroy was asked for; the object itself goes at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  template <class T> friend class Ref;
  friend class World;
  std::shared_ptr<char> token_;
  bool destroyRequested_ = false;
};

// A weak handle to an Object. It compares as empty once the target is destroyed;
// dereferencing an empty handle throws MissingReference.
template <class T> class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->token_;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Check(); }
  T& operator*() const { return Check(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T& Check() const {
    T* p = get();
    if (!p) throw MissingReference("missing reference to " + TypeName(typeid(T)));
    return *p;
  }
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace eng
