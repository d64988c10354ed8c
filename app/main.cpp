// The game executable: a window where there is a display, a headless run otherwise.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>
#include <thread>

#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/prefs/PrefStore.h"

namespace {

bool HaveDisplay() {
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  if (drv && std::string(drv) == "offscreen") return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool Open(const app::Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
      eng::LogWarn("no window: {}", SDL_GetError());
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Moto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window) {
      eng::LogWarn("no window: {}", SDL_GetError());
      return false;
    }
    gl = SDL_GL_CreateContext(window);
    if (!gl) {
      eng::LogWarn("no OpenGL 3.3 context: {}", SDL_GetError());
      SDL_DestroyWindow(window);
      window = nullptr;
      return false;
    }
    SDL_GL_SetSwapInterval(1);
    return true;
  }
  ~Window() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const app::Options opt = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (opt.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (!opt.error.empty()) {
    std::fprintf(stderr, "motogame: %s\n%s", opt.error.c_str(), app::UsageText());
    return 2;
  }

  eng::PrefStore::Open(eng::PrefStore::ResolvePath(opt.prefsPath));

  eng::World world;
  eng::SteadyClock clock;
  world.SetClock(&clock);
  auto input = std::make_shared<eng::SdlInput>();
  world.Ext<eng::Input>().SetSource(input);

  Window win;
  const bool windowed = !opt.headless && HaveDisplay() && win.Open(opt);
  if (!windowed) eng::LogInfo("running headless");

  content::RegisterAll();
  // Without --scene the game starts on its first scene: the menu once it exists, the city until then.
  std::string first = opt.scene;
  if (first.empty())
    for (const char* candidate : {"Menu", "MapaNovo"})
      if (eng::SceneRegistry::Find(candidate)) {
        first = candidate;
        break;
      }
  if (!first.empty() && !world.LoadScene(first)) {
    std::fprintf(stderr, "motogame: no scene named '%s'\n", first.c_str());
    return 2;
  }

  double fpsTimer = 0;
  int fpsFrames = 0;
  for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (windowed) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world.services.quit->Quit();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) world.services.quit->Quit();
        input->Handle(e);
      }
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(win.window, &w, &h);
      input->SetScreenSize(w, h);
      glViewport(0, 0, w, h);
      glClearColor(0.35f, 0.55f, 0.8f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    world.Frame();
    if (world.services.quit->quitRequested()) break;
    if (windowed) {
      SDL_GL_SwapWindow(win.window);
      fpsTimer += world.time.unscaledDeltaTime();
      ++fpsFrames;
      if (fpsTimer >= 0.5) {
        const std::string title = "Moto - " + std::to_string(static_cast<int>(fpsFrames / fpsTimer + 0.5)) + " fps";
        SDL_SetWindowTitle(win.window, title.c_str());
        fpsTimer = 0;
        fpsFrames = 0;
      }
    } else if (opt.frames < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (world.time.targetFrameRate > 0) {
      // Frame pacing lives with the renderer once it lands; until then a plain sleep.
      std::this_thread::sleep_for(std::chrono::microseconds(1000000 / world.time.targetFrameRate / 4));
    }
  }
  SDL_Quit();
  return 0;
}
