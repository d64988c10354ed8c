// Every text the game's scenes show goes through a key of the localization tables, and
// every one of the 18 tables has every key: a missing translation fails here. The texts
// are the ones the scenes actually build and show after a moment of play, so a new
// screen is covered as soon as its scene builds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "TestWorld.h"
#include "content/Content.h"
#include "content/idiomas/Textos.h"
#include "engine/core/Utf8.h"
#include "engine/kits/LocalAdvertOverlay.h"
#include "engine/kits/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/SetLanguages.h"
#include "game/ui/Tutorial_Tarvesk.h"

namespace {

using Table = std::map<std::string, std::string>;

std::map<std::string, Table> ReadTables() {
  std::map<std::string, Table> out;
  for (const auto& e : std::filesystem::directory_iterator(eng::loc::Localization::DefaultFolder())) {
    if (e.path().extension() != ".json") continue;
    std::ifstream f(e.path());
    const nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
    EXPECT_TRUE(j.is_object()) << e.path();
    if (!j.is_object()) continue;
    for (const auto& [k, v] : j.items()) out[e.path().stem().string()][k] = v.is_string() ? v.get<std::string>() : "";
  }
  return out;
}

// A text in some language: two letters or more, not counting the frame-rate unit
// and the colour models' names, which read "fps", "RGB" and "HSV" everywhere (a lone
// "N" or "R", digits and symbols read the same in every language too).
bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x52F) || (c >= 0x600 && c <= 0x6FF) || (c >= 0x900 && c <= 0x97F) ||
         (c >= 0xE00 && c <= 0xE7F) || (c >= 0x3040 && c <= 0x9FFF);
}
bool NeedsTranslation(std::string utf8) {
  for (const char* unit : {"fps", "FPS", "RGB", "HSV"})
    for (size_t at; (at = utf8.find(unit)) != std::string::npos;) utf8.erase(at, 3);
  int letters = 0;
  for (char32_t c : eng::ui::DecodeUtf8(utf8)) letters += IsLetter(c);
  return letters >= 2;
}

std::string PathOf(const eng::GameObject& go) {
  std::string p = go.name;
  for (const eng::Transform* t = go.transform().parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

struct Shown {
  std::set<std::string> keys;
  std::vector<std::string> unkeyed;  // "scene: path: text"
};

// Builds each registered scene on its own, plays a second of it, and collects the keys
// of its localized texts and the shown texts without one.
Shown CollectShownTexts() {
  Shown s;
  content::RegisterAll();
  for (const std::string& scene : eng::SceneRegistry::Names()) {
    testsupport::TestWorld tw;
    if (!tw.Load(scene)) {
      ADD_FAILURE() << "scene " << scene << " does not load";
      continue;
    }
    tw.Run(1.0, 1.0 / 30);
    for (eng::ui::Text* t : tw.world().FindObjectsOfType<eng::ui::Text>(true)) {
      if (auto* loc = t->gameObject().GetComponent<eng::loc::LocalizedText>()) {
        s.keys.insert(loc->key);
      } else if (NeedsTranslation(t->text)) {
        s.unkeyed.push_back(scene + ": " + PathOf(t->gameObject()) + ": \"" + t->text + "\"");
      }
    }
    for (Tutorial_Tarvesk* tut : tw.world().FindObjectsOfType<Tutorial_Tarvesk>(true)) {
      const auto& m = tut->tutorial1;
      for (const std::string* k : {&m.texto0, &m.texto1, &m.texto2, &m.texto3, &m.texto4}) s.keys.insert(*k);
    }
  }
  // The local advert service's panels, drawn over every scene.
  testsupport::TestWorld tw;
  content::idiomas::LocalizeAdvertOverlay(*eng::LocalAdvertOverlay::Create(tw.world()));
  for (eng::ui::Text* t : tw.world().FindObjectsOfType<eng::ui::Text>(true)) {
    if (auto* loc = t->gameObject().GetComponent<eng::loc::LocalizedText>())
      s.keys.insert(loc->key);
    else if (t->gameObject().name != "Text" || t->transform().parent()->gameObject().name != "RewardedVideo")
      s.unkeyed.push_back("advert overlay: " + PathOf(t->gameObject()) + ": \"" + t->text + "\"");
  }
  s.keys.insert({"anuncio.video", "geral.fechar"});  // the video's countdown
  return s;
}

TEST(Textos, EveryShownTextHasAKeyAndEveryTableEveryKey) {
  const auto tables = ReadTables();
  ASSERT_EQ(tables.size(), 18u);
  for (const char* code : SetLanguages::Codigos()) EXPECT_TRUE(tables.count(code)) << "no table for " << code;

  const Shown shown = CollectShownTexts();
  std::string unkeyed;
  for (const std::string& u : shown.unkeyed) unkeyed += "\n  " + u;
  EXPECT_TRUE(shown.unkeyed.empty()) << "texts shown without a localization key:" << unkeyed;
  EXPECT_GT(shown.keys.size(), 20u);

  for (const auto& [code, table] : tables) {
    std::string missing;
    for (const std::string& k : shown.keys)
      if (!table.count(k) || table.at(k).empty()) missing += " " + k;
    EXPECT_TRUE(missing.empty()) << code << " lacks:" << missing;
  }
}

TEST(Textos, EveryTableHasTheSameKeysAsTheEnglishOne) {
  const auto tables = ReadTables();
  ASSERT_TRUE(tables.count("eng"));
  const Table& eng = tables.at("eng");
  for (const auto& [code, table] : tables) {
    std::string missing, extra;
    for (const auto& [k, v] : eng)
      if (!table.count(k) || table.at(k).empty()) missing += " " + k;
    for (const auto& [k, v] : table)
      if (!eng.count(k)) extra += " " + k;
    EXPECT_TRUE(missing.empty()) << code << " lacks:" << missing;
    EXPECT_TRUE(extra.empty()) << code << " has keys English lacks:" << extra;
  }
}

// A direction a text shows points the same way in every language. "<" and ">" are
// drawn mirrored where they read right to left (an Arabic label's "<" shows as ">"),
// so no text uses them; the arrows, which are never mirrored, stand for a direction,
// and each language's text shows the same arrows as the English one.
TEST(Textos, DirectionsPointTheSameWayInEveryLanguage) {
  const auto tables = ReadTables();
  ASSERT_TRUE(tables.count("eng"));
  const std::u32string arrows = U"←→↑↓⇐⇒";
  auto arrowsOf = [&](const std::string& text) {
    std::u32string out;
    for (char32_t c : eng::ui::DecodeUtf8(text))
      if (arrows.find(c) != std::u32string::npos) out += c;
    return out;
  };
  int pointing = 0;
  for (const auto& [code, table] : tables)
    for (const auto& [key, text] : table) {
      EXPECT_EQ(text.find_first_of("<>"), std::string::npos) << code << " " << key << ": \"" << text << "\"";
      // Nor an invisible direction mark, which would reorder the label around it.
      for (char32_t c : eng::ui::DecodeUtf8(text))
        EXPECT_FALSE(eng::IsInvisibleFormatChar(c)) << code << " " << key << ": U+" << std::hex << int(c);
      if (!tables.at("eng").count(key)) continue;
      EXPECT_EQ(eng::ui::EncodeUtf8(arrowsOf(text)), eng::ui::EncodeUtf8(arrowsOf(tables.at("eng").at(key))))
          << code << " " << key << ": \"" << text << "\"";
      pointing += !arrowsOf(text).empty();
    }
  EXPECT_GE(pointing, 2 * 18);  // the two indicator buttons
}

// Every localized label the scenes build, in every language, shows its whole text
// inside its rectangle: no line dropped for want of height, no line wider than the
// rectangle, no word cut between its letters (in the languages that put spaces
// between words), and a button's label on one line unless even its smallest size
// needs two.
TEST(Textos, EveryLabelFitsItsRectangleInEveryLanguage) {
  content::RegisterAll();
  std::string misfits;
  for (const std::string& scene : eng::SceneRegistry::Names()) {
    testsupport::TestWorld tw;
    if (!tw.Load(scene)) continue;
    tw.Run(0.5, 1.0 / 30);
    auto& kit = tw.world().Ext<eng::loc::Localization>();
    const auto texts = tw.world().FindObjectsOfType<eng::ui::Text>(true);
    for (const char* code : SetLanguages::Codigos()) {
      kit.SetLanguage(code);
      for (eng::ui::Text* t : texts) {
        auto* loc = t->gameObject().GetComponent<eng::loc::LocalizedText>();
        if (!loc || t->text.empty()) continue;
        loc->Refresh();
        const eng::ui::TextLayout& l = t->layout();
        const eng::ui::Font& font = t->activeFont();
        const float scale = t->canvas() ? t->canvas()->scaleFactor() : 1.0f;
        const eng::Vec2 box = t->rectTransform()->rect().size() * scale;
        eng::ui::TextSettings at{l.pixelSize};
        at.verticalOverflow = eng::ui::VerticalWrap::Overflow;
        const size_t all = eng::ui::LayoutText(font, t->text, box, at).glyphs.size();
        at.horizontalOverflow = eng::ui::HorizontalWrap::Overflow;
        auto width = [&](const std::string& s) { return eng::ui::LayoutText(font, s, {0, 0}, at).size.x; };
        std::string why;
        if (l.glyphs.size() < all) why += " lines dropped;";
        if (t->horizontalOverflow == eng::ui::HorizontalWrap::Wrap && l.size.x > box.x + 1) why += " too wide;";
        bool spaced = true;
        for (char32_t c : eng::ui::DecodeUtf8(t->text)) spaced = spaced && c < 0x0E00;  // Thai and CJK: no spaces
        std::stringstream words(t->text);
        for (std::string word; spaced && words >> word;)
          if (t->horizontalOverflow == eng::ui::HorizontalWrap::Wrap && width(word) > box.x) why += " a word cut;";
        const bool button = t->transform().parent() &&
                            t->transform().parent()->gameObject().GetComponent<eng::ui::Button>() != nullptr;
        at.pixelSize = std::max(1.0f, std::round(static_cast<float>(t->minFontSize) * scale));
        if (button && l.lineCount > 1 && width(t->text) <= box.x) why += " a button label on two lines;";
        if (!why.empty())
          misfits += "\n  " + scene + " " + code + " " + PathOf(t->gameObject()) + " \"" + t->text + "\":" + why;
      }
    }
  }
  EXPECT_TRUE(misfits.empty()) << "labels that do not fit:" << misfits;
}

// A table of long unbroken texts (a translator's slip, a damaged file) leaves the menu
// playable: each label measures and shapes no more of its text than its rectangle
// shows, and frames that change no text shape almost nothing.
TEST(Textos, LongUnbrokenTextsLeaveTheMenuPlayable) {
  const auto tables = ReadTables();
  ASSERT_TRUE(tables.count("eng"));
  nlohmann::json j = nlohmann::json::object();
  const size_t length = 32000;
  for (const auto& [k, v] : tables.at("eng")) j[k] = std::string(length, 'w');
  eng::loc::Localization::RegisterTable("Localization", "eng", j.dump());
  content::RegisterAll();
  {
    testsupport::TestWorld tw;
    const uint64_t before = eng::ui::ShapedCharacterCount();
    ASSERT_TRUE(tw.Load("Menu"));
    tw.world().Ext<eng::loc::Localization>().SetLanguage("eng");
    tw.Frames(3);
    const uint64_t built = eng::ui::ShapedCharacterCount() - before;
    size_t labels = 0;
    for (eng::ui::Text* t : tw.world().FindObjectsOfType<eng::ui::Text>(true))
      if (t->gameObject().GetComponent<eng::loc::LocalizedText>() && t->text.size() == length) ++labels;
    ASSERT_GT(labels, 10u);
    EXPECT_LT(built, labels * length / 4) << labels << " labels";
    const uint64_t settled = eng::ui::ShapedCharacterCount();
    tw.Frames(30);
    EXPECT_LT(eng::ui::ShapedCharacterCount() - settled, 30u * 1000u);
  }
  eng::loc::Localization::ClearRegisteredTables();
}

}  // namespace

namespace {

// The advert panels change language with the rest, the video's countdown included.
TEST(Textos, AdvertPanelsFollowTheLanguage) {
  testsupport::TestWorld tw;
  eng::LocalAdvertOverlay* o = eng::LocalAdvertOverlay::Create(tw.world());
  content::idiomas::LocalizeAdvertOverlay(*o);
  auto& kit = tw.world().Ext<eng::loc::Localization>();
  eng::ui::Text* banner = o->banner->transform().Find("Text")->gameObject().GetComponent<eng::ui::Text>();
  o->banner->SetActive(true);  // as while the service shows it; hidden texts refresh when shown
  for (const char* code : {"gr", "ar", "eng"}) {
    kit.SetLanguage(code);
    EXPECT_EQ(banner->text, kit.GetIn(code, "anuncio.banner")) << code;
    EXPECT_EQ(o->videoText, kit.GetIn(code, "anuncio.video")) << code;
    EXPECT_EQ(o->closeText, kit.GetIn(code, "geral.fechar")) << code;
  }
  EXPECT_NE(kit.GetIn("gr", "anuncio.video"), kit.GetIn("eng", "anuncio.video"));
}

}  // namespace
