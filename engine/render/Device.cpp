/*
 * Holds the GL objects the renderer shares within one context: shader programs, small built-in
 * textures, offscreen targets, the shadow map and the buffers for streamed and instanced draws.
 * Upload interleaves a mesh into its own buffers when its version changes, and Draw or
 * DrawInstanced then draws one sub-mesh range of them. The draw methods use the program,
 * framebuffer and state the caller has set. Target::Ensure and EnsureShadowMap rebuild only on a
 * change, and leave their framebuffer bound when they do.
 */
#include "engine/render/Device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng::render_detail {

namespace {

// Returns 0 on failure, after logging the driver's message under the program's name and deleting
// the shader.
GLuint Compile(GLenum type, const char* src, const char* name) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    LogError("shader '{}' ({}) does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Expects w * h * 4 bytes in px. The texture has no mipmaps, so the minifying filter must be set:
// GL's default one needs them and would leave the texture incomplete. The unpack alignment of 1
// stays set afterwards.
GLuint MakeTexture(int w, int h, const std::vector<uint8_t>& px, bool clamp) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

// A round picture falling off from the centre: white with alpha `alpha(r)`, r 0..1.
template <class F>
std::vector<uint8_t> Radial(int n, bool dark, F alpha) {
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured at pixel centres, so the picture is symmetric: for n = 64 the first column lies
      // at -0.984 and the last at +0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
      // In the corners the radius exceeds 1, about 1.39 for n = 64, so `alpha` has to cope with
      // that. The clamp keeps the byte below in range.
      const float a = Clamp01(alpha(std::sqrt(dx * dx + dy * dy)));
      uint8_t* q = &px[static_cast<size_t>((y * n + x) * 4)];
      q[0] = q[1] = q[2] = dark ? 0 : 255;
      q[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  return px;
}

}  // namespace

// Both shaders are compiled before either is checked, so errors in both reach the log at once.
// Returns 0 on failure and leaves nothing allocated.
GLuint BuildProgram(const char* name, const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, v);
  glAttachShader(id, f);
  glLinkProgram(id);
  // The linked program no longer needs the shader objects. GL only marks them here and frees them
  // once the program that holds them is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    LogError("shader program '{}' does not link: {}", name, log);
    glDeleteProgram(id);
    return 0;
  }
  return id;
}

// Looks a name up in GL once and remembers the result. A name the program does not use is
// remembered as -1, which glUniform calls ignore.
GLint Program::U(const char* name) const {
  auto it = locs.find(name);
  if (it != locs.end()) return it->second;
  const GLint l = glGetUniformLocation(id, name);
  locs.emplace(name, l);
  return l;
}

// Call it before the first U(), as the locations cached there belong to the program linked at that
// time.
bool Program::Build(const char* name, const char* vs, const char* fs) {
  id = BuildProgram(name, vs, fs);
  return id != 0;
}

// An attribute array shorter than the vertex array is ignored as a whole: 100 vertices with 99
// normals all get kUp. Missing colours become white and missing UVs zero.
void Interleave(const Mesh& m, std::vector<Vertex>& out) {
  const size_t n = m.vertices.size();
  const bool hn = m.normals.size() >= n, huv = m.uv.size() >= n, hc = m.colors.size() >= n, huv2 = m.uv2.size() >= n;
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = m.vertices[i];
    const Vec3 nn = hn ? m.normals[i] : kUp;
    const Vec2 uv = huv ? m.uv[i] : Vec2(0);
    const Color c = hc ? m.colors[i] : Color::White();
    const Vec2 uv2 = huv2 ? m.uv2[i] : Vec2(0);
    out[i] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a, uv2.x, uv2.y};
  }
}

namespace {

// Offsets are counted in floats: position 0, normal 3, UV 6, colour 8, second UV 12, which makes
// 14 per vertex. They have to match Vertex and the shader's locations. The vertex array and its
// buffer must be bound first, because glVertexAttribPointer records the buffer bound at that
// moment.
void SetupLayout() {
  const GLsizei stride = sizeof(Vertex);
  auto attr = [&](GLuint loc, GLint count, size_t offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, count, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
  };
  attr(0, 3, 0);
  attr(1, 3, 3);
  attr(2, 2, 6);
  attr(3, 4, 8);
  attr(4, 2, 12);
}

}  // namespace

void Target::Ensure(glm::ivec2 s, bool withDepth, int wantSamples) {
  // A framebuffer cannot have an attachment of size zero, so a minimised window still gets one
  // pixel.
  s = glm::max(s, glm::ivec2(1));
  if (wantSamples > 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Limited before the comparison below; otherwise asking for 16 samples where the driver offers
    // 8 would rebuild the target on each call.
    wantSamples = std::min(wantSamples, static_cast<int>(maxSamples));
  }
  wantSamples = std::max(0, wantSamples);
  if (fbo && s == size && (depth != 0) == withDepth && samples == wantSamples) return;
  Release();
  size = s;
  samples = wantSamples;
  // The multisampled side gets a depth buffer in any case; withDepth concerns only the plain side.
  if (samples > 0) {
    glGenRenderbuffers(1, &msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, s.x, s.y);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, s.x, s.y);
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    // Falls back to no multisampling: the names are zeroed, so Resolve does nothing and the plain
    // framebuffer built below serves alone.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogOnce("render:msaa", "multisampled render target is incomplete; drawing without anti-aliasing");
      glDeleteFramebuffers(1, &msFbo);
      glDeleteRenderbuffers(1, &msColor);
      glDeleteRenderbuffers(1, &msDepth);
      msFbo = msColor = msDepth = 0;
      samples = 0;
    }
  }
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.x, s.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, s.x, s.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogOnce("render:target", "offscreen render target is incomplete");
}

// Zeroes the names as well, so a second call does nothing and Ensure sees an empty target.
void Target::Release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  if (msFbo) glDeleteFramebuffers(1, &msFbo);
  if (msColor) glDeleteRenderbuffers(1, &msColor);
  if (msDepth) glDeleteRenderbuffers(1, &msDepth);
  fbo = color = depth = msFbo = msColor = msDepth = 0;
  samples = 0;
  size = {0, 0};
}

// Copies the rectangle r from the multisampled buffers into the plain ones, and returns at once if
// there are none. Source and destination rectangles are equal, as GL demands when resolving
// samples, and a depth blit allows only GL_NEAREST. The scissor is lifted because it would cut the
// copy.
void Target::Resolve(const glm::ivec4& r) {
  if (!msFbo) return;
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glBlitFramebuffer(r.x, r.y, r.x + r.z, r.y + r.w, r.x, r.y, r.x + r.z, r.y + r.w,
                    GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0), GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo);  // drawing carries on into the multisampled buffers
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

Device::Device(uint64_t context) : context_(context) {
  // The chain stops at the first program that fails to build, and the later ones keep no program.
  // The shadow and projector programs use the surface vertex shader, so they read the same vertex
  // layout.
  ok_ = surface.Build("surface", kSurfaceVs, kSurfaceFs) && shadow.Build("shadow", kSurfaceVs, kShadowFs) &&
        sky.Build("sky", kFullscreenVs, kSkyFs) && composite.Build("composite", kFullscreenVs, kCompositeFs) &&
        sprite.Build("sprite", kSpriteVs, kSpriteFs) && projector.Build("projector", kSurfaceVs, kProjectorFs);
  // Core GL refuses to draw without a vertex array bound, even when no attributes are read.
  // DrawFullscreen and DrawQuad use this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glGenBuffers(1, &streamIbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  // The index buffer binding is stored in the vertex array, so it is made while streamVao_ is
  // bound, and DrawStream need not repeat it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
  SetupLayout();
  glBindVertexArray(0);
  white = MakeTexture(1, 1, {255, 255, 255, 255}, false);
  // Alpha is (1 - r)^2.2, so halfway out it is about 0.22.
  glow = MakeTexture(64, 64, Radial(64, false, [](float r) { return std::pow(std::max(0.0f, 1 - r), 2.2f); }), true);
  // Black with alpha 0.8 * (1 - r * r), which is 0.6 halfway out, and nothing beyond the circle.
  blob =
      MakeTexture(64, 64, Radial(64, true, [](float r) { return 0.8f * (1 - r * r) * (r < 1 ? 1.0f : 0.0f); }), true);
  // One texel of -1 makes both textures complete before BuildLightGrid first fills them. Filtering
  // is GL_NEAREST because blending neighbouring indices or light records would give meaningless
  // values. These settings survive the later glTexImage2D calls.
  for (GLuint* t : {&lightGrid, &lightData}) {
    glGenTextures(1, t);
    glBindTexture(GL_TEXTURE_2D, *t);
    const float none[4] = {-1, -1, -1, -1};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, none);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  // Samplers never change: bind each program's texture units once.
  glUseProgram(surface.id);
  glUniform1i(surface.U("uLightGrid"), kUnitLightGrid);
  glUniform1i(surface.U("uLightData"), kUnitLightData);
  glUniform1i(surface.U("uMainTex"), kUnitMain);
  glUniform1i(surface.U("uShadowMap"), kUnitShadow);
  glUniform1i(surface.U("uLightmap"), kUnitLightmap);
  glUseProgram(composite.id);
  glUniform1i(composite.U("uSrc"), kUnitMain);
  glUniform1i(composite.U("uLut"), kUnitLut);
  glUseProgram(sprite.id);
  glUniform1i(sprite.U("uTex"), kUnitMain);
  glUseProgram(projector.id);
  glUniform1i(projector.U("uTex"), kUnitMain);
  glUseProgram(0);
  if (!ok_) LogError("renderer: shader programs failed; nothing will be drawn");
}

Device::~Device() {
  // Without that context the numeric names could belong to other objects, so nothing is deleted.
  if (!UsableIn(context_)) return;  // the context took its objects with it
  for (Program* p : {&surface, &shadow, &sky, &composite, &sprite, &projector})
    if (p->id) glDeleteProgram(p->id);
  for (GLuint t : {white, glow, blob, shadowTex, lightGrid, lightData})
    if (t) glDeleteTextures(1, &t);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  scene.Release();
  scratch.Release();
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &streamVao_);
  glDeleteBuffers(1, &streamVbo_);
  glDeleteBuffers(1, &streamIbo_);
  glDeleteBuffers(1, &instanceVbo_);
}

// Makes the GPU copy match the mesh and returns it, or null when the mesh has no indices. The mesh
// owns the copy. `dynamic` counts only when the buffers are created.
MeshGpu* Device::Upload(Mesh& m, bool dynamic) {
  MeshGpu* g = m.gpu();
  // GL names are valid only in their own context, so a copy from another one is replaced.
  if (!g || g->context != context_) {
    auto fresh = std::make_unique<MeshGpu>();
    fresh->context = context_;
    fresh->dynamic = dynamic;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
    SetupLayout();
    glBindVertexArray(0);
    m.SetGpu(std::move(fresh));
    g = m.gpu();
  }
  if (g->version == m.version()) return g->ranges.empty() ? nullptr : g;
  static thread_local std::vector<Vertex> verts;
  static thread_local std::vector<uint32_t> idx;
  Interleave(m, verts);
  idx.clear();
  g->ranges.clear();
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& t = m.GetTriangles(s);
    // An empty sub-mesh gets a range too, so that a position in `ranges` equals the sub-mesh
    // number.
    g->ranges.push_back({static_cast<uint32_t>(idx.size()), static_cast<uint32_t>(t.size())});
    idx.insert(idx.end(), t.begin(), t.end());
  }
  const GLenum usage = g->dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // Binding the vertex array also brings back its index buffer, which the GL_ELEMENT_ARRAY_BUFFER
  // upload below then fills.
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), usage);
  glBindVertexArray(0);
  g->version = m.version();
  // With the ranges gone, the early return above also gives null while the version is unchanged.
  if (idx.empty()) g->ranges.clear();
  return g->ranges.empty() ? nullptr : g;
}

// Returns the number of triangles drawn, 0 for a sub-mesh that is out of range or empty. GL takes
// the start as a byte offset: a range that begins at index 300 starts at byte 1200.
int Device::Draw(const MeshGpu& g, int sub) {
  if (sub < 0 || sub >= static_cast<int>(g.ranges.size())) return 0;
  const MeshGpu::Range& r = g.ranges[static_cast<size_t>(sub)];
  if (!r.count) return 0;
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)));
  return static_cast<int>(r.count / 3);
}

// Draws one copy per matrix and returns the triangles of all copies: 12 triangles with 10 matrices
// give 120.
int Device::DrawInstanced(const MeshGpu& g, int sub, const std::vector<Mat4>& models) {
  if (sub < 0 || sub >= static_cast<int>(g.ranges.size()) || models.empty()) return 0;
  const MeshGpu::Range& r = g.ranges[static_cast<size_t>(sub)];
  if (!r.count) return 0;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Mat4)), models.data(), GL_STREAM_DRAW);
  // A matrix attribute fills four locations, here 5 to 8, one column each at byte offsets 0, 16,
  // 32 and 48. The divisor of 1 moves on to the next matrix per instance instead of per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(5 + c);
    glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<const void*>(c * sizeof(Vec4)));
    glVertexAttribDivisor(5 + c, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)),
                          static_cast<GLsizei>(models.size()));
  // Plain draws of this mesh read no instance data.
  for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(5 + c);
  return static_cast<int>(r.count / 3 * models.size());
}

// Replaces the whole buffer contents on each call, so the driver can hand out new storage instead
// of waiting for an earlier draw that still reads the old data.
void Device::DrawStream(const std::vector<Vertex>& v, const std::vector<uint32_t>& idx) {
  if (v.empty() || idx.empty()) return;
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
}

// Three vertices without any buffer; the vertex shader has to work out their positions itself.
void Device::DrawFullscreen() {
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Device::DrawQuad() {
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// `size` is the side of one cascade; the cascades lie next to each other in one texture.
void Device::EnsureShadowMap(int size) {
  GLint maxSize = 4096;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // The limit applies to the full width: with two cascades and a driver maximum of 16384, a side
  // can be at most 8192 / 2 = 4096.
  size = std::clamp(size, 64, std::min(8192, static_cast<int>(maxSize)) / kShadowCascades);
  if (shadowTex && shadowSize == size) return;
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * kShadowCascades, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of a depth comparison instead of the depth itself, and linear
  // filtering then blends neighbouring results into softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  // The framebuffer has depth only, so colour drawing and reading are turned off; some drivers
  // call it incomplete otherwise.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogOnce("render:shadowmap", "shadow map framebuffer is incomplete; no shadows");
  shadowSize = size;
}

}  // namespace eng::render_detail
