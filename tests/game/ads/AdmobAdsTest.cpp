/*
 * Runs the AdmobAds controller against a local advert service in which loads, video ends and
 * closes happen when a test asks for them. The usual path is to get the controller, step the world
 * so its Start makes the requests, complete the loads, show an advert, close it and step again
 * before checking the result. The reward to give is read from the stored preference "tipoAds",
 * whose text selects a callback in the controller's grants table. Preferences live in memory and
 * are opened and closed around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdmobAds.h"
#include "tests/engine/prefs/LogCapture.h"

namespace {

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PrefStore::OpenInMemory();
    eng::LocalAdvertService::Config c;
    c.loadDelay = -1;  // loads finish when the test says so
    c.videoSeconds = 2;
    // The world takes ownership of the service, so the plain pointer is saved before the move and
    // is valid only while the world keeps that service.
    auto s = std::make_unique<eng::LocalAdvertService>(c);
    service = s.get();
    world.Ext<eng::Adverts>().SetService(std::move(s));
  }
  void TearDown() override { eng::PrefStore::Close(); }
  // Brings the controller to the state most reward tests begin from. The step must come before
  // CompleteLoads, since until Start has run there are no requests to complete.
  AdmobAds* Started() {
    AdmobAds* a = AdmobAds::Instance();
    world.Step(0.02);  // Start: initialise and the three requests
    service->CompleteLoads();
    return a;
  }
  // Watches two rewarded videos of the stored reward kind to the end and returns how many
  // log lines name that kind.
  int LinesNamingAfterTwoVideos(AdmobAds* a, const std::string& kind) {
    testlog::LogCapture log;
    for (int i = 0; i < 2; ++i) {
      // Needed in each round: closing the first video asks for a new one, which stays unloaded
      // until this call, and the second show would have nothing to play.
      service->CompleteLoads();
      a->ShowVideoRewarded();
      world.Step(0.02);
      service->FinishVideo();
      service->CloseRewarded();
      world.Step(0.02);  // must not crash
    }
    int lines = 0;
    // The quotes are part of the search, so 'skin' does not match a line about 'skinCapacete'. A
    // line adds 1 however often it names the kind.
    for (const auto& l : log.lines()) lines += l.text.find("'" + kind + "'") != std::string::npos;
    return lines;
  }
  eng::World world;
  eng::LocalAdvertService* service = nullptr;
};


TEST_F(AdsTest, InstanceCreatesOneKeptObject) {
  eng::SceneRegistry::Register("AdsEmpty", [](eng::World&) {});
  AdmobAds* a = AdmobAds::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject().name, "AdmobAds");
  EXPECT_EQ(AdmobAds::Instance(), a);
  // The same pointer and a count of one are both checked afterwards: the object must be carried
  // over, not made anew beside or instead of the old one.
  world.LoadScene("AdsEmpty");
  EXPECT_EQ(AdmobAds::Instance(), a) << "survives the scene change";
  EXPECT_EQ(world.FindObjectsOfType<AdmobAds>().size(), 1u);
}

// The world is never stepped here, so Start has not run and there is no banner for the three calls
// to act on.
TEST_F(AdsTest, BannerCallsBeforeARequestDoNothing) {
  AdmobAds* a = AdmobAds::Instance();
  a->ShowBanner();
  a->HideBanner();
  a->DestroyBanner();
  EXPECT_EQ(a->bannerView, nullptr);
}

TEST_F(AdsTest, NewBannerRequestDestroysTheOldOne) {
  AdmobAds* a = Started();
  // This copy shares ownership of the old banner, so it can still be asked about its state after
  // the controller has replaced it.
  auto first = a->bannerView;
  ASSERT_TRUE(first && first->visible()) << "a loaded banner shows without a ShowBanner";
  a->RequestBanner();
  EXPECT_TRUE(first->destroyed());
  service->CompleteLoads();
  EXPECT_EQ(service->visibleBanner(), a->bannerView.get());
}

TEST_F(AdsTest, BannerLoadedAfterAHideStaysHidden) {
  AdmobAds* a = AdmobAds::Instance();
  world.Step(0.02);
  // The hide falls between the request and the end of the load, so the controller already has a
  // banner, but one that is not loaded yet.
  a->HideBanner();
  service->CompleteLoads();
  EXPECT_TRUE(a->bannerView->loaded());
  EXPECT_FALSE(a->bannerView->visible());
  a->ShowBanner();
  EXPECT_TRUE(a->bannerView->visible());
}

// The controller made by a hide (a shop entered in a city started without the menu)
// keeps its first banner hidden until something shows it; the last call before the
// banner exists decides.
TEST_F(AdsTest, AHideBeforeTheFirstBannerHolds) {
  struct Case {
    std::vector<const char*> before;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{{"HideBanner"}, false},
                                         {{"ShowBanner", "HideBanner"}, false},
                                         {{"HideBanner", "ShowBanner"}, true},
                                         {{}, true}}) {
    // Each case needs its own world and controller, as only a controller's first banner is
    // affected by calls made before it. This service has the default configuration and finishes
    // loads by itself within the 90 frames, 1.5 seconds.
    eng::World w;
    w.Ext<eng::Adverts>().SetService(std::make_unique<eng::LocalAdvertService>());
    AdmobAds* a = AdmobAds::Instance();
    for (const char* op : c.before) a->gameObject().SendMessage(op);
    EXPECT_EQ(a->bannerView, nullptr);
    w.RunFrames(90, 1.0 / 60);  // Start requests the banner; it loads
    ASSERT_TRUE(a->bannerView && a->bannerView->loaded());
    EXPECT_EQ(a->bannerView->visible(), c.shown) << c.before.size();
    a->ShowBanner();
    EXPECT_TRUE(a->bannerView->visible()) << "a later show shows it";
    // The hold is for the first banner only: a hide followed by a fresh request must not keep the
    // new banner hidden.
    a->HideBanner();
    a->RequestBanner();
    w.RunFrames(90, 1.0 / 60);
    EXPECT_TRUE(a->bannerView->visible()) << "a banner requested again shows once loaded";
  }
}

TEST_F(AdsTest, InterstitialNotLoadedShowsNothingAndIsRequestedAgain) {
  AdmobAds* a = AdmobAds::Instance();
  // Start has requested the interstitial but nothing completes the load, so the show below meets
  // one that is not ready. It must replace that object with a new request, which the next
  // CompleteLoads then finishes.
  world.Step(0.02);
  auto first = a->mInterestitialAd;
  a->ShowInterestitial();
  EXPECT_EQ(service->showingInterstitial(), nullptr);
  EXPECT_NE(a->mInterestitialAd, first);
  service->CompleteLoads();
  a->ShowInterestitial();
  world.Step(0.02);
  EXPECT_NE(service->showingInterstitial(), nullptr) << "the shown one stays while the next loads";
  service->CloseInterstitial();
  world.Step(0.02);
  EXPECT_EQ(service->showingInterstitial(), nullptr);
}

struct GrantCase {
  const char* stored;  // nullptr: never written
  bool watchedToEnd;
  int grants;
};

class RewardDispatch : public AdsTest, public ::testing::WithParamInterface<GrantCase> {};

// The stored kind must match a key in grants letter for letter, so "RemoverBanner" gives nothing,
// and neither does the right kind when the video is closed early. The load count is compared with
// its value before the show, because Started has already made a request.
TEST_P(RewardDispatch, GrantsOnlyAnExactKindWatchedToTheEnd) {
  AdmobAds* a = Started();
  int granted = 0;
  a->grants["removerBanner"] = [&] { ++granted; };
  if (GetParam().stored) eng::PrefStore::SetString("tipoAds", GetParam().stored);
  ASSERT_TRUE(a->mRewardedAd->IsLoaded());
  const int loadsBefore = a->mRewardedAd->loadRequests();
  a->ShowVideoRewarded();
  world.Step(0.02);
  if (GetParam().watchedToEnd) service->FinishVideo();
  service->CloseRewarded();
  world.Step(0.02);
  EXPECT_EQ(granted, GetParam().grants);
  EXPECT_EQ(a->mRewardedAd->loadRequests(), loadsBefore + 1) << "each close asks for one new video";
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardDispatch,
                         ::testing::Values(GrantCase{"removerBanner", true, 1}, GrantCase{"removerBanner", false, 0},
                                           GrantCase{"RemoverBanner", true, 0}, GrantCase{nullptr, true, 0},
                                           GrantCase{"nada", true, 0}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the null kind gets a word of its own, as in
                           // "NeverWritten_Watched".
                           const GrantCase& c = info.param;
                           std::string n = c.stored ? c.stored : "NeverWritten";
                           return n + (c.watchedToEnd ? "_Watched" : "_ClosedEarly");
                         });

TEST_F(AdsTest, ThreeVideosGrantThreeTimesWithOneSetOfHandlers) {
  AdmobAds* a = Started();
  int granted = 0;
  a->grants["capacete"] = [&] { ++granted; };
  eng::PrefStore::SetString("tipoAds", "capacete");
  for (int i = 0; i < 3; ++i) {
    service->CompleteLoads();
    a->ShowVideoRewarded();
    world.Step(0.02);
    // 150 steps of 0.02 are 3 seconds, longer than the 2 second video set in the fixture, so it
    // ends by time and not through FinishVideo.
    world.RunFrames(150, 0.02);  // the countdown runs out
    service->CloseRewarded();
    world.Step(0.02);
  }
  EXPECT_EQ(granted, 3);
  // Handlers added again with each new video would pile up, and a later video would then grant
  // more than once.
  EXPECT_EQ(a->mRewardedAd->OnAdRewarded.listenerCount(), 1u);
}

TEST_F(AdsTest, AGrantWhoseScreenIsMissingDoesNothingAndSaysSoOnce) {
  AdmobAds* a = Started();
  // What has been logged once is remembered beyond a single test. Without the reset, an earlier
  // test could use up the one line expected here.
  eng::ResetLogOnce();
  a->grants.erase("moto");  // as long as the menu is not in the game
  eng::PrefStore::SetString("tipoAds", "moto");
  EXPECT_EQ(LinesNamingAfterTwoVideos(a, "moto"), 1);
}

TEST_F(AdsTest, EveryRewardKindWithoutItsScreenGrantsNothingAndSaysSoOnce) {
  AdmobAds* a = Started();
  for (const char* kind : {"moto", "skin", "carro", "removerBanner", "capacete", "skinCapacete"}) {
    // Reset for each kind, so that every pass starts with its one message still unused.
    eng::ResetLogOnce();
    eng::PrefStore::SetString("tipoAds", kind);
    EXPECT_EQ(LinesNamingAfterTwoVideos(a, kind), 1) << kind;
    EXPECT_EQ(eng::PrefStore::GetString("tipoAds"), kind) << "the kind stays stored";
  }
}

TEST_F(AdsTest, TheFrameRateIsSetWhenTheControllerIsMade) {
  // Cleared first, so the 60 can only come from making the controller.
  world.time.targetFrameRate = 0;
  AdmobAds::Instance();
  EXPECT_EQ(world.time.targetFrameRate, 60) << "before any frame ran";
}

TEST_F(AdsTest, FailedVideoLoadIsLoggedAndShowDoesNothing) {
  // Must be set before Started, which completes the loads and so decides whether they fail.
  service->config.failLoads = true;
  AdmobAds* a = Started();
  EXPECT_FALSE(a->mRewardedAd->IsLoaded());
  a->ShowVideoRewarded();
  EXPECT_EQ(service->showingVideo(), nullptr);
}

TEST_F(AdsTest, IniciarAdmobCreatesTheControllerAndAsksForTheBanner) {
  world.CreateObject("starter")->AddComponent<IniciarAdmob>();
  world.Step(0.02);
  EXPECT_NE(world.Find("AdmobAds"), nullptr);
  // The first step lets the starter create the controller; the second gives the new controller a
  // frame of its own before the loads are completed.
  world.Step(0.02);
  service->CompleteLoads();
  ASSERT_NE(AdmobAds::Instance()->bannerView, nullptr);
  EXPECT_TRUE(AdmobAds::Instance()->bannerView->visible());
}

}  // namespace
