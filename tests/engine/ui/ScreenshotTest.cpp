#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include "UiTestWorld.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using eng::Color;
using eng::Vec2;
using namespace eng::ui;

namespace {

struct Pixel {
  int r, g, b;
};

Pixel At(const std::vector<uint8_t>& rgba, int width, Vec2 p) {
  const size_t i = (static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Draws a canvas through GL into an offscreen framebuffer and reads it back: the
// button's colour, its label's white glyphs and a raw image's texture show.
TEST(CanvasScreenshot, ShowsTheButtonAndItsText) {
  constexpr int kW = 320, kH = 240;
  // Kept for the whole run, as Mesa's context teardown leaves allocations behind.
  static eng::HeadlessContext* ctx = eng::HeadlessContext::Create(kW, kH).release();
  if (!ctx) GTEST_SKIP() << "no headless GL context on this machine";
  uitest::UiWorld ui({kW, kH}, {kW, kH});
  Button* b = CreateButton(ui.w, "Ride", ui.canvas, "RIDE", Color(0.8f, 0.1f, 0.1f, 1));
  b->gameObject().GetComponent<RectTransform>()->sizeDelta = {200, 80};
  Text* label = b->gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>();
  label->color = Color::White();
  label->fontSize = 40;
  RawImage* raw = CreateElement(ui.w, "Preview", ui.canvas)->AddComponent<RawImage>();
  raw->texture = eng::Texture::Solid(Color(0, 0, 1, 1));
  raw->rectTransform()->anchorMin = raw->rectTransform()->anchorMax = {0, 0};
  raw->rectTransform()->pivot = {0, 0};
  raw->rectTransform()->sizeDelta = {30, 30};

  glBindFramebuffer(GL_FRAMEBUFFER, ctx->framebuffer());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui.Frame();
  const std::vector<uint8_t> px = ctx->ReadPixels(0, 0, kW, kH);
  ASSERT_EQ(px.size(), static_cast<size_t>(kW * kH * 4));
  eng::Screenshot::WritePng(::testing::TempDir() + "canvas.png", kW, kH, px);

  // Button body (left of the label), the background outside it, the raw image.
  const Pixel body = At(px, kW, {70, 120});
  EXPECT_GT(body.r, 180);
  EXPECT_LT(body.g, 60);
  const Pixel outside = At(px, kW, {10, 200});
  EXPECT_LT(outside.r + outside.g + outside.b, 10);
  const Pixel blue = At(px, kW, {10, 10});
  EXPECT_GT(blue.b, 200);
  EXPECT_LT(blue.r, 30);

  // The label: white glyph pixels inside the button's middle.
  int white = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 220; ++x) {
      const Pixel p = At(px, kW, {static_cast<float>(x), static_cast<float>(y)});
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  EXPECT_GT(white, 100);
}

}  // namespace
