/*
 * Drives the components that hide and restore interface objects, and checks how they share the
 * advert banner. The fixture builds the objects in a registered scene and completes the adverts,
 * so a test starts with the banner visible. Tests call the toggles and helpers directly and read
 * back active flags, the shared hidden flag and the banner. Hiding takes the banner away and
 * showing returns it, unless a rewarded video has removed it through the game controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/CameraPrintPersonagem.h"
#include "game/ui/EsconderUI.h"

namespace {

// The photo-mode components over plain interface objects, the advert controller on a
// scripted service with its banner loaded and shown, and a game controller for the
// removed-banner flag.
class PhotoModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    // Messages that are logged only once start afresh, so a test does not depend on those that ran
    // before it.
    eng::ResetLogOnce();
    eng::PrefStore::OpenInMemory();
    eng::LocalAdvertService::Config c;
    c.loadDelay = -1;
    auto s = std::make_unique<eng::LocalAdvertService>(c);
    service = s.get();
    world.Ext<eng::Adverts>().SetService(std::move(s));
    eng::SceneRegistry::Register("PhotoMode", [this](eng::World& w) { Build(w); });
    world.LoadScene("PhotoMode");
    AdmobAds::Instance();
    world.Step(0.02);
    service->CompleteLoads();
    // The later checks that the banner is hidden mean something only if it was visible to begin
    // with.
    ASSERT_TRUE(BannerVisible());
  }
  void TearDown() override { eng::PrefStore::Close(); }

  // Elements are parented to canvas, so Build has to create the canvas before its first call to
  // this.
  eng::GameObject* El(eng::World& w, const char* name) { return eng::ui::CreateElement(w, name, canvas); }

  void Build(eng::World& w) {
    canvas = eng::ui::CreateCanvas(w, "Canvas");
    gc = w.CreateObject("GameController")->AddComponent<GameController_Tarvesk>();
    gc->fade = El(w, "Fade");
    gc->canvasMoto = El(w, "CanvasMoto");
    foto = w.CreateObject("CameraPrint")->AddComponent<CameraPrint>();
    auto& m = foto->moto;
    m.dashboard = El(w, "Dashboard");
    m.controllerButtons = El(w, "Controles");
    m.bntPrint = El(w, "PrintMoto");
    m.bntLogo = El(w, "LogoMoto");
    // The logo is the one riding element that starts inactive, because it appears only while the
    // rest is hidden.
    m.bntLogo->SetActive(false);
    m.canvasGeral = El(w, "CanvasGeral");
    m.canvasLocaisMapa = El(w, "LocaisMapa");
    auto& p = foto->player;
    // Riding and on-foot sets point at the same two canvas objects. Hiding them through one set
    // hides them for the other, which is why RidingShown and OnFootShown both test them.
    p.canvasGeral = m.canvasGeral;
    p.canvasLocaisMapa = m.canvasLocaisMapa;
    p.bntPrint = El(w, "PrintPlayer");
    p.bntLogo = El(w, "LogoPlayer");
    p.bntLogo->SetActive(false);
    p.cams = El(w, "Cams");
    p.jumpButtom = El(w, "Jump");
    p.joystickRegion = El(w, "Joystick");

    hider = w.CreateObject("EsconderUI")->AddComponent<EsconderUI>();
    hider->fps = eng::ui::CreateText(w, "FPS", canvas, "60");
    hider->ativarFPS = El(w, "AtivarFPS")->AddComponent<eng::ui::Toggle>();
    hider->ativarFPS->SetIsOn(true);
    hider->miniMapa = El(w, "MiniMapa");
    hider->controles = El(w, "ControlesGerais");
    hider->bntEsconderUI = El(w, "Esconder");
    hider->bntEsconderUIlogo = El(w, "EsconderLogo");
    hider->bntEsconderUIlogo->SetActive(false);
    hider->esconderBntsTresPontos.bntFiltro = El(w, "Filtro");
    hider->esconderBntsTresPontos.bntDiaNoite = El(w, "DiaNoite");

    personagem = w.CreateObject("CameraPrintPersonagem")->AddComponent<CameraPrintPersonagem>();
    personagem->objetos = {El(w, "Lista1"), El(w, "Lista2")};
    personagem->carretinhaBnt = El(w, "Carretinha");
    personagem->bntDanca = eng::ui::CreateButton(w, "Danca", canvas, "Dança");
  }

  // Also false when there is no advert controller or no banner object, so a removed banner and a
  // hidden one look the same here.
  bool BannerVisible() const {
    AdmobAds* a = AdmobAds::Instance();
    return a && a->bannerView && a->bannerView->visible();
  }
  // Reads the object's own flag and ignores its parents, so a control can count as on while the
  // canvas that would display it is hidden.
  bool On(const eng::Ref<eng::GameObject>& g) const { return g->activeSelf(); }
  bool RidingShown() const {
    const auto& m = foto->moto;
    return On(m.dashboard) && On(m.controllerButtons) && On(m.bntPrint) && On(m.canvasGeral) && On(m.canvasLocaisMapa);
  }
  // Not the negation of RidingShown: if only some elements are hidden, both return false and a
  // half-finished toggle is noticed. The logo is left out of both and checked by the tests.
  bool RidingHidden() const {
    const auto& m = foto->moto;
    return !On(m.dashboard) && !On(m.controllerButtons) && !On(m.bntPrint) && !On(m.canvasGeral) &&
           !On(m.canvasLocaisMapa);
  }
  bool OnFootShown() const {
    const auto& p = foto->player;
    return On(p.canvasGeral) && On(p.canvasLocaisMapa) && On(p.bntPrint) && !On(p.bntLogo) && On(p.cams) &&
           On(p.jumpButtom) && On(p.joystickRegion);
  }

  eng::World world;
  eng::LocalAdvertService* service = nullptr;
  eng::GameObject* canvas = nullptr;
  GameController_Tarvesk* gc = nullptr;
  CameraPrint* foto = nullptr;
  EsconderUI* hider = nullptr;
  CameraPrintPersonagem* personagem = nullptr;
};

TEST_F(PhotoModeTest, RidingPhotoHidesEverythingAndTheSecondPressBringsItBack) {
  foto->EsconderMostrarUI();
  EXPECT_TRUE(foto->uiHidden);
  EXPECT_TRUE(RidingHidden());
  EXPECT_TRUE(On(foto->moto.bntLogo));
  EXPECT_FALSE(BannerVisible());

  // The same method hides and shows, and uiHidden decides which, so the second call must undo
  // every change of the first.
  foto->EsconderMostrarUI();
  EXPECT_FALSE(foto->uiHidden);
  EXPECT_TRUE(RidingShown());
  EXPECT_FALSE(On(foto->moto.bntLogo));
  EXPECT_TRUE(BannerVisible());
}

TEST_F(PhotoModeTest, BannerRemovedByAVideoStaysAwayAfterEveryReturn) {
  // The reward kind is matched by its text. This one removes the banner and sets the flag that
  // later returns have to respect.
  gc->PremioVideoRewarded("removerBanner");
  ASSERT_FALSE(BannerVisible());
  struct Case {
    const char* name;
    std::function<void()> hideAndShow;
  };
  // Each entry is a full hide and show pair, so uiHidden is false again before the next one. This
  // matters because the first two entries share that flag.
  const std::vector<Case> cases = {
      {"riding photo", [&] { foto->EsconderMostrarUI(); foto->EsconderMostrarUI(); }},
      {"on-foot photo", [&] { foto->EsconderMostrarUIPlayer(); foto->EsconderMostrarUIPlayer(); }},
      {"interface hider", [&] { hider->EsconderMostrarUI(); hider->EsconderMostrarUI(); }},
      {"character screen", [&] { personagem->DesativarBotoes(); personagem->AtivarBotoes(); }},
  };
  for (const Case& c : cases) {
    c.hideAndShow();
    EXPECT_FALSE(BannerVisible()) << c.name;
  }
  // The interface itself must still have come back, so a return that did nothing at all cannot
  // pass as keeping the banner away.
  EXPECT_TRUE(RidingShown());
  EXPECT_TRUE(OnFootShown());
}

TEST_F(PhotoModeTest, OtherRewardKindsLeaveTheBannerAndTheFlag) {
  gc->PremioVideoRewarded("capacete");
  EXPECT_FALSE(gc->removerBanner);
  EXPECT_TRUE(BannerVisible());
}

TEST_F(PhotoModeTest, TheTwoTogglesShareOneFlag) {
  foto->EsconderMostrarUI();  // hidden while riding
  ASSERT_TRUE(foto->uiHidden);
  // The flag was set by the riding toggle, so this press counts as the second one and shows. With
  // a flag for each toggle it would have hidden the on-foot controls instead.
  foto->EsconderMostrarUIPlayer();  // the on-foot toggle now shows
  EXPECT_FALSE(foto->uiHidden);
  EXPECT_TRUE(OnFootShown());
  EXPECT_TRUE(BannerVisible());
}

TEST_F(PhotoModeTest, MountLeavesOnFootPhotoModeSoTheInterfaceComesBackWhole) {
  foto->EsconderMostrarUIPlayer();
  ASSERT_TRUE(foto->uiHidden);
  // Mounting has two parts: photo mode is left, which puts the on-foot controls back and clears
  // the flag, and then the canvases are hidden. If the flag stayed set, the first press while
  // riding would show instead of hide.
  foto->DesativarBotoesAoEntrarNoCarro();
  EXPECT_FALSE(foto->uiHidden);
  EXPECT_TRUE(RidingHidden());
  const auto& p = foto->player;
  EXPECT_TRUE(On(p.bntPrint) && !On(p.bntLogo) && On(p.cams) && On(p.jumpButtom) && On(p.joystickRegion))
      << "the on-foot controls wait, shown, in their hidden canvas";
  // Second half of the change: after the first helper has hidden everything, this one shows the
  // riding interface.
  foto->AtivarBotoesAoEntrar();
  EXPECT_TRUE(RidingShown());
  // The first press while riding takes the photo instead of only clearing a stale flag.
  foto->EsconderMostrarUI();
  EXPECT_TRUE(RidingHidden());
  EXPECT_TRUE(foto->uiHidden);
}

TEST_F(PhotoModeTest, DismountLeavesRidingPhotoModeWithoutALeftoverLogo) {
  // Starts from riding photo mode with the logo showing, the one element that the usual hide and
  // show of controls could leave behind.
  foto->EsconderMostrarUI();
  foto->DesativarBotoesAoEntrarNoCarro();
  foto->AtivarBotoesAoEntrar();
  EXPECT_FALSE(foto->uiHidden);
  EXPECT_TRUE(RidingShown());
  EXPECT_FALSE(On(foto->moto.bntLogo));
  EXPECT_FALSE(BannerVisible()) << "the helpers leave the banner to the next photo toggle";
}

TEST_F(PhotoModeTest, HiderFrameRateLabelFollowsItsToggle) {
  world.Step(0.02);  // the hider's start switches the toggle off
  ASSERT_FALSE(hider->ativarFPS->isOn());
  EXPECT_FALSE(hider->fps->enabled());
  // Showing must not simply enable the label. It follows the toggle, which is off, so the label
  // stays off after both calls.
  hider->EsconderMostrarUI();
  hider->EsconderMostrarUI();
  EXPECT_FALSE(hider->fps->enabled()) << "off stays off through hide and show";

  // Switching the toggle takes effect at once, with no frame in between. Hiding below then
  // overrides it, and showing brings the label back because the toggle is still on.
  hider->ativarFPS->SetIsOn(true);
  EXPECT_TRUE(hider->fps->enabled());
  hider->EsconderMostrarUI();
  EXPECT_FALSE(hider->fps->enabled());
  EXPECT_FALSE(On(hider->miniMapa));
  EXPECT_FALSE(On(hider->controles));
  EXPECT_TRUE(On(hider->bntEsconderUIlogo));
  EXPECT_FALSE(BannerVisible());
  hider->EsconderMostrarUI();
  EXPECT_TRUE(hider->fps->enabled());
  EXPECT_TRUE(On(hider->miniMapa));
  EXPECT_FALSE(On(hider->bntEsconderUIlogo));
  EXPECT_TRUE(BannerVisible());
}

TEST_F(PhotoModeTest, ThreeDotsShowThenHideTheTwoButtons) {
  world.Step(0.02);
  const auto& t = hider->esconderBntsTresPontos;
  // Three presses show that the button alternates, and that the first press after the start shows
  // the pair rather than hiding it.
  for (bool expected : {true, false, true}) {
    hider->MostrarBntTresPontos();
    EXPECT_EQ(On(t.bntFiltro), expected);
    EXPECT_EQ(On(t.bntDiaNoite), expected);
  }
}

TEST_F(PhotoModeTest, CharacterScreenHidesTheDanceImageButKeepsTheButton) {
  personagem->DesativarBotoes();
  for (const auto& o : personagem->objetos) EXPECT_FALSE(On(o));
  EXPECT_FALSE(On(personagem->carretinhaBnt));
  // The dance button's object stays active and only its Image is disabled, unlike the other
  // elements here, which are deactivated whole. Code that needs the object can still reach it as
  // active while nothing of that image is drawn.
  EXPECT_TRUE(personagem->bntDanca->gameObject().activeSelf());
  EXPECT_FALSE(personagem->bntDanca->gameObject().GetComponent<eng::ui::Image>()->enabled());
  EXPECT_FALSE(BannerVisible());
  personagem->AtivarBotoes();
  for (const auto& o : personagem->objetos) EXPECT_TRUE(On(o));
  EXPECT_TRUE(personagem->bntDanca->gameObject().GetComponent<eng::ui::Image>()->enabled());
  EXPECT_TRUE(BannerVisible());
}

}  // namespace
