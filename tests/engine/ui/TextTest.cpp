#include <gtest/gtest.h>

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
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("ação")), "ação");
}

TEST(Text, MissingFontFilesFallBackAndNeverCrash) {
  auto font = Font::Load({"/nonexistent/font.ttf"});
  EXPECT_EQ(font->faceCount(), 0);
  EXPECT_TRUE(ShapeText(*font, "abc", 20).empty());
  EXPECT_EQ(LayoutText(*font, "abc", {100, 100}, TextSettings{}).glyphs.size(), 0u);
}

}  // namespace
