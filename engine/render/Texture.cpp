/*
 * Holds images as bytes on the CPU and turns them into GL textures lazily. The factories and pixel
 * setters touch only CPU state; glId() compares version_ with uploaded_ and uploads when they
 * differ, so an unchanged texture costs no transfer. Render textures replace that path:
 * EnsureGpu() builds the colour texture, framebuffer and optional depth buffer when the size or
 * the context has changed, and glId(), framebuffer() and ReadPixels() all go through it first.
 * context_ records which GL context the names belong to, since a name means nothing in a context
 * that did not make it.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace eng {

using render_detail::CurrentContextId;
using render_detail::UsableIn;

namespace {

// Uploads bind on a unit no program samples, so that making a texture in the middle
// of a draw never replaces what another unit holds.
constexpr GLenum kUploadUnit = GL_TEXTURE0 + 7;

// Scope guard: the active unit is saved on construction and put back when the guard leaves scope,
// so early returns and later GL calls in the same block need no restore of their own.
class UploadUnit {
 public:
  UploadUnit() {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &prev_);
    glActiveTexture(kUploadUnit);
  }
  ~UploadUnit() { glActiveTexture(static_cast<GLenum>(prev_)); }
  UploadUnit(const UploadUnit&) = delete;
  UploadUnit& operator=(const UploadUnit&) = delete;

 private:
  GLint prev_ = GL_TEXTURE0;
};

// Rounds to the nearest byte instead of truncating, and clamps first so that out-of-range colours
// cannot wrap: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

std::vector<uint8_t> Checker(int w, int h) {
  std::vector<uint8_t> p(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Cells are 4 pixels wide and coloured when the cell coordinates add up to an even number:
      // pixel (5, 2) is in cell (1, 0), sum 1, so it is black.
      const bool on = ((x / 4) + (y / 4)) % 2 == 0;
      uint8_t* q = &p[static_cast<size_t>((y * w + x) * 4)];
      q[0] = on ? 255 : 0;
      q[1] = 0;
      q[2] = on ? 255 : 0;
      q[3] = 255;
    }
  return p;
}

}  // namespace

// Sizes below 1 become 1, so later code can index the last pixel as width_ - 1 and GL never gets
// an empty image. No pixels are allocated here.
Texture::Texture(int width, int height, std::string n)
    : name(std::move(n)), width_(std::max(1, width)), height_(std::max(1, height)) {}

Texture::~Texture() {
  // Names from a context that is not usable here are left alone, because the same number could
  // belong to a different texture in the current one.
  if (id_ && UsableIn(context_)) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint8_t>& rgba, std::string n) {
  auto t = std::make_shared<Texture>(width, height, std::move(n));
  t->SetPixels(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Solid(const Color& c, int width, int height, std::string n) {
  auto t = std::make_shared<Texture>(width, height, std::move(n));
  // Sized from the clamped width_ and height_, not from the arguments, which may be zero or
  // negative. version_ needs no bump: it starts at 1 and uploaded_ at 0, so the first glId()
  // uploads anyway.
  t->pixels_.resize(static_cast<size_t>(t->width_ * t->height_ * 4));
  for (size_t i = 0; i < t->pixels_.size(); i += 4) {
    t->pixels_[i] = ToByte(c.r);
    t->pixels_[i + 1] = ToByte(c.g);
    t->pixels_[i + 2] = ToByte(c.b);
    t->pixels_[i + 3] = ToByte(c.a);
  }
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  int w = 0, h = 0, comp = 0;
  // Files store the top row first; textures keep the bottom row first.
  stbi_set_flip_vertically_on_load(1);
  // The final 4 asks for RGBA whatever the file holds, so the byte count below uses 4 and not
  // comp, which reports the file's own channel count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &comp, 4);
  // The flip flag is global to stb_image, so it is reset before any return to keep it from
  // affecting other loads.
  stbi_set_flip_vertically_on_load(0);
  if (!data) {
    LogWarn("texture '{}' could not be read ({}); using a checker", path, stbi_failure_reason());
    return FromPixels(16, 16, Checker(16, 16), path);
  }
  // The vector takes its own copy, after which stb's buffer can be freed.
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  auto slash = path.find_last_of('/');
  // The name keeps only what follows the last '/': "art/road.png" becomes "road.png". The checker
  // above keeps the full path instead.
  return FromPixels(w, h, px, slash == std::string::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<Texture> Texture::IdentityLut(int size) {
  // At least 2, because the divisor below is size - 1.
  size = Clamp(size, 2, 64);
  auto t = std::make_shared<Texture>(size * size, size, "IdentityLut");
  t->pixels_.resize(static_cast<size_t>(t->width_ * t->height_ * 4));
  const float top = static_cast<float>(size - 1);
  for (int y = 0; y < size; ++y)
    for (int b = 0; b < size; ++b)
      for (int r = 0; r < size; ++r) {
        // Column is b * size + r. With size 16, r = 3, y = 5 and b = 2 land in column 35 and store
        // 51, 85 and 34, which are 3/15, 5/15 and 2/15 of 255.
        uint8_t* q = &t->pixels_[static_cast<size_t>((y * t->width_ + b * size + r) * 4)];
        q[0] = ToByte(static_cast<float>(r) / top);
        q[1] = ToByte(static_cast<float>(y) / top);
        q[2] = ToByte(static_cast<float>(b) / top);
        q[3] = 255;
      }
  // With Repeat, filtering at the outer edge would blend the last blue slice with the first.
  t->wrapMode = WrapMode::Clamp;
  return t;
}

Color Texture::GetPixel(int x, int y) const {
  // Covers textures whose pixels were never set, render textures included; indexing below needs a
  // filled buffer.
  if (pixels_.empty()) return Color::Black();
  x = Clamp(x, 0, width_ - 1);
  y = Clamp(y, 0, height_ - 1);
  const uint8_t* q = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
  return Color::FromBytes(q[0], q[1], q[2], q[3]);
}

// Writes outside the image are dropped, unlike GetPixel, which clamps. The version is not raised,
// so call Apply() after a batch of writes to have them uploaded once.
void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The first write to an unset texture makes all its other pixels transparent black.
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_ * height_ * 4), 0);
  uint8_t* q = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
  q[0] = ToByte(c.r);
  q[1] = ToByte(c.g);
  q[2] = ToByte(c.b);
  q[3] = ToByte(c.a);
}

void Texture::SetPixels(const std::vector<uint8_t>& rgba) {
  const size_t need = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  pixels_ = rgba;
  if (pixels_.size() != need) {
    if (pixels_.size() < need)
      LogWarn("texture '{}': {} bytes given for {}x{}; padding with magenta", name, rgba.size(), width_, height_);
    // Rounds down to whole pixels so that a partly given one is replaced entirely: 10 bytes for a
    // 2x2 image (16 needed) keep 8 and pad from the third pixel. Input that is too long is cut
    // without a log line, and the loop does not run.
    const size_t had = std::min(pixels_.size(), need) / 4 * 4;
    pixels_.resize(need);
    for (size_t i = had; i < need; i += 4) {
      pixels_[i] = 255;
      pixels_[i + 1] = 0;
      pixels_[i + 2] = 255;
      pixels_[i + 3] = 255;
    }
  }
  ++version_;
}

// Filter and wrap modes are sent only along with an upload, so changing them on an uploaded
// texture has no effect until Apply() raises the version.
unsigned Texture::glId() {
  const uint64_t ctx = CurrentContextId();
  if (!ctx) return 0;
  if (id_ && context_ != ctx) id_ = 0;  // made in another context: that one owns it
  if (!id_) {
    glGenTextures(1, &id_);
    context_ = ctx;
    // version_ is at least 1, so 0 forces a full upload to the new name, which is how the CPU copy
    // restores the texture in another context.
    uploaded_ = 0;
  }
  if (uploaded_ == version_) return id_;
  UploadUnit unit;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A texture used before any pixels were set shows as opaque white.
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_ * height_ * 4), 255);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  const bool mips = filterMode == FilterMode::Trilinear;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Only the minifying filter may name a mipmap mode, and it needs the levels generated above;
  // without them the texture would be incomplete.
  const GLint min = filterMode == FilterMode::Point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  const GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  uploaded_ = version_;
  return id_;
}

// --- RenderTexture --------------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, bool depth, std::string n)
    : Texture(width, height, std::move(n)), depth_(depth) {
  wrapMode = WrapMode::Clamp;
}

// Frees only the framebuffer and depth buffer; the base destructor runs next and deletes the
// colour texture.
RenderTexture::~RenderTexture() {
  if (UsableIn(context_)) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  }
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, bool depth, std::string n) {
  return std::make_shared<RenderTexture>(width, height, depth, std::move(n));
}

// Changes only the wanted size. EnsureGpu() compares it with gpuW_ and gpuH_, so several resizes
// between uses cost one rebuild, and the old picture is lost in it.
void RenderTexture::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void RenderTexture::EnsureGpu() {
  const uint64_t ctx = CurrentContextId();
  if (!ctx) return;
  if (context_ != ctx) {
    // Forgotten, not deleted: these names belong to the previous context. Zero sizes make the test
    // below rebuild everything.
    id_ = fbo_ = depthRb_ = 0;
    gpuW_ = gpuH_ = 0;
    context_ = ctx;
  }
  if (id_ && gpuW_ == width_ && gpuH_ == height_) return;
  UploadUnit unit;
  // A resize reuses the existing names and replaces only their storage, so the ids stay the same
  // across sizes.
  if (!id_) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const GLint f = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  // No mipmaps are made for a render target, so Trilinear is treated as Bilinear here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint prevFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
  if (depth_) {
    if (!depthRb_) glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogOnce("rt-incomplete", "render texture framebuffer is incomplete");
  // A fresh target starts black rather than with whatever the driver left in it.
  // (Made in the middle of a frame: the caller's viewport, scissor and clear colour stay.)
  GLint vp[4];
  GLfloat clear[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  // glClear obeys the scissor box and the depth write mask; either could leave part of the new
  // target uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | (depth_ ? GL_DEPTH_BUFFER_BIT : 0));
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glDepthMask(depthMask);
  glViewport(vp[0], vp[1], vp[2], vp[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
  gpuW_ = width_;
  gpuH_ = height_;
}

unsigned RenderTexture::glId() {
  EnsureGpu();
  // Without a context EnsureGpu() returns early and id_ may still hold an older context's name,
  // hence the second test.
  return CurrentContextId() ? id_ : 0;
}

unsigned RenderTexture::framebuffer() {
  EnsureGpu();
  return CurrentContextId() ? fbo_ : 0;
}

// The result has the full size in every case; without a context it is all zeros. After a Resize(),
// the call itself rebuilds the storage, so it reads the cleared black image.
std::vector<uint8_t> RenderTexture::ReadPixels() {
  std::vector<uint8_t> out(static_cast<size_t>(width_ * height_ * 4));
  const unsigned f = framebuffer();
  if (!f) return out;
  GLint prev = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, f);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev));
  return out;
}

}  // namespace eng
