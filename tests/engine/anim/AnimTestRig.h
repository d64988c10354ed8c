#pragma once
// Small scenes for the animation tests: an object with an Animator and a few bones.
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

namespace animtest {

// A clip that holds `path` at local position `p` for `length` seconds.
inline eng::AnimationClipPtr HoldClip(const std::string& name, const std::string& path, eng::Vec3 p,
                                      float length = 1.0f, bool loop = true) {
  auto c = std::make_shared<eng::AnimationClip>(name);
  c->AddPositionKey(path, 0, p);
  c->AddPositionKey(path, length, p);
  c->loop = loop;
  return c;
}

inline eng::GameObject* Child(eng::World& w, eng::GameObject* parent, const std::string& name,
                              eng::Vec3 localPos = eng::Vec3(0)) {
  auto* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition(localPos);
  return go;
}

}  // namespace animtest
