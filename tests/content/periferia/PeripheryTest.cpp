// The city's periphery, headless: day and night with one lighting scene loaded at a
// time, the colour filters on every city camera, the pump panel opened at the station,
// and the clothes shop's choices kept over a restart and its banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/core/World.h"
#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ColorGrading.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAds.h"
#include "game/character/PersonagemController.h"
#include "game/flow/ClimaController.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/flow/PostoDeGasolina.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

// Each test starts in a freshly loaded city. The world sits behind a pointer so that a test can
// drop it and build another halfway through. The log is declared before the world and so is
// destroyed after it.
class PeripheryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ResetLogOnce();
    Start();
  }
  // Also called in mid-test to play a restart. There a failed load ends only this function and not
  // the calling test, so the caller must check what it fetches afterwards.
  void Start() {
    tw = std::make_unique<testsupport::TestWorld>();
    tw->world().MakeCurrent();
    ASSERT_TRUE(tw->Load("MapaNovo"));
    tw->Frames(3);
  }
  // The world goes first, while the store is still open, so objects that use it on their way out
  // still find it. Closing it here also ends what a restart within a test relies on.
  void TearDown() override {
    tw.reset();
    eng::PrefStore::Close();
  }
  // False both for a scene the world does not know and for one that is still loading.
  bool Loaded(const char* s) const {
    const eng::Scene* sc = tw->world().GetSceneByName(s);
    return sc && sc->isLoaded();
  }
  // Fires the button's event directly, without a pointer or a check that the button is on screen.
  // Tests that care about visibility must check it themselves.
  void Click(const char* name) {
    eng::GameObject* go = tw->FindAny(name);
    ASSERT_TRUE(go) << name;
    go->GetComponent<eng::ui::Button>()->onClick.Invoke();
  }
  // Lines that mention `what`.
  int Logged(const std::string& what) const {
    int n = 0;
    // The comparison adds 1 or 0, so a line that mentions the text twice still counts once.
    for (const testlog::Line& l : log.lines()) n += l.text.find(what) != std::string::npos;
    return n;
  }
  testlog::LogCapture log;  // from before the city loads
  std::unique_ptr<testsupport::TestWorld> tw;
};

TEST_F(PeripheryTest, TheCityComesUpByDayAndSwapsToNightAndBackWithOneLightingScene) {
  tw->Frames(10);
  EXPECT_TRUE(Loaded("Manha"));
  EXPECT_FALSE(Loaded("Noite"));
  EXPECT_EQ(Logged("scene 'Manha' not loaded"), 0) << "the day scene is asked for once, by the day/night start-up";
  EXPECT_EQ(Logged("could not be loaded"), 0);
  ClimaController* clima = tw->Get<ClimaController>();
  ASSERT_TRUE(clima);
  EXPECT_EQ(clima->Cameras.size(), 4u) << "on foot, and the three riding cameras";
  Click("BntTresPontos");
  ASSERT_TRUE(tw->FindAny("BntDiaNoite")->activeSelf());
  // The city starts by day, so the first click must bring night and the second day again.
  for (const char* want : {"Noite", "Manha"}) {
    Click("BntDiaNoite");
    // Checked after every frame, since an overlap could last a single one. A frame with neither
    // scene loaded is accepted; both together are not.
    for (int i = 0; i < 12; ++i) {
      tw->Frames(1);
      EXPECT_FALSE(Loaded("Manha") && Loaded("Noite"));
    }
    EXPECT_TRUE(Loaded(want));
    EXPECT_EQ(tw->world().activeScene()->name(), "MapaNovo");
  }
  EXPECT_EQ(Logged("not loaded"), 0);
  // One click moves on to the filter at index 1, and each grading found must then hold that same
  // texture.
  Click("BntFiltro");
  for (eng::ColorGrading* g : tw->world().FindObjectsOfType<eng::ColorGrading>(true))
    EXPECT_EQ(g->lookupTexture, clima->Filters[1]);
}

// Photo mode, from either interface's photo button, leaves nothing of the three-dots
// menu on screen, however it was left; the picture taken, it comes back as it was.
TEST_F(PeripheryTest, PhotoModeClearsTheThreeDotsButtonsAndBringsThemBackAsTheyWere) {
  const char* const botoes[] = {"BntTresPontos", "BntFiltro", "BntDiaNoite"};
  // Asks for activeInHierarchy, so a button also counts as hidden when one of its parents is
  // switched off.
  auto shown = [&](const char* name) { return tw->FindAny(name)->activeInHierarchy(); };
  struct Toggle {
    const char *foto, *logo;
  };
  for (const Toggle t : {Toggle{"BntPrintPlayer", "BntLogoPlayer"}, Toggle{"BntPrintMoto", "BntLogoMoto"}}) {
    for (bool aberto : {true, false}) {
      SCOPED_TRACE(std::string(t.foto) + (aberto ? ", three dots open" : ", three dots shut"));
      // The three-dots button toggles, so it is clicked only when the menu is not yet in the
      // wanted state. The state carries over between passes: the first pair ends shut, so the
      // second begins with a click that opens it.
      if (shown("BntFiltro") != aberto) Click("BntTresPontos");
      ASSERT_EQ(shown("BntDiaNoite"), aberto);
      Click(t.foto);
      tw->Frames(1);
      for (const char* b : botoes) EXPECT_FALSE(shown(b)) << b << " in photo mode";
      Click(t.logo);
      tw->Frames(1);
      EXPECT_TRUE(shown("BntTresPontos"));
      EXPECT_EQ(shown("BntFiltro"), aberto);
      EXPECT_EQ(shown("BntDiaNoite"), aberto);
    }
  }
}

TEST_F(PeripheryTest, ThePumpPanelOpensAtTheStationAndCountsTheAmountTyped) {
  eng::GameObject* tela = tw->FindAny("CanvasPosto");
  ASSERT_TRUE(tela);
  EXPECT_FALSE(tela->activeSelf());
  eng::GameObject* zona = tw->FindAny("ZonaPosto");
  ASSERT_TRUE(zona);
  zona->GetComponent<EventosCenas>()->EnterEvent.Invoke();  // the motorbike rides in
  EXPECT_TRUE(tela->activeSelf());
  // The digits are appended: 2 and then 5 make 25, which at 5 per litre gives 5.00 LT.
  Click("Tecla2");
  Click("Tecla5");
  auto* posto = tw->Get<PostoDeGasolina>();
  EXPECT_EQ(posto->dinheiro->text, "$B: 25");
  EXPECT_EQ(posto->qtdLitro->text, "5.00 LT");
  Click("BntAbastecer");
  // Filling takes time, so frames run until it has ended. The money counts down to 0.00 while the
  // litres stay at the amount bought.
  tw->Frames(250);
  EXPECT_FALSE(posto->abastecer);
  EXPECT_EQ(posto->dinheiro->text, "$B: 0.00");
  EXPECT_EQ(posto->qtdLitro->text, "5.00 LT");
  zona->GetComponent<EventosCenas>()->ExitEvent.Invoke();
  EXPECT_FALSE(tela->activeSelf());
}

TEST_F(PeripheryTest, TheClothesShopDressesTheRiderAndARestartKeepsIt) {
  eng::GameObject* entrar = tw->FindAny("BntEntrarLojaRoupa");
  ASSERT_TRUE(entrar);
  EXPECT_FALSE(entrar->activeInHierarchy());
  tw->FindAny("ZonaLojaRoupas")->GetComponent<EventosCenaPersonagem>()->PersonagemEnterEvent.Invoke();
  EXPECT_TRUE(entrar->activeInHierarchy());
  Click("BntEntrarLojaRoupa");
  EXPECT_TRUE(tw->FindAny("PainelLojaRoupa")->activeInHierarchy());
  Click("BntSkin2");
  tw->Frames(2);
  // The outfit is set through the controller, not a button. Skin 2 and outfit 4 differ, so values
  // stored the wrong way round would show.
  PersonagemController::Instance()->TrocarRoupaPersonagem(4);
  Click("BntSairLojaRoupa");
  EXPECT_FALSE(tw->FindAny("PainelLojaRoupa")->activeInHierarchy());

  tw.reset();  // the store stays open: a restart
  Start();
  // Fetched again, because the earlier controller went with the old world.
  PersonagemController* pc = PersonagemController::Instance();
  ASSERT_TRUE(pc);
  EXPECT_EQ(pc->personagem.numMeshSkinEscolhido, 2);
  EXPECT_EQ(pc->personagem.numRoupaEscolhida, 4);
}

TEST_F(PeripheryTest, LeavingTheClothesShopShowsTheBannerUnlessAVideoRemovedIt) {
  AdmobAds* ads = AdmobAds::Instance();
  tw->Frames(1);
  // Finishes the banner load at once. The frame before lets the advert controller start, and the
  // one after lets the result take effect.
  tw->world().Ext<eng::Adverts>().local()->CompleteLoads();
  tw->Frames(1);
  auto banner = [ads] { return ads->bannerView && ads->bannerView->visible(); };
  ASSERT_TRUE(banner());
  // The plain visit must come first: nothing in this test takes the reward back, so the banner
  // stays away once it is given.
  for (bool removido : {false, true}) {
    if (removido) GameController_Tarvesk::Instance()->PremioVideoRewarded("removerBanner");
    tw->FindAny("ZonaLojaRoupas")->GetComponent<EventosCenaPersonagem>()->PersonagemEnterEvent.Invoke();
    Click("BntEntrarLojaRoupa");
    EXPECT_FALSE(banner()) << "inside the shop";
    Click("BntSairLojaRoupa");
    EXPECT_EQ(banner(), !removido) << (removido ? "after the removed-banner reward" : "no reward");
  }
}

}  // namespace
