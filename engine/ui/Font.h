#pragma once
// Fonts for interface text: a stack of font files tried in order for every character,
// so that one font shows Latin with accents, Cyrillic, Greek, Arabic, Thai, Devanagari
// and Japanese. Glyph images are rasterised on demand (FreeType) into shared atlas
// pages of 8-bit coverage, which the GL renderer uploads when they change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

class FontFace;  // one loaded font file (FreeType and HarfBuzz objects)

// One page of the glyph atlas: `kSize` x `kSize` bytes of coverage, row 0 at the top.
class GlyphPage {
 public:
  static constexpr int kSize = 1024;
  const uint8_t* pixels() const { return pixels_.data(); }
  // Bumped whenever glyphs are added, so the renderer knows to upload again.
  uint64_t version() const { return version_; }

 private:
  friend class GlyphAtlas;
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 0);
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  uint64_t version_ = 1;
};

// A rasterised glyph's place in the atlas and its metrics in pixels.
struct AtlasGlyph {
  const GlyphPage* page = nullptr;  // null for glyphs without pixels (spaces)
  Vec2 uvMin{0}, uvMax{0};          // v grows downward in the page; see GlyphPage
  Vec2 size{0};                     // bitmap size
  Vec2 bearing{0};                  // left edge and top edge relative to the pen on the baseline (y up)
};

class Font {
 public:
  // A font from files tried in order; files that are missing or unreadable are logged
  // once and skipped. With no readable file at all the font draws nothing.
  static std::shared_ptr<Font> Load(const std::vector<std::string>& paths);
  // The game's fonts from the installed Debian font packages: regular and bold.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> DefaultBold();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int faceCount() const { return static_cast<int>(faces_.size()); }
  FontFace& face(int i) const { return *faces_[static_cast<size_t>(i)]; }
  // Index of the first face that has a glyph for `cp`, or -1.
  int FaceFor(char32_t cp) const;
  bool HasGlyph(char32_t cp) const { return FaceFor(cp) >= 0; }

  // Ascender, descender (negative) and line height at `pixelSize`.
  float Ascender(float pixelSize) const;
  float Descender(float pixelSize) const;
  float LineHeight(float pixelSize) const;

  // The atlas entry of glyph `glyphId` of face `faceIndex` at `pixelSize` (rounded to
  // whole pixels), rasterised on first use.
  const AtlasGlyph& Glyph(int faceIndex, uint32_t glyphId, int pixelSize) const;

 private:
  Font() = default;
  std::vector<std::unique_ptr<FontFace>> faces_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng::ui
