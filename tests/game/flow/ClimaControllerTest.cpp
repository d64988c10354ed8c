/*
 * These tests check the switch between day and night lighting, and the cycle of colour filters on
 * the cameras. Small registered scenes stand for the city and its two lighting sets, so loads and
 * unloads run through the world's real scene handling. Loading the city calls the fixture's
 * `Build`, which fills the pointers the tests use; the component starts up on the first world
 * step. A swap then spreads over several frames, and the toggle button's enabled flag tells when
 * it has ended. A second component, with one button for each direction, is tested in a world of
 * its own.
 */
#include "game/flow/ClimaController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

// A city with the day/night component, two cameras with colour grading, and lighting
// scenes that hold one marker object each.
class DayNightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    eng::ResetLogOnce();
    // Eight tables give indices 0 to 7, but index 0 stands for no filter, so the cycle applies
    // only tables 1 to 7.
    for (int i = 0; i < 8; ++i) luts.push_back(eng::Texture::IdentityLut(4));
    // Every lightmap is a separate texture, so comparing pointers is enough to tell which set is
    // in use. Two for each time of day is also where the expected lightmap count of 2 comes from.
    for (int i = 0; i < 2; ++i) {
      dayMaps.push_back(eng::Texture::Solid(eng::Color(1, 1, 1, 1)));
      nightMaps.push_back(eng::Texture::Solid(eng::Color(0.1f, 0.1f, 0.2f, 1)));
    }
    eng::SceneRegistry::Register("Manha", [](eng::World& w) { w.CreateObject("LuzDia"); });
    eng::SceneRegistry::Register("Noite", [](eng::World& w) { w.CreateObject("LuzNoite"); });
    eng::SceneRegistry::Register("MapaNovo", [this](eng::World& w) { Build(w); });
    // The scenes must be registered before this load, and `grading`, `button` and `clima` are
    // unset until it has run `Build`.
    ASSERT_TRUE(world.LoadScene("MapaNovo"));
  }

  void Build(eng::World& w) {
    for (const char* n : {"Cam1", "Cam2"}) {
      eng::GameObject* go = w.CreateObject(n);
      go->AddComponent<eng::Camera>();
      grading.push_back(go->AddComponent<eng::ColorGrading>());
    }
    eng::GameObject* canvas = eng::ui::CreateCanvas(w, "Canvas");
    button = eng::ui::CreateButton(w, "BntDiaNoite", canvas, "Dia/Noite");
    clima = w.CreateObject("Clima")->AddComponent<ClimaController>();
    // The fields are filled during the scene load, ahead of the first step, so the component's
    // start-up already finds its cameras, lightmaps and skies.
    clima->Cameras = {grading[0], grading[1]};
    clima->Filters = luts;
    clima->manha = dayMaps;
    clima->noite = nightMaps;
    clima->skyDia = eng::Material::Create("CeuDia", "Skybox/Procedural");
    clima->skyNoite = eng::Material::Create("CeuNoite", "Skybox/Procedural");
    clima->bntDiaNoite = button;
  }

  bool Loaded(const char* scene) const {
    // A scene that is unknown to the world and one that is present but not loaded both count as
    // not loaded.
    const eng::Scene* s = world.GetSceneByName(scene);
    return s && s->isLoaded();
  }
  // Frames until the toggle takes taps again (at most 30).
  int UntilToggleBack() {
    // Returns 0 when the button is already on. A result of 30 can mean that it never came back, so
    // a caller that needs proof checks for less than 30 or looks at the button.
    int n = 0;
    while (!button->enabled() && n < 30) {
      world.Step(1.0 / 60);
      ++n;
    }
    return n;
  }
  eng::TexturePtr Lightmap0() const {
    const auto& l = eng::LightmapSettings::Get().lightmaps;
    // An empty lightmap list gives null instead of reading a missing first entry.
    return l.empty() ? nullptr : l[0].lightmapColor;
  }

  eng::World world;
  std::vector<eng::TexturePtr> luts, dayMaps, nightMaps;
  std::vector<eng::ColorGrading*> grading;
  eng::ui::Button* button = nullptr;
  ClimaController* clima = nullptr;
};

TEST_F(DayNightTest, TheCityComesUpByDayWithTheDaySkyAndOneLoadOfTheDayScene) {
  world.Step(1.0 / 60);  // start-up
  EXPECT_TRUE(clima->diaNoite);
  EXPECT_EQ(Lightmap0(), dayMaps[0]);
  EXPECT_FALSE(button->enabled()) << "the toggle waits for the day scene";
  // More than zero frames shows that the day scene was still loading after the start-up step.
  EXPECT_GT(UntilToggleBack(), 0);
  EXPECT_TRUE(Loaded("Manha"));
  EXPECT_FALSE(Loaded("Noite"));
  EXPECT_EQ(eng::RenderSettings::Get().skybox, clima->skyDia);
  EXPECT_EQ(world.activeScene()->name(), "MapaNovo");
  EXPECT_EQ(eng::LightmapSettings::Get().lightmaps.size(), 2u);
}

TEST_F(DayNightTest, SwapToNightAndBackKeepsOneLightingSceneLoaded) {
  world.Step(1.0 / 60);
  // The start-up load has to finish first, since the button is off until then and the swap should
  // begin from a settled day.
  UntilToggleBack();

  clima->DiaNoite();
  EXPECT_FALSE(clima->diaNoite);
  EXPECT_EQ(Lightmap0(), nightMaps[0]) << "the lightmaps change at once";
  EXPECT_EQ(eng::RenderSettings::Get().skybox, clima->skyDia) << "the sky waits for the night scene";
  // Taps while the swap loads are ignored: the button is off.
  EXPECT_FALSE(button->enabled());
  int frames = 0;
  // The loop is written out here, instead of calling `UntilToggleBack`, because the rule that both
  // lighting scenes are never loaded together has to hold after each single frame.
  while (!button->enabled() && frames < 30) {
    world.Step(1.0 / 60);
    ++frames;
    EXPECT_FALSE(Loaded("Manha") && Loaded("Noite")) << "frame " << frames;
  }
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(Loaded("Noite"));
  EXPECT_FALSE(Loaded("Manha"));
  EXPECT_EQ(eng::RenderSettings::Get().skybox, clima->skyNoite);
  EXPECT_EQ(world.activeScene()->name(), "MapaNovo");
  // The marker objects show that the scenes' contents came and went, beyond what the loaded flags
  // say.
  EXPECT_NE(world.Find("LuzNoite"), nullptr);
  EXPECT_EQ(world.Find("LuzDia"), nullptr);

  clima->DiaNoite();
  EXPECT_TRUE(clima->diaNoite);
  EXPECT_EQ(Lightmap0(), dayMaps[0]);
  UntilToggleBack();
  EXPECT_TRUE(Loaded("Manha"));
  EXPECT_FALSE(Loaded("Noite"));
  EXPECT_EQ(eng::RenderSettings::Get().skybox, clima->skyDia);
}

TEST_F(DayNightTest, ALightingSceneThatCannotLoadGivesTheToggleBack) {
  world.Step(1.0 / 60);
  UntilToggleBack();
  // Night is already loaded by someone else: the swap's load is refused.
  world.LoadScene("Noite", eng::LoadSceneMode::Additive);
  // Capturing starts after the additive load, so only lines logged from the swap onwards are
  // counted.
  testlog::LogCapture log;
  clima->DiaNoite();
  EXPECT_LT(UntilToggleBack(), 30);
  EXPECT_TRUE(button->enabled());
  int lines = 0;
  // The comparison adds 1 for each matching line, so the total proves that the failure was
  // reported exactly once and not on every frame of waiting.
  for (const testlog::Line& l : log.lines()) lines += l.text.find("'Noite' could not be loaded") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(DayNightTest, FilterCycleRunsOneToSevenThenNone) {
  world.Step(1.0 / 60);
  std::vector<int> seen;
  // Nine presses go once round and one further: press 7 sets table 7, press 8 returns to 0 and
  // clears the lookup texture, and press 9 sets table 1 again.
  for (int press = 1; press <= 9; ++press) {
    clima->MudarFiltro();
    seen.push_back(clima->filtroAtual);
    const eng::TexturePtr want = clima->filtroAtual == 0 ? nullptr : luts[static_cast<size_t>(clima->filtroAtual)];
    for (eng::ColorGrading* g : grading) EXPECT_EQ(g->lookupTexture, want) << "press " << press;
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
}

TEST_F(DayNightTest, FiltersWithNoCamerasOnlyAdvanceTheIndex) {
  // The cameras still exist but the component no longer lists them, so two presses move the index
  // from 0 to 2 while their lookup texture stays null.
  clima->Cameras.clear();
  clima->MudarFiltro();
  clima->MudarFiltro();
  EXPECT_EQ(clima->filtroAtual, 2);
  EXPECT_EQ(grading[0]->lookupTexture, nullptr);
}

// The twin with two buttons: the visible one says which switch is possible; the other
// lighting scene begins to unload one frame after the new one began to load.
TEST(MudarAPORRATest, ButtonsShowTheSwitchThatIsPossible) {
  eng::World world;
  world.MakeCurrent();
  eng::SceneRegistry::Register("Manha", [](eng::World& w) { w.CreateObject("LuzDia"); });
  eng::SceneRegistry::Register("Noite", [](eng::World& w) { w.CreateObject("LuzNoite"); });
  MudarAPORRA* m = nullptr;
  eng::SceneRegistry::Register("CidadeAntiga", [&](eng::World& w) {
    m = w.CreateObject("Mudar")->AddComponent<MudarAPORRA>();
    m->bntManha = w.CreateObject("BntManha");
    m->bntNoite = w.CreateObject("BntNoite");
    // The scene starts with the morning button showing and the night button hidden, the reverse of
    // what the day start-up must end with, so both changes can be seen.
    m->bntNoite->SetActive(false);
    m->manha0 = eng::Texture::Solid(eng::Color::White());
    m->noite0 = eng::Texture::Solid(eng::Color::Black());
    m->skyDia = eng::Material::Create("CeuDia", "Skybox/Procedural");
    m->skyNoite = eng::Material::Create("CeuNoite", "Skybox/Procedural");
  });
  ASSERT_TRUE(world.LoadScene("CidadeAntiga"));
  // The first frame hides the morning button; the night button appears only on the second, so
  // there is a moment with neither.
  world.Step(1.0 / 60);
  EXPECT_FALSE(m->bntManha->activeSelf());
  world.Step(1.0 / 60);
  EXPECT_TRUE(m->bntNoite->activeSelf());
  // Six entries are expected although the test supplies a texture for the first one only, so only
  // entry 0 is compared.
  EXPECT_EQ(eng::LightmapSettings::Get().lightmaps.size(), 6u);
  EXPECT_EQ(eng::LightmapSettings::Get().lightmaps[0].lightmapColor, m->manha0);
  // These frames let the start-up's scene work settle before the opposite switch begins.
  world.RunFrames(5);
  m->LigarModoNoite();
  EXPECT_FALSE(m->bntNoite->activeSelf());
  EXPECT_EQ(eng::LightmapSettings::Get().lightmaps[0].lightmapColor, m->noite0);
  world.RunFrames(6);
  EXPECT_TRUE(m->bntManha->activeSelf());
  EXPECT_EQ(eng::RenderSettings::Get().skybox, m->skyNoite);
  EXPECT_TRUE(world.GetSceneByName("Noite") && world.GetSceneByName("Noite")->isLoaded());
  // Negating the whole condition accepts both outcomes of an unload: the scene is gone from the
  // world, or it is still listed but not loaded.
  EXPECT_FALSE(world.GetSceneByName("Manha") && world.GetSceneByName("Manha")->isLoaded());
}

}  // namespace
