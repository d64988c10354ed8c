#pragma once
// Shaping and laying out text (HarfBuzz over the font's face stack). Each paragraph's
// directions are resolved (Bidi.h) and its characters cut into runs of one face and
// one level; the runs are shaped to measure the characters, lines are broken, and each
// line that fits the box is shaped again and placed, its runs in visual order (a
// paragraph that starts with a right-to-left letter lays its runs out from the right).
//
// Lines break after spaces, between Japanese and Chinese characters, and after a hyphen
// inside a word; a word longer than the line is cut between characters. No line starts
// with closing punctuation (")", "!", "、", "。", "！", small kana...) or ends with opening
// punctuation ("(", "«", "「", "（"...), not even across a space ("Bonjour !" keeps its
// "!"). A letter is never cut from its marks.
//
// The cost of a layout is in proportion to its text: each character is measured once,
// and measuring stops with the last line that fits the box (Truncate), so the lines
// past it are neither measured nor shaped.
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

// Shrinking a text to fit its box, from the asked size down to a smallest one:
//   Off      the asked size, whatever it takes;
//   OneLine  the largest size at which every paragraph fits on one line (a button's
//            label), else as Whole;
//   Whole    the largest size at which the wrapped text shows whole: no line dropped
//            for want of height, no word cut between its letters.
// When no size from the asked one down to the smallest will do, the smallest is used
// with the usual wrapping and truncation.
enum class BestFit { Off, OneLine, Whole };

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
  BestFit bestFit = BestFit::Off;
  float minPixelSize = 1;  // the smallest size bestFit may take
};

struct PlacedGlyph {
  int face = 0;
  uint32_t glyphId = 0;
  Vec2 pen{0};  // pen position on the baseline inside the box, pixels (y up, box origin bottom left)
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  Vec2 size{0};        // extent of the laid-out lines, pixels
  float pixelSize = 0;  // the size the glyphs were laid out at (below the asked one with bestFit)
};

// Lays `utf8` out in a box of `boxSize` pixels. Lines ("\n" breaks too) that do not
// fit the box height are dropped with Truncate (the first line is always kept).
TextLayout LayoutText(const Font& font, std::string_view utf8, Vec2 boxSize, const TextSettings& settings);

// How many characters have been handed to the shaper since the program started: what
// tests and benchmarks read to check the cost of a layout.
uint64_t ShapedCharacterCount();

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace eng::ui
