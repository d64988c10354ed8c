#pragma once
// Scene-wide lighting of a world: ambient light, fog, the skybox, the sun, and the
// baked lightmaps. A lighting scene brings its values with a SceneLighting component.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings final : public Extension {
 public:
  RenderSettings() = default;
  explicit RenderSettings(World&) {}
  // The settings of the current world.
  static RenderSettings& Get();

  Color ambientLight = Color(0.35f, 0.38f, 0.45f);  // added to every lit surface
  float ambientIntensity = 1.0f;
  // Sky reflection strength on lit surfaces (glossy and metallic ones show more).
  float reflectionIntensity = 1.0f;

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor = Color(0.5f, 0.55f, 0.6f);
  float fogDensity = 0.01f;    // exponential modes
  float fogStartDistance = 0;  // linear mode, metres
  float fogEndDistance = 300;

  // Drawn by cameras that clear to the skybox ("Skybox/Procedural" or any material;
  // nullptr: the camera's background colour).
  MaterialPtr skybox;
  // The directional light that places the procedural sky's sun (nullptr: the first
  // enabled directional light).
  Ref<Light> sun;
};

// One baked lightmap; only the colour map is used.
struct LightmapData {
  TexturePtr lightmapColor;
  TexturePtr lightmapDir;
};

class LightmapSettings final : public Extension {
 public:
  LightmapSettings() = default;
  explicit LightmapSettings(World&) {}
  static LightmapSettings& Get();

  // Renderers refer to entries by index (RendererComponent::lightmapIndex); a
  // replaced array takes effect on the next frame. A missing entry or texture leaves
  // the renderer lit as if it had no lightmap.
  std::vector<LightmapData> lightmaps;
  void SetLightmaps(std::vector<LightmapData> l) { lightmaps = std::move(l); }
};

}  // namespace eng
