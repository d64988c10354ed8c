#pragma once
// The screen as the game sees it (process-wide): the window's drawable size, the
// display's native size, and the resolution the 3D image is drawn at.
//
// SetResolution never changes the display mode: the 3D image is drawn at the
// requested size fitted inside the window (same aspect as the window, never larger)
// and scaled up to fill it; the interface is always drawn at the window's size.
#include <functional>
#include <glm/vec2.hpp>

namespace eng {

struct Resolution {
  int width = 0, height = 0;
  bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  // Window drawable size in pixels (input and the interface use this).
  static int width();
  static int height();
  // The display's native mode (the window's size when unknown).
  static Resolution currentResolution();
  static bool fullScreen();

  // Requests a 3D resolution; `fullscreen` switches the window between full screen
  // (desktop mode) and windowed.
  static void SetResolution(int width, int height, bool fullscreen);
  // The requested resolution (0 x 0: none, the window's size).
  static Resolution requestedResolution();

  // Size of the 3D image for a window, a requested resolution (0 x 0: none) and the
  // quality level's scale: the request fitted inside the window keeping the window's
  // aspect, times the scale; at least 1 x 1.
  static glm::ivec2 RenderSize(glm::ivec2 window, Resolution requested, float qualityScale);
  // RenderSize for the current window, request and quality level.
  static glm::ivec2 renderSize();

  // --- Set by the window or the headless context ------------------------------------------
  static void SetWindowSize(int width, int height);
  static void SetNativeResolution(Resolution r);
  static void SetFullscreenHandler(std::function<void(bool)> h);
  static void Reset();  // tests
};

}  // namespace eng
