/*
 * Maps layer names to numbers and masks, and answers which layer pairs collide from one 32-bit row
 * per layer. All pairs collide until SetCollide clears them.
 */
#include "engine/core/Layers.h"

namespace eng {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  matrix_.fill(0xFFFFFFFFu);
}

int Layers::NameToLayer(const std::string& name) const {
  // Unnamed slots such as 3 hold an empty string, so an empty name must not match.
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && names_[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? names_[layer] : empty;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) const {
  uint32_t m = 0;
  for (const char* n : names) {
    const int l = NameToLayer(n);
    // Unknown names add no bit; "Water" and "UI" give 1<<4 | 1<<5 = 48.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

bool Layers::Collide(int a, int b) const {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  return (matrix_[a] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  if (collide) {
    // Both rows change together, so Collide(a, b) equals Collide(b, a).
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

}  // namespace eng
