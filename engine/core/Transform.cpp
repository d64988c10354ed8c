/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Setters write local fields and call MarkDirty, which flags the whole subtree; the world
 * matrix and rotation are rebuilt and cached when next read. World-space setters first convert
 * through the parent, then take the same path. SetParent relinks the tree and brings the object's
 * scene and active state into line with the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Transform::~Transform() {
  // The world's list holds raw pointers, so a logged transform must leave it before it dies.
  if (moveLogged_) std::erase(owner_->world().movedTransforms_, this);
}

void Transform::MarkDirty() {
  dirty_ = true;
  rotationDirty_ = true;
  ++version_;
  // The flag keeps a transform in the list at most once, however often it moves.
  if (watchers_ > 0 && !moveLogged_) {
    moveLogged_ = true;
    owner_->world().movedTransforms_.push_back(this);
  }
  // Children already dirty are visited too: their versions must still rise, and one may have
  // gained a watcher since.
  for (Transform* c : children_) c->MarkDirty();
}

// Watchers are counted, so each Watch(true) needs its own Watch(false); a surplus false is
// ignored.
void Transform::Watch(bool on) {
  if (on) {
    ++watchers_;
  } else if (watchers_ > 0) {
    --watchers_;
  }
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Applied right to left: with scale 2, a quarter turn about z and position (5,0,0), the point
    // (1,0,0) becomes (2,0,0), (0,2,0), then (5,2,0).
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  // Has its own flag because rebuilding the matrix does not refresh this cache, nor the reverse.
  if (rotationDirty_) {
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->lossyScale() * localScale_;
}

void Transform::SetPosition(const Vec3& p) {
  if (!parent_) return SetLocalPosition(p);
  SetLocalPosition(parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(const Quat& q) {
  if (!parent_) return SetLocalRotation(q);
  // Takes the parent's turn out: 90 degrees wanted under a parent at 30 about the same axis leaves
  // 60 locally.
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

// Sets both before a single MarkDirty, so the subtree is walked once.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (!parent_) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
    return;
  }
  localPosition_ = parent_->InverseTransformPoint(p);
  localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
// A w of 0 leaves out the translation, which the point versions keep with 1.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0)); }

void Transform::Translate(const Vec3& d, Space space) {
  // The offset is turned but not scaled, so d is in world units even under a scaled parent.
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(const Vec3& e, Space space) {
  const Quat q = Euler(e);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat q = AngleAxis(degrees, axis);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 d = target - position();
  // A target this close gives no usable direction, so the rotation stays.
  if (glm::length(d) < kEpsilon) return;
  SetRotation(LookRotation(d, worldUp));
}

void Transform::Detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  // Read before Detach, while the old parent still counts.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  Detach();
  owner_->world().TouchStructure();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * wr);
      const Vec3 ps = parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives 3; a zero parent axis gives 0 instead of a
      // division by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values are kept, since the new parent changes the world ones.
  MarkDirty();
  GameObject& go = gameObject();
  // A child belongs to its parent's scene: it is unloaded, or kept, with it.
  if (parent) go.world().MoveToScene(go, parent->gameObject().scene());
  go.RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void Transform::AttachTo(Transform* anchor) {
  // Position and rotation are reset below, so nothing needs preserving; the local scale is kept.
  SetParent(anchor, false);
  localPosition_ = Vec3(0);
  localRotation_ = Quat(1, 0, 0, 0);
  MarkDirty();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase: among four siblings, index 9 becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  owner_->world().TouchStructure();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name == part) {
        // The first child of that name is taken, with no return to a later namesake if the rest of
        // the path fails.
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  // An empty path finds nothing, not this transform.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Depth first: a child's whole subtree is searched before its next sibling.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject().name == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace eng
