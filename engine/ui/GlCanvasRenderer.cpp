/*
 * Turns a finished draw list into OpenGL calls. Create builds the shader program, the vertex array
 * and two buffers once; Draw refills both buffers from the list it is given, then walks the
 * batches in order, choosing a shader mode, a texture and a scissor state for each. Glyph pages
 * get a GL texture on first use, kept in Impl beside the page version last uploaded. Impl also
 * keeps the id of the context that was current in Create, because GL object names mean nothing in
 * another one.
 */
#include "engine/ui/GlCanvasRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace eng::ui {

namespace {
// Positions arrive in viewport pixels with the origin at the bottom left and y up. With a 1920 x
// 1080 viewport, (960, 540) becomes (0, 0) in clip space and (1920, 1080) becomes (1, 1), the top
// right corner.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uKind: 0 vertex colour only, 1 glyph coverage in red, 2 RGBA texture.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uKind;
out vec4 fragColor;
void main() {
  if (uKind == 1) fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
  else if (uKind == 2) fragColor = vColor * texture(uTex, vUv);
  else fragColor = vColor;
}
)";

}  // namespace

struct GlCanvasRenderer::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0;
  GLint uViewport = -1, uKind = -1, uTex = -1;
  struct Page {
    GLuint id = 0;
    // A GlyphPage starts at version 1, so 0 here makes a new entry differ and get its first
    // upload.
    uint64_t version = 0;
  };
  // Keyed by the page's address without owning the page; entries stay until the renderer is
  // destroyed.
  std::unordered_map<const GlyphPage*, Page> pages;
  uint64_t context = 0;  // the GraphicsContext the GL objects belong to

  ~Impl() {
    // GL objects can only be deleted in their own context; without it they went with it.
    GraphicsContext* cur = GraphicsContext::Current();
    if (!cur || cur->id() != context) return;
    for (auto& [p, pg] : pages) glDeleteTextures(1, &pg.id);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
  }

  // Leaves the page's texture bound on the active unit, which is what Draw relies on; Draw ignores
  // the returned name.
  GLuint PageTexture(const GlyphPage* p) {
    Page& pg = pages[p];
    if (!pg.id) {
      glGenTextures(1, &pg.id);
      glBindTexture(GL_TEXTURE_2D, pg.id);
      // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
      // line the texture would be incomplete and glyphs would not show.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, pg.id);
    if (pg.version != p->version()) {
      // Coverage rows are tightly packed single bytes, so alignment 1 holds whatever kSize is;
      // afterwards GL's default of 4 is put back for other uploads.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphPage::kSize, GlyphPage::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                   p->pixels());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      pg.version = p->version();
    }
    return pg.id;
  }
};

GlCanvasRenderer::GlCanvasRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlCanvasRenderer::~GlCanvasRenderer() = default;

std::unique_ptr<GlCanvasRenderer> GlCanvasRenderer::Create() {
  auto impl = std::make_unique<Impl>();
  if (GraphicsContext* cur = GraphicsContext::Current()) impl->context = cur->id();
  // On failure BuildProgram has logged why; the interface is then not drawn.
  impl->program = render_detail::BuildProgram("interface", kVertex, kFragment);
  // Impl's destructor runs here with its object names still 0, so it has nothing to delete.
  if (!impl->program) return nullptr;
  impl->uViewport = glGetUniformLocation(impl->program, "uViewport");
  impl->uKind = glGetUniformLocation(impl->program, "uKind");
  impl->uTex = glGetUniformLocation(impl->program, "uTex");
  glGenVertexArrays(1, &impl->vao);
  glGenBuffers(1, &impl->vbo);
  glGenBuffers(1, &impl->ebo);
  glBindVertexArray(impl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
  // The vertex array stores the element buffer binding, so this must come while vao is bound. It
  // does not store the GL_ARRAY_BUFFER binding; each glVertexAttribPointer call below records the
  // buffer bound at that moment instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->ebo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the four bytes: 255 reaches the shader as 1.0, and the first byte in memory
  // is red.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return std::unique_ptr<GlCanvasRenderer>(new GlCanvasRenderer(std::move(impl)));
}

void GlCanvasRenderer::Draw(const DrawList& list, Vec2 viewport) {
  // Returns before any GL state is touched, and keeps the vertex shader from dividing by a zero
  // viewport.
  if (list.indices().empty() || viewport.x <= 0 || viewport.y <= 0) return;
  Impl& m = *impl_;
  // Leave the GL state as it was found for whatever draws after the interface.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                  blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha takes a source factor of one so that it accumulates as coverage. An element at alpha 0.5
  // over an opaque target leaves 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.25 + 0.5
  // = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(m.program);
  glUniform2f(m.uViewport, viewport.x, viewport.y);
  glUniform1i(m.uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  // With depth testing off, batch order alone decides what covers what, so batches must not be
  // reordered by texture.
  for (const DrawBatch& b : list.batches()) {
    if (b.indexCount == 0) continue;
    int kind = 0;
    if (b.texture.kind == TextureKind::Glyphs) {
      m.PageTexture(static_cast<const GlyphPage*>(b.texture.ptr));
      kind = 1;
    } else if (b.texture.kind == TextureKind::Texture) {
      auto* tex = const_cast<Texture*>(static_cast<const Texture*>(b.texture.ptr));
      const unsigned id = tex->glId();
      // Unit 0 is selected again after glId, so the bind lands where uTex samples even if that
      // call changed the active unit.
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, id);
      // A texture with no GL name falls back to plain vertex colour.
      kind = id ? 2 : 0;
    }
    glUniform1i(m.uKind, kind);
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL rejects a negative scissor size and would keep the previous box. Clamped, a clip of
      // width -5 becomes 0 wide and the batch draws nothing.
      glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                static_cast<GLsizei>(std::max(0.0f, b.clip.width)), static_cast<GLsizei>(std::max(0.0f, b.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // With an element buffer bound, the last argument is a byte offset: firstIndex 6 starts at
    // byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  // Unbound so that a later element buffer bind elsewhere cannot change what this vertex array
  // refers to.
  glBindVertexArray(0);
  glUseProgram(0);
  auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
  restore(GL_DEPTH_TEST, depthTest);
  restore(GL_CULL_FACE, cull);
  restore(GL_BLEND, blend);
  restore(GL_SCISSOR_TEST, scissor);
  glDepthMask(depthMask);
}

uint64_t GlCanvasRenderer::context() const { return impl_->context; }

}  // namespace eng::ui
