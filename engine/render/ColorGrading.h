#pragma once
// The colour-grading effect of the camera on the same object: every pixel the camera
// draws is remapped through a lookup texture (a strip of N blue slices of N x N, as
// Texture::IdentityLut makes: width N * N, height N). No texture: no effect.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace eng {

class ColorGrading : public Component {
 public:
  TexturePtr lookupTexture;
  float contribution = 1.0f;  // 0..1 blend between the plain and the graded image

  void SetLookupTexture(TexturePtr t) { lookupTexture = std::move(t); }
};

}  // namespace eng
