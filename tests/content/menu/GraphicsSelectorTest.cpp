// The graphics selector beside the options screen, in the menu and in the city: the two
// show the same two saved levels whichever is opened, a choice in one is shown in the
// other, and opening one applies nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ui/OpceosController.h"
#include "game/ui/SelecionarQualidade_Tarvesk.h"

namespace {

using eng::Resolution;
using eng::ui::Toggle;
using Row = std::array<Toggle*, 4>;

struct Scene {
  const char* name;
  bool menu;  // the selector's own flag
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class GraphicsSelectorTest : public ::testing::TestWithParam<Scene> {
 protected:
  void SetUp() override {
    path = ::testing::TempDir() + "graficos-" + std::to_string(::getpid()) + ".sqlite";
    std::remove(path.c_str());
    ASSERT_TRUE(eng::PrefStore::Open(path));
  }
  void TearDown() override {
    eng::PrefStore::Close();
    std::remove(path.c_str());
  }
  void Load() {
    ASSERT_TRUE(tw.Load(GetParam().name));
    tw.Run(0.5);
    // The first menu of a run opens with the welcome dialog over everything: press
    // through its messages.
    for (int i = 0; i < 6 && tw.FindAny("PainelTutorial1") && tw.FindAny("PainelTutorial1")->activeInHierarchy(); ++i) {
      tw.Hold(eng::Key::Return);
      tw.Frames(1);
      tw.ReleaseAll();
      tw.Frames(1);
    }
    opcoes = tw.Get<OpceosController>();
    graficos = tw.Get<SelecionarQualidade_Tarvesk>();
    ASSERT_TRUE(opcoes && graficos);
    EXPECT_EQ(graficos->menu, GetParam().menu);
  }
  void Click(const char* name) {
    eng::GameObject* go = tw.FindAny(name);
    ASSERT_TRUE(go && go->activeInHierarchy()) << name;
    go->GetComponent<eng::ui::Button>()->onClick.Invoke();
    tw.Frames(2);
  }
  void OpenSelector() { Click("BntGraficos"); }
  void CloseSelector() {
    tw.FindAny("PainelGraficos")->SetActive(false);
    tw.Frames(1);
  }
  void OpenOptions() {
    tw.FindAny("PainelOpcoes")->SetActive(true);
    tw.Frames(1);
  }
  void CloseOptions() {
    tw.FindAny("PainelOpcoes")->SetActive(false);
    tw.Frames(1);
  }
  Row OptionsQuality() const {
    return {opcoes->qualidade.baixa.get(), opcoes->qualidade.media.get(), opcoes->qualidade.alta.get(),
            opcoes->qualidade.ultra.get()};
  }
  Row OptionsResolution() const {
    return {opcoes->resolucao.toggle360.get(), opcoes->resolucao.toggle480.get(), opcoes->resolucao.toggle720.get(),
            opcoes->resolucao.toggle1080.get()};
  }
  Row SelectorQuality() const {
    return {graficos->qualidade.baixa.get(), graficos->qualidade.media.get(), graficos->qualidade.alta.get(),
            graficos->qualidade.ultra.get()};
  }
  Row SelectorResolution() const {
    return {graficos->resolucao.toggle360.get(), graficos->resolucao.toggle480.get(),
            graficos->resolucao.toggle720.get(), graficos->resolucao.toggle1080.get()};
  }
  // The one level a row shows, or -1 when it shows none or more than one.
  static int Shown(const Row& r) {
    int on = -1, n = 0;
    for (int i = 0; i < 4; ++i)
      if (r[i]->isOn()) on = i, ++n;
    return n == 1 ? on : -1;
  }
  // What a click on a toggle that is off does.
  static void Choose(const Row& r, int level) { r[level]->SetIsOn(true); }

  std::string path;
  testsupport::TestWorld tw;
  OpceosController* opcoes = nullptr;
  SelecionarQualidade_Tarvesk* graficos = nullptr;
};

TEST_P(GraphicsSelectorTest, OpeningEitherShowsTheSavedLevels) {
  eng::PrefStore::SetInt("Qualidade", 1);
  eng::PrefStore::SetInt("Resolucao", 2);
  Load();
  const Resolution applied = eng::Screen::requestedResolution();
  OpenSelector();
  EXPECT_EQ(Shown(SelectorQuality()), 1);
  EXPECT_EQ(Shown(SelectorResolution()), 2);
  EXPECT_EQ(eng::Screen::requestedResolution(), applied) << "opening the selector applies nothing";
  OpenOptions();
  EXPECT_EQ(Shown(OptionsQuality()), 1);
  EXPECT_EQ(Shown(OptionsResolution()), 2);
}

TEST_P(GraphicsSelectorTest, AChoiceInOneIsShownInTheOther) {
  Load();
  // In the selector: its own fixed size, and the options screen shows the level.
  OpenSelector();
  Choose(SelectorQuality(), 0);
  Choose(SelectorResolution(), 1);
  EXPECT_EQ(eng::PrefStore::GetInt("Qualidade", -1), 0);
  EXPECT_EQ(eng::PrefStore::GetInt("Resolucao", -1), 1);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{800, 480}));
  CloseSelector();
  OpenOptions();
  EXPECT_EQ(Shown(OptionsQuality()), 0);
  EXPECT_EQ(Shown(OptionsResolution()), 1);
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{800, 480})) << "showing it there applies nothing";

  // In the options screen: the selector, opened again, shows the new levels.
  Choose(OptionsQuality(), 3);
  Choose(OptionsResolution(), 0);
  EXPECT_EQ(eng::PrefStore::GetInt("Qualidade", -1), 3);
  EXPECT_EQ(eng::PrefStore::GetInt("Resolucao", -1), 0);
  const Resolution share = eng::Screen::requestedResolution();
  CloseOptions();
  OpenSelector();
  EXPECT_EQ(Shown(SelectorQuality()), 3);
  EXPECT_EQ(Shown(SelectorResolution()), 0);
  EXPECT_EQ(eng::Screen::requestedResolution(), share);

  // Both open at once still agree.
  OpenOptions();
  Choose(SelectorQuality(), 2);
  EXPECT_EQ(Shown(OptionsQuality()), 2);
  EXPECT_EQ(Shown(SelectorQuality()), 2);
}

// Esc closes the selector and only the selector: the menu does not quit, the city does
// not open its options under it.
TEST_P(GraphicsSelectorTest, EscClosesItAndNothingUnderIt) {
  Load();
  OpenSelector();
  ASSERT_TRUE(tw.FindAny("PainelGraficos")->activeInHierarchy());
  tw.Hold(eng::Key::Escape);
  tw.Frames(1);
  tw.ReleaseAll();
  tw.Frames(2);
  EXPECT_FALSE(tw.FindAny("PainelGraficos")->activeInHierarchy());
  EXPECT_FALSE(tw.FindAny("PainelOpcoes")->activeInHierarchy());
  EXPECT_FALSE(tw.world().services.quit->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Scenes, GraphicsSelectorTest,
                         ::testing::Values(Scene{"Menu", true}, Scene{"MapaNovo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
