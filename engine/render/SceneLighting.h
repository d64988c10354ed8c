#pragma once
// Lighting values that a scene brings with it (a day or a night lighting scene loaded
// on top of the city): while the component is enabled its values are the world's
// RenderSettings; when it goes (its scene unloaded) the values before it come back.
// The latest enabled one wins.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class SceneLighting : public Component {
 public:
  Color ambientLight = Color(0.35f, 0.38f, 0.45f);
  float ambientIntensity = 1.0f;
  float reflectionIntensity = 1.0f;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor = Color(0.5f, 0.55f, 0.6f);
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  MaterialPtr skybox;  // nullptr keeps the skybox as it is
  Ref<Light> sun;      // empty keeps the sun as it is

  void OnEnable() override;
  void OnDisable() override;

  // Copies these values into the world's settings (the stack calls it).
  void ApplyTo(RenderSettings& s) const;
};

}  // namespace eng
