/*
 * Checks how a loading script turns load progress into a bar fill and a percentage label, then
 * runs whole scene changes against a scripted advert service. The fixture registers a start scene
 * that holds the script and a destination scene that counts its builds, loads the first and
 * completes the pending adverts. Its tests call MudarCena and, where a load follows, step the
 * world frame by frame, reading the result from the scene objects, the service and the build
 * count.
 */
#include <gtest/gtest.h>

#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/ui/LoadingBarScript.h"

namespace {

TEST(LoadingBarFill, FollowsTheLoadUpTo90Percent) {
  struct Case {
    float progress, fill;
    const char* text;
  };
  // The fill is progress divided by 0.9 and held within 0 to 1: 0.45 gives 0.5 and "50%", 1.0
  // would give 1.11 and stays at 1, and -0.2 becomes 0.
  for (const Case& c : std::vector<Case>{{0.0f, 0.0f, "0%"},
                                         {0.45f, 0.5f, "50%"},
                                         {0.9f, 1.0f, "100%"},
                                         {1.0f, 1.0f, "100%"},
                                         {-0.2f, 0.0f, "0%"}}) {
    const float fill = LoadingBarScript::Preenchimento(c.progress);
    EXPECT_FLOAT_EQ(fill, c.fill) << c.progress;
    EXPECT_EQ(LoadingBarScript::Porcentagem(fill), c.text) << c.progress;
  }
}

TEST(LoadingBarFill, HalvesRoundToTheEvenNeighbour) {
  struct Case {
    float fill;
    const char* text;
  };
  // 0.125, 0.375 and 0.625 are exact in binary, so they give true halves: 12.5 goes down to 12,
  // 37.5 up to 38 and 62.5 down to 62.
  for (const Case& c : std::vector<Case>{{0.125f, "12%"}, {0.135f, "14%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.5f, "50%"}})
    EXPECT_EQ(LoadingBarScript::Porcentagem(c.fill), c.text) << c.fill;
}

class LoadingBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PrefStore::OpenInMemory();
    eng::LocalAdvertService::Config c;
    // With -1 a request stays pending until CompleteLoads is called, so a test decides when an
    // advert is ready.
    c.loadDelay = -1;
    auto s = std::make_unique<eng::LocalAdvertService>(c);
    // Ownership moves to the world on the next line, so the plain pointer has to be taken first.
    service = s.get();
    world.Ext<eng::Adverts>().SetService(std::move(s));
    world.MakeCurrent();
    eng::SceneRegistry::Register("LoadingFrom", [this](eng::World& w) {
      panel = w.CreateObject("Panel");
      panel->SetActive(false);
      GameObject* canvas = eng::ui::CreateCanvas(w, "Canvas");
      bar = eng::ui::CreateImage(w, "Bar", canvas);
      bar->fillAmount = 0;
      text = eng::ui::CreateText(w, "Text", canvas, "");
      loading = w.CreateObject("Loading")->AddComponent<LoadingBarScript>();
      loading->LoadingSceneName = "LoadingTo";
      loading->panelLoading = panel;
      loading->loadingBar = bar;
      loading->loadingText = text;
    });
    eng::SceneRegistry::Register("LoadingTo", [this](eng::World& w) {
      ++builds;
      w.CreateObject("Arrived");
    });
    ASSERT_TRUE(world.LoadScene("LoadingFrom"));
    // The order counts: the controller exists before the frame runs, and CompleteLoads then
    // finishes what is pending at that moment.
    AdmobAds::Instance();
    world.Step(0.02);
    service->CompleteLoads();
  }
  void TearDown() override { eng::PrefStore::Close(); }
  using GameObject = eng::GameObject;

  eng::World world;
  eng::LocalAdvertService* service = nullptr;
  LoadingBarScript* loading = nullptr;
  GameObject* panel = nullptr;
  eng::ui::Image* bar = nullptr;
  eng::ui::Text* text = nullptr;
  int builds = 0;
};

TEST_F(LoadingBarTest, PlayHidesTheBannerShowsTheInterstitialAndLoadsBehindTheBar) {
  AdmobAds* ads = AdmobAds::Instance();
  ASSERT_TRUE(service->visibleBanner());
  // What each rendered frame shows, while the loading scene is still there.
  eng::Ref<eng::ui::Text> label(text);
  eng::Ref<eng::ui::Image> fill(bar);
  std::vector<std::pair<std::string, float>> shown;
  bool bannerSeen = false;
  // The handles turn false once the loading scene is destroyed, which ends the recording. The
  // locals are captured by reference, so frames may run only while this test body is active.
  world.AddHook(eng::Phase::Render, 0, [&] {
    if (label && fill) shown.emplace_back(label->text, fill->fillAmount);
    bannerSeen = bannerSeen || service->visibleBanner();
  });
  loading->MudarCena();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(service->visibleBanner());
  EXPECT_TRUE(service->showingInterstitial()) << "the loaded interstitial shows";
  ads->ShowBanner();  // something shows the banner during the load
  for (int i = 0; i < 3; ++i) world.Step(0.02);
  EXPECT_FALSE(bannerSeen) << "hidden again before the frame is drawn";
  // The scene is built at the end of the first frame (progress 0.9) and activated at
  // the end of the next.
  const std::vector<std::pair<std::string, float>> expected = {{"0%", 0.0f}, {"100%", 1.0f}};
  // Three frames ran but only two entries are expected, because the label and bar are gone by the
  // third.
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(world.Find("Arrived"));
  EXPECT_EQ(builds, 1);
}

TEST_F(LoadingBarTest, SecondPressDuringTheLoadIsIgnored) {
  loading->MudarCena();
  ASSERT_TRUE(loading->carregando());
  // The advert object serves as an identity: a second request would replace it, and the comparison
  // below would fail.
  const auto interstitial = AdmobAds::Instance()->mInterestitialAd;
  loading->MudarCena();
  EXPECT_EQ(AdmobAds::Instance()->mInterestitialAd, interstitial) << "no second interstitial request";
  for (int i = 0; i < 4; ++i) world.Step(0.02);
  EXPECT_EQ(builds, 1) << "one load";
  EXPECT_TRUE(world.Find("Arrived"));
}

TEST_F(LoadingBarTest, NoInterstitialLoadedStillChangesSceneAndRequestsOne) {
  // The fixture's interstitial is already loaded, so it is dropped and the new one is left pending
  // by not calling CompleteLoads.
  AdmobAds::Instance()->mInterestitialAd.reset();
  AdmobAds::Instance()->RequestInterstitial();  // not loaded yet
  const auto pending = AdmobAds::Instance()->mInterestitialAd;
  loading->MudarCena();
  EXPECT_NE(AdmobAds::Instance()->mInterestitialAd, pending) << "a new interstitial is requested";
  world.Step(0.02);
  EXPECT_FALSE(service->showingInterstitial());
  world.Step(0.02);
  EXPECT_TRUE(world.Find("Arrived"));
}

TEST_F(LoadingBarTest, UnknownSceneLeavesTheMenuUsable) {
  loading->LoadingSceneName = "NoSuchScene";
  loading->MudarCena();
  // A failed load has to clear the loading state, or the guard against a second press would also
  // ignore the player's next choice.
  EXPECT_FALSE(loading->carregando());
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
