/*
 * Builds the district's shared material set: small square textures are computed texel by texel in
 * code, then paired with a colour and gloss and stored by Mat value. MakeCityMaterials drives it,
 * with Speckle, Slabs and Facade as texel functions run through Pattern, and Lit as the base that
 * Textured extends. The patterns stay near grey so that the material colour supplies the hue.
 * Noise depends just on texel position and a fixed seed, so no state carries over between calls.
 */
#include "content/city/CityMaterials.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace content::city {

using eng::Color;

namespace {

// A repeatable hash noise in 0..1 for texel (x, y) of a pattern.
float Hash(uint32_t x, uint32_t y, uint32_t seed) {
  // Unsigned arithmetic wraps on overflow, which the mixing relies on; signed integers here would
  // make overflow undefined.
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Clamping comes first because converting a float outside 0..255 to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

template <class F> eng::TexturePtr Pattern(const char* name, int size, F&& texel) {
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color c = texel(x, y);
      uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
    }
  }
  auto t = eng::Texture::FromPixels(size, size, px, name);
  t->filterMode = eng::FilterMode::Trilinear;
  return t;
}

// Speckled noise round a base brightness (the material colour tints it).
eng::TexturePtr Speckle(const char* name, uint32_t seed, float spread) {
  return Pattern(name, 64, [&](int x, int y) {
    const float n = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed);
    // Integer division gives each 8 by 8 group of texels one shared value, so broad patches lie
    // under the fine grain; seed + 1 keeps the two layers unrelated.
    const float coarse = Hash(static_cast<uint32_t>(x / 8), static_cast<uint32_t>(y / 8), seed + 1);
    // The weights sum to 1, so v stays within 1 - spread to 1: a spread of 0.35 gives 0.65 to 1.
    const float v = 1.0f - spread + spread * (0.6f * n + 0.4f * coarse);
    return Color(v, v, v);
  });
}

// Paving slabs: one texture is 2 by 2 slabs with darker joints.
eng::TexturePtr Slabs() {
  return Pattern("Calcada", 64, [](int x, int y) {
    // Joints fall on texels 0, 1, 32 and 33. At 2 m per repeat that makes 1 m slabs with joints
    // about 6 cm wide.
    const bool joint = x % 32 < 2 || y % 32 < 2;
    const float n = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7) * 0.08f;
    const float v = joint ? 0.62f : 0.92f + n;
    return Color(v, v, v);
  });
}

// One storey and one bay of a facade: wall round a window.
eng::TexturePtr Facade() {
  return Pattern("Fachada", 32, [](int x, int y) {
    const bool window = x >= 7 && x < 25 && y >= 9 && y < 26;
    if (window) {
      const float shade = 0.25f + 0.1f * static_cast<float>(y - 9) / 17.0f;
      return Color(shade, shade + 0.05f, shade + 0.12f);
    }
    const float n = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 11) * 0.06f;
    return Color(0.94f + n, 0.94f + n, 0.94f + n);
  });
}

eng::MaterialPtr Lit(const std::string& name, Color c, float gloss, float metallic = 0) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  m->SetFloat("_Metallic", metallic);
  return m;
}

eng::MaterialPtr Textured(const std::string& name, Color c, float gloss, eng::TexturePtr t, float metresPerRepeat) {
  auto m = Lit(name, c, gloss);
  m->SetMainTexture(std::move(t));
  // UVs are in metres, so the scale is the reciprocal: 4 m per repeat gives 0.25. metresPerRepeat
  // must not be zero.
  m->SetMainTextureScale({1.0f / metresPerRepeat, 1.0f / metresPerRepeat});
  return m;
}

}  // namespace

CityMaterialSet MakeCityMaterials() {
  CityMaterialSet s;
  // Slots not set here stay null in the array, so a new Mat value needs its own call below.
  auto set = [&](Mat m, eng::MaterialPtr p) { s.byMat[static_cast<size_t>(m)] = std::move(p); };
  // The four wall styles share this one texture and differ by tint.
  const auto facade = Facade();
  set(Mat::Asphalt, Textured("Asfalto", Color(0.33f, 0.33f, 0.35f), 0.15f, Speckle("Asfalto", 3, 0.35f), 4));
  set(Mat::Concrete, Textured("Concreto", Color(0.72f, 0.71f, 0.68f), 0.1f, Speckle("Concreto", 5, 0.2f), 3));
  set(Mat::Sidewalk, Textured("Calcada", Color(0.78f, 0.76f, 0.72f), 0.1f, Slabs(), 2));
  set(Mat::Curb, Lit("Meiofio", Color(0.6f, 0.6f, 0.58f), 0.1f));
  set(Mat::Grass, Textured("Grama", Color(0.32f, 0.55f, 0.22f), 0.05f, Speckle("Grama", 9, 0.5f), 6));
  set(Mat::Dirt, Textured("Terra", Color(0.55f, 0.42f, 0.28f), 0.05f, Speckle("Terra", 13, 0.45f), 5));
  set(Mat::Marking, Lit("Faixa", Color(0.95f, 0.95f, 0.9f), 0.2f));
  const Color walls[kWallStyles] = {{0.86f, 0.8f, 0.68f}, {0.7f, 0.74f, 0.78f}, {0.82f, 0.56f, 0.45f},
                                    {0.9f, 0.9f, 0.88f}};
  for (int i = 0; i < kWallStyles; ++i)
    set(WallMat(i), Textured("Parede" + std::to_string(i), walls[i], 0.2f, facade, 3.5f));
  set(Mat::Roof, Textured("Telhado", Color(0.4f, 0.39f, 0.38f), 0.1f, Speckle("Telhado", 17, 0.3f), 4));
  set(Mat::Metal, Lit("Metal", Color(0.45f, 0.47f, 0.5f), 0.5f, 0.6f));
  auto lamp = eng::Material::Create(kLampMaterialName, "Unlit");
  lamp->SetColor(kLampOff);
  set(Mat::Lamp, lamp);
  set(Mat::Trunk, Lit("Tronco", Color(0.36f, 0.25f, 0.16f), 0.05f));
  set(Mat::Leaves, Lit("Folhas", Color(0.2f, 0.45f, 0.18f), 0.05f));
  set(Mat::Accent, Lit("Destaque", Color(0.8f, 0.12f, 0.1f), 0.4f));
  return s;
}

}  // namespace content::city
