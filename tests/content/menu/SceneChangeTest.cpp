// The game's scene changes as a player makes them, with the advert overlay drawn over
// every scene as the game has it: menu to city and back, menu to the car side and back,
// and the handling bench restarted over itself. What is kept across a change (the
// overlay, the advert controller) keeps all of its objects, and nothing left behind
// points at a scene that is gone (the sanitizer build stops on such a read).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/kits/Adverts.h"
#include "engine/kits/LocalAdvertOverlay.h"
#include "engine/render/SceneLighting.h"
#include "game/ads/AdmobAds.h"
#include "game/bike/BikeCamera.h"
#include "game/custom/LojaDeCapacete.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/MenuController_Tarvesk.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

class SceneChangeTest : public ::testing::Test {
 protected:
  // Started as the game starts: the first scene, then the overlay over it.
  void Start(const char* scene) {
    ASSERT_TRUE(tw.Load(scene));
    overlay = eng::LocalAdvertOverlay::Create(tw.world());
    ASSERT_TRUE(overlay);
    tw.Run(1.5);  // the advert service loads its banner, interstitial and video
  }
  void Tap(eng::Key k) { tw.Tap(k); }
  bool Shown(const std::string& name) { return tw.Shown(name); }
  eng::LocalAdvertService& Ads() { return *tw.world().Ext<eng::Adverts>().local(); }
  // Runs frames until `done` holds (at most `seconds`); closes an interstitial that a
  // scene change opened, as the player would.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (Ads().showingInterstitial()) Ads().CloseInterstitial();
      if (done()) return true;
      tw.Frames(1);
    }
    return done();
  }
  void PressThroughWelcome() {
    for (int i = 0; i < 8 && Shown("PainelTutorial1"); ++i) Tap(eng::Key::Return);
    ASSERT_FALSE(Shown("PainelTutorial1"));
  }
  bool MenuUp() {
    MenuController_Tarvesk* m = MenuController_Tarvesk::Instance();
    return m && tw.world().GetSceneByName("Menu") && tw.world().pendingSceneOperations() == false;
  }

  // The overlay and the advert controller are whole, in the kept scene, and work.
  void ExpectKeptWhole(const std::string& where) {
    ASSERT_TRUE(overlay) << where;
    eng::GameObject& canvas = overlay->gameObject();
    std::vector<eng::Transform*> all{&canvas.transform()};
    for (size_t i = 0; i < all.size(); ++i)
      for (eng::Transform* c : all[i]->children()) all.push_back(c);
    EXPECT_GT(all.size(), 6u) << where << ": the banner, the two panels and their labels and buttons";
    for (eng::Transform* t : all)
      EXPECT_EQ(t->gameObject().scene(), canvas.scene()) << where << ": " << t->gameObject().name;
    for (eng::GameObject* g : {overlay->banner.get(), overlay->interstitial.get(), overlay->video.get()}) {
      ASSERT_TRUE(g) << where;
      EXPECT_EQ(&g->transform().root()->gameObject(), &canvas) << where;
    }
    AdmobAds* ads = AdmobAds::Instance();
    ASSERT_TRUE(ads) << where;
    EXPECT_EQ(ads->gameObject().scene(), canvas.scene()) << where << ": both are kept across scene changes";
  }

  testsupport::TestWorld tw;
  eng::Ref<eng::LocalAdvertOverlay> overlay;
};

TEST_F(SceneChangeTest, MenuToCityAndBack) {
  eng::ResetLogOnce();
  testlog::LogCapture log;
  Start("Menu");
  PressThroughWelcome();
  ASSERT_TRUE(overlay->banner->activeSelf()) << "the menu shows the banner";
  for (int round = 1; round <= 2; ++round) {
    const std::string r = "round " + std::to_string(round);
    Tap(eng::Key::Return);  // Play
    ASSERT_TRUE(RunUntil([&] { return GameController_Tarvesk::Instance() && Moto::Instance(); })) << r;
    tw.Run(1.0);
    EXPECT_EQ(tw.world().GetSceneByName("Menu"), nullptr) << r;
    EXPECT_FALSE(overlay->banner->activeSelf()) << r << ": the city keeps the banner hidden";
    ExpectKeptWhole("city, " + r);

    tw.world().LoadSceneAsync("Menu");
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); })) << r;
    tw.Run(0.5);
    EXPECT_EQ(tw.world().GetSceneByName("MapaNovo"), nullptr) << r;
    EXPECT_EQ(tw.world().GetSceneByName("Manha"), nullptr) << r << ": the city's lighting went with it";
    PressThroughWelcome();
    EXPECT_TRUE(overlay->banner->activeSelf()) << r << ": the menu shows the held banner again";
    ExpectKeptWhole("menu again, " + r);
  }
  for (const auto& l : log.lines()) {
    EXPECT_EQ(l.text.find("no audio listener"), std::string::npos) << "the menu plays nothing to miss: " << l.text;
    EXPECT_LT(l.level, spdlog::level::err) << l.text;
  }
}

TEST_F(SceneChangeTest, MenuToCarSideAndBack) {
  Start("Menu");
  PressThroughWelcome();
  for (int round = 1; round <= 2; ++round) {
    const std::string r = "round " + std::to_string(round);
    Tap(eng::Key::C);  // Cars
    ASSERT_TRUE(RunUntil([&] { return tw.world().GetSceneByName("LadoCarro") && !tw.world().pendingSceneOperations(); }))
        << r;
    tw.Run(1.0);
    ASSERT_TRUE(Shown("BntMenu")) << r;
    ExpectKeptWhole("car side, " + r);

    Tap(eng::Key::Escape);  // back to the menu
    ASSERT_TRUE(RunUntil([&] { return MenuUp(); })) << r;
    tw.Run(0.5);
    EXPECT_EQ(tw.world().GetSceneByName("LadoCarro"), nullptr) << r;
    PressThroughWelcome();
    ExpectKeptWhole("menu again, " + r);
  }
}

// R restarts the bench over itself; each restart ends lit by day, as the bench started.
TEST_F(SceneChangeTest, BenchRestartedOverItselfKeepsItsDaylight) {
  testlog::LogCapture log;
  Start("BancadaMoto");
  ASSERT_TRUE(tw.world().GetSceneByName("Manha"));
  for (int restart = 1; restart <= 4; ++restart) {
    const std::string r = "restart " + std::to_string(restart);
    eng::Ref<BikeCamera> old(BikeCamera::Instance());
    ASSERT_TRUE(old) << r;
    Tap(eng::Key::R);
    ASSERT_TRUE(RunUntil([&] { return !old && BikeCamera::Instance() && !tw.world().pendingSceneOperations(); })) << r;
    tw.Run(0.2);
    EXPECT_EQ(tw.world().activeScene()->name(), "BancadaMoto") << r;
    EXPECT_EQ(tw.world().sceneCount(), 2) << r << ": the bench and its lighting";
    EXPECT_TRUE(tw.world().GetSceneByName("Manha")) << r;
    auto lights = tw.world().FindObjectsOfType<eng::SceneLighting>();
    ASSERT_EQ(lights.size(), 1u) << r;
    EXPECT_EQ(lights[0]->gameObject().scene()->name(), "Manha") << r;
    ExpectKeptWhole("bench, " + r);
  }
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

// Started in the city, without the menu: the helmet shop is what makes the advert
// controller, and its hide holds; leaving the shop shows the banner.
TEST_F(SceneChangeTest, CityStartedAloneKeepsTheBannerHiddenInTheFirstShop) {
  Start("MapaNovo");
  LojaDeCapacete* loja = LojaDeCapacete::Instance();
  ASSERT_TRUE(loja);
  loja->EntrarLojaCapacete();
  tw.Run(2.0);  // the controller starts and its banner loads
  ASSERT_TRUE(AdmobAds::Instance()->bannerView && AdmobAds::Instance()->bannerView->loaded());
  EXPECT_EQ(Ads().visibleBanner(), nullptr);
  EXPECT_FALSE(overlay->banner->activeSelf());
  loja->SairLojaCapacete();
  tw.Run(0.5);
  EXPECT_TRUE(overlay->banner->activeSelf());
  ExpectKeptWhole("city");
}

}  // namespace
