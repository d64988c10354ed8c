#pragma once
// Writes the output framebuffer (the whole frame, interface included, when called
// after the frame's render phase) to a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class GraphicsContext;

class Screenshot {
 public:
  // $XDG_PICTURES_DIR, else the XDG user-dirs entry, else ~/Pictures; created when
  // missing. Empty when no folder can be made.
  static std::string PicturesDir();
  // A fresh file name in PicturesDir(): "moto-YYYYMMDD-HHMMSS[-n].png".
  static std::string NewPath();
  // RGBA bytes, bottom row first (as GL reads them). False (with a log line) when
  // the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
  // Reads the context's framebuffer and writes it to `path` (empty: NewPath()).
  // Returns the path written, or empty on failure.
  static std::string Capture(GraphicsContext& ctx, const std::string& path = "");
};

}  // namespace eng
