/*
 * Paints the flags as functions of position and turns them into sprites. Desenhar picks a Desenho
 * for a choice number, built by the stripe helpers Faixas and Colunas or by a function for one
 * flag; Pintar samples it over the pixel grid and wraps the pixels in a texture and sprite.
 * Bandeiras does this once per language and keeps the array in a function-local static. A Desenho
 * tests its shapes from front to back and returns at the first hit, so the order of its tests is
 * the layering.
 */
#include "content/idiomas/Bandeiras.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content::idiomas {

namespace {

using eng::Color;
// A flag as a colour at each point: x from 0 (left) to 1.5 (right), y from 0 (top) to 1.
using Desenho = std::function<Color(float x, float y)>;

// 96 by 64 has the same 3:2 ratio as the 1.5 by 1 drawing space; if one changes alone, the picture
// no longer covers the flag exactly.
constexpr int kAltura = 64;
constexpr int kLargura = 96;

Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

const Color kBranco = Rgb(255, 255, 255), kVermelho = Rgb(206, 17, 38), kAzulEscuro = Rgb(0, 36, 125),
            kAmarelo = Rgb(255, 206, 0), kVerde = Rgb(0, 140, 69), kPreto = Rgb(0, 0, 0);

// Horizontal stripes from the top down, with heights in proportion to pesos; no weights means
// equal stripes. Weights {1, 2, 1} total 4, so the stripes end at y = 0.25, 0.75 and 1. When
// given, pesos needs an entry for each colour, since both are read with the same index.
Desenho Faixas(std::vector<Color> cores, std::vector<float> pesos = {}) {
  if (pesos.empty()) pesos.assign(cores.size(), 1);
  float total = 0;
  for (float p : pesos) total += p;
  // Captured by value, so the function owns its colours and weights after the arguments are gone.
  return [=](float, float y) {
    float acc = 0;
    for (size_t i = 0; i < cores.size(); ++i) {
      acc += pesos[i] / total;
      if (y < acc) return cores[i];
    }
    // Rounding can leave the last sum slightly under 1; a y beyond it still gets the bottom
    // colour.
    return cores.back();
  };
}

// Equal vertical stripes. With three colours x = 0.8 gives 1.6, cut to index 1; the min keeps x =
// 1.5 in the last column. cores must not be empty.
Desenho Colunas(std::vector<Color> cores) {
  return [=](float x, float) { return cores[std::min(cores.size() - 1, static_cast<size_t>(x / 1.5f * cores.size()))]; };
}

bool Disco(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; }

// A five-pointed star of outer radius r centred at (cx, cy), pointing up (rotated by `turn` degrees).
bool Estrela(float x, float y, float cx, float cy, float r, float turn = 0) {
  // Angle from straight up, growing clockwise: y runs downwards, hence the minus. A positive turn
  // therefore rotates the star clockwise.
  const float a = std::atan2(x - cx, -(y - cy)) - turn * eng::kDeg2Rad;
  const float d = std::hypot(x - cx, y - cy);
  const float sector = 2 * 3.14159265f / 5;
  // fmod keeps the sign of its input, so a sector is added and the remainder taken again to bring
  // negative angles into range.
  float t = std::fmod(std::fmod(a, sector) + sector, sector) / sector;  // 0..1 across a point
  t = std::abs(t - 0.5f) * 2;                                           // 1 at a point, 0 between
  // The outline's radius runs linearly with the angle, from r at a tip to 0.382 r between tips:
  // 0.12 down to about 0.046 for the star in Turquia.
  const float inner = r * 0.382f;
  return d < inner + (r - inner) * t;
}

Desenho Inglaterra() {
  // The union flag, simplified: blue field, white and red diagonals, white and red cross.
  const Color azul = Rgb(1, 33, 105), vermelho = Rgb(200, 16, 46);
  return [=](float x, float y) {
    // With x scaled to the same 0..1 as y, the diagonals u = y and u = 1 - y run from corner to
    // corner.
    const float u = x / 1.5f;  // 0..1 across
    const float d1 = std::abs(u - y), d2 = std::abs(u - (1 - y));
    // The cross comes before the diagonals so that it covers them, and each red before its white,
    // which is the same shape made wider and shows only as a border.
    if (std::abs(x - 0.75f) < 0.1f || std::abs(y - 0.5f) < 0.1f) return vermelho;
    if (std::abs(x - 0.75f) < 0.17f || std::abs(y - 0.5f) < 0.17f) return kBranco;
    if (std::min(d1, d2) < 0.035f) return vermelho;
    if (std::min(d1, d2) < 0.09f) return kBranco;
    return azul;
  };
}

Desenho Brasil() {
  const Color verde = Rgb(0, 156, 59), amarelo = Rgb(255, 223, 0), azul = Rgb(0, 39, 118);
  return [=](float x, float y) {
    if (Disco(x, y, 0.75f, 0.5f, 0.25f)) {
      // The white band across the globe.
      const float band = y - 0.5f + (x - 0.75f) * 0.25f;
      return std::abs(band + 0.02f) < 0.03f ? kBranco : azul;
    }
    // A rhombus: the scaled distances from the centre add up to less than 1, so it spans x 0.09 to
    // 1.41 and y 0.08 to 0.92.
    if (std::abs(x - 0.75f) / 0.66f + std::abs(y - 0.5f) / 0.42f < 1) return amarelo;
    return verde;
  };
}

Desenho Japao() {
  const Color vermelho = Rgb(188, 0, 45);
  return [=](float x, float y) { return Disco(x, y, 0.75f, 0.5f, 0.3f) ? vermelho : kBranco; };
}

Desenho Turquia() {
  const Color vermelho = Rgb(227, 10, 23);
  return [=](float x, float y) {
    // The crescent is a disc less a smaller one shifted right. Their left edges lie at 0.30 and
    // 0.41, their right edges at 0.80 and 0.81, so it is thick on the left and open on the right.
    if (Disco(x, y, 0.55f, 0.5f, 0.25f) && !Disco(x, y, 0.61f, 0.5f, 0.2f)) return kBranco;
    if (Estrela(x, y, 0.93f, 0.5f, 0.12f, -18)) return kBranco;
    return vermelho;
  };
}

Desenho India() {
  const Color acafrao = Rgb(255, 153, 51), verde = Rgb(19, 136, 8), marinho = Rgb(0, 0, 128);
  return [=](float x, float y) {
    if (y < 1.0f / 3) return acafrao;
    if (y > 2.0f / 3) return verde;
    const float d = std::hypot(x - 0.75f, y - 0.5f);
    if (d < 0.14f && d > 0.115f) return marinho;  // the wheel's rim
    if (d < 0.03f) return marinho;                 // its hub
    if (d < 0.12f) {                               // 24 spokes
      // Scaled so that a full turn is 24 and each spoke lies on a whole number; points within 0.12
      // of one are painted, about a quarter of each interval.
      const float a = std::atan2(y - 0.5f, x - 0.75f) * 24 / (2 * 3.14159265f);
      if (std::abs(a - std::round(a)) < 0.12f) return marinho;
    }
    return kBranco;
  };
}

Desenho Malasia() {
  const Color vermelho = Rgb(204, 0, 1), azul = Rgb(1, 0, 102), amarelo = Rgb(255, 204, 0);
  return [=](float x, float y) {
    // The blue corner is half the width and 8 of the 14 stripes high, so it ends on a stripe
    // boundary.
    if (x < 0.75f && y < 8.0f / 14) {
      if (Disco(x, y, 0.3f, 0.29f, 0.2f) && !Disco(x, y, 0.36f, 0.29f, 0.17f)) return amarelo;
      if (Estrela(x, y, 0.57f, 0.29f, 0.14f)) return amarelo;
      return azul;
    }
    // Even stripes are red: y = 0.6 gives 8.4, stripe 8, the first one to run the full width.
    return static_cast<int>(y * 14) % 2 == 0 ? vermelho : kBranco;
  };
}

Desenho Arabe() {
  // A green field with a white sword under a line of white, simplified.
  const Color verde = Rgb(0, 106, 78);
  return [=](float x, float y) {
    if (y > 0.68f && y < 0.72f && x > 0.3f && x < 1.2f) return kBranco;
    if (y > 0.66f && y < 0.74f && x > 1.1f && x < 1.14f) return kBranco;
    if (y > 0.3f && y < 0.5f && x > 0.35f && x < 1.15f) {
      // Strokes of script: short upright bars and a connecting line.
      const float f = std::fmod((x - 0.35f) * 10, 1.0f);
      // f restarts every 0.1 of x, giving eight bars 0.018 wide; the connecting line fills y from
      // 0.45 to 0.5.
      if (y > 0.45f || (f < 0.18f && y > 0.32f)) return kBranco;
    }
    return verde;
  };
}

Desenho AfricaDoSul() {
  const Color vermelho = Rgb(224, 60, 49), azul = Rgb(0, 20, 137), verde = Rgb(0, 122, 77), amarelo = Rgb(255, 182, 18);
  return [=](float x, float y) {
    const float yc = y - 0.5f;
    // The lying Y: two arms from the left corners meeting at x = 0.5, then a band to the right.
    const float arm = x < 0.5f ? std::abs(std::abs(yc) - (0.5f - x * 1.0f)) : std::abs(yc);
    // Tested before the arms, whose inner edge is this same line, so the white border shows only
    // on the outside of the Y. At the left edge black reaches 0.32 from the middle and gold 0.40.
    if (x < 0.5f && std::abs(yc) < 0.5f - x * 1.0f - 0.1f) {
      // Inside the Y: the black triangle with its gold edge.
      return std::abs(yc) < 0.5f - x * 1.0f - 0.18f ? kPreto : amarelo;
    }
    if (arm < 0.1f) return verde;
    if (arm < 0.17f) return kBranco;
    return y < 0.5f ? vermelho : azul;
  };
}

// The case numbers are SetLanguages' choice numbers and must keep its order. Any number without a
// case, 17 among them, gets the two bands of the default.
Desenho Desenhar(int n) {
  switch (n) {
    case 0: return Inglaterra();
    case 1: return Brasil();
    case 2: return Faixas({Rgb(170, 21, 27), Rgb(241, 191, 0), Rgb(170, 21, 27)}, {1, 2, 1});
    case 3: return Colunas({Rgb(0, 35, 149), kBranco, Rgb(237, 41, 57)});
    case 4: return Colunas({Rgb(0, 146, 70), kBranco, Rgb(206, 43, 55)});
    case 5: return Faixas({kBranco, Rgb(0, 57, 166), Rgb(213, 43, 30)});
    case 6: return Japao();
    case 7: return Faixas({kPreto, Rgb(221, 0, 0), Rgb(255, 206, 0)});
    case 8: return Faixas({Rgb(165, 25, 49), kBranco, Rgb(45, 42, 74), kBranco, Rgb(165, 25, 49)}, {1, 1, 2, 1, 1});
    case 9: return Faixas({Rgb(206, 17, 38), kBranco});
    case 10: return Turquia();
    case 11: return India();
    case 12: return Malasia();
    case 13: return Arabe();
    case 14: return AfricaDoSul();
    case 15: return Colunas({Rgb(0, 43, 127), Rgb(252, 209, 22), Rgb(206, 17, 38)});
    case 16: return Faixas({kBranco, Rgb(220, 20, 60)});
    default: return Faixas({Rgb(0, 87, 183), Rgb(255, 215, 0)});
  }
}

// Four samples a pixel, so edges and circles come out smooth.
eng::ui::SpritePtr Pintar(int n) {
  // Desenhar accepts any number, but n also indexes Codigos below, so it must be a valid choice
  // number.
  const Desenho d = Desenhar(n);
  std::vector<uint8_t> px(static_cast<size_t>(kLargura * kAltura * 4));
  for (int j = 0; j < kAltura; ++j)
    for (int i = 0; i < kLargura; ++i) {
      Color sum(0, 0, 0, 0);
      for (int s = 0; s < 4; ++s) {
        // The samples sit at 0.25 and 0.75 of the pixel on each axis. Both axes are divided by
        // kAltura, which keeps circles round and takes x up to 1.5.
        const float x = (static_cast<float>(i) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kAltura;
        const float y = (static_cast<float>(j) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kAltura;
        const Color c = d(x, y);
        sum = Color(sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4, 1);
      }
      // Rows go bottom-up in the texture; y above runs top-down.
      uint8_t* p = &px[static_cast<size_t>(((kAltura - 1 - j) * kLargura + i) * 4)];
      // The cast truncates, so adding 0.5 rounds to the nearest level.
      p[0] = static_cast<uint8_t>(sum.r * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(sum.g * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(sum.b * 255 + 0.5f);
      p[3] = 255;
    }
  const std::string name = std::string("Bandeira_") + SetLanguages::Codigos()[static_cast<size_t>(n)];
  return eng::ui::Sprite::Create(name, eng::Texture::FromPixels(kLargura, kAltura, px, name), {0, 0, 1, 1},
                                 {kLargura, kAltura});
}

}  // namespace

const std::array<eng::ui::SpritePtr, SetLanguages::kIdiomas>& Bandeiras() {
  static const std::array<eng::ui::SpritePtr, SetLanguages::kIdiomas> all = [] {
    std::array<eng::ui::SpritePtr, SetLanguages::kIdiomas> a;
    for (int i = 0; i < SetLanguages::kIdiomas; ++i) a[static_cast<size_t>(i)] = Pintar(i);
    return a;
  }();
  return all;
}

}  // namespace content::idiomas
