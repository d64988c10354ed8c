/*
 * Holds the window size, native size and last resolution request in one shared state. The 3D image
 * size is not stored but worked out at each call, so a new window size, request or quality level
 * counts from the next query.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/QualitySettings.h"

namespace eng {

namespace {

struct State {
  int width = 1280, height = 720;
  Resolution native{0, 0};
  Resolution requested{0, 0};
  bool fullscreen = false;
  std::function<void(bool)> fullscreenHandler;
};

State& S() {
  // Built on the first call, so it is ready whichever caller comes first.
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

Resolution Screen::currentResolution() {
  if (S().native.width > 0 && S().native.height > 0) return S().native;
  return {S().width, S().height};
}

bool Screen::fullScreen() { return S().fullscreen; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
  // Negative sizes become 0, and a 0 in either dimension counts as no request in RenderSize.
  S().requested = {std::max(0, width), std::max(0, height)};
  if (fullscreen != S().fullscreen) {
    // Stored before the handler runs, so a handler that asks fullScreen() gets the new value.
    S().fullscreen = fullscreen;
    if (S().fullscreenHandler) S().fullscreenHandler(fullscreen);
  }
}

Resolution Screen::requestedResolution() { return S().requested; }

glm::ivec2 Screen::RenderSize(glm::ivec2 window, Resolution req, float qualityScale) {
  window = glm::max(window, glm::ivec2(1));
  double w = window.x, h = window.y;
  if (req.width > 0 && req.height > 0) {
    // The largest box of the window's aspect that fits inside the request, never
    // larger than the window itself.
    const double aspect = w / h;
    // Tries the full width first, then falls back to the height. A 1600 x 1200 window with a 1280
    // x 720 request gives 1280 x 960, which is too high, so the result is 960 x 720.
    double rw = std::min<double>(req.width, window.x), rh = rw / aspect;
    if (rh > std::min<double>(req.height, window.y)) {
      rh = std::min<double>(req.height, window.y);
      rw = rh * aspect;
    }
    w = rw;
    h = rh;
  }
  // A scale that is zero, negative or not finite counts as 1, and larger scales are capped at 1.
  const double s = std::isfinite(qualityScale) && qualityScale > 0 ? std::min(qualityScale, 1.0f) : 1.0;
  return {std::max(1, static_cast<int>(std::lround(w * s))), std::max(1, static_cast<int>(std::lround(h * s)))};
}

glm::ivec2 Screen::renderSize() {
  return RenderSize({S().width, S().height}, S().requested, QualitySettings::current().resolutionScale);
}

void Screen::SetWindowSize(int width, int height) {
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}

void Screen::SetNativeResolution(Resolution r) { S().native = r; }

void Screen::SetFullscreenHandler(std::function<void(bool)> h) { S().fullscreenHandler = std::move(h); }

// Drops the fullscreen handler as well as the sizes.
void Screen::Reset() { S() = State{}; }

}  // namespace eng
