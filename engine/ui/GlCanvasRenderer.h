#pragma once
// Draws a DrawList through OpenGL 3.3 core over whatever is in the current
// framebuffer: one shader, one vertex buffer, a draw call per batch, blending on,
// depth off, scissor for clipped batches. Glyph pages are uploaded when their version
// changes. Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>

#include "engine/ui/DrawList.h"

namespace eng::ui {

class GlCanvasRenderer {
 public:
  // Null (with a log line) when the GL objects cannot be made.
  static std::unique_ptr<GlCanvasRenderer> Create();
  ~GlCanvasRenderer();

  void Draw(const DrawList& list, Vec2 viewportPixels);
  // Id of the GraphicsContext its GL objects were made in.
  uint64_t context() const;

 private:
  struct Impl;
  explicit GlCanvasRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::ui
