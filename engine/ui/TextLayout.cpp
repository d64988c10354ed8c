#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/ui/Bidi.h"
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
    char32_t cp = 0;
    bool valid = false;
    const size_t len = DecodeUtf8Sequence(s, i, cp, valid);
    out.push_back({cp, static_cast<uint32_t>(i), static_cast<uint32_t>(len)});
    i += len;
  }
  return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }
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

namespace {

std::atomic<uint64_t> shapedCharacters{0};

using bidi::IsCombiningMark;

// A character that must not start a line: closing brackets and quotes, stops,
// commas, exclamation and question marks, the iteration and prolonged-sound marks and
// the small kana of Japanese, the danda.
bool NoLineStart(char32_t c) {
  switch (c) {
    case ')': case ']': case '}': case '!': case '?': case ',': case '.': case ':': case ';':
    case 0xBB: case 0x2019: case 0x201D: case 0x203A: case 0x2026: case 0x2025: case 0x203C: case 0x2047:
    case 0x2048: case 0x2049: case 0x060C: case 0x061B: case 0x061F: case 0x0964: case 0x0965:
    case 0x3001: case 0x3002: case 0x3005: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
    case 0x3015: case 0x3017: case 0x3019: case 0x301B: case 0x301E: case 0x301F: case 0x303B:
    case 0x309B: case 0x309C: case 0x309D: case 0x309E: case 0x30FB: case 0x30FC: case 0x30FD: case 0x30FE:
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
    case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D:
    case 0xFF5D: case 0xFF60: case 0xFF61: case 0xFF63: case 0xFF64:
      return true;
    default:
      return (c >= 0x31F0 && c <= 0x31FF) || IsCombiningMark(c);
  }
}

// A character that must not end a line: opening brackets and quotes, and the
// inverted marks that open a Spanish sentence.
bool NoLineEnd(char32_t c) {
  switch (c) {
    case '(': case '[': case '{': case 0xAB: case 0xA1: case 0xBF: case 0x2018: case 0x201C: case 0x2039:
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016: case 0x3018:
    case 0x301A: case 0x301D: case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F: case 0xFF62:
      return true;
    default:
      return false;
  }
}

// Scripts written without spaces between words, where a line may break between any
// two characters: Chinese characters, kana, CJK punctuation and full-width forms.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsLetter(char32_t c) {
  return bidi::ClassOf(c) == bidi::Class::L || bidi::ClassOf(c) == bidi::Class::R || bidi::ClassOf(c) == bidi::Class::AL;
}

// One paragraph (no newline) as the layout sees it: its characters with their byte
// offsets, resolved levels and faces.
struct Paragraph {
  std::string_view text;
  std::vector<CodePoint> cps;
  std::vector<uint8_t> levels;
  std::vector<int> faces;
  uint8_t base = 0;

  Paragraph(const Font& font, std::string_view t) : text(t), cps(Decode(t)) {
    std::vector<bidi::Class> classes(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) classes[i] = bidi::ClassOf(cps[i].cp);
    base = bidi::ParagraphLevel(classes);
    levels = bidi::ResolveLevels(std::move(classes), base);
    // A character stays in the face before it when that face has it and it continues
    // the same run (or is a mark on it): a space or a comma inside Arabic or Japanese
    // text is shaped with its neighbours.
    faces.assign(cps.size(), 0);
    if (font.faceCount() == 0) return;  // nothing is shaped
    int prev = -1;
    for (size_t i = 0; i < cps.size(); ++i) {
      const char32_t c = cps[i].cp;
      int f = -1;
      if (prev >= 0 && (levels[i] == levels[i - 1] || IsCombiningMark(c)) && font.face(prev).Has(c)) f = prev;
      if (f < 0) f = font.FaceFor(c);
      if (f < 0) f = prev >= 0 ? prev : 0;  // no font has it: the notdef box
      faces[i] = f;
      prev = f;
    }
  }
  size_t size() const { return cps.size(); }
  uint32_t ByteBegin(size_t i) const { return i < cps.size() ? cps[i].offset : static_cast<uint32_t>(text.size()); }

  // Where a cut between characters keeps every letter with its marks: never before a
  // mark, after a Devanagari virama (the letters around it form one conjunct) or after
  // a Thai vowel written before its consonant.
  bool SafeCut(size_t at) const {
    if (at == 0 || at >= cps.size()) return true;
    const char32_t before = cps[at - 1].cp;
    return !(IsCombiningMark(cps[at].cp) || before == 0x094D || (before >= 0x0E40 && before <= 0x0E44));
  }
};

// Shapes characters [b, e) of `p`, which share a face, in one direction, with the rest
// of the paragraph as context (so that Arabic letters join across the edges), and
// hands each glyph to `out` in visual order.
template <class Out>
void ShapeRange(hb_buffer_t* buf, const Font& font, const Paragraph& p, size_t b, size_t e, bool rtl, float px,
                Out&& out) {
  hb_buffer_clear_contents(buf);
  const uint32_t bb = p.cps[b].offset, be = p.ByteBegin(e);
  hb_buffer_add_utf8(buf, p.text.data(), static_cast<int>(p.text.size()), bb, static_cast<int>(be - bb));
  hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buf);
  hb_shape(font.face(p.faces[b]).HbFont(px), buf, nullptr, 0);
  shapedCharacters.fetch_add(e - b, std::memory_order_relaxed);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
  for (unsigned i = 0; i < n; ++i) {
    ShapedGlyph g;
    g.glyphId = info[i].codepoint;
    g.cluster = info[i].cluster;
    g.offset = Vec2(static_cast<float>(pos[i].x_offset) / 64.0f, static_cast<float>(pos[i].y_offset) / 64.0f);
    g.advance = static_cast<float>(pos[i].x_advance) / 64.0f;
    out(g);
  }
}

struct HbBuffer {
  hb_buffer_t* buf = hb_buffer_create();
  ~HbBuffer() { hb_buffer_destroy(buf); }
};

// The advance of each character of a paragraph, shaped on demand a piece at a time and
// never twice: a character's advance is the sum of its cluster's glyphs, given to the
// cluster's first character (the others, marks and ligature parts, get none and are no
// place to cut).
class Measure {
 public:
  Measure(const Font& font, const Paragraph& p, float px, hb_buffer_t* buf)
      : font_(font), p_(p), px_(px), buf_(buf), advance_(p.size(), 0.0f), clusterStart_(p.size(), 0) {}

  float Advance(size_t i) {
    Reach(i);
    return advance_[i];
  }
  bool ClusterStart(size_t i) {
    if (i >= p_.size()) return true;
    Reach(i);
    return clusterStart_[i] != 0;
  }

 private:
  // Pieces of a run are cut after a space where one is near, else where a letter keeps
  // its marks; the size bounds what is shaped beyond the last line that fits.
  static constexpr size_t kPiece = 256;

  void Reach(size_t i) {
    while (done_ <= i) ShapeNext();
  }
  void ShapeNext() {
    const size_t n = p_.size(), b = done_;
    size_t e = b + 1;
    while (e < n && e - b < kPiece && p_.faces[e] == p_.faces[b] && p_.levels[e] == p_.levels[b]) ++e;
    if (e - b == kPiece && e < n && p_.faces[e] == p_.faces[b] && p_.levels[e] == p_.levels[b]) {
      size_t k = e;
      while (k > b + kPiece / 2 && !IsSpace(p_.cps[k - 1].cp)) --k;
      if (k == b + kPiece / 2) {
        k = e;
        while (k > b + 1 && !p_.SafeCut(k)) --k;
      }
      if (k > b) e = k;
    }
    if (font_.faceCount() > 0) {
      const auto first = p_.cps.begin() + static_cast<ptrdiff_t>(b), last = p_.cps.begin() + static_cast<ptrdiff_t>(e);
      ShapeRange(buf_, font_, p_, b, e, (p_.levels[b] & 1) != 0, px_, [&](const ShapedGlyph& g) {
        auto it = std::upper_bound(first, last, g.cluster, [](uint32_t off, const CodePoint& c) { return off < c.offset; });
        const size_t at = static_cast<size_t>((it == first ? first : it - 1) - p_.cps.begin());
        advance_[at] += g.advance;
        clusterStart_[at] = 1;
      });
    } else {
      std::fill(clusterStart_.begin() + static_cast<ptrdiff_t>(b), clusterStart_.begin() + static_cast<ptrdiff_t>(e), 1);
    }
    done_ = e;
  }

  const Font& font_;
  const Paragraph& p_;
  float px_;
  hb_buffer_t* buf_;
  std::vector<float> advance_;
  std::vector<uint8_t> clusterStart_;
  size_t done_ = 0;
};

struct LineRange {
  size_t begin, end;  // characters of the paragraph; spaces at a break are left out
};

// May a line break before character `i` (0 < i < size)?
bool BreakBefore(const Paragraph& p, size_t i) {
  const char32_t c = p.cps[i].cp, before = p.cps[i - 1].cp;
  if (IsSpace(c) || IsCombiningMark(c)) return false;
  if (IsSpace(before)) {
    // After the spaces, unless that would start a line with closing punctuation or
    // end one with opening punctuation.
    size_t k = i - 1;
    while (k > 0 && IsSpace(p.cps[k].cp)) --k;
    if (IsSpace(p.cps[k].cp)) return false;  // only spaces before: nothing to end a line with
    return !NoLineStart(c) && !NoLineEnd(p.cps[k].cp);
  }
  if (NoLineStart(c) || NoLineEnd(before)) return false;
  if (IsWide(c) || IsWide(before)) return true;
  // After a hyphen inside a word ("motor-bike").
  if ((before == '-' || before == 0x2010) && i >= 2 && IsLetter(p.cps[i - 2].cp) && IsLetter(c)) return true;
  return false;
}

// Breaks paragraph `p` into at most `maxLines` lines no wider than `maxWidth` (when
// > 0). Greedy: each line takes what fits up to its last break; a word wider than the
// line is cut at the last place that fits (one cluster at least), moved back a little
// where that keeps closing punctuation off the next line's start.
void BreakLines(const Paragraph& p, Measure& m, float maxWidth, size_t maxLines, std::vector<LineRange>& lines,
                bool* cutAWord = nullptr) {
  const size_t n = p.size();
  if (maxLines == 0) return;
  if (maxWidth <= 0 || n == 0) {
    lines.push_back({0, n});
    return;
  }
  const size_t none = static_cast<size_t>(-1);
  std::vector<float> prefix(n + 1, 0.0f);  // prefix[i]: width of characters [0, i)
  size_t measured = 0;
  auto measureTo = [&](size_t upTo) {
    for (; measured < upTo; ++measured) prefix[measured + 1] = prefix[measured] + m.Advance(measured);
  };
  auto cuttable = [&](size_t k) { return m.ClusterStart(k) && p.SafeCut(k); };
  const size_t limit = lines.size() + maxLines;
  size_t start = 0, brk = none, brkEnd = 0, i = 0;
  while (i < n) {
    if (lines.size() >= limit) return;
    if (i > start && BreakBefore(p, i)) {
      brk = i;
      brkEnd = i;
      while (brkEnd > start && IsSpace(p.cps[brkEnd - 1].cp)) --brkEnd;
    }
    measureTo(i + 1);
    if (i > start && !IsSpace(p.cps[i].cp) && prefix[i + 1] - prefix[start] > maxWidth) {
      if (brk != none && brk > start && brkEnd > start) {
        lines.push_back({start, brkEnd});
        start = brk;
        brk = none;
        continue;  // character i again, on the new line
      }
      // A cut after which the next line starts with no closing mark (past the spaces
      // that vanish there) and before which this one ends with no opening mark.
      auto goodCut = [&](size_t k) {
        if (!cuttable(k)) return false;
        size_t next = k, last = k;
        while (next < n && IsSpace(p.cps[next].cp)) ++next;
        while (last > start && IsSpace(p.cps[last - 1].cp)) --last;
        return last > start && (next >= n || !NoLineStart(p.cps[next].cp)) && !NoLineEnd(p.cps[last - 1].cp);
      };
      size_t cut = i;
      while (cut > start + 1 && !cuttable(cut)) --cut;
      if (!goodCut(cut)) {
        size_t better = 0;
        for (size_t k = cut - 1, tries = 0; k > start && tries < 8 && !better; --k, ++tries)
          if (goodCut(k)) better = k;
        if (better) {
          cut = better;
        } else {
          // Nowhere to move back to: the closing marks hang past the line's end.
          while (cut < n && (NoLineStart(p.cps[cut].cp) || IsSpace(p.cps[cut].cp))) ++cut;
        }
      }
      while (cut < n && !cuttable(cut)) ++cut;  // a cluster wider than the line stays whole
      if (cutAWord && cut < n && !IsSpace(p.cps[cut].cp) && !IsSpace(p.cps[cut - 1].cp)) *cutAWord = true;
      lines.push_back({start, cut});
      start = cut;
      while (start < n && IsSpace(p.cps[start].cp)) ++start;
      brk = none;
      if (start > i) {
        i = start;
        measureTo(std::min(i, n));
      }
      continue;
    }
    ++i;
  }
  if (lines.size() < limit && (start < n || lines.empty())) lines.push_back({start, n});
}

struct LevelRun {
  GlyphRun run;
  uint8_t level;
};

// The glyph runs of one line in visual order. Spaces at the line's end take the
// paragraph's direction, so they never sit between its runs.
std::vector<GlyphRun> ShapeLine(const Font& font, const Paragraph& p, LineRange line, float px, hb_buffer_t* buf) {
  std::vector<GlyphRun> out;
  if (font.faceCount() == 0 || line.begin >= line.end) return out;
  size_t trailing = line.end;
  while (trailing > line.begin && IsSpace(p.cps[trailing - 1].cp)) --trailing;
  auto levelAt = [&](size_t i) { return i >= trailing ? p.base : p.levels[i]; };
  std::vector<LevelRun> runs;
  for (size_t b = line.begin; b < line.end;) {
    size_t e = b + 1;
    while (e < line.end && p.faces[e] == p.faces[b] && levelAt(e) == levelAt(b)) ++e;
    LevelRun r;
    r.level = levelAt(b);
    r.run.face = p.faces[b];
    r.run.rightToLeft = (r.level & 1) != 0;
    ShapeRange(buf, font, p, b, e, r.run.rightToLeft, px, [&](const ShapedGlyph& g) { r.run.glyphs.push_back(g); });
    runs.push_back(std::move(r));
    b = e;
  }
  std::vector<uint8_t> levels;
  for (const LevelRun& r : runs) levels.push_back(r.level);
  for (size_t k : bidi::VisualOrder(levels)) out.push_back(std::move(runs[k].run));
  return out;
}

// Splits `utf8` at newlines (a "\r" before one is dropped) and calls `fn` with each
// paragraph until it returns false.
template <class Fn>
void ForEachParagraph(std::string_view utf8, Fn&& fn) {
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t nl = utf8.find('\n', start);
    if (nl == std::string_view::npos) nl = utf8.size();
    std::string_view para = utf8.substr(start, nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (!fn(para)) return;
    start = nl + 1;
  }
}

float BlockHeight(const Font& font, float px, float lineSpacing, size_t lines) {
  if (lines == 0) return 0;
  return font.Ascender(px) - font.Descender(px) + static_cast<float>(lines - 1) * font.LineHeight(px) * lineSpacing;
}

// How many lines fit a box `height` high (the first always counts).
size_t LinesThatFit(const Font& font, float px, float lineSpacing, float height) {
  const float first = font.Ascender(px) - font.Descender(px), step = font.LineHeight(px) * lineSpacing;
  if (first > height + 0.5f) return 1;
  if (step <= 0) return static_cast<size_t>(-1);
  return 1 + static_cast<size_t>(std::floor((height + 0.5f - first) / step));
}

// Whether every paragraph of `utf8` fits the box on one line at `px`. Measures no
// paragraph further than the box's width, and no more paragraphs than fit its height.
bool FitsUnwrapped(const Font& font, std::string_view utf8, Vec2 box, float px, float lineSpacing, hb_buffer_t* buf) {
  const size_t maxLines = LinesThatFit(font, px, lineSpacing, box.y);
  if (BlockHeight(font, px, lineSpacing, 1) > box.y + 0.5f) return false;
  size_t count = 0;
  bool fits = true;
  ForEachParagraph(utf8, [&](std::string_view text) {
    if (++count > maxLines) return fits = false;
    const Paragraph p(font, text);
    Measure m(font, p, px, buf);
    float w = 0;
    for (size_t i = 0; i < p.size() && fits; ++i) fits = (w += m.Advance(i)) <= box.x;  // as the line breaking judges
    return fits;
  });
  return fits;
}

// Whether the text wrapped in the box at `px` shows whole: every line within the
// box's height, no word cut. Breaks no further than one line past what fits.
bool FitsWhole(const Font& font, std::string_view utf8, Vec2 box, float px, float lineSpacing, hb_buffer_t* buf) {
  const size_t maxLines = LinesThatFit(font, px, lineSpacing, box.y);
  if (BlockHeight(font, px, lineSpacing, 1) > box.y + 0.5f) return false;
  size_t count = 0;
  bool fits = true;
  std::vector<LineRange> ranges;
  ForEachParagraph(utf8, [&](std::string_view text) {
    const Paragraph p(font, text);
    Measure m(font, p, px, buf);
    ranges.clear();
    bool cut = false;
    const size_t room = maxLines == static_cast<size_t>(-1) ? maxLines : maxLines - count + 1;
    BreakLines(p, m, box.x, room, ranges, &cut);
    count += ranges.size();
    fits = !cut && count <= maxLines;
    return fits;
  });
  return fits;
}

// The size a shrink-to-fit text is laid out at (see BestFit). The sizes that fit form
// a range from the smallest up, which is searched.
float FitPixelSize(const Font& font, std::string_view utf8, Vec2 box, const TextSettings& s, hb_buffer_t* buf) {
  const float largest = s.pixelSize, smallest = std::max(1.0f, std::min(s.minPixelSize, s.pixelSize));
  if (s.bestFit == BestFit::Off || smallest >= largest) return largest;
  auto search = [&](auto&& fits) {
    if (fits(largest)) return largest;
    if (!fits(smallest)) return 0.0f;
    float lo = smallest, hi = largest - 1;
    while (lo < hi) {
      const float mid = std::floor((lo + hi + 1) * 0.5f);
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  };
  if (s.bestFit == BestFit::OneLine)
    if (const float px = search([&](float px) { return FitsUnwrapped(font, utf8, box, px, s.lineSpacing, buf); }))
      return px;
  const float px = search([&](float px) { return FitsWhole(font, utf8, box, px, s.lineSpacing, buf); });
  return px > 0 ? px : smallest;
}

}  // namespace

uint64_t ShapedCharacterCount() { return shapedCharacters.load(std::memory_order_relaxed); }

std::vector<GlyphRun> ShapeText(const Font& font, std::string_view utf8, float pixelSize) {
  if (font.faceCount() == 0 || utf8.empty()) return {};
  const Paragraph p(font, utf8);
  HbBuffer buf;
  return ShapeLine(font, p, {0, p.size()}, pixelSize, buf.buf);
}

TextLayout LayoutText(const Font& font, std::string_view utf8, Vec2 box, const TextSettings& s) {
  TextLayout out;
  if (s.pixelSize <= 0) return out;
  HbBuffer buf;
  const float px = FitPixelSize(font, utf8, box, s, buf.buf);
  out.pixelSize = px;
  const float wrapWidth = s.horizontalOverflow == HorizontalWrap::Wrap ? box.x : 0;
  const size_t maxLines = s.verticalOverflow == VerticalWrap::Truncate ? LinesThatFit(font, px, s.lineSpacing, box.y)
                                                                      : static_cast<size_t>(-1);
  // Break the paragraphs until the box is full; what lies past it is not looked at.
  struct Line {
    const Paragraph* paragraph;
    LineRange range;
  };
  std::vector<std::unique_ptr<Paragraph>> paragraphs;
  std::vector<Line> lines;
  std::vector<LineRange> ranges;
  ForEachParagraph(utf8, [&](std::string_view text) {
    if (lines.size() >= maxLines) return false;
    paragraphs.push_back(std::make_unique<Paragraph>(font, text));
    const Paragraph& p = *paragraphs.back();
    Measure m(font, p, px, buf.buf);
    ranges.clear();
    BreakLines(p, m, wrapWidth, maxLines - lines.size(), ranges);
    for (const LineRange& r : ranges) lines.push_back({&p, r});
    return true;
  });

  const float asc = font.Ascender(px);
  const float lineHeight = font.LineHeight(px) * s.lineSpacing;
  const int a = static_cast<int>(s.alignment);
  const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
  const float total = BlockHeight(font, px, s.lineSpacing, lines.size());
  const float top = row == 0 ? box.y : (row == 1 ? (box.y + total) * 0.5f : total);
  float maxW = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto runs = ShapeLine(font, *lines[li].paragraph, lines[li].range, px, buf.buf);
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
