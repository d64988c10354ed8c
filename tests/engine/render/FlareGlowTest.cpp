// A light's glow rendered offscreen through EGL: it must be a soft round spot, bright at
// its centre and fading out before the edges of the square it is drawn on. Skipped
// (with the reason) where EGL offers no GL 3.3 context.
#include <gtest/gtest.h>

#include "OffscreenRenderTest.h"
#include "engine/core/World.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Renderer.h"

namespace {

using namespace eng;

class FlareGlow : public testsupport::OffscreenRenderTest {
 protected:
  static int Red(int x, int y) { return ctx_->ReadPixels(x, y, 1, 1)[0]; }
};

TEST_F(FlareGlow, GlowIsRoundAndSoftNotASquare) {
  auto* flare = world_->CreateObject("LuzFreio")->AddComponent<LensFlare>();
  flare->transform().SetPosition({0, 0, 5});
  flare->fadeTime = 0;
  flare->color = Color(1, 0.2f, 0.3f);
  flare->size = 0.5f;  // half the screen high: the square reaches 16 px from the centre
  world_->Ext<Renderer>().RenderFrame();
  const int c = kSize / 2;
  const int centre = Red(c, c);
  const int halfway = Red(c + 8, c);       // half the glow's radius out
  const int rim = Red(c + 15, c);          // just inside the square's side
  const int corner = Red(c + 14, c + 14);  // inside the square, outside its circle
  EXPECT_GT(centre, 200);
  EXPECT_LT(halfway, centre * 3 / 4) << "the glow fades from its centre";
  EXPECT_GT(halfway, rim);
  EXPECT_LT(rim, 12) << "the glow has faded out by the square's side";
  EXPECT_LT(corner, 4) << "the square's corners stay dark";
}

}  // namespace
