#pragma once
// An OpenGL 3.3 core context and the framebuffer frames end up in: a window (Window)
// or an offscreen framebuffer (HeadlessContext). The app makes one current before the
// first frame and keeps it current; the renderer and the interface draw into
// framebuffer() during Phase::Render.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace eng {

class GraphicsContext {
 public:
  GraphicsContext();
  virtual ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  // The context current on this thread (made current through one of these), or nullptr.
  static GraphicsContext* Current();

  virtual bool MakeCurrent() = 0;
  // Pixel size of the output framebuffer.
  virtual glm::ivec2 drawableSize() const = 0;
  // GL name of the output framebuffer: 0 for a window, an FBO when headless.
  virtual unsigned framebuffer() const = 0;
  // Shows the finished frame (swaps a window's buffers; nothing headless).
  virtual void Present() = 0;

  // Reads the output framebuffer back, RGBA bytes, bottom row first.
  std::vector<uint8_t> ReadPixels(int x, int y, int w, int h);

  // Distinct per context; GPU objects remember the context they were made in.
  uint64_t id() const { return id_; }

 protected:
  // Implementations call this after a successful make-current (and with nullptr when
  // they release it).
  static void SetCurrent(GraphicsContext* c);
  // Resolves GL entry points once the context is current and logs the GL version.
  void OnFirstCurrent();

 private:
  uint64_t id_;
  bool announced_ = false;
};

}  // namespace eng
