#pragma once
// OpenGL without a display: an EGL context on Mesa's surfaceless platform (or EGL's
// software device) drawing into an offscreen framebuffer of a chosen size. Tests
// and display-less runs render real frames through the same renderer.
#include <memory>

#include "engine/render/GraphicsContext.h"

namespace eng {

class HeadlessContext final : public GraphicsContext {
 public:
  // Makes the context current; nullptr (with a log line) when EGL offers no GL 3.3
  // core context.
  static std::unique_ptr<HeadlessContext> Create(int width, int height);
  ~HeadlessContext() override;

  bool MakeCurrent() override;
  glm::ivec2 drawableSize() const override { return {width_, height_}; }
  unsigned framebuffer() const override { return fbo_; }
  void Present() override {}

  // New size of the offscreen framebuffer (contents are lost).
  void Resize(int width, int height);

 private:
  HeadlessContext() = default;
  bool BuildFramebuffer();
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
