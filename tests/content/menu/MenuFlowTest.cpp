// The menu as a player at the keyboard uses it: start on the menu, page to a locked
// motorbike, unlock it with the local rewarded video, select it, press play and ride
// into the city on it.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/motos/MotoSpecs.h"
#include "content/sounds/EngineSounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Slider.h"
#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/LoadingBarScript.h"
#include "game/ui/MenuController_Tarvesk.h"
#include "game/ui/OpceosController.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Drives the real menu and city scenes through key presses, button callbacks and a slider, then
// checks three places: the objects on screen, the saved preferences and the services of the test
// world. Every test starts from an empty preferences file with the welcome dialog already
// dismissed, so motorbike 0 is showing and key presses reach the menu itself. The world advances
// only when a test runs frames or seconds, which is why checks follow short runs.
class MenuFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side off each other's file. Removing a
    // leftover and opening the store before the scene loads means the menu starts with no saved
    // values.
    path = ::testing::TempDir() + "menu-flow-" + std::to_string(::getpid()) + ".sqlite";
    std::remove(path.c_str());
    ASSERT_TRUE(eng::PrefStore::Open(path));
    ASSERT_TRUE(tw.Load("Menu")) << "the menu scene registers";
    tw.Run(1.5);  // the advert service loads its banner, interstitial and video
    menu = MenuController_Tarvesk::Instance();
    ASSERT_TRUE(menu);
    // The first start's welcome dialog holds the screen: press through its messages.
    for (int i = 0; i < 6 && Shown("PainelTutorial1"); ++i) Tap(eng::Key::Return);
    ASSERT_FALSE(Shown("PainelTutorial1"));
    ASSERT_EQ(menu->indiceAtual, 0) << "the key that closed the dialog pressed nothing under it";
  }
  void TearDown() override {
    // The store closes before its file is deleted. The test world is a member, so it is destroyed
    // only after this and outlives the open store.
    eng::PrefStore::Close();
    std::remove(path.c_str());
  }

  void Tap(eng::Key k) { tw.Tap(k); }
  bool Shown(const std::string& name) { return tw.Shown(name); }

  std::string path;
  testsupport::TestWorld tw;
  // Not owned: it belongs to the menu scene, so leave it alone once the city has replaced that
  // scene.
  MenuController_Tarvesk* menu = nullptr;
};

TEST_F(MenuFlowTest, UnlockSelectAndRideTheLockedMotorbike) {
  const auto& specs = content::motos::MotoSpecs();
  ASSERT_GE(specs.size(), 2u);
  ASSERT_EQ(menu->motos.size(), specs.size()) << "one showcase per template";
  EXPECT_EQ(menu->indiceAtual, 0);
  EXPECT_TRUE(Shown("BntSelecionar"));
  EXPECT_FALSE(tw.Find("AppVersion")->GetComponent<eng::ui::Text>()->text.empty()) << "the version shows";

  Tap(eng::Key::RightArrow);
  ASSERT_EQ(menu->indiceAtual, 1);
  EXPECT_TRUE(Shown("Vitrine_" + specs[1].name));
  EXPECT_FALSE(Shown("Vitrine_" + specs[0].name));
  ASSERT_TRUE(Shown("BntLiberar")) << "motorbike 1 starts locked";

  // Space acts on whichever button is showing: here BntLiberar, which starts the video, and
  // further down BntSelecionar, which saves the choice.
  Tap(eng::Key::Space);  // unlock by video
  eng::LocalAdvertService* ads = tw.world().Ext<eng::Adverts>().local();
  ASSERT_TRUE(ads->showingVideo()) << "the rewarded video plays";
  tw.Run(ads->config.videoSeconds + 0.5);
  ads->CloseRewarded();  // the player closes the finished video
  tw.Frames(2);
  EXPECT_TRUE(Shown("BntSelecionar"));
  EXPECT_FALSE(Shown("BntLiberar"));

  Tap(eng::Key::Space);  // select
  EXPECT_EQ(eng::PrefStore::GetInt("motoSelecionada", -1), 1);

  // Exactly one frame passes between the press and the checks, so the loading panel is seen before
  // the city takes over.
  tw.Hold(eng::Key::Return);  // play
  tw.Frames(1);
  tw.ReleaseAll();
  EXPECT_TRUE(Shown("PanelLoading"));
  EXPECT_FALSE(ads->visibleBanner()) << "the banner hides for the ride";
  // Polls for up to 20 frames and stops as soon as the city's controller exists; the assertion
  // below reports a timeout.
  for (int i = 0; i < 20 && !GameController_Tarvesk::Instance(); ++i) tw.Frames(1);
  ASSERT_TRUE(GameController_Tarvesk::Instance()) << "the city opens";
  tw.Run(1.0);
  EXPECT_EQ(tw.world().GetSceneByName("Menu"), nullptr) << "the city replaced the menu";
  Moto* moto = Moto::Instance();
  ASSERT_TRUE(moto);
  // rfind from position 0 is a "starts with" test, so the object's name may carry a suffix.
  EXPECT_EQ(moto->gameObject().name.rfind(specs[1].name, 0), 0u) << moto->gameObject().name;
  EXPECT_FALSE(moto->motoMenu);
  // The fallback 1 differs from the expected 0, so a price that was never saved fails too.
  EXPECT_EQ(eng::PrefStore::GetInt("precoMoto1", 1), 0);
  EXPECT_EQ(eng::PrefStore::GetInt("motoSelecionada", -1), 1);
  EXPECT_FALSE(ads->visibleBanner()) << "the city keeps the banner hidden";

  // What the preferences file holds, read back as the next run will.
  eng::PrefStore::Close();
  ASSERT_TRUE(eng::PrefStore::Open(path));
  EXPECT_EQ(eng::PrefStore::GetInt("precoMoto1", 1), 0);
  EXPECT_EQ(eng::PrefStore::GetInt("motoSelecionada", -1), 1);
}

TEST_F(MenuFlowTest, CityOptionsOpenWithEscAndSwitchTheSteeringScheme) {
  ASSERT_TRUE(tw.Load("MapaNovo"));
  tw.Run(0.5);
  ASSERT_FALSE(Shown("PainelOpcoes"));
  Tap(eng::Key::Escape);
  ASSERT_TRUE(Shown("PainelOpcoes"));
  auto* opcoes = tw.Get<OpceosController>();
  ASSERT_TRUE(opcoes);
  EXPECT_TRUE(opcoes->gameplay);
  // activeSelf reads the object's own flag, whatever its parents' state.
  EXPECT_TRUE(tw.FindAny("BntEsquerda")->activeSelf());
  opcoes->ProximoControle();
  EXPECT_FALSE(tw.FindAny("BntEsquerda")->activeSelf());
  EXPECT_FALSE(tw.FindAny("BntDireita")->activeSelf());
  EXPECT_TRUE(tw.FindAny("ControleSlide")->activeSelf());
  Tap(eng::Key::Escape);
  EXPECT_FALSE(Shown("PainelOpcoes")) << "Esc closes it again";
  EXPECT_EQ(eng::PrefStore::GetInt("TipoControle", -1), 1);
}

// The panels over the menu that have a close button close with Esc too, and the Esc
// of the menu under them (quit) is not pressed.
TEST_F(MenuFlowTest, EscClosesTheFlagAndTheOtherGamesPanels) {
  struct Painel {
    const char* painel;
    const char* abrir;
  };
  for (const Painel& p : {Painel{"PainelEscolherIdioma", "BntIdioma"}, Painel{"PainelNossosJogos", "BntMaisJogos"}}) {
    SCOPED_TRACE(p.painel);
    auto* abrir = tw.FindAny(p.abrir)->GetComponent<eng::ui::Button>();
    ASSERT_TRUE(abrir);
    abrir->onClick.Invoke();
    tw.Frames(1);
    ASSERT_TRUE(Shown(p.painel));
    Tap(eng::Key::Escape);
    EXPECT_FALSE(Shown(p.painel)) << "Esc closes it";
    EXPECT_FALSE(tw.world().services.quit->quitRequested()) << "and does not quit the game under it";
  }
  // With both panels closed the same key reaches the menu, which shows the panels had absorbed the
  // earlier presses.
  Tap(eng::Key::Escape);
  EXPECT_TRUE(tw.world().services.quit->quitRequested()) << "on the menu itself Esc still quits";
}

TEST_F(MenuFlowTest, VolumeSliderSetsTheEngineVoicesGain) {
  auto* opcoes = tw.Get<OpceosController>();
  ASSERT_TRUE(opcoes && opcoes->opMoto.slideVolumeRoncoMoto);
  // Starts away from 0 so that an unwritten value cannot pass as 0 dB.
  float db = 1;
  ASSERT_TRUE(content::sounds::MotoMixer()->GetFloat("volumeRonco", db));
  EXPECT_NEAR(db, 0.0f, 1e-4f) << "the default volume is the tuned level, set at start";
  struct Case {
    float volume, db;
  };
  // Gain is proportional to the slider, with 0 dB at 0.405: 0.81 is twice that, 20*log10(2) =
  // 6.0206, and 0.2025 is half. Zero has no logarithm, so it gives the floor of -80. No frame runs
  // in between, so SetValue must update mixer and preference at once.
  for (const Case& c : std::vector<Case>{{0.81f, 6.0206f}, {0.2025f, -6.0206f}, {0.0f, -80.0f}}) {
    opcoes->opMoto.slideVolumeRoncoMoto->SetValue(c.volume);
    ASSERT_TRUE(content::sounds::MotoMixer()->GetFloat("volumeRonco", db));
    EXPECT_NEAR(db, c.db, 1e-3f) << c.volume;
    EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("VolumeRoncoMoto", -1), c.volume);
  }
  // The last case left the mixer at -80 dB; this puts the default level back.
  opcoes->opMoto.slideVolumeRoncoMoto->SetValue(content::sounds::kVolumeRoncoPadrao);
}

}  // namespace
