// The welcome dialog pages through its five messages and then closes.
#include <gtest/gtest.h>

#include "engine/kits/Localization.h"
#include "game/ui/Tutorial_Tarvesk.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

// The tutorial sits on an object of its own, outside the panel it closes, and is wired before the
// first frame. Tests may still change the messages until they call Frame().
struct Dialog {
  uitest::UiWorld ui;
  eng::GameObject* panel = nullptr;
  eng::ui::Text* label = nullptr;
  Tutorial_Tarvesk* tutorial = nullptr;
  Dialog(bool localized) {
    panel = &ui.Box("PainelTutorial", {400, 300}, {500, 200})->gameObject();
    label = eng::ui::CreateText(ui.w, "Texto", panel, "");
    // With this component the messages are taken as keys into the language table; without it they
    // are shown as written.
    if (localized) label->gameObject().AddComponent<eng::loc::LocalizedText>();
    tutorial = ui.w.CreateObject("Tutorial")->AddComponent<Tutorial_Tarvesk>();
    tutorial->tutorial1.painelTutorial1 = panel;
    tutorial->tutorial1.texto = label;
  }
};

TEST(Tutorial, EveryMessageHasItsPressAndTheNextPressCloses) {
  Dialog d(false);
  d.ui.Frame();  // the scene starts: the first message
  const Tutorial_Tarvesk::Tutorial1& t = d.tutorial->tutorial1;
  EXPECT_EQ(d.label->text, t.texto0);
  // Pointers to the component's own strings, so rewording a message needs no change here.
  const std::vector<const std::string*> next = {&t.texto1, &t.texto2, &t.texto3, &t.texto4};
  for (const std::string* text : next) {
    // Goes through the method's name, so renaming SkipTutorial1 alone would break this press; the
    // later ones call it directly.
    d.tutorial->Call("SkipTutorial1");
    EXPECT_EQ(d.label->text, *text);
    EXPECT_TRUE(d.panel->activeSelf());
  }
  d.tutorial->SkipTutorial1();
  EXPECT_FALSE(d.panel->activeSelf());
  EXPECT_EQ(d.label->text, t.texto4) << "the last message stays on the closed panel";
  // Reopened by hand, so a later press that closed the panel again would be noticed.
  d.panel->SetActive(true);
  d.tutorial->SkipTutorial1();
  d.tutorial->SkipTutorial1();
  EXPECT_TRUE(d.panel->activeSelf()) << "later presses change nothing";
  EXPECT_EQ(d.label->text, t.texto4);
}

TEST(Tutorial, KeyedMessagesFollowTheLanguage) {
  eng::loc::Localization::RegisterTable("Localization", "eng", R"({"boas.0": "Welcome!", "boas.1": "Rate us"})");
  eng::loc::Localization::RegisterTable("Localization", "es", R"({"boas.0": "¡Bienvenido!", "boas.1": "Valóranos"})");
  Dialog d(true);
  auto& kit = d.ui.w.Ext<eng::loc::Localization>();
  kit.LoadTables();
  kit.SetLanguage("eng");
  // Must precede the first frame, which puts texto0 on the label.
  d.tutorial->tutorial1.texto0 = "boas.0";
  d.tutorial->tutorial1.texto1 = "boas.1";
  d.ui.Frame();
  EXPECT_EQ(d.label->text, "Welcome!");
  kit.SetLanguage("es");
  // No press and no frame in between: the label itself follows the change of language, and the
  // next message then comes up in the new one.
  EXPECT_EQ(d.label->text, "¡Bienvenido!");
  d.tutorial->SkipTutorial1();
  EXPECT_EQ(d.label->text, "Valóranos");
  // Registered tables outlive the Dialog's world and would otherwise reach later tests.
  eng::loc::Localization::ClearRegisteredTables();
}

}  // namespace
