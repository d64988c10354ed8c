// A light's glow rendered offscreen through EGL: it must be a soft round spot, bright at
// its centre and fading out before the edges of the square it is drawn on. Skipped
// (with the reason) where EGL offers no GL 3.3 context.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/LensFlare.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {

using namespace eng;

constexpr int kSize = 64;

class FlareGlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ctx_ = HeadlessContext::Create(kSize, kSize).release(); }
  static void TearDownTestSuite() {
    delete ctx_;
    ctx_ = nullptr;
  }

  void SetUp() override {
    if (!ctx_) GTEST_SKIP() << "EGL offers no OpenGL 3.3 core context here";
    ctx_->MakeCurrent();
    Screen::Reset();
    QualitySettings::Reset();
    Screen::SetWindowSize(kSize, kSize);
    world_ = std::make_unique<World>();
    world_->Ext<RenderSettings>().ambientLight = Color(0, 0, 0);
    GameObject* go = world_->CreateObject("Camera");
    go->transform().SetPosition({0, 0, -5});
    go->tag = "MainCamera";
    auto* c = go->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = Color(0, 0, 0);
  }
  void TearDown() override { world_.reset(); }

  static int Red(int x, int y) { return ctx_->ReadPixels(x, y, 1, 1)[0]; }

  static inline HeadlessContext* ctx_ = nullptr;
  std::unique_ptr<World> world_;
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
