/*
 * Checks the colour conversions between RGB and HSV in both directions, with fixed tables, a round
 * trip over a grid of byte colours, and the normalised and text forms of HsvValue. Hue runs in
 * degrees, saturation and value from 0 to 1.
 */
#include <gtest/gtest.h>

#include "game/custom/HsvColor.h"

namespace {

using eng::Color;

struct RgbCase {
  const char* name;
  Color rgb;
  double h, s, v;
};

TEST(HsvColor, RgbToHsvTable) {
  // The expected numbers come from whole byte channels. Dark violet becomes 51, 25, 102, so the
  // spread is 77, saturation is 77 / 102 and hue is 60 x (4 + 26 / 77), about 260.26.
  const RgbCase cases[] = {
      {"red", {1, 0, 0}, 0, 1, 1},
      {"yellow", {1, 1, 0}, 60, 1, 1},
      {"green", {0, 1, 0}, 120, 1, 1},
      {"cyan", {0, 1, 1}, 180, 1, 1},
      {"blue", {0, 0, 1}, 240, 1, 1},
      {"magenta", {1, 0, 1}, 300, 1, 1},
      {"black", {0, 0, 0}, 0, 0, 0},
      {"white", {1, 1, 1}, 0, 0, 1},
      {"grey", {0.5f, 0.5f, 0.5f}, 0, 0, 127.0 / 255},
      // 0.5 x 255 = 127.5 is truncated to 127.
      {"orange", {1, 0.5f, 0}, 29.882352941, 1, 1},
      // 0.999 x 255 = 254.7 is truncated to 254.
      {"almost red", {0.999f, 0, 0}, 0, 1, 254.0 / 255},
      // 0.1 x 255 = 25.5 steps down to 25.
      {"dark violet", {0.2f, 0.1f, 0.4f}, 260.26, 77.0 / 102, 102.0 / 255},
  };
  for (const RgbCase& c : cases) {
    const HsvValue v = HsvConversion::RgbToHsv(c.rgb);
    EXPECT_NEAR(v.H, c.h, 0.5) << c.name;
    EXPECT_NEAR(v.S, c.s, 1e-6) << c.name;
    EXPECT_NEAR(v.V, c.v, 1e-6) << c.name;
    EXPECT_GE(v.H, 0) << c.name;
    EXPECT_LT(v.H, 360) << c.name;
  }
  // The table allows half a degree of hue because some entries are rounded. Orange is checked
  // again tightly: 60 x 127 / 255.
  EXPECT_NEAR(HsvConversion::RgbToHsv({1, 0.5f, 0}).H, 29.882352941, 1e-6);
}

struct HsvCase {
  double h, s, v;
  Color rgb;
};

TEST(HsvColor, HsvToRgbTableWithHueWrap) {
  // Hue 360 must give the same red as 0. At 330, halfway from magenta to red, blue has dropped to
  // 0.5.
  const HsvCase cases[] = {
      {0, 1, 1, {1, 0, 0}},     {360, 1, 1, {1, 0, 0}},  {60, 1, 1, {1, 1, 0}},      {120, 1, 1, {0, 1, 0}},
      {180, 1, 1, {0, 1, 1}},   {240, 1, 1, {0, 0, 1}},  {300, 1, 1, {1, 0, 1}},     {330, 1, 1, {1, 0, 0.5f}},
      {30, 1, 0.5, {0.5f, 0.25f, 0}}, {200, 0, 0.3, {0.3f, 0.3f, 0.3f}}, {90, 0.5, 1, {0.75f, 1, 0.5f}},
  };
  for (const HsvCase& c : cases) {
    const Color out = HsvConversion::HsvToRgb(c.h, c.s, c.v, 0.25f);
    EXPECT_NEAR(out.r, c.rgb.r, 1e-5) << c.h;
    EXPECT_NEAR(out.g, c.rgb.g, 1e-5) << c.h;
    EXPECT_NEAR(out.b, c.rgb.b, 1e-5) << c.h;
    EXPECT_EQ(out.a, 0.25f) << "alpha passes through";
  }
}

TEST(HsvColor, RoundTripThroughWholeSteps) {
  // The steps 51, 85 and 17 divide 255 exactly, so both 0 and 255 are reached in each channel.
  for (int r = 0; r <= 255; r += 51)
    for (int g = 0; g <= 255; g += 85)
      for (int b = 0; b <= 255; b += 17) {
        const HsvValue v = HsvConversion::RgbToHsv(r, g, b);
        const Color c = HsvConversion::HsvToRgb(v.H, v.S, v.V, 1);
        EXPECT_NEAR(c.r * 255, r, 1e-3);
        EXPECT_NEAR(c.g * 255, g, 1e-3);
        EXPECT_NEAR(c.b * 255, b, 1e-3);
      }
}

TEST(HsvColor, NormalisedReadingsAndText) {
  const HsvValue v(180, 0.25, 0.75);
  EXPECT_FLOAT_EQ(v.NormalizedH(), 0.5f);
  EXPECT_FLOAT_EQ(v.NormalizedS(), 0.25f);
  EXPECT_FLOAT_EQ(v.NormalizedV(), 0.75f);
  EXPECT_EQ(HsvConversion::RgbToHsv({1, 0.5f, 0}).ToString(), "{29.88,1.00,1.00}");
  EXPECT_EQ(HsvValue(0, 0, 0).ToString(), "{0.00,0.00,0.00}");
  // The text is rounded to two decimals without wrapping, so a hue just below the full circle
  // prints as 360.00.
  EXPECT_EQ(HsvValue(359.999, 0.005, 1).ToString(), "{360.00,0.01,1.00}");
}

}  // namespace
