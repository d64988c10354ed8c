/*
 * Switches groups of elements on or off and converts hue, saturation and value to RGB.
 */
#include "engine/ui/ColorPickerBase.h"

#include <cmath>

namespace eng::ui {

void ColorPickerElements::Toggle(bool shown) const {
  for (const Ref<GameObject>& e : Elements)
    if (GameObject* go = e.get()) go->SetActive(shown);
}

Color HsvToColor(float h, float s, float v, float a) {
  h = h - std::floor(h);
  const float sector = h * 6;
  // The remainder covers a wrapped hue that rounds up to exactly 1: sector 6 becomes 0, red again.
  // Hue 0.5 gives sector 3, cyan.
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

}  // namespace eng::ui
