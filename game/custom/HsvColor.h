#pragma once
// Colours as hue, saturation and value, and the conversions between them and the
// red-green-blue-alpha colour (channels 0..1). Hue is in degrees, 0 to under 360:
// red 0, yellow 60, green 120, cyan 180, blue 240, magenta 300.
#include <string>

#include "engine/core/Math.h"

struct HsvValue {
  double H = 0;  // degrees, 0..360
  double S = 0;  // 0..1
  double V = 0;  // 0..1

  HsvValue() = default;
  HsvValue(double h, double s, double v) : H(h), S(s), V(v) {}

  float NormalizedH() const { return static_cast<float>(H) / 360.0f; }  // hue in 0..1
  float NormalizedS() const { return static_cast<float>(S); }
  float NormalizedV() const { return static_cast<float>(V); }

  // "{H,S,V}", each with two decimals: "{29.88,1.00,1.00}".
  std::string ToString() const;
};

namespace HsvConversion {

// The colour's channels are taken as whole steps of 255 (truncated: 0.999 is 254, 1 is
// 255); alpha is ignored.
HsvValue RgbToHsv(const eng::Color& color);
// R, G, B on the 0..255 scale.
HsvValue RgbToHsv(double r, double g, double b);
// H in degrees (360 is the same red as 0), S and V in 0..1; alpha is passed through.
eng::Color HsvToRgb(double h, double s, double v, float alpha);

}  // namespace HsvConversion
