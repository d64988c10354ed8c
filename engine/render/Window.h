#pragma once
// A desktop window through SDL2 with an OpenGL 3.3 core context (libepoxy resolves
// the entry points). Full screen uses the desktop mode; the 3D resolution is scaled
// inside the window (Screen.h), never by switching the display mode.
#include <memory>
#include <string>

#include "engine/render/GraphicsContext.h"

struct SDL_Window;

namespace eng {

struct WindowOptions {
  std::string title = "Moto";
  int width = 1280, height = 720;
  // The smallest size the window can be given or resized to (a smaller request opens it
  // at this size): below it the interface's texts are too small to read.
  int minWidth = 800, minHeight = 600;
  bool fullscreen = false;
  bool vsync = true;
};

// The size a window opens at: the asked size, at least the minimum, and never larger
// than the display's usable area (a zero area means it is not known), so that on a small
// display the whole interface is on the screen.
glm::ivec2 WindowSizeFor(glm::ivec2 asked, glm::ivec2 minimum, glm::ivec2 usable);

class Window final : public GraphicsContext {
 public:
  // Opens the window and makes its context current; nullptr (with a log line) when
  // there is no video device or no GL 3.3 core context. SDL's video subsystem must
  // be initialised first.
  static std::unique_ptr<Window> Open(const WindowOptions& o);
  ~Window() override;

  bool MakeCurrent() override;
  glm::ivec2 drawableSize() const override;
  unsigned framebuffer() const override { return 0; }
  void Present() override;

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Swap interval 1 (on) or 0; false when the driver refuses.
  bool SetVsync(bool on);
  void SetTitle(const std::string& t);
  SDL_Window* sdl() const { return window_; }
  // Keeps Screen's window size in step (call after resize events; Present does too).
  void RefreshScreen();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
};

}  // namespace eng
