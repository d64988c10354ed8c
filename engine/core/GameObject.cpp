/*
 * Keeps an object's active state, its component list and its by-name calls in step with the world.
 * SetActive recomputes the effective state down the transform tree and tells the world of each
 * object whose state flipped. Attach takes ownership of a new component, and SendMessage later
 * reaches it through the operation registry.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { layer_ = Clamp(layer, 0, Layers::kCount - 1); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->TouchStructure();
  const Transform* p = transform_.parent();
  RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    world_->OnHierarchyActiveChanged(*this, now);
  }
  // The children get this object's effective state, so under an inactive parent a child stays
  // inactive whatever its own flag says.
  for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy(now);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, std::type_index type) {
  Component* raw = c.get();
  // Owner and order must be set before OnAttached hands the component to the world.
  raw->owner_ = this;
  raw->executionOrder_ = ExecutionOrder::Get(type);
  components_.push_back(std::move(c));
  world_->TouchStructure();
  world_->OnAttached(*this, *raw);
  return raw;
}

bool GameObject::SendMessage(const std::string& op, const OpArg& arg) {
  bool any = false;
  // Copy: an operation may add components to this object.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    // An earlier operation in this loop may have destroyed a target or asked for its destruction.
    if (!c || c->destroyRequested()) continue;
    if (OpRegistry::Find(std::type_index(typeid(*c)), op)) {
      any = true;
      c->Call(op, arg);
    }
  }
  if (!any) LogOnce("sendmessage:" + name + ":" + op, "no component on '" + name + "' has an operation '" + op + "'");
  return any;
}

}  // namespace eng
