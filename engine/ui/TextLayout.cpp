#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontFace.h"

namespace eng::ui {

// --- UTF-8 ------------------------------------------------------------------------------
namespace {
struct CodePoint {
  char32_t cp;
  uint32_t offset;  // byte offset in the source
  uint32_t length;  // bytes
};

std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto bits = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0 && cont(1)) {
      cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1);
      len = 2;
      if (cp < 0x80) cp = 0xFFFD;
    } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2);
      len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    out.push_back({cp, static_cast<uint32_t>(i), static_cast<uint32_t>(len)});
    i += len;
  }
  return out;
}

enum class Dir { Neutral, Ltr, Rtl };

Dir DirectionOf(char32_t c) {
  if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return Dir::Rtl;
  if (c < 0x80) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? Dir::Ltr : Dir::Neutral;
  }
  // General punctuation, spaces, symbols.
  if ((c >= 0x2000 && c <= 0x206F) || c == 0xA0 || (c >= 0x3000 && c <= 0x303F && c != 0x3005)) return Dir::Neutral;
  return Dir::Ltr;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Marks that sit on the letter before them (accents, Arabic vowel signs, Devanagari and
// Thai vowel signs and tone marks, Japanese sound marks) and the joiners.
bool IsMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x064B && c <= 0x065F) ||
         c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F && c != 0x093D) || (c >= 0x0951 && c <= 0x0957) || c == 0x0962 ||
         c == 0x0963 || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
         c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x3099 || c == 0x309A;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  for (const CodePoint& c : Decode(utf8)) out.push_back(c.cp);
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

float GlyphRun::width() const {
  float w = 0;
  for (const ShapedGlyph& g : glyphs) w += g.advance;
  return w;
}

// --- Shaping --------------------------------------------------------------------------------
std::vector<GlyphRun> ShapeText(const Font& font, std::string_view utf8, float pixelSize) {
  std::vector<GlyphRun> runs;
  if (font.faceCount() == 0 || utf8.empty()) return runs;
  const std::vector<CodePoint> cps = Decode(utf8);

  // Itemise: a run per face and direction. Neutral characters (spaces, punctuation,
  // digits) stay with the run before them when its face has them.
  struct Item {
    int face;
    Dir dir;
    uint32_t begin, end;  // byte range
  };
  std::vector<Item> items;
  Dir paragraph = Dir::Neutral;
  for (const CodePoint& c : cps) {
    Dir d = DirectionOf(c.cp);
    if (paragraph == Dir::Neutral && d != Dir::Neutral) paragraph = d;
    int face = -1;
    if (!items.empty() && (d == Dir::Neutral || d == items.back().dir) && font.face(items.back().face).Has(c.cp))
      face = items.back().face;
    if (face < 0) face = font.FaceFor(c.cp);
    if (face < 0) face = items.empty() ? 0 : items.back().face;  // no font has it: the notdef box
    if (d == Dir::Neutral) d = items.empty() ? Dir::Neutral : items.back().dir;
    if (!items.empty() && items.back().face == face && (items.back().dir == d || items.back().dir == Dir::Neutral)) {
      items.back().end = c.offset + c.length;
      if (items.back().dir == Dir::Neutral) items.back().dir = d;
    } else {
      items.push_back({face, d, c.offset, c.offset + c.length});
    }
  }
  if (paragraph == Dir::Neutral) paragraph = Dir::Ltr;
  for (Item& it : items)
    if (it.dir == Dir::Neutral) it.dir = paragraph;

  hb_buffer_t* buf = hb_buffer_create();
  for (const Item& it : items) {
    hb_buffer_clear_contents(buf);
    // The whole text goes in as context, so that joining at run edges is right.
    hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), it.begin, static_cast<int>(it.end - it.begin));
    hb_buffer_set_direction(buf, it.dir == Dir::Rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buf);
    FontFace& face = font.face(it.face);
    hb_shape(face.HbFont(pixelSize), buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    GlyphRun run;
    run.face = it.face;
    run.rightToLeft = it.dir == Dir::Rtl;
    run.glyphs.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
      ShapedGlyph g;
      g.glyphId = info[i].codepoint;
      g.cluster = info[i].cluster;
      g.offset = Vec2(static_cast<float>(pos[i].x_offset) / 64.0f, static_cast<float>(pos[i].y_offset) / 64.0f);
      g.advance = static_cast<float>(pos[i].x_advance) / 64.0f;
      run.glyphs.push_back(g);
    }
    runs.push_back(std::move(run));
  }
  hb_buffer_destroy(buf);

  // Visual order of the runs: in a left-to-right paragraph, each stretch of
  // right-to-left runs reads backwards; in a right-to-left one, the whole line does,
  // with stretches of left-to-right runs kept forwards.
  auto reverseStretches = [&](bool rtl) {
    size_t i = 0;
    while (i < runs.size()) {
      if (runs[i].rightToLeft != rtl) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].rightToLeft == rtl) ++j;
      std::reverse(runs.begin() + static_cast<ptrdiff_t>(i), runs.begin() + static_cast<ptrdiff_t>(j));
      i = j;
    }
  };
  if (paragraph == Dir::Rtl) {
    std::reverse(runs.begin(), runs.end());
    reverseStretches(false);
  } else {
    reverseStretches(true);
  }
  return runs;
}

// --- Line breaking and placement ----------------------------------------------------------------
namespace {
float Width(const Font& font, std::string_view s, float px) {
  float w = 0;
  for (const GlyphRun& r : ShapeText(font, s, px)) w += r.width();
  return w;
}

// Breaks one paragraph (no newlines) into lines no wider than `maxWidth` (when > 0):
// at spaces, or for a word longer than a line, between characters.
std::vector<std::string> BreakParagraph(const Font& font, std::string_view para, float px, float maxWidth) {
  std::vector<std::string> lines;
  if (maxWidth <= 0 || Width(font, para, px) <= maxWidth) {
    lines.emplace_back(para);
    return lines;
  }
  const std::vector<CodePoint> cps = Decode(para);
  std::string line;
  size_t i = 0;
  while (i < cps.size()) {
    // The next word with the spaces before it.
    size_t j = i;
    while (j < cps.size() && IsSpace(cps[j].cp)) ++j;
    while (j < cps.size() && !IsSpace(cps[j].cp)) ++j;
    const uint32_t b = cps[i].offset;
    const uint32_t e = j < cps.size() ? cps[j].offset : static_cast<uint32_t>(para.size());
    std::string candidate = line + std::string(para.substr(b, e - b));
    if (Width(font, candidate, px) <= maxWidth) {
      line = std::move(candidate);
      i = j;
      continue;
    }
    if (!line.empty()) {
      lines.push_back(line);
      line.clear();
      while (i < cps.size() && IsSpace(cps[i].cp)) ++i;  // spaces at a break vanish
      continue;
    }
    // A word alone longer than the line: cut it at the longest prefix that fits (at
    // least one character).
    size_t k = i;
    while (k < cps.size() && IsSpace(cps[k].cp)) ++k;
    size_t lo = k + 1, hi = j;
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      const uint32_t me = mid < cps.size() ? cps[mid].offset : static_cast<uint32_t>(para.size());
      if (Width(font, para.substr(cps[k].offset, me - cps[k].offset), px) <= maxWidth)
        lo = mid;
      else
        hi = mid - 1;
    }
    // Never between a letter and its marks, after a Devanagari virama (the letters
    // around it form one conjunct) or after a Thai vowel written before its consonant:
    // a mark cut off its letter shapes as a lone mark on a dotted circle. A cluster
    // wider than the line is kept whole.
    auto startsCluster = [&](size_t at) {
      if (at >= cps.size()) return true;
      const char32_t before = cps[at - 1].cp;
      return !(IsMark(cps[at].cp) || before == 0x094D || (before >= 0x0E40 && before <= 0x0E44));
    };
    size_t cut = lo;
    while (cut > k + 1 && !startsCluster(cut)) --cut;
    if (!startsCluster(cut))
      while (!startsCluster(cut)) ++cut;
    lo = cut;
    const uint32_t ce = lo < cps.size() ? cps[lo].offset : static_cast<uint32_t>(para.size());
    lines.emplace_back(para.substr(cps[k].offset, ce - cps[k].offset));
    i = lo;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, Vec2 box, const TextSettings& s) {
  TextLayout out;
  const float px = s.pixelSize;
  if (px <= 0) return out;
  const float wrapWidth = s.horizontalOverflow == HorizontalWrap::Wrap ? box.x : 0;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t nl = utf8.find('\n', start);
    if (nl == std::string_view::npos) nl = utf8.size();
    std::string_view para = utf8.substr(start, nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    for (auto& l : BreakParagraph(font, para, px, wrapWidth)) lines.push_back(std::move(l));
    start = nl + 1;
  }

  const float asc = font.Ascender(px), desc = font.Descender(px);
  const float lineHeight = font.LineHeight(px) * s.lineSpacing;
  auto blockHeight = [&](size_t n) { return n == 0 ? 0.0f : asc - desc + static_cast<float>(n - 1) * lineHeight; };
  if (s.verticalOverflow == VerticalWrap::Truncate)
    while (lines.size() > 1 && blockHeight(lines.size()) > box.y + 0.5f) lines.pop_back();

  const int a = static_cast<int>(s.alignment);
  const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
  const float total = blockHeight(lines.size());
  const float top = row == 0 ? box.y : (row == 1 ? (box.y + total) * 0.5f : total);
  float maxW = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto runs = ShapeText(font, lines[li], px);
    float w = 0;
    for (const GlyphRun& r : runs) w += r.width();
    maxW = std::max(maxW, w);
    float x = col == 0 ? 0 : (col == 1 ? (box.x - w) * 0.5f : box.x - w);
    x = std::round(x);
    const float baseline = std::round(top - asc - static_cast<float>(li) * lineHeight);
    for (const GlyphRun& r : runs)
      for (const ShapedGlyph& g : r.glyphs) {
        out.glyphs.push_back({r.face, g.glyphId, Vec2(x + g.offset.x, baseline + g.offset.y)});
        x += g.advance;
      }
  }
  out.lineCount = static_cast<int>(lines.size());
  out.size = Vec2(maxW, total);
  return out;
}

}  // namespace eng::ui
