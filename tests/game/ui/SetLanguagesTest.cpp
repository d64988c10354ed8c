// Language at start: a stored choice, else the device's language when the game has
// it, else the flag panel; every choice made on the panel is kept for the next start.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/kits/Localization.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/SetLanguages.h"

namespace {

// Each test gets an empty preference store and one table per language code. Both live outside the
// World, so they outlast the worlds a test builds one after another; that is how a second StartOn
// counts as the next start of the same game.
class SetLanguagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing first drops a store an earlier test may have left open, so no "idioma" key carries
    // over.
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    eng::loc::Localization::ClearRegisteredTables();
    // The only text in a table is its own code: looking up "menu.jogar" returns "jp" when the "jp"
    // table answers, which tells the tables apart without real translations.
    for (const char* code : SetLanguages::Codigos())
      eng::loc::Localization::RegisterTable("Localization", code, std::string(R"({"menu.jogar": ")") + code + "\"}");
  }
  void TearDown() override {
    eng::loc::Localization::ClearRegisteredTables();
    eng::PrefStore::Close();
  }

  // One start of the menu on a device in `device`; returns the language set ("" for
  // none) and whether the panel opened.
  struct Start {
    std::string language;
    bool panel;
    // Name of the sprite on the language button, "" when it has none.
    std::string flag;
  };
  // Replaces the previous World, so button, panel and langs from an earlier call dangle once this
  // one begins. Stored preferences are left as they are; a test that wants a first start must not
  // have stored a choice before.
  Start StartOn(const std::string& device) {
    w = std::make_unique<eng::World>();
    w->MakeCurrent();
    // The locale must be in place before the holder is activated, since the start-up reads the
    // device's language.
    w->services.locale = std::make_unique<eng::FixedLocale>(device);
    eng::GameObject* canvas = eng::ui::CreateCanvas(*w, "Canvas");
    button = eng::ui::CreateButton(*w, "BntIdioma", canvas, "");
    panel = eng::ui::CreateElement(*w, "Painel", canvas);
    // Closed beforehand, so an active panel afterwards means the start-up opened it.
    panel->SetActive(false);
    eng::GameObject* holder = w->CreateObject("Idiomas");
    holder->SetActive(false);  // fields first, then the start-up
    langs = holder->AddComponent<SetLanguages>();
    langs->bntLanguage = button;
    langs->painelEscolherIdioma = panel;
    // Order matters: entry i is paired with Codigos()[i] below, so entry 11 (spriteIndia) gets the
    // sprite named "hi". A new language needs its place here and in the codes alike.
    eng::ui::SpritePtr* flags[] = {&langs->spriteEnglish, &langs->spritePortugues, &langs->spriteEspanhol,
                                   &langs->spriteFrances, &langs->spriteItaliano, &langs->spriteRusso,
                                   &langs->spriteJapones, &langs->spriteAlemanha, &langs->spriteThailandia,
                                   &langs->spriteIndonesia, &langs->spriteTurquia, &langs->spriteIndia,
                                   &langs->spriteMalasia, &langs->spriteArabe, &langs->spriteAfricanes,
                                   &langs->spriteRomenio, &langs->spritePolonia, &langs->spriteUcrania};
    // The sprite is named after its code and has no texture; the name is what Start.flag reports.
    for (int i = 0; i < SetLanguages::kIdiomas; ++i)
      *flags[i] = eng::ui::Sprite::Create(SetLanguages::Codigos()[static_cast<size_t>(i)], nullptr, {0, 0, 1, 1}, {3, 2});
    holder->SetActive(true);
    auto* image = button->gameObject().GetComponent<eng::ui::Image>();
    return {kit().language(), panel->activeSelf(), image->sprite ? image->sprite->name : ""};
  }
  eng::loc::Localization& kit() { return w->Ext<eng::loc::Localization>(); }

  std::unique_ptr<eng::World> w;
  eng::ui::Button* button = nullptr;
  eng::GameObject* panel = nullptr;
  SetLanguages* langs = nullptr;
};

TEST_F(SetLanguagesTest, EachDeviceLanguageOfTheGameStartsInItsOwnTable) {
  // Device codes and table codes differ in places: "ja" starts "jp", "de" starts "gr". Both "id"
  // and "in" lead to "ido", hence 19 devices for 18 tables.
  const std::vector<std::pair<const char*, const char*>> devices = {
      {"en", "eng"}, {"pt", "pt-br"}, {"es", "es"}, {"fr", "fr"},   {"it", "it"}, {"ru", "rus"}, {"ja", "jp"},
      {"de", "gr"},  {"th", "thai"},  {"id", "ido"}, {"in", "ido"}, {"tr", "tr"}, {"hi", "hi"},  {"ms", "ms"},
      {"ar", "ar"},  {"af", "af"},    {"ro", "ro"},  {"pl", "pl"},  {"uk", "uk"}};
  for (const auto& [device, code] : devices) {
    const Start s = StartOn(device);
    EXPECT_EQ(s.language, code) << device;
    EXPECT_EQ(s.flag, code) << device;
    EXPECT_FALSE(s.panel) << device;
    EXPECT_EQ(kit().Get("menu.jogar"), code) << device;
    // Also keeps the loop honest: a stored value would decide the next device's start in place of
    // its own language.
    EXPECT_FALSE(eng::PrefStore::HasKey("idioma")) << "the device's language is not stored";
  }
}

TEST_F(SetLanguagesTest, UnknownDeviceLanguageOpensThePanelUntilAChoiceIsStored) {
  Start s = StartOn("ko");
  EXPECT_TRUE(s.panel);
  EXPECT_EQ(s.language, "");
  // The language is still unset here, yet a lookup falls back to the "eng" table instead of
  // returning nothing.
  EXPECT_EQ(kit().Get("menu.jogar"), "eng") << "English texts meanwhile";

  // Every choice is kept, English (0) included, and the next start goes straight to it.
  for (int choice : {12, 0, 2, 17, 11}) {
    // From the second round on this start already finds the previous choice, so SetLanguage is
    // also tried as a change from one stored language to another.
    StartOn("ko");
    langs->SetLanguage(choice);
    EXPECT_EQ(kit().language(), SetLanguages::Codigos()[static_cast<size_t>(choice)]);
    // The default of -1 tells a missing key from a stored 0, which is English.
    EXPECT_EQ(eng::PrefStore::GetInt("idioma", -1), choice);
    s = StartOn("ko");
    EXPECT_FALSE(s.panel) << choice;
    EXPECT_EQ(s.language, SetLanguages::Codigos()[static_cast<size_t>(choice)]);
    EXPECT_EQ(s.flag, SetLanguages::Codigos()[static_cast<size_t>(choice)]);
  }
  // A choice holds on a device whose own language the game has, too.
  s = StartOn("pt");
  // The last choice of the loop was 11, "hi"; it wins over the device's "pt".
  EXPECT_EQ(s.language, "hi");
}

TEST_F(SetLanguagesTest, OutOfRangeChoicesChangeNothing) {
  StartOn("fr");
  // Valid choices are 0 to 17, so 18 is the first one past the end and -1 the last one before the
  // start.
  for (int bad : {18, -1, 100}) {
    langs->SetLanguage(bad);
    EXPECT_EQ(kit().language(), "fr") << bad;
    EXPECT_FALSE(eng::PrefStore::HasKey("idioma")) << bad;
  }
  // A stored value outside 0..17 is passed over: the device's language, else the panel.
  for (int stored : {18, -3}) {
    eng::PrefStore::SetInt("idioma", stored);
    EXPECT_EQ(StartOn("it").language, "it") << stored;
    // Runs on the same stored value as the line above, so it would also fail if the "it" start had
    // stored a language of its own.
    EXPECT_TRUE(StartOn("ko").panel) << stored;
  }
}

TEST_F(SetLanguagesTest, ScenesWithoutThePanelTakeTheStartLanguageOnce) {
  // A stored value of -1 means that nothing is stored. With "ko" and no choice there is no panel
  // to ask on, so English is set outright, unlike in a start with the panel.
  for (const auto& [device, stored, code] : std::vector<std::tuple<const char*, int, const char*>>{
           {"ja", -1, "jp"}, {"ko", -1, "eng"}, {"ko", 13, "ar"}, {"pt", 16, "pl"}}) {
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    if (stored >= 0) eng::PrefStore::SetInt("idioma", stored);
    eng::World world;
    world.services.locale = std::make_unique<eng::FixedLocale>(device);
    SetLanguages::EnsureLanguage(world);
    auto& k = world.Ext<eng::loc::Localization>();
    EXPECT_EQ(k.language(), code) << device << " " << stored;
    // "ro" is none of the expected codes, so a second EnsureLanguage that chose again would show.
    k.SetLanguage("ro");
    SetLanguages::EnsureLanguage(world);
    EXPECT_EQ(k.language(), "ro") << "a language already set stays";
  }
}

}  // namespace
