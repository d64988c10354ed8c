#pragma once
// Position, rotation and scale of a scene object within its parent.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;

  void Translate(const Vec3& d, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void LookAt(const Vec3& target, const Vec3& worldUp = kUp);

  // Hierarchy. With worldPositionStays the world pose is kept; without it the local
  // pose is kept as it was.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Places this under `anchor` with local position zero and identity rotation.
  void AttachTo(Transform* anchor);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a '/'-separated path of child names ("a/b/c"); inactive
  // children are found too.
  Transform* Find(std::string_view path) const;
  // Depth-first search of every descendant by name.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;

  // Bumped whenever this transform's world pose may have changed (its own or a parent's
  // local pose). Lets physics and rendering notice moves made by code.
  uint64_t version() const { return version_; }

  // A watched transform logs its moves (its own or a parent's) in its world, once until
  // the log is taken (World::TakeMovedTransforms): the physics world watches its
  // colliders' transforms, so that a step looks at what moved, not at everything.
  // Counted: each Watch(true) is undone by one Watch(false).
  void Watch(bool on);

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  // World matrix and world rotation, worked out on first use after a change to this
  // transform or a parent (MarkDirty clears both); a chain of parents is walked once per
  // change, not on every read.
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  mutable bool rotationDirty_ = true;
  uint64_t version_ = 1;
  uint32_t watchers_ = 0;
  bool moveLogged_ = false;
};

}  // namespace eng
