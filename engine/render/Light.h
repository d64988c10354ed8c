#pragma once
// A light source on a scene object. Directional lights shine along the object's
// forward (+z) axis from infinitely far; point lights from the object's position up
// to `range` metres; spot lights along forward within a cone of `spotAngle` degrees
// (full angle) up to `range`. Switching the component off removes its light.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // metres, point and spot
  float spotAngle = 30.0f;  // degrees, full cone
  // Only a directional light casts shadows (one shadow map, its size from the quality
  // level); none with LightShadows::None.
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;  // 0..1: how dark a shadowed surface gets
  // Objects on layers outside the mask are not lit by this light.
  uint32_t cullingMask = 0xffffffffu;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
