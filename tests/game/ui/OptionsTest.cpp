// The options screen, the second quality selector and the frame-rate label over a
// small fixture of toggles, buttons, labels and a slider.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/save/PrefsStore.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/OpceosController.h"
#include "game/ui/SelecionarQualidade_Tarvesk.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

using eng::Resolution;
using eng::ui::Toggle;

// Screen, quality and preference state is reached through static calls and outlives a single
// world, so the fixture resets it before a test and again after it. Otherwise a level chosen in
// one test could show up as the starting level of the next.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PrefStore::OpenInMemory();
    eng::Screen::Reset();
    eng::QualitySettings::Reset();
    // The reference size for the share tests. Both sides divide exactly by 4, so the 25, 50 and 75
    // percent levels come out without rounding.
    eng::Screen::SetWindowSize(2400, 1080);
    world.MakeCurrent();
    world.CreateObject("Save")->AddComponent<SaveControllerMoto>();
  }
  void TearDown() override {
    eng::Screen::Reset();
    eng::QualitySettings::Reset();
    eng::PrefStore::Close();
  }

  // The handler is bound by name on the target component. Toggles are added to the group in
  // creation order, so a toggle's position in the vector is the level it stands for.
  Toggle* NewToggle(eng::Component* target, const char* op, std::vector<Toggle*>* group = nullptr) {
    auto* t = world.CreateObject("Toggle")->AddComponent<Toggle>();
    t->onValueChanged.AddBinding(target, op);
    if (group) group->push_back(t);
    return t;
  }

  // A whole options screen, started.
  OpceosController* Screen(bool gameplay = false) {
    auto* c = world.CreateObject("Opcoes")->AddComponent<OpceosController>();
    // Set before the first frame, as are the references below, so that the controller's start sees
    // the finished screen.
    c->gameplay = gameplay;
    c->interfaceOp.fpsText = world.CreateObject("FpsText")->AddComponent<eng::ui::Text>();
    c->interfaceOp.fundoFps = world.CreateObject("FundoFps")->AddComponent<eng::ui::Image>();
    // Built hidden, as the scenes build them.
    c->interfaceOp.fpsText->SetEnabled(false);
    c->interfaceOp.fundoFps->SetEnabled(false);
    c->interfaceOp.fps = NewToggle(c, "SetShowFPS");
    c->controles.imagemControles = world.CreateObject("Imagem")->AddComponent<eng::ui::Image>();
    // The two sprites are blank and differ only as objects, which is enough because the tests
    // compare pointers to tell the schemes apart.
    c->controles.setas = std::make_shared<eng::ui::Sprite>();
    c->controles.slide = std::make_shared<eng::ui::Sprite>();
    c->controles.Left = world.CreateObject("Left");
    c->controles.Right = world.CreateObject("Right");
    c->controles.ControleSlide = world.CreateObject("Slide");
    // A test may call this again to act out a restart. The vectors must then hold the newest
    // screen's toggles only, or index 0 to 3 would still reach the old ones.
    qualidade.clear();
    resolucao.clear();
    // Creation order fixes the levels: baixa is 0, media 1, alta 2 and ultra 3. The resolution
    // toggles below follow the same pattern.
    c->qualidade.baixa = NewToggle(c, "SetQualidade", &qualidade);
    c->qualidade.media = NewToggle(c, "SetQualidade", &qualidade);
    c->qualidade.alta = NewToggle(c, "SetQualidade", &qualidade);
    c->qualidade.ultra = NewToggle(c, "SetQualidade", &qualidade);
    c->resolucao.toggle360 = NewToggle(c, "SetResolucao", &resolucao);
    c->resolucao.toggle480 = NewToggle(c, "SetResolucao", &resolucao);
    c->resolucao.toggle720 = NewToggle(c, "SetResolucao", &resolucao);
    c->resolucao.toggle1080 = NewToggle(c, "SetResolucao", &resolucao);
    c->opMoto.retrovisoresRealistas = NewToggle(c, "SetRetrovisoresRealista");
    auto* s = world.CreateObject("Volume")->AddComponent<eng::ui::Slider>();
    s->onValueChanged.AddBinding(c, "SetVolumeRoncoCarro");
    c->opMoto.slideVolumeRoncoMoto = s;
    world.Step(0.02);
    return c;
  }
  // Switches on one level's toggle alone, as a click in a toggle group would.
  void Choose(std::vector<Toggle*>& toggles, int level) {
    // The other toggles go off silently, so the handler does not run while the group is half
    // changed. Only the last call notifies, and by then a single toggle is on.
    for (int i = 0; i < 4; ++i)
      if (i != level) toggles[static_cast<size_t>(i)]->SetIsOnWithoutNotify(false);
    toggles[static_cast<size_t>(level)]->SetIsOn(true);
  }
  // Not the plain opposite of Slide: when a scheme is only partly applied, or not at all, both
  // return false.
  bool Arrows(OpceosController* c) {
    return c->controles.Left->activeSelf() && c->controles.Right->activeSelf() &&
           !c->controles.ControleSlide->activeSelf() &&
           c->controles.imagemControles->sprite == c->controles.setas;
  }
  bool Slide(OpceosController* c) {
    return !c->controles.Left->activeSelf() && !c->controles.Right->activeSelf() &&
           c->controles.ControleSlide->activeSelf() && c->controles.imagemControles->sprite == c->controles.slide;
  }

  eng::World world;
  std::vector<Toggle*> qualidade, resolucao;
};

TEST_F(OptionsTest, FreshInstallShowsTheDefaultsAndAppliesThem) {
  OpceosController* c = Screen();
  EXPECT_TRUE(Arrows(c));
  EXPECT_FALSE(c->interfaceOp.fps->isOn());
  EXPECT_FALSE(c->opMoto.retrovisoresRealistas->isOn());
  for (int i = 0; i < 4; ++i) {
    // With nothing saved, quality starts at level 2 and resolution at level 3, and exactly one
    // toggle per group may be on.
    EXPECT_EQ(qualidade[static_cast<size_t>(i)]->isOn(), i == 2) << "quality " << i;
    EXPECT_EQ(resolucao[static_cast<size_t>(i)]->isOn(), i == 3) << "resolution " << i;
  }
  EXPECT_FLOAT_EQ(c->opMoto.slideVolumeRoncoMoto->value(), 0.405f);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
  // Level 3 is the whole screen, so the request equals the window size set by the fixture.
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{2400, 1080}));
  EXPECT_FALSE(c->interfaceOp.fpsText->enabled());
}

TEST_F(OptionsTest, FirstRunRecordsTheScreenAndLevelsAreItsShares) {
  OpceosController* c = Screen();
  EXPECT_EQ(eng::PrefStore::GetInt("Resolucao_Largura", 0), 2400);
  EXPECT_EQ(eng::PrefStore::GetInt("Resolucao_Altura", 0), 1080);
  // This flag marks the size as recorded, and later starts then use the stored numbers instead of
  // the window.
  EXPECT_TRUE(PrefsStore::LerBool("initResolucao", false));
  struct Case {
    int level;
    Resolution size;
  };
  // Levels 0 to 3 are 25, 50, 75 and 100 percent of the recorded size, whatever number the
  // toggle's name carries. Level 0 gives 2400 * 25 / 100 = 600 by 1080 * 25 / 100 = 270.
  for (const Case& k : std::vector<Case>{{0, {600, 270}}, {1, {1200, 540}}, {2, {1800, 810}}, {3, {2400, 1080}}}) {
    Choose(resolucao, k.level);
    EXPECT_EQ(eng::Screen::requestedResolution(), k.size) << "level " << k.level;
    EXPECT_EQ(eng::PrefStore::GetInt("Resolucao", -1), k.level);
  }
  (void)c;
}

TEST_F(OptionsTest, ARestartKeepsTheFirstRunsSize) {
  Screen();
  Choose(resolucao, 1);
  // The window now has the size that level 1 asked for. Taking shares of it again would shrink the
  // picture at each start: level 1 would give 600 x 270 and level 2 900 x 405.
  eng::Screen::SetWindowSize(1200, 540);  // whatever the screen is now
  Screen();
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{1200, 540})) << "level 1 restored at start";
  Choose(resolucao, 2);
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{1800, 810})) << "from the first run's size";
}

TEST_F(OptionsTest, DamagedRecordedSizeIsTakenAgain) {
  // One bad side is enough to reject the pair. The cases cover zero, negatives, both ends of the
  // int range and 16385, one above the largest side accepted. 21474837 is chosen because
  // multiplying it by 100 gives 2147483700, just past the int limit of 2147483647. The smallest
  // int is written as a subtraction because its digits alone do not fit an int.
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {0, 1080}, {2400, -5}, {2147483647, 1080}, {2400, 21474837}, {16385, 16384}, {-2147483647 - 1, 1080}}) {
    // The flag claims that the record is good, so only a check of the numbers themselves can lead
    // to a new measurement.
    PrefsStore::GravarBool("initResolucao", true);
    eng::PrefStore::SetInt("Resolucao_Largura", w);
    eng::PrefStore::SetInt("Resolucao_Altura", h);
    OpceosController* c = Screen();
    EXPECT_EQ(c->larguraNativa, 2400);
    EXPECT_EQ(c->alturaNativa, 1080);
    // The repaired size is also written back, so the next start finds a valid record.
    EXPECT_EQ(eng::PrefStore::GetInt("Resolucao_Largura", 0), 2400);
    EXPECT_EQ(eng::PrefStore::GetInt("Resolucao_Altura", 0), 1080);
    Choose(resolucao, 2);
    EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{1800, 810})) << w << " x " << h;
  }
}

TEST_F(OptionsTest, LargeRecordedSizesAreKept) {
  // 16384 is the largest side accepted, and the test above rejects 16385. The window is still 2400
  // x 1080, so getting w and h back shows that the record was used and not measured again.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{7680, 4320}, {16384, 16384}}) {
    PrefsStore::GravarBool("initResolucao", true);
    eng::PrefStore::SetInt("Resolucao_Largura", w);
    eng::PrefStore::SetInt("Resolucao_Altura", h);
    OpceosController* c = Screen();
    EXPECT_EQ(c->larguraNativa, w);
    EXPECT_EQ(c->alturaNativa, h);
    Choose(resolucao, 2);
    EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{w * 3 / 4, h * 3 / 4})) << w << " x " << h;
  }
}

TEST_F(OptionsTest, SharesTruncateAndNeverReachZero) {
  // The exact shares are 320.25 and 180.25, and the fraction is dropped. At 75 percent they are
  // 960.75 and 540.75, which would become 961 and 541 if they were rounded.
  EXPECT_EQ(OpceosController::Parte(1281, 721, 25), (Resolution{320, 180}));
  EXPECT_EQ(OpceosController::Parte(1281, 721, 75), (Resolution{960, 540}));
  // A quarter of 3 is 0.75 and of 2 is 0.5. Both truncate to 0 and are raised to 1, so a size
  // never has an empty side.
  EXPECT_EQ(OpceosController::Parte(3, 2, 25), (Resolution{1, 1}));
  EXPECT_EQ(OpceosController::Parte(0, 0, 100), (Resolution{1, 1}));
  // The product with 75 does not fit 32 bits, so it has to be formed in a wider type before the
  // division. The exact result is 1610612735.25.
  EXPECT_EQ(OpceosController::Parte(2147483647, 2147483647, 75), (Resolution{1610612735, 1610612735}))
      << "no overflow on the way";
}

TEST_F(OptionsTest, QualityAppliesToTheRendererAndIsSaved) {
  Screen();
  // The default level 2 is left out and the last choice is 1, so the restart below cannot pass by
  // falling back to the default.
  for (int level : {0, 3, 1}) {
    Choose(qualidade, level);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), level);
    EXPECT_EQ(eng::PrefStore::GetInt("Qualidade", -1), level);
  }
  // Restored at the next start.
  Screen();
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(qualidade[1]->isOn());
}

TEST_F(OptionsTest, EveryToggleOnAppliesInOrderAndTheLastWins) {
  Screen();
  // The silent setter leaves two toggles on at once without running the handler, which is then
  // called directly. It goes from low to high, so level 3 is applied after level 0 and is what
  // remains in the store.
  qualidade[0]->SetIsOnWithoutNotify(true);
  qualidade[3]->SetIsOnWithoutNotify(true);
  qualidade[2]->SetIsOnWithoutNotify(false);
  world.FindObjectOfType<OpceosController>()->SetQualidade();
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(eng::PrefStore::GetInt("Qualidade", -1), 3);
}

TEST_F(OptionsTest, ControlSchemeButtonsSwitchAndSave) {
  OpceosController* c = Screen();
  // There are two schemes, 0 for arrows and 1 for the slide control. Next from 1 wraps to 0, and
  // previous from 0 wraps to 1.
  c->ProximoControle();
  EXPECT_TRUE(Slide(c));
  EXPECT_EQ(eng::PrefStore::GetInt("TipoControle", -1), 1);
  c->ProximoControle();
  EXPECT_TRUE(Arrows(c));
  EXPECT_EQ(eng::PrefStore::GetInt("TipoControle", -1), 0);
  c->AnteriorControle();
  EXPECT_TRUE(Slide(c));
  EXPECT_EQ(eng::PrefStore::GetInt("TipoControle", -1), 1);
  // Restored at the next start; an unknown saved scheme switches nothing.
  EXPECT_TRUE(Slide(Screen()));
  // 5 matches neither scheme, so no control is switched. Left and the slide control both stay
  // active as created, a mix that neither known scheme produces.
  eng::PrefStore::SetInt("TipoControle", 5);
  OpceosController* d = Screen();
  EXPECT_TRUE(d->controles.Left->activeSelf() && d->controles.ControleSlide->activeSelf()) << "left as built";
}

TEST_F(OptionsTest, SchemeWithoutRidingControlsSavesAndClaimsNothingMissing) {
  // The menu's screen has no riding controls: the scheme is shown and saved with no
  // line about them; a riding screen that lacks one of its three still says so.
  struct Case {
    bool left, right, slide;
    size_t avisos;
  };
  for (const Case k : {Case{false, false, false, 0}, Case{true, true, false, 1}, Case{false, true, true, 1}}) {
    // The warning is logged once per message until this reset. Without it, a later case could miss
    // a line that an earlier one had already used up.
    eng::ResetLogOnce();
    testlog::LogCapture log;
    OpceosController* c = Screen();
    // References are removed after the screen has started, so the start sees a complete set and
    // the warnings counted come from the two presses.
    if (!k.left) c->controles.Left = nullptr;
    if (!k.right) c->controles.Right = nullptr;
    if (!k.slide) c->controles.ControleSlide = nullptr;
    // Next and previous together pass through both schemes and end on 0. A missing control is met
    // twice but reported once, hence one expected line.
    c->ProximoControle();
    c->AnteriorControle();
    EXPECT_EQ(eng::PrefStore::GetInt("TipoControle", -1), 0);
    EXPECT_EQ(c->controles.imagemControles->sprite, c->controles.setas);
    size_t avisos = 0;
    for (const auto& l : log.lines())
      if (l.text.find("is not set") != std::string::npos) ++avisos;
    EXPECT_EQ(avisos, k.avisos) << k.left << k.right << k.slide;
  }
}

TEST_F(OptionsTest, FrameRateToggleSwitchesTheBackgroundOnlyOutsidePlay) {
  // Outside play the background follows the toggle. During play it is left as it was, so only the
  // label changes.
  for (bool gameplay : {false, true}) {
    OpceosController* c = Screen(gameplay);
    c->interfaceOp.fps->SetIsOn(true);
    EXPECT_TRUE(c->interfaceOp.fpsText->enabled());
    EXPECT_EQ(c->interfaceOp.fundoFps->enabled(), !gameplay) << gameplay;
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_TRUE(PrefsStore::LerBool("fpsShow", false));
    // The background is forced on first so that switching off gives different results: it goes off
    // outside play and stays on during play.
    c->interfaceOp.fundoFps->SetEnabled(true);
    c->interfaceOp.fps->SetIsOn(false);
    EXPECT_FALSE(c->interfaceOp.fpsText->enabled());
    EXPECT_EQ(c->interfaceOp.fundoFps->enabled(), gameplay) << gameplay;
    EXPECT_FALSE(PrefsStore::LerBool("fpsShow", true));
  }
}

TEST_F(OptionsTest, MirrorsAndVolumeAreSavedAndRestored) {
  OpceosController* c = Screen();
  c->opMoto.retrovisoresRealistas->SetIsOn(true);  // no motorbike here: only saved
  c->opMoto.slideVolumeRoncoMoto->SetValue(0.8f);
  EXPECT_TRUE(PrefsStore::LerBool("RetrovisoresRealista", false));
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("VolumeRoncoMoto", 0), 0.8f);
  // The second screen has toggles and a slider of its own, so matching values can only have come
  // from the store.
  OpceosController* d = Screen();
  EXPECT_TRUE(d->opMoto.retrovisoresRealistas->isOn());
  EXPECT_FLOAT_EQ(d->opMoto.slideVolumeRoncoMoto->value(), 0.8f);
}

TEST_F(OptionsTest, SecondSelectorUsesFixedSizesAndTheSameLevels) {
  auto* s = world.CreateObject("Selecionar")->AddComponent<SelecionarQualidade_Tarvesk>();
  s->menu = true;
  std::vector<Toggle*> q, r;
  s->qualidade.baixa = NewToggle(s, "SetQualidade", &q);
  s->qualidade.media = NewToggle(s, "SetQualidade", &q);
  s->qualidade.alta = NewToggle(s, "SetQualidade", &q);
  s->qualidade.ultra = NewToggle(s, "SetQualidade", &q);
  s->resolucao.toggle360 = NewToggle(s, "SetResolucao", &r);
  s->resolucao.toggle480 = NewToggle(s, "SetResolucao", &r);
  s->resolucao.toggle720 = NewToggle(s, "SetResolucao", &r);
  s->resolucao.toggle1080 = NewToggle(s, "SetResolucao", &r);
  // Stored before the first frame, which is when the selector reads it. No quality is stored, so
  // level 2 is expected there.
  eng::PrefStore::SetInt("Resolucao", 1);
  world.Step(0.02);
  EXPECT_TRUE(q[2]->isOn());
  // The sizes here are fixed ones: level 1 is 800 x 480, where the options screen would ask for
  // half the window, 1200 x 540.
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{800, 480}));
  Choose(r, 0);
  EXPECT_EQ(eng::Screen::requestedResolution(), (Resolution{640, 360}));
  Choose(q, 0);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
  // The selector writes the same two keys as the options screen, so a choice made in one is what
  // the other restores.
  EXPECT_EQ(eng::PrefStore::GetInt("Qualidade", -1), 0);
  EXPECT_EQ(eng::PrefStore::GetInt("Resolucao", -1), 0);
}

TEST_F(OptionsTest, FrameRateLabelMeasuresAndStopsWhileTimeStands) {
  auto* f = world.CreateObject("Fps")->AddComponent<FPSCounter>();
  auto* label = world.CreateObject("Label")->AddComponent<eng::ui::Text>();
  f->fps = label;
  EXPECT_EQ(world.time.targetFrameRate, 60);
  // 40 frames last about 0.67 seconds at 60 per second and 1.33 seconds at 30. The exact "30 fps"
  // below means that no faster frames are left in the latest measurement.
  world.RunFrames(40, 1.0 / 60.0);
  EXPECT_EQ(label->text, "60 fps");
  world.RunFrames(40, 1.0 / 30.0);
  EXPECT_EQ(label->text, "30 fps");
  world.time.timeScale = 0;
  // The marker would be overwritten by any update, even one that wrote the same rate again, so its
  // survival shows that the label was not touched.
  label->text = "kept";
  world.RunFrames(60, 1.0 / 60.0);
  EXPECT_EQ(label->text, "kept");
}

}  // namespace
