#pragma once
// 2D textures and render textures. Pixels are RGBA, 8 bits per channel, row 0 at the
// bottom (texture coordinate (0,0) is the lower-left corner), as GL stores them. A
// texture keeps its pixels on the CPU (for GetPixel and re-upload) and uploads them
// on first use inside a frame; glId() may only be called while a GL context is
// current (during Phase::Render, for instance).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
 public:
  Texture(int width, int height, std::string name = "Texture");
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // From tightly packed RGBA bytes, rows bottom first (width * height * 4 bytes). A
  // short buffer is padded with opaque magenta and logged.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint8_t>& rgba,
                                             std::string name = "Texture");
  // A texture of one colour.
  static std::shared_ptr<Texture> Solid(const Color& c, int width = 4, int height = 4, std::string name = "Solid");
  // From a PNG, JPEG, TGA or BMP file. A missing or unreadable file logs one line and
  // gives a small magenta-and-black checker, never nullptr.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // A colour-grading lookup table that leaves colours as they are: `size` blue slices
  // of size x size laid side by side (width size * size, height size); red grows
  // along x in each slice, green along y, blue from slice to slice.
  static std::shared_ptr<Texture> IdentityLut(int size = 16);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  // CPU pixels; empty for render textures.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;  // clamped to the edges
  void SetPixel(int x, int y, const Color& c);
  void SetPixels(const std::vector<uint8_t>& rgba);
  // Sends changed pixels (and sampler settings) to the GPU on next use.
  void Apply() { ++version_; }

  // The GL texture name, uploading first when needed; 0 when no context is current.
  virtual unsigned glId();
  // True for RenderTexture (its rows are written by the GPU).
  virtual bool isRenderTexture() const { return false; }

 protected:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint64_t uploaded_ = 0;
  unsigned id_ = 0;
  uint64_t context_ = 0;  // the GL context the id belongs to
};

using TexturePtr = std::shared_ptr<Texture>;

// A texture a camera renders into (colour plus a depth buffer). Materials and the
// interface sample it like any texture; what it shows is the last frame its camera drew.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, bool depth = true, std::string name = "RenderTexture");
  ~RenderTexture() override;
  static std::shared_ptr<RenderTexture> Create(int width, int height, bool depth = true,
                                               std::string name = "RenderTexture");

  bool hasDepth() const { return depth_; }
  // Changes the size; the GPU storage is rebuilt on next use.
  void Resize(int width, int height);

  unsigned glId() override;
  bool isRenderTexture() const override { return true; }
  // The framebuffer object that draws into this texture (created on first use).
  unsigned framebuffer();
  // Reads the colour back (bottom row first, RGBA bytes); needs a current context.
  std::vector<uint8_t> ReadPixels();

 private:
  void EnsureGpu();
  bool depth_;
  unsigned fbo_ = 0, depthRb_ = 0;
  int gpuW_ = 0, gpuH_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng
