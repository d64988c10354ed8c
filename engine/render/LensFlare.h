#pragma once
// A glow drawn over the image at its object's position, additive, facing the screen:
// the flare of a headlight or a brake light. It is hidden while the component is
// off, while a Light on the same object is switched off, and while something drawn
// stands between the camera and the flare (the depth at its centre is nearer).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

class LensFlare : public Component {
 public:
  float brightness = 1.0f;  // scales size and intensity; 0 hides it
  Color color = Color::White();
  // Height of the glow as a share of the screen height at brightness 1.
  float size = 0.25f;
  // Seconds to fade in or out when it becomes visible or occluded (0: at once).
  float fadeTime = 0.1f;
  // The glow picture (nullptr: a soft round glow).
  TexturePtr texture;

  // 0..1: how much of the flare is shown now (fading); the renderer updates it.
  float visibility() const { return visibility_; }
  void SetVisibility(float v) { visibility_ = v; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float visibility_ = 0;
};

}  // namespace eng
