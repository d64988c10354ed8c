// The local advert service's overlay: it shows what the service shows, and its close
// buttons are the player's way out of an interstitial or a rewarded video.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Adverts.h"
#include "engine/kits/LocalAdvertOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Sets up a world whose advert service is the local one, with an overlay that shows its state. The
// world's Adverts owns the service; the raw pointers are only for driving and looking at it.
class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    eng::LocalAdvertService::Config c;
    // With this delay an advert stays unloaded until a test calls CompleteLoads, so the state in
    // between can be checked.
    c.loadDelay = -1;
    // Short enough that 70 frames of 1/60 s, about 1.17 s, play it to the end.
    c.videoSeconds = 1;
    auto s = std::make_unique<eng::LocalAdvertService>(c);
    // Taken before the move below, which leaves s empty.
    service = s.get();
    world.Ext<eng::Adverts>().SetService(std::move(s));
    overlay = eng::LocalAdvertOverlay::Create(world);
    world.Step(0.02);
  }
  // Runs the button's click handlers directly, with no pointer event, then steps once so that the
  // panel can follow the service. A missing Close child fails the test but returns only from this
  // helper.
  void Close(eng::GameObject* panel) {
    eng::Transform* t = panel->transform().Find("Close");
    ASSERT_TRUE(t);
    t->gameObject().GetComponent<eng::ui::Button>()->onClick.Invoke();
    world.Step(0.02);
  }
  eng::World world;
  eng::LocalAdvertService* service = nullptr;
  eng::LocalAdvertOverlay* overlay = nullptr;
};

TEST_F(OverlayTest, ShowsTheBannerOnlyWhileTheServiceDoes) {
  auto banner = service->CreateBanner("b", eng::AdPosition::Top);
  // Nothing calls Show on the banner: finishing its load is enough to bring it up.
  banner->LoadAd();
  world.Step(0.02);
  EXPECT_FALSE(overlay->banner->activeSelf()) << "not loaded yet";
  service->CompleteLoads();
  world.Step(0.02);
  EXPECT_TRUE(overlay->banner->activeSelf());
  banner->Hide();
  world.Step(0.02);
  EXPECT_FALSE(overlay->banner->activeSelf());
}

TEST_F(OverlayTest, VideoCountsDownAndItsCloseButtonEarnsTheRewardOnlyAtTheEnd) {
  eng::RewardedVideo& v = service->SharedRewardedVideo();
  int rewards = 0, closes = 0;
  v.OnAdRewarded.Add([&] { ++rewards; });
  v.OnAdClosed.Add([&] { ++closes; });
  // The first round closes the video at once, the second after its full length. The counters run
  // on across both rounds, so rewards goes 0, then 1, while closes counts both and ends at 2.
  for (bool watched : {false, true}) {
    v.LoadAd("v");
    service->CompleteLoads();
    v.Show();
    world.Step(0.02);
    ASSERT_TRUE(overlay->video->activeSelf());
    // At most one step of 0.02 s has run off, so a remainder such as 0.98 s must still read as 1,
    // not be cut down to 0.
    EXPECT_EQ(overlay->videoCountdown->text, overlay->videoText + ": 1 s");
    if (watched) world.RunFrames(70, 1.0 / 60.0);
    Close(overlay->video.get());
    EXPECT_FALSE(overlay->video->activeSelf());
    EXPECT_EQ(rewards, watched ? 1 : 0);
  }
  EXPECT_EQ(closes, 2);
}

TEST_F(OverlayTest, InterstitialClosesWithItsButton) {
  auto ad = service->CreateInterstitial("i");
  ad->LoadAd();
  service->CompleteLoads();
  ad->Show();
  world.Step(0.02);
  ASSERT_TRUE(overlay->interstitial->activeSelf());
  Close(overlay->interstitial.get());
  // The button has to end the advert in the service as well as hide the panel.
  EXPECT_FALSE(service->showingInterstitial());
  EXPECT_FALSE(overlay->interstitial->activeSelf());
}

// As a phone's advert does, a full-screen one keeps the player's keys from the game under
// it; the left button still reaches its close button. A key held through the close
// counts again once it has been released and pressed anew.
TEST_F(OverlayTest, AFullScreenAdvertKeepsTheKeysFromTheGameUntilItCloses) {
  // The test keeps a share of the source, so it can go on changing next after handing it over.
  auto input = std::make_shared<eng::ScriptedInput>();
  eng::Input& in = world.Ext<eng::Input>();
  in.SetSource(input);
  auto interstitial = service->CreateInterstitial("i");
  eng::RewardedVideo& video = service->SharedRewardedVideo();
  struct Kind {
    const char* name;
    std::function<void()> show;
    eng::GameObject* panel;
  };
  // The lambdas refer to the adverts above and run only inside the loop below, while those are
  // alive.
  const Kind kinds[] = {
      {"interstitial", [&] { interstitial->LoadAd(); service->CompleteLoads(); interstitial->Show(); },
       overlay->interstitial.get()},
      {"rewarded video", [&] { video.LoadAd("v"); service->CompleteLoads(); video.Show(); }, overlay->video.get()},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // Drops what the round before left set, such as Return. W is set again before a step runs, so
    // in the second round it simply stays held.
    input->next = {};
    input->next.Set(eng::Key::W, true);  // riding when the advert comes up
    world.Step(0.02);
    ASSERT_TRUE(in.GetKey(eng::Key::W));
    k.show();
    world.Step(0.02);
    ASSERT_TRUE(k.panel->activeSelf());
    // W was down before the advert and Return goes down during it, so both a held key and a fresh
    // press are tried.
    input->next.Set(eng::Key::Return, true);
    // Index 0 must get through to the interface, while index 1 must not reach the game.
    input->next.mouseButtons = {true, true, false};
    input->next.mouseDelta = {30, 0};
    world.Step(0.02);
    EXPECT_FALSE(in.GetKey(eng::Key::W));
    EXPECT_FALSE(in.GetKeyDown(eng::Key::Return));
    EXPECT_FALSE(in.anyKey());
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(in.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_TRUE(in.GetMouseButton(0)) << "the interface still gets the pointer";
    input->next.mouseButtons = {false, false, false};
    Close(k.panel);
    world.Step(0.02);
    EXPECT_FALSE(in.GetKey(eng::Key::W)) << "held since before the advert";
    // W has to be seen up for a whole step; setting it false and true with no step between would
    // show no change.
    input->next.Set(eng::Key::W, false);
    world.Step(0.02);
    input->next.Set(eng::Key::W, true);
    world.Step(0.02);
    EXPECT_TRUE(in.GetKeyDown(eng::Key::W));
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 1.0f);
  }
}

}  // namespace
