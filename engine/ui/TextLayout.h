#pragma once
// Shaping and laying out text (HarfBuzz over the font's face stack): the text is cut
// into runs of one face and one direction, each run shaped, then lines are broken at
// spaces (or, for a word too long for the line, between characters) and aligned in a
// box. Right-to-left runs (Arabic) are placed right to left; a paragraph that starts
// with a right-to-left letter lays its runs out from the right.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

struct ShapedGlyph {
  uint32_t glyphId = 0;
  uint32_t cluster = 0;  // byte offset of its first character in the source text
  Vec2 offset{0};        // from the pen, pixels (y up)
  float advance = 0;     // pixels
};

// Glyphs of one face in one direction, in visual order (left to right on screen).
struct GlyphRun {
  int face = 0;
  bool rightToLeft = false;
  std::vector<ShapedGlyph> glyphs;
  float width() const;
};

// Shapes one line of text (no breaking) into runs in visual order.
std::vector<GlyphRun> ShapeText(const Font& font, std::string_view utf8, float pixelSize);

struct TextSettings {
  float pixelSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  int face = 0;
  uint32_t glyphId = 0;
  Vec2 pen{0};  // pen position on the baseline inside the box, pixels (y up, box origin bottom left)
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  Vec2 size{0};  // extent of the laid-out lines, pixels
};

// Lays `utf8` out in a box of `boxSize` pixels. Lines ("\n" breaks too) that do not
// fit the box height are dropped with Truncate (the first line is always kept).
TextLayout LayoutText(const Font& font, std::string_view utf8, Vec2 boxSize, const TextSettings& settings);

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace eng::ui
