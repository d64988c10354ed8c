/*
 * Tests the lookup of texts by key, from JSON tables that lie in a folder or are registered in
 * code, and the labels that follow the current language. Tables have to be in place before
 * LoadTables, and a language is then chosen with SetLanguage before texts are looked up. The world
 * and its kit are new for each test, but registered tables belong to the class, so the fixture
 * clears them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/prefs/LogCapture.h"

using namespace eng::loc;

namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeCurrent();
    Localization::ClearRegisteredTables();
    dir = std::filesystem::temp_directory_path() /
          ("moto-loc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // Points the kit at this test's own folder before any test calls LoadTables.
    kit().folder = dir.string();
  }
  void TearDown() override {
    Localization::ClearRegisteredTables();
    std::filesystem::remove_all(dir);
  }
  // The file's base name is the language code. The temporary stream closes with the statement, so
  // the text is on disk before LoadTables reads it.
  void WriteTable(const std::string& code, const std::string& json) { std::ofstream(dir / (code + ".json")) << json; }
  Localization& kit() { return w.Ext<Localization>(); }

  eng::World w;
  std::filesystem::path dir;
};

TEST_F(LocalizationTest, TextsByKeyFallBackToEnglishThenToTheKey) {
  WriteTable("eng", R"({"play": "Play", "options": "Options"})");
  WriteTable("pt-br", R"({"play": "Jogar"})");
  EXPECT_EQ(kit().LoadTables(), 2);
  EXPECT_EQ(kit().languages(), (std::vector<std::string>{"eng", "pt-br"}));
  kit().SetLanguage("pt-br");
  EXPECT_EQ(kit().Get("play"), "Jogar");
  EXPECT_EQ(kit().Get("options"), "Options");  // missing in Portuguese
  EXPECT_EQ(kit().Get("credits"), "credits");  // missing everywhere
  EXPECT_TRUE(kit().Has("play"));
  // Has looks only in the current language's table: Get finds a text for this key through English,
  // yet pt-br itself lacks it.
  EXPECT_FALSE(kit().Has("options"));
  kit().SetLanguage("ko");  // no table: every text falls back
  EXPECT_EQ(kit().Get("play"), "Play");
}

// A key that a table lacks is said once in the log, however often it is looked up.
TEST_F(LocalizationTest, EachMissingKeyIsLoggedOnce) {
  WriteTable("eng", R"({"play": "Play", "options": "Options"})");
  WriteTable("pt-br", R"({"play": "Jogar"})");
  kit().LoadTables();
  kit().SetLanguage("pt-br");
  // What was already logged once is remembered outside the kit, so without the reset an earlier
  // lookup of a key could keep its line from the capture.
  eng::ResetLogOnce();
  testlog::LogCapture log;
  // Counts lines, not occurrences: each line adds 0 or 1. Searching with the quotes keeps a key
  // from matching inside a longer word.
  auto count = [&](const std::string& part) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
  };
  // Nine of the twelve lookups miss a table, yet they leave 3 lines. The key options is logged
  // although English supplies its text, because pt-br lacks it.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kit().Get("menu.sair"), "menu.sair");
    EXPECT_EQ(kit().Get("options"), "Options");
    EXPECT_EQ(kit().GetIn("eng", "credits"), "credits");
    EXPECT_EQ(kit().Get("play"), "Jogar");
  }
  EXPECT_EQ(count("'menu.sair'"), 1);
  EXPECT_EQ(count("'options'"), 1);
  EXPECT_EQ(count("'credits'"), 1);
  EXPECT_EQ(count("'play'"), 0);
  EXPECT_EQ(log.lines().size(), 3u);
  // A key from outside cannot break the log line.
  kit().Get("bad\nkey");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines().back().text.find('\n'), std::string::npos);
}

TEST_F(LocalizationTest, RegisteredTablesWinOverFiles) {
  WriteTable("eng", R"({"play": "Play"})");
  Localization::RegisterTable("Localization", "eng", R"({"play": "Ride"})");
  kit().LoadTables("Localization");
  kit().SetLanguage("eng");
  EXPECT_EQ(kit().Get("play"), "Ride");
}

TEST_F(LocalizationTest, BrokenTablesAndEntriesAreSkipped) {
  // The number is dropped as an entry while the rest of its table stays, so this file still counts
  // as the one table loaded.
  WriteTable("eng", R"({"play": "Play", "count": 3})");
  WriteTable("es", "{not json");
  // This is valid JSON but a list, so parsing alone does not make a table.
  WriteTable("fr", R"(["a list"])");
  std::filesystem::create_directory(dir / "it.json");  // a folder where a table should be
  EXPECT_EQ(kit().LoadTables(), 1);
  kit().SetLanguage("eng");
  EXPECT_EQ(kit().Get("count"), "count");
  EXPECT_FALSE(kit().HasLanguage("es"));
}

TEST_F(LocalizationTest, ResourcePathsOutsideTheDataFolderAreRefused) {
  // Registered under the very path asked for, so the 0 below comes from refusing the path and not
  // from finding no table.
  Localization::RegisterTable("../secrets", "eng", R"({"a": "b"})");
  EXPECT_EQ(kit().LoadTables("../secrets"), 0);
  EXPECT_EQ(kit().LoadTables("/etc"), 0);
}

TEST_F(LocalizationTest, LocalizedTextsRefreshWhenTheLanguageChanges) {
  Localization::RegisterTable("Localization", "eng", R"({"play": "Play"})");
  Localization::RegisterTable("Localization", "rus", R"({"play": "Играть"})");
  kit().LoadTables();
  kit().SetLanguage("eng");
  eng::GameObject* canvas = eng::ui::CreateCanvas(w, "Canvas");
  eng::ui::Text* label = eng::ui::CreateText(w, "Label", canvas, "");
  LocalizedText* loc = label->gameObject().AddComponent<LocalizedText>();
  loc->key = "play";
  // The key was set after the component was added, so the first text is fetched by hand; later
  // ones come with the language change.
  loc->Refresh();
  EXPECT_EQ(label->text, "Play");
  kit().SetLanguage("rus");
  EXPECT_EQ(label->text, "Играть");
  // A hidden label catches up when shown again.
  label->gameObject().SetActive(false);
  kit().SetLanguage("eng");
  EXPECT_EQ(label->text, "Играть");
  label->gameObject().SetActive(true);
  EXPECT_EQ(label->text, "Play");
}

TEST_F(LocalizationTest, SystemLanguageComesFromTheLocaleService) {
  // The kit exists since SetUp, so it must ask the world's present service and not one noted when
  // it was made.
  w.services.locale = std::make_unique<eng::FixedLocale>("pt");
  EXPECT_EQ(kit().systemLanguage(), "pt");
}

}  // namespace
