#pragma once
// Projects its material's "_MainTex" along its object's forward (+z) onto the
// surfaces in its box or frustum, darkening them by the texture's alpha times the
// main colour's alpha: the character's blob shadow is a projector looking down.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

class Projector : public Component {
 public:
  MaterialPtr material;  // nullptr: a soft round dark blob
  bool orthographic = true;
  float orthographicSize = 0.6f;  // half height of the box, metres
  float fieldOfView = 30.0f;      // perspective projectors, degrees
  float aspectRatio = 1.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 5.0f;
  // Layers that receive nothing (the character's own layer, usually).
  uint32_t ignoreLayers = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
