#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "UiTestWorld.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using eng::Vec2;
using namespace eng::ui;

namespace {

struct ScriptCase {
  const char* name;
  const char* text;
  bool rightToLeft;
};

// The game's languages beyond plain Latin: each must come out as real glyphs (no
// missing-glyph boxes), from whichever installed font covers it.
const ScriptCase kScripts[] = {
    {"PortugueseAccents", "Ação, coração e pão à beça", false},
    {"Cyrillic", "Привет, мир", false},
    {"Greek", "Καλημέρα κόσμε", false},
    {"Arabic", "مرحبا بالعالم", true},
    {"Thai", "สวัสดีชาวโลก", false},
    {"Devanagari", "नमस्ते दुनिया", false},
    {"Japanese", "こんにちは世界、カタカナ", false},
};

class Scripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Scripts, ShapeIntoRealGlyphs) {
  const ScriptCase& c = GetParam();
  const Font& font = *Font::Default();
  ASSERT_GT(font.faceCount(), 0) << "no font installed";
  for (char32_t cp : DecodeUtf8(c.text)) EXPECT_TRUE(font.HasGlyph(cp)) << c.name << " U+" << std::hex << int(cp);
  const auto runs = ShapeText(font, c.text, 24);
  ASSERT_FALSE(runs.empty());
  size_t glyphs = 0;
  bool rtl = false;
  for (const GlyphRun& r : runs) {
    rtl = rtl || r.rightToLeft;
    for (const ShapedGlyph& g : r.glyphs) {
      EXPECT_NE(g.glyphId, 0u) << c.name << ": missing glyph at byte " << g.cluster;
      ++glyphs;
    }
    EXPECT_GT(r.width(), 0);
  }
  EXPECT_GT(glyphs, 0u);
  EXPECT_EQ(rtl, c.rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(Languages, Scripts, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Text, ArabicLettersJoinIntoContextualForms) {
  const Font& font = *Font::Default();
  const auto alone = ShapeText(font, "ب", 24);
  const auto joined = ShapeText(font, "ببب", 24);
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(joined.size(), 1u);
  ASSERT_EQ(joined[0].glyphs.size(), 3u);
  // The middle letter takes its medial form, unlike the letter standing alone.
  EXPECT_NE(joined[0].glyphs[1].glyphId, alone[0].glyphs[0].glyphId);
  // Visual order: the first letter (cluster 0) is rightmost.
  EXPECT_EQ(joined[0].glyphs.back().cluster, 0u);
}

TEST(Text, MixedLatinAndArabicKeepsLatinFirstInALeftToRightLine) {
  const auto runs = ShapeText(*Font::Default(), "Moto مرحبا", 24);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_FALSE(runs.front().rightToLeft);
  EXPECT_TRUE(runs.back().rightToLeft);
}

TEST(Text, WrapsAtSpacesAndTruncatesLinesThatDoNotFit) {
  const Font& font = *Font::Default();
  TextSettings s;
  s.pixelSize = 20;
  const std::string text = "one two three four five six seven eight";
  const TextLayout wide = LayoutText(font, text, {2000, 200}, s);
  EXPECT_EQ(wide.lineCount, 1);
  const TextLayout narrow = LayoutText(font, text, {120, 2000}, s);
  EXPECT_GT(narrow.lineCount, 2);
  EXPECT_LE(narrow.size.x, 120);
  const TextLayout shortBox = LayoutText(font, text, {120, 30}, s);
  EXPECT_EQ(shortBox.lineCount, 1);
  s.verticalOverflow = VerticalWrap::Overflow;
  EXPECT_EQ(LayoutText(font, text, {120, 30}, s).lineCount, narrow.lineCount);
  // A word longer than the line is cut between characters.
  const TextLayout cut = LayoutText(font, "abcdefghijklmnopqrstuvwxyz", {60, 2000}, TextSettings{20});
  EXPECT_GT(cut.lineCount, 1);
}

// A long word cut to fit keeps each letter with its marks (Thai vowels and tones,
// Devanagari vowel signs and conjuncts, Arabic vowel signs): cut inside a cluster, the
// mark would be shaped alone on a dotted circle, which adds a glyph.
TEST(Text, CutWordsKeepLettersWithTheirMarks) {
  const Font& font = *Font::Default();
  for (const char* word : {"ที่เกี่ยวข้องกับเครื่องยนต์", "स्थानीयकरणप्रक्रिया", "مُحَرِّكُالدَّرّاجَةِ", "がぎぐげご"}) {
    size_t whole = 0;
    for (const GlyphRun& r : ShapeText(font, word, 20)) whole += r.glyphs.size();
    for (float width : {1.0f, 25.0f, 40.0f, 70.0f, 130.0f}) {
      const TextLayout cut = LayoutText(font, word, {width, 4000}, TextSettings{20});
      EXPECT_GT(cut.lineCount, width < 100 ? 1 : 0) << word << " at " << width;
      EXPECT_EQ(cut.glyphs.size(), whole) << word << " at " << width;
    }
  }
}

TEST(Text, AlignmentPlacesTheLineInTheBox) {
  const Font& font = *Font::Default();
  TextSettings s;
  s.pixelSize = 20;
  s.alignment = TextAnchor::UpperLeft;
  const float left = LayoutText(font, "Hi", {200, 100}, s).glyphs.front().pen.x;
  s.alignment = TextAnchor::MiddleRight;
  const TextLayout right = LayoutText(font, "Hi", {200, 100}, s);
  EXPECT_NEAR(left, 0, 1);
  EXPECT_NEAR(right.glyphs.front().pen.x, 200 - right.size.x, 1);
  s.alignment = TextAnchor::LowerLeft;
  const TextLayout lower = LayoutText(font, "Hi", {200, 100}, s);
  EXPECT_LT(lower.glyphs.front().pen.y, 30);  // baseline near the bottom
}

TEST(Text, LabelDrawsGlyphQuadsInsideItsRectangle) {
  uitest::UiWorld ui;
  Text* t = CreateText(ui.w, "Label", ui.canvas, "Velocidade 120", 20, eng::Color::White());
  t->rectTransform()->sizeDelta = {300, 40};
  t->alignment = TextAnchor::MiddleCenter;
  ui.Frame();
  DrawList list;
  ui.w.Ext<CanvasSystem>().BuildDrawList(list);
  ASSERT_GT(list.triangleCount(), 0u);
  const Rect r = t->rectTransform()->worldRect();
  int glyphBatches = 0;
  for (const DrawBatch& b : list.batches())
    if (b.texture.kind == TextureKind::Glyphs) ++glyphBatches;
  EXPECT_GE(glyphBatches, 1);
  for (const UiVertex& v : list.vertices()) {
    EXPECT_GE(v.position.x, r.x - 1);
    EXPECT_LE(v.position.x, r.xMax() + 1);
    EXPECT_GE(v.position.y, r.y - 1);
    EXPECT_LE(v.position.y, r.yMax() + 1);
  }
}

TEST(Text, MalformedUtf8ReadsAsReplacementCharacters) {
  const std::u32string s = DecodeUtf8("a\xC3(b\xFF");
  EXPECT_EQ(s, (std::u32string{U'a', 0xFFFD, U'(', U'b', 0xFFFD}));
  // A whole sequence that is not a character (overlong, a surrogate) is one replacement.
  EXPECT_EQ(DecodeUtf8("x\xC0\x80y\xED\xA0\x80z"), (std::u32string{U'x', 0xFFFD, U'y', 0xFFFD, U'z'}));
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("ação")), "ação");
}

TEST(Text, MissingFontFilesFallBackAndNeverCrash) {
  auto font = Font::Load({"/nonexistent/font.ttf"});
  EXPECT_EQ(font->faceCount(), 0);
  EXPECT_TRUE(ShapeText(*font, "abc", 20).empty());
  EXPECT_EQ(LayoutText(*font, "abc", {100, 100}, TextSettings{}).glyphs.size(), 0u);
}

}  // namespace

namespace {

// The glyphs of a shaped line from left to right, with the byte of the character each
// one shows.
std::vector<ShapedGlyph> Visual(const char* text) {
  std::vector<ShapedGlyph> out;
  for (const GlyphRun& r : ShapeText(*Font::Default(), text, 24))
    for (const ShapedGlyph& g : r.glyphs) out.push_back(g);
  return out;
}
size_t PositionOf(const std::vector<ShapedGlyph>& glyphs, uint32_t cluster) {
  for (size_t i = 0; i < glyphs.size(); ++i)
    if (glyphs[i].cluster == cluster) return i;
  return static_cast<size_t>(-1);
}
uint32_t GlyphOf(const char* text) { return Visual(text).at(0).glyphId; }

// A bracket or "<" resolved right to left is drawn mirrored, as it reads in Arabic; an
// arrow is drawn the same in both directions, which is why labels that point use one.
TEST(Text, ArrowsPointTheSameWayInBothDirectionsAndBracketsMirror) {
  const auto arabicLeft = Visual("إشارة ←"), arabicRight = Visual("إشارة →");
  const auto latinLeft = Visual("Indicator ←");
  // The arrow, last in the text, is the leftmost glyph of the Arabic line.
  ASSERT_EQ(PositionOf(arabicLeft, 11), 0u);
  EXPECT_EQ(arabicLeft[0].glyphId, GlyphOf("←"));
  EXPECT_EQ(arabicRight[PositionOf(arabicRight, 11)].glyphId, GlyphOf("→"));
  EXPECT_EQ(latinLeft.back().glyphId, GlyphOf("←"));
  EXPECT_NE(GlyphOf("←"), GlyphOf("→"));
  const auto lessThan = Visual("إشارة <");
  EXPECT_EQ(lessThan[PositionOf(lessThan, 11)].glyphId, GlyphOf(">"));
}

// Numbers read left to right inside right-to-left text, and a neutral character at
// the edge of a Latin word inside Arabic takes the paragraph's direction.
TEST(Text, NumbersAndNeutralsInRightToLeftText) {
  const auto camera = Visual("الكاميرا 12");  // "1" at byte 17, "2" at 18, the Arabic before
  const size_t one = PositionOf(camera, 17), two = PositionOf(camera, 18), first = PositionOf(camera, 0);
  EXPECT_LT(one, two);
  EXPECT_LT(two, first);
  EXPECT_EQ(first, camera.size() - 1);  // the first Arabic letter is rightmost
  // "مرحبا (Moto)": shown as "(Moto) مرحبا", the closing bracket leftmost and mirrored.
  const auto bracket = Visual("مرحبا (Moto)");
  EXPECT_EQ(PositionOf(bracket, 16), 0u);
  EXPECT_EQ(bracket[0].glyphId, GlyphOf("("));
  EXPECT_EQ(bracket[PositionOf(bracket, 11)].glyphId, GlyphOf(")"));
  EXPECT_EQ(PositionOf(bracket, 12), 1u);  // "M" right after it
  EXPECT_EQ(bracket.back().cluster, 0u);
}

// Lines laid out: for each, its glyphs from left to right.
std::vector<std::vector<PlacedGlyph>> Lines(const TextLayout& l) {
  std::map<float, std::vector<PlacedGlyph>, std::greater<float>> byBaseline;
  for (const PlacedGlyph& g : l.glyphs) byBaseline[g.pen.y].push_back(g);
  std::vector<std::vector<PlacedGlyph>> out;
  for (auto& [y, glyphs] : byBaseline) {
    std::sort(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.pen.x < b.pen.x; });
    out.push_back(glyphs);
  }
  return out;
}

// No line starts with closing punctuation or ends with opening punctuation, at any
// width: the Japanese marks, and the French "!" after its space.
TEST(Text, LinesNeverStartWithClosingOrEndWithOpeningPunctuation) {
  struct Case {
    const char* text;
    const char* closing;  // the marks that must not start a line
    const char* opening;  // the marks that must not end one
  } cases[] = {
      {"楽しんでもらえたらうれしいです。遊んでくれてありがとう！", "。！", ""},
      {"TARVESK の最初のベータ版へようこそ！（テスト）「はい」、ちょっと待ってー", "！）」、ー", "（「"},
      {"J'ESPÈRE QUE VOUS ALLEZ AIMER. MERCI D'AVOIR JOUÉ !", "!", ""},
      {"Il dit « bonjour » puis ( voilà ) encore ?", "»)?", "«("},
  };
  const Font& font = *Font::Default();
  for (const Case& c : cases) {
    // The glyphs these marks take in this very text.
    const auto whole = ShapeText(font, c.text, 20);
    std::set<uint32_t> closing, opening;
    const std::string text = c.text;
    for (const GlyphRun& r : whole)
      for (const ShapedGlyph& g : r.glyphs) {
        const std::u32string ch = DecodeUtf8(text.substr(g.cluster, 4)).substr(0, 1);
        if (DecodeUtf8(c.closing).find(ch) != std::u32string::npos) closing.insert(g.glyphId);
        if (*c.opening && DecodeUtf8(c.opening).find(ch) != std::u32string::npos) opening.insert(g.glyphId);
      }
    ASSERT_FALSE(closing.empty()) << c.text;
    int wrapped = 0;
    for (float width = 40; width < 700; width += 3) {
      const TextLayout l = LayoutText(font, c.text, {width, 4000}, TextSettings{20});
      const auto lines = Lines(l);
      wrapped += lines.size() > 1;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        if (i > 0) {
          EXPECT_FALSE(closing.count(lines[i].front().glyphId)) << c.text << " at " << width << ", line " << i;
        }
        if (i + 1 < lines.size()) {
          EXPECT_FALSE(opening.count(lines[i].back().glyphId)) << c.text << " at " << width << ", line " << i;
        }
      }
    }
    EXPECT_GT(wrapped, 20) << c.text;
  }
}

// Japanese breaks between characters, so a sentence fills its lines without spaces.
TEST(Text, JapaneseWrapsBetweenCharacters) {
  const Font& font = *Font::Default();
  const char* text = "次のバージョンでは、バイクを増やし、仕事システムも追加します。";
  const float whole = LayoutText(font, text, {4000, 100}, TextSettings{20}).size.x;
  const TextLayout l = LayoutText(font, text, {whole * 0.6f, 4000}, TextSettings{20});
  ASSERT_EQ(l.lineCount, 2);
  EXPECT_GT(l.size.x, whole * 0.5f);  // the first line is filled, not cut at a comma
}

// Laying out costs in proportion to the text: every character is shaped a bounded
// number of times however long the word (a word cut into lines used to be shaped again
// for each cut), and nothing past the box is shaped at all.
TEST(Text, LayoutShapesEachCharacterABoundedNumberOfTimes) {
  const Font& font = *Font::Default();
  auto shaped = [&](const std::string& text, Vec2 box, VerticalWrap v, BestFit fit = BestFit::Off) {
    TextSettings s{16};
    s.verticalOverflow = v;
    s.bestFit = fit;
    s.minPixelSize = 8;
    const uint64_t before = ShapedCharacterCount();
    const TextLayout l = LayoutText(font, text, box, s);
    EXPECT_GT(l.lineCount, 0);
    return ShapedCharacterCount() - before;
  };
  std::string sentence;
  while (sentence.size() < 4000) sentence += "motorbike gear wheel ";
  for (size_t n : {2000u, 4000u, 8000u}) {
    const std::string word(n, 'w');
    EXPECT_LE(shaped(word, {150, 1e7f}, VerticalWrap::Overflow), 2 * n + 2) << n;
    EXPECT_LE(shaped(word, {150, 1e7f}, VerticalWrap::Truncate), 2 * n + 2) << n;
    std::string words;
    while (words.size() < n) words += sentence;
    words.resize(n);
    EXPECT_LE(shaped(words, {150, 1e7f}, VerticalWrap::Overflow), 2 * n + 2) << n;
  }
  // Two lines' room: what lies past them is neither measured nor shaped, be it one
  // long word, long text with spaces, or many lines.
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "line\n";
  for (const std::string& text : {std::string(200000, 'w'), sentence + sentence + sentence, lines})
    for (BestFit fit : {BestFit::Off, BestFit::OneLine, BestFit::Whole})
      EXPECT_LT(shaped(text, {150, 40}, VerticalWrap::Truncate, fit), 6000u) << static_cast<int>(fit);
}

// A shrink-to-fit label keeps its size when its text fits, and otherwise takes the
// largest size at which the text stands on one line: larger in a wider box.
TEST(Text, BestFitSetsTheTextOnOneLine) {
  const Font& font = *Font::Default();
  TextSettings s{24};
  s.bestFit = BestFit::OneLine;
  s.minPixelSize = 8;
  s.alignment = TextAnchor::MiddleCenter;
  const char* text = "Débloquer avec une vidéo";
  EXPECT_EQ(LayoutText(font, "Jogar", {200, 50}, s).pixelSize, 24);
  float previous = 0;
  for (float width : {150.0f, 220.0f, 280.0f}) {
    const TextLayout l = LayoutText(font, text, {width, 50}, s);
    EXPECT_EQ(l.lineCount, 1) << width;
    EXPECT_LT(l.pixelSize, 24) << width;
    EXPECT_GT(l.pixelSize, previous) << width;
    EXPECT_LE(l.size.x, width) << width;
    // The next size up would not fit.
    TextSettings bigger{l.pixelSize + 1};
    bigger.horizontalOverflow = HorizontalWrap::Overflow;
    EXPECT_GT(LayoutText(font, text, {0, 0}, bigger).size.x, width) << width;
    previous = l.pixelSize;
  }
  // Too long even at the smallest size: the smallest size, wrapped inside the box.
  const TextLayout tiny = LayoutText(font, text, {40, 200}, s);
  EXPECT_EQ(tiny.pixelSize, 8);
  EXPECT_GT(tiny.lineCount, 1);
  // The label rasterises its glyphs at the size it was laid out at.
  uitest::UiWorld ui;
  Text* t = CreateText(ui.w, "Label", ui.canvas, text, 24, eng::Color::White());
  t->rectTransform()->sizeDelta = {180, 50};
  t->bestFit = BestFit::OneLine;
  ui.Frame();
  EXPECT_EQ(t->layout().lineCount, 1);
  EXPECT_LT(t->layout().pixelSize, 24);
}

}  // namespace
