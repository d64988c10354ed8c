#pragma once
// The interface's geometry for one frame: triangles in screen pixels (origin bottom
// left) with texture coordinates and a colour per vertex, cut into batches that share
// a texture and a clip rectangle. Built without GL; the GL canvas renderer (or a test)
// consumes it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {
class Texture;  // engine/render
}

namespace eng::ui {

class GlyphPage;

enum class TextureKind : uint8_t {
  White,    // no texture: the vertex colour alone
  Glyphs,   // a glyph atlas page: coverage in one channel, tinted by the vertex colour
  Texture,  // an engine texture (sprite or raw image), tinted by the vertex colour
};

struct DrawTexture {
  TextureKind kind = TextureKind::White;
  const void* ptr = nullptr;  // GlyphPage* or eng::Texture*
  static DrawTexture White() { return {}; }
  static DrawTexture Glyphs(const GlyphPage* p) { return {TextureKind::Glyphs, p}; }
  static DrawTexture Of(const eng::Texture* t) { return t ? DrawTexture{TextureKind::Texture, t} : White(); }
  bool operator==(const DrawTexture&) const = default;
};

struct UiVertex {
  Vec2 position;   // pixels
  Vec2 uv;
  uint32_t color;  // RGBA8, red in the lowest byte
};

struct DrawBatch {
  DrawTexture texture;
  bool clipped = false;
  Rect clip;  // pixels, when clipped
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

uint32_t PackColor(const Color& c);
Color UnpackColor(uint32_t rgba);

class DrawList {
 public:
  void Clear();
  // Later geometry uses this texture / clip; a change starts a new batch.
  void SetTexture(DrawTexture t) { texture_ = t; }
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }

  uint32_t AddVertex(Vec2 position, Vec2 uv, uint32_t color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Corners in the order lower-left, upper-left, upper-right, lower-right.
  void AddQuad(const Vec2 pos[4], const Vec2 uv[4], uint32_t color);
  // A quad of finished vertices, in the same corner order.
  void AddQuadVertices(const UiVertex v[4]);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  DrawBatch& CurrentBatch();
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  DrawTexture texture_;
  std::optional<Rect> clip_;
};

}  // namespace eng::ui
