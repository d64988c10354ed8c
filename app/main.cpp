// The game executable: a window where there is a display, a headless run otherwise.
#include <SDL2/SDL.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/Options.h"
#include "app/PrefsSession.h"
#include "content/Content.h"
#include "content/idiomas/Textos.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/kits/JsonLinesAnalytics.h"
#include "engine/kits/LocalAdvertOverlay.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace {

// Set by SIGINT, SIGTERM and SIGHUP: the loop ends the run as Esc does, so the store
// is closed and its files folded back into one.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig) { stopSignal = sig; }

// Installed before SDL starts, which then keeps its own handlers out.
void CatchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

bool HaveDisplay() {
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  if (drv && std::string(drv) == "offscreen") return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The video drivers that draw nowhere a player can see.
bool IsInvisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

std::unique_ptr<eng::Window> OpenWindow(const app::Options& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    eng::LogWarn("no window: {}", SDL_GetError());
    return nullptr;
  }
  // When no real driver reaches the display (DISPLAY naming no running X server),
  // SDL falls back to its offscreen driver: a window nobody sees. That is a headless run.
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    eng::LogWarn("no window: the display cannot be reached ({} driver only)", SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  eng::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  return eng::Window::Open(wo);
}

// The whole run; everything it made (world, then the context) is gone when it returns.
int Run(const app::Options& opt) {
  bool foreign = false;
  const std::string prefsPath = eng::PrefStore::ResolvePath(opt.prefsPath);
  const app::PrefsSession prefsSession(prefsPath, &foreign);
  if (foreign) {
    std::fprintf(stderr, "motogame: '%s' is another program's database, not a preferences file; give another --prefs\n",
                 prefsPath.c_str());
    return 3;
  }

  // Made before the world so that the world's GPU objects go while their context lives.
  // The frame goes to a window, or to an offscreen framebuffer of the same size.
  std::unique_ptr<eng::Window> window;
  std::unique_ptr<eng::HeadlessContext> headless;
  if (!opt.headless && HaveDisplay()) window = OpenWindow(opt);
  if (!window) {
    headless = eng::HeadlessContext::Create(opt.width, opt.height);
    if (headless)
      eng::LogInfo("running headless, rendering offscreen");
    else
      eng::LogInfo("running headless without rendering");
  }

  // A windowed game plays through the default sound device; a headless run stays silent.
  // The choice must be made before the world creates its audio system.
  eng::AudioSystem::SetDefaultOutput(window ? eng::AudioOutput::Device : eng::AudioOutput::Silent);
  eng::World world;
  eng::SteadyClock clock;
  world.SetClock(&clock);
  // Analytics events go to a JSON-lines file in the user's data folder.
  world.services.analytics = std::make_unique<eng::JsonLinesAnalytics>();
  auto input = std::make_shared<eng::SdlInput>();
  world.Ext<eng::Input>().SetSource(input);

  eng::GraphicsContext* gfx = window ? static_cast<eng::GraphicsContext*>(window.get()) : headless.get();
  world.Ext<eng::Renderer>();  // draws every frame's cameras in the render phase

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
  // What the local advert service shows is drawn over every scene.
  if (gfx) content::idiomas::LocalizeAdvertOverlay(*eng::LocalAdvertOverlay::Create(world));

  // A headless run asked for a screenshot ends once it is written, unless --frames says otherwise.
  const int lastFrame = opt.frames >= 0 ? opt.frames : (!window && opt.screenshotFrame >= 0 ? opt.screenshotFrame : -1);
  int exitCode = 0;
  if (opt.screenshotFrame >= 0 && !gfx) {
    eng::LogWarn("no screenshot: nothing can be rendered on this machine");
    exitCode = 1;
  }
  double fpsTimer = 0;
  int fpsFrames = 0;
  // Changes that wait for another program's lock on the preferences are tried again
  // this often (s), never waiting for it.
  constexpr double kPrefsRetryPeriod = 0.5;
  double prefsRetryTimer = 0;
  using SteadyTime = std::chrono::steady_clock;
  SteadyTime::time_point nextFrame = SteadyTime::now();
  for (int frame = 0; lastFrame < 0 || frame < lastFrame; ++frame) {
    if (window) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world.services.quit->Quit();
        if (e.type == SDL_WINDOWEVENT) window->RefreshScreen();
        input->Handle(e);
      }
      const glm::ivec2 s = window->drawableSize();
      input->SetScreenSize(s.x, s.y);
    }
    world.Frame();
    prefsRetryTimer += world.time.unscaledDeltaTime();
    if (prefsRetryTimer >= kPrefsRetryPeriod) {
      prefsRetryTimer = 0;
      eng::PrefStore::RetryWaitingWrites();
    }
    if (world.services.quit->quitRequested()) break;
    if (stopSignal) {
      eng::LogInfo("stopping on signal {}", static_cast<int>(stopSignal));
      break;
    }
    // The shot is read before the buffers swap, while the finished frame is still there.
    if (gfx && frame + 1 == opt.screenshotFrame && eng::Screenshot::Capture(*gfx).empty()) exitCode = 1;
    if (gfx) gfx->Present();
    if (window) {
      fpsTimer += world.time.unscaledDeltaTime();
      ++fpsFrames;
      if (fpsTimer >= 0.5) {
        window->SetTitle("Moto - " + std::to_string(static_cast<int>(fpsFrames / fpsTimer + 0.5)) + " fps");
        fpsTimer = 0;
        fpsFrames = 0;
      }
    }
    if (world.time.targetFrameRate > 0) {
      // Paced to the target rate (on top of vsync, which may be slower or off).
      nextFrame += std::chrono::microseconds(1000000 / world.time.targetFrameRate);
      const auto now = SteadyTime::now();
      if (nextFrame > now)
        std::this_thread::sleep_until(nextFrame);
      else
        nextFrame = now;
    } else if (!window && lastFrame < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  return exitCode;
}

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
  CatchStopSignals();
  const int code = Run(opt);
  SDL_Quit();
  return code;
}
