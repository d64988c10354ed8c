/*
 * Converts colours between RGB and HSV, with hue worked out per 60-degree sector on the way back.
 */
#include "game/custom/HsvColor.h"

#include <algorithm>
#include <cstdio>

std::string HsvValue::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "{%.2f,%.2f,%.2f}", H, S, V);
  return buf;
}

namespace HsvConversion {

HsvValue RgbToHsv(const eng::Color& c) {
  // Single-precision products, truncated toward zero.
  const auto step = [](float x) { return static_cast<double>(static_cast<int>(x * 255.0f)); };
  return RgbToHsv(step(c.r), step(c.g), step(c.b));
}

HsvValue RgbToHsv(double r, double g, double b) {
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double d = max - min;
  const double s = max == 0 ? 0 : d / max;
  double h = 0;
  // For greys and black d is 0, so the division below is skipped and hue stays 0.
  if (s != 0) {
    // This runs the wheel backwards from red (blue - green first), then turns it
    // round with 360 - h, which lands on the usual wheel.
    if (max == r)
      h = (b - g) / d;
    else if (max == b)
      h = (g - r) / d + 2;
    else
      h = (r - b) / d + 4;
    h *= 60;
    // Zero is turned to 360 too, so pure red ends as 0, not 360. For (255, 127, 0), h is -29.88,
    // then 330.12, and the result is 29.88.
    if (h <= 0) h += 360;
    h = 360 - h;
  }
  return {h, s, max / 255.0};
}

eng::Color HsvToRgb(double h, double s, double v, float alpha) {
  if (s == 0) {
    const auto g = static_cast<float>(v);
    return {g, g, g, alpha};
  }
  // h = 90 with s = v = 1 gives sector 1 and f = 0.5, so q = 0.5 and the colour is (0.5, 1, 0).
  const double sector = h == 360 ? 0 : h / 60;
  const int i = static_cast<int>(sector);
  const double f = sector - i;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), alpha};
}

}  // namespace HsvConversion
