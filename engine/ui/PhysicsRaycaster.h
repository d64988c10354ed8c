#pragma once
// Lets pointers press 3D objects: on an object with a Camera, casts the pointer's ray
// from that camera into the physics world and hands the colliders hit (nearest
// first) to the event system, behind every interface graphic. The object that
// receives the events is the collider's object (or its nearest ancestor with a
// handler).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace eng::ui {

class PhysicsRaycaster : public Component {
 public:
  // Layers the ray can hit.
  uint32_t eventMask = Layers::kDefaultRaycastMask;
  // Longest ray, metres; 0 uses the camera's far clip distance.
  float maxDistance = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int id_ = 0;
};

}  // namespace eng::ui
