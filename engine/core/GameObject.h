/*
 * Ties a scene object to its world, its place in the transform tree and the components it owns.
 * AddComponent builds a component and passes it to Attach; the Get templates then search the
 * component list by dynamic type, on this object, down its children or up its parents. These
 * searches skip components whose destruction was requested, although components() still lists them
 * until they are removed. The object keeps ownership of whatever a search returns.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;
class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  // Defined in the .cpp, where Component is complete, because unique_ptr must see the full type to
  // delete it.
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... A> T* AddComponent(A&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation `op` registered by name on every component of this object
  // (animation events and interface bindings use it). Returns true when at least one
  // component had it; an unknown name logs once.
  bool SendMessage(const std::string& op, const OpArg& arg = {});

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  Component* Attach(std::unique_ptr<Component> c, std::type_index type);
  void RefreshActiveInHierarchy(bool parentActive);

  World* world_;
  Scene* scene_ = nullptr;
  // Declared before components_, so the components are destroyed while the transform still exists.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached AND of activeSelf_ and the parent's effective state, refreshed down the subtree by
  // RefreshActiveInHierarchy.
  bool activeInHierarchy_ = true;
  size_t index_ = 0;  // slot in the world's object list
};

}  // namespace eng

#include "engine/core/Component.h"

namespace eng {

template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  // SendMessage looks operations up by the component's exact type, which is T here, so this comes
  // before the component is attached and can be reached.
  OpRegistry::Ensure<T>();
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  return static_cast<T*>(Attach(std::move(c), std::type_index(typeid(T))));
}

// dynamic_cast lets T be a base class or an interface; the first match in list order wins.
template <class T> T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole branch, since nothing below it can be active.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* ch : transform_.children())
    if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* ch : transform_.children()) {
    auto sub = ch->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

// The search starts at this object and, unlike the child searches, does not look at active state.
template <class T> T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace eng
