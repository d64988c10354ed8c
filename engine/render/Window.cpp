/*
 * Opens an SDL window with a GL context, keeps that context current and reports the window's pixel
 * size to Screen. Open() runs in a fixed order: GL attributes, window, context, then the steps
 * that need a current context. Once the Window object exists its destructor does the cleanup, so
 * failures before that point must release what they made by hand. Present() and SetFullscreen()
 * end in RefreshScreen(), so Screen follows the size.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <glm/common.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace eng {

// The usable area is applied last and so wins over the minimum: asking 1280x720 with minimum
// 800x600 on a usable 1024x560 gives 1024x560. With an unknown area, 640x480 gives 800x600.
glm::ivec2 WindowSizeFor(glm::ivec2 asked, glm::ivec2 minimum, glm::ivec2 usable) {
  glm::ivec2 size = glm::max(glm::max(asked, minimum), glm::ivec2(1));
  if (usable.x > 0 && usable.y > 0) size = glm::min(size, usable);
  return size;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int minW = std::max(1, o.minWidth), minH = std::max(1, o.minHeight);
  SDL_Rect usable{};
  // On failure the zero rectangle tells WindowSizeFor that the area is unknown.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const glm::ivec2 size = WindowSizeFor({o.width, o.height}, {minW, minH}, {usable.w, usable.h});
  const int askedW = size.x, askedH = size.y;
  // Compares with the request already raised to the minimum, so only a cut made by the display is
  // logged.
  if (!o.fullscreen && (askedW < std::max(minW, o.width) || askedH < std::max(minH, o.height)))
    LogInfo("window: {}x{} does not fit the display's {}x{}; opening it at {}x{}", std::max(minW, o.width),
            std::max(minH, o.height), usable.w, usable.h, askedW, askedH);
  SDL_Window* w =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, askedW, askedH, flags);
  if (!w) {
    LogError("no window could be opened at {}x{}: {}", askedW, askedH, SDL_GetError());
    return nullptr;
  }
  // Never above the size it opened at (a display smaller than the minimum).
  int openW = 0, openH = 0;
  SDL_GetWindowSize(w, &openW, &openH);
  // Uses the size SDL really gave the window; the inner max keeps the limit at 1 or more.
  SDL_SetWindowMinimumSize(w, std::min(minW, std::max(1, openW)), std::min(minH, std::max(1, openH)));
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) {
    LogWarn("no OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(w);
    return nullptr;
  }
  // From here the window and context belong to win, so the early return below destroys both.
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  win->gl_ = gl;
  win->fullscreen_ = o.fullscreen;
  if (!win->MakeCurrent()) return nullptr;
  // The swap interval applies to the current context, so this has to follow MakeCurrent(). A
  // refusal does not stop the opening.
  win->SetVsync(o.vsync);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(w), &mode) == 0)
    Screen::SetNativeResolution({mode.w, mode.h});
  // The handler holds a plain pointer; the destructor clears the handler before the object goes
  // away.
  Window* raw = win.get();
  Screen::SetFullscreenHandler([raw](bool on) { raw->SetFullscreen(on); });
  win->RefreshScreen();
  return win;
}

Window::~Window() {
  Screen::SetFullscreenHandler(nullptr);
  // Done before the context is deleted, so that Current() never names a dead window.
  if (Current() == this) SetCurrent(nullptr);
  if (gl_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::MakeCurrent() {
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(gl_)) != 0) {
    LogWarn("window context cannot be made current: {}", SDL_GetError());
    return false;
  }
  // Recorded only after SDL succeeds; a failure leaves the previously recorded context in place.
  SetCurrent(this);
  OnFirstCurrent();
  return true;
}

// Counts pixels, not window units: on a high-DPI display a 1280x720 window may report 2560x1440.
// Never below 1, so callers can divide by it.
glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {std::max(1, w), std::max(1, h)};
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  RefreshScreen();
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarn("full screen switch failed: {}", SDL_GetError());
    return;
  }
  // Changed only on success, so fullscreen() keeps describing the real state.
  fullscreen_ = on;
  RefreshScreen();
}

bool Window::SetVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
  LogInfo("vsync {} refused by the driver: {}", on ? "on" : "off", SDL_GetError());
  return false;
}

void Window::SetTitle(const std::string& t) { SDL_SetWindowTitle(window_, t.c_str()); }

void Window::RefreshScreen() {
  const glm::ivec2 s = drawableSize();
  Screen::SetWindowSize(s.x, s.y);
}

}  // namespace eng
