/*
 * Tracks which context is current on each thread and gives every context its own id. Derived
 * classes report a switch through SetCurrent; from then on CurrentContextId, the MeshGpu
 * destructor and ReadPixels go by that thread-local pointer and do not ask the driver.
 */
#include "engine/render/GraphicsContext.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshGpu.h"

namespace eng {

namespace {
// Starts at 1 because 0 means no current context, which UsableIn rejects.
std::atomic<uint64_t> gNextContextId{1};
thread_local GraphicsContext* gCurrent = nullptr;
}  // namespace

namespace render_detail {

uint64_t CurrentContextId() { return gCurrent ? gCurrent->id() : 0; }

MeshGpu::~MeshGpu() {
  // Buffers of a context that is gone (or not current) were freed with it, or will be.
  if (!UsableIn(context)) return;
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
}

}  // namespace render_detail

GraphicsContext::GraphicsContext() : id_(gNextContextId++) {}

GraphicsContext::~GraphicsContext() {
  if (gCurrent == this) gCurrent = nullptr;
}

GraphicsContext* GraphicsContext::Current() { return gCurrent; }

void GraphicsContext::SetCurrent(GraphicsContext* c) { gCurrent = c; }

void GraphicsContext::OnFirstCurrent() {
  if (announced_) return;
  announced_ = true;
  const auto* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  LogInfo("OpenGL {} on {}", ver ? ver : "?", ren ? ren : "?");
}

std::vector<uint8_t> GraphicsContext::ReadPixels(int x, int y, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4);
  if (out.empty() || gCurrent != this) return out;
  GLint prev = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer());
  if (framebuffer() == 0) glReadBuffer(GL_BACK);
  // The vector holds rows without padding. An alignment of 8 left by other code would stretch a
  // 3-pixel row from 12 to 16 bytes and write past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev));
  return out;
}

}  // namespace eng
