// The SDL window path and the screenshot of a finished frame. SDL's offscreen video
// driver (set for every test) makes real GL windows without a display.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace {

using namespace eng;

// A red box filling the middle of whatever context is current.
void BuildRedBox(World& w) {
  GameObject* cam = w.CreateObject("Camera");
  cam->transform().SetPosition({0, 0, -4});
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = Color(0, 0, 1);
  auto red = Material::Create("Red", "Unlit");
  red->SetColor(Color(1, 0, 0));
  w.CreateObject("Box")->AddComponent<MeshRenderer>(MeshBuilder().Box({2, 2, 2}).Build(), std::vector<MaterialPtr>{red});
}

TEST(Window, OpensAGlContextAndShowsTheFrame) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  // An extra hold on the GL library keeps the driver loaded after the window goes:
  // unloaded, its few allocations show as leaks of an unknown module at exit.
  SDL_GL_LoadLibrary(nullptr);
  {
    WindowOptions o;
    o.width = 96;
    o.height = 64;
    o.vsync = false;
    std::unique_ptr<Window> win = Window::Open(o);
    if (!win) GTEST_SKIP() << "no GL 3.3 window here";
    EXPECT_EQ(GraphicsContext::Current(), win.get());
    EXPECT_EQ(Screen::width(), win->drawableSize().x);
    World w;
    BuildRedBox(w);
    w.Ext<Renderer>().RenderFrame();
    const glm::ivec2 s = win->drawableSize();
    const auto px = win->ReadPixels(s.x / 2, s.y / 2, 1, 1);
    EXPECT_GT(px[0], 240);
    EXPECT_LT(px[2], 15);
    win->Present();
  }
  EXPECT_EQ(GraphicsContext::Current(), nullptr);
}

TEST(Window, OpensAtTheAskedSizeWithinTheMinimumAndTheDisplay) {
  struct Case {
    glm::ivec2 asked, usable, opens;
  };
  const glm::ivec2 minimum(800, 600);
  for (const Case c : {
           Case{{1280, 720}, {1920, 1080}, {1280, 720}},  // fits: as asked
           Case{{1280, 720}, {1024, 768}, {1024, 720}},   // a 4:3 display narrower than the window
           Case{{1920, 1200}, {1366, 768}, {1366, 768}},  // larger both ways
           Case{{500, 400}, {1920, 1080}, {800, 600}},    // below the minimum
           Case{{1280, 720}, {640, 480}, {640, 480}},     // a display below the minimum
           Case{{1280, 720}, {0, 0}, {1280, 720}},        // the display's size unknown
       }) {
    SCOPED_TRACE(testing::Message() << c.asked.x << "x" << c.asked.y << " on " << c.usable.x << "x" << c.usable.y);
    EXPECT_EQ(WindowSizeFor(c.asked, minimum, c.usable), c.opens);
  }
}

TEST(Screenshot, CaptureWritesTheFinishedFrame) {
  auto ctx = HeadlessContext::Create(48, 32);
  if (!ctx) GTEST_SKIP() << "EGL offers no OpenGL 3.3 core context here";
  World w;
  BuildRedBox(w);
  w.Ext<Renderer>().RenderFrame();
  const auto path = std::filesystem::temp_directory_path() / ("moto-capture-" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(Screenshot::Capture(*ctx, path.string()), path.string());
  int width = 0, height = 0, n = 0;
  unsigned char* img = stbi_load(path.c_str(), &width, &height, &n, 4);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(width, 48);
  EXPECT_EQ(height, 32);
  const unsigned char* centre = img + (16 * 48 + 24) * 4;
  EXPECT_GT(centre[0], 240);
  EXPECT_LT(centre[2], 15);
  EXPECT_LT(img[0], 15);  // the top-left corner shows the blue background
  EXPECT_GT(img[2], 240);
  stbi_image_free(img);
  std::filesystem::remove(path);
}

}  // namespace
