/*
 * Collects interface triangles into one vertex array, one index array and a run of batches.
 * Setting a texture or clip only stores state; the batch is chosen when indices are added, so a
 * change with no geometry after it leaves no batch behind.
 */
#include "engine/ui/DrawList.h"

#include <cmath>

namespace eng::ui {

namespace {
uint32_t Byte(float v) {
  // Out-of-range channels are clamped rather than wrapped; 0.5 gives 127.5 and rounds to 128.
  const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<uint32_t>(std::lround(c * 255.0f));
}
}  // namespace

uint32_t PackColor(const Color& c) { return Byte(c.r) | (Byte(c.g) << 8) | (Byte(c.b) << 16) | (Byte(c.a) << 24); }

Color UnpackColor(uint32_t v) {
  return Color::FromBytes(static_cast<int>(v & 255), static_cast<int>((v >> 8) & 255),
                          static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 24) & 255));
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // Back to the white texture and no clip, so geometry added next does not inherit the last state.
  texture_ = {};
  clip_.reset();
}

// The returned reference points into batches_ and holds only until another batch is pushed.
DrawBatch& DrawList::CurrentBatch() {
  const bool clipped = clip_.has_value();
  if (!batches_.empty()) {
    DrawBatch& b = batches_.back();
    if (b.texture == texture_ && b.clipped == clipped && (!clipped || b.clip == *clip_)) return b;
    // An empty batch (state changed twice before any geometry) is reused.
    if (b.indexCount == 0) {
      b.texture = texture_;
      b.clipped = clipped;
      b.clip = clipped ? *clip_ : Rect{};
      return b;
    }
  }
  DrawBatch b;
  b.texture = texture_;
  b.clipped = clipped;
  if (clipped) b.clip = *clip_;
  b.firstIndex = static_cast<uint32_t>(indices_.size());
  batches_.push_back(b);
  return batches_.back();
}

uint32_t DrawList::AddVertex(Vec2 position, Vec2 uv, uint32_t color) {
  vertices_.push_back({position, uv, color});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Fetched before the indices are pushed, because a new batch takes indices_.size() as its
  // firstIndex.
  DrawBatch& batch = CurrentBatch();
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  batch.indexCount += 3;
}

void DrawList::AddQuad(const Vec2 pos[4], const Vec2 uv[4], uint32_t color) {
  // Text draws most of the interface's quads: each array grows once per quad.
  const UiVertex v[4] = {{pos[0], uv[0], color}, {pos[1], uv[1], color}, {pos[2], uv[2], color}, {pos[3], uv[3], color}};
  AddQuadVertices(v);
}

void DrawList::AddQuadVertices(const UiVertex v[4]) {
  const auto i0 = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + 4);
  // Two triangles sharing the lower-left to upper-right diagonal: with 8 vertices already stored,
  // the indices are 8, 9, 10 and 8, 10, 11.
  const uint32_t idx[6] = {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3};
  DrawBatch& batch = CurrentBatch();
  indices_.insert(indices_.end(), idx, idx + 6);
  batch.indexCount += 6;
}

}  // namespace eng::ui
