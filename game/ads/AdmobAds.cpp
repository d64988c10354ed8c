/*
 * Runs three kinds of advert through one service. Start initialises the service and requests all
 * three; a banner or interstitial is a new object at each request, while the rewarded video is one
 * shared object that is loaded again. When a video pays out, the stored "tipoAds" value selects
 * the entry of `grants` to run, and closing the video requests the next one. Show calls for
 * full-screen adverts act only on one that has loaded.
 */
#include "game/ads/AdmobAds.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

AdmobAds* AdmobAds::Instance() {
  if (AdmobAds* a = eng::SingleInstance<AdmobAds>::Get()) return a;
  eng::World* w = eng::World::Current();
  // Without a current world there is nowhere to create the controller, so the result is null.
  if (!w) return nullptr;
  eng::GameObject* go = w->CreateObject("AdmobAds");
  w->DontDestroyOnLoad(go);
  AdmobAds* a = go->AddComponent<AdmobAds>();
  eng::SingleInstance<AdmobAds>::Set(a);
  return a;
}

AdmobAds::AdmobAds() : grants(DefaultRewardGrants()) {}

eng::AdvertService& AdmobAds::Service() { return world().Ext<eng::Adverts>().service(); }

// Set when the controller is made, before the frame in which it first runs.
void AdmobAds::Awake() { world().time.targetFrameRate = 60; }

void AdmobAds::Start() {
  // Keeps a second call from initialising the service again and replacing the banner and
  // interstitial.
  if (started_) return;
  started_ = true;
  // The completion callback is empty: the requests below are made without waiting for it.
  Service().Initialize([] {});
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
}

void AdmobAds::RequestBanner() {
  // The held banner goes first, so that no old banner stays on screen out of reach.
  if (bannerView) bannerView->Destroy();
  bannerView = Service().CreateBanner(bannerAdUnitId, eng::AdPosition::Top);
  // Hidden before its load is requested. The flag is then cleared, so it affects one banner only;
  // later requests do not hide theirs.
  if (hideFirstBanner_) bannerView->Hide();
  hideFirstBanner_ = false;
  bannerView->LoadAd();
}

void AdmobAds::ShowBanner() {
  if (bannerView)
    bannerView->Show();
  else
    hideFirstBanner_ = false;
}
void AdmobAds::HideBanner() {
  if (bannerView)
    bannerView->Hide();
  else
    hideFirstBanner_ = true;
}
void AdmobAds::DestroyBanner() {
  if (bannerView) bannerView->Destroy();
}

void AdmobAds::RequestInterstitial() {
  mInterestitialAd = Service().CreateInterstitial(interstitialAdUnitId);
  // The handlers hold a Ref and test it first, because the advert may outlast the controller. Each
  // interstitial is a new object, so they are attached again at every request, before the load
  // that can raise events.
  eng::Ref<AdmobAds> self(this);
  mInterestitialAd->OnAdOpening.Add([self] {
    if (self) self->HandleOnAdOpened();
  });
  mInterestitialAd->OnAdClosed.Add([self] {
    if (self) self->HandleOnAdClosed();
  });
  mInterestitialAd->LoadAd();
}

void AdmobAds::ShowInterestitial() {
  if (mInterestitialAd && mInterestitialAd->IsLoaded()) mInterestitialAd->Show();
  // The close handler only logs, so the next interstitial is requested here, whether or not one
  // was shown.
  RequestInterstitial();
}

void AdmobAds::RequestRewardBasedVideo() {
  // The pointer also marks whether the handlers are attached. Resetting it to null would add a
  // second set to the shared video, and one reward would then grant twice.
  if (!mRewardedAd) {
    // Attached once for this controller's life: one reward grants once, one close
    // asks for one new video. A destroyed controller's handlers do nothing.
    mRewardedAd = &Service().SharedRewardedVideo();
    eng::Ref<AdmobAds> self(this);
    mRewardedAd->OnAdRewarded.Add([self] {
      if (self) self->HandleRewardBasedVideoRewarded();
    });
    mRewardedAd->OnAdClosed.Add([self] {
      if (self) self->HandleRewardBasedVideoClosed();
    });
    mRewardedAd->OnAdLoaded.Add([self] {
      if (self) self->HandleRewardBasedVideoLoaded();
    });
    mRewardedAd->OnAdFailedToLoad.Add([self](const std::string& m) {
      if (self) self->HandleRewardBasedVideoFailedToLoad(m);
    });
    mRewardedAd->OnAdOpening.Add([self] {
      if (self) self->HandleRewardBasedVideoOpened();
    });
    mRewardedAd->OnAdStarted.Add([self] {
      if (self) self->HandleRewardBasedVideoStarted();
    });
  }
  mRewardedAd->LoadAd(rewardedAdUnitId);
}

void AdmobAds::ShowVideoRewarded() {
  // Makes no new request, unlike the interstitial; the close handler does that.
  if (mRewardedAd && mRewardedAd->IsLoaded()) mRewardedAd->Show();
}

void AdmobAds::HandleOnAdOpened() { eng::LogInfo("HandleAdOpened event received"); }
void AdmobAds::HandleOnAdClosed() { eng::LogInfo("HandleAdClosed event received"); }

// The kind is read at payout, so the screen's value must still be in the preference then. With
// "moto" stored, the "moto" entry runs and the method returns; a kind without an entry falls
// through to the log lines below.
void AdmobAds::HandleRewardBasedVideoRewarded() {
  const std::string kind = eng::PrefStore::GetString("tipoAds", "");
  auto it = grants.find(kind);
  // The second test skips an entry holding an empty function, since calling one throws
  // std::bad_function_call.
  if (it != grants.end() && it->second) {
    world().Guard(this, "reward grant", it->second);
    return;
  }
  // Every kind a screen may store; one whose screen is not in the game yet grants
  // nothing rather than a reward the player did not ask for.
  static const char* const kKinds[] = {"moto", "skin", "carro", "removerBanner", "capacete", "skinCapacete"};
  // Only chooses the log line. DefaultRewardGrants fills all six kinds, so a known kind gets here
  // only after its entry was removed or emptied.
  const bool known = std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
  if (known)
    eng::LogOnce("reward-no-screen:" + kind, "adverts: reward '" + kind + "' has no screen to grant it; nothing granted");
  else
    eng::LogOnce("reward-unknown:" + kind, "adverts: unknown reward kind '" + kind + "'; nothing granted");
}

void AdmobAds::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }
void AdmobAds::HandleRewardBasedVideoLoaded() { eng::LogInfo("HandleRewardBasedVideoLoaded event received"); }
void AdmobAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  eng::LogInfo("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
}
void AdmobAds::HandleRewardBasedVideoOpened() { eng::LogInfo("HandleRewardBasedVideoOpened event received"); }
void AdmobAds::HandleRewardBasedVideoStarted() { eng::LogInfo("HandleRewardBasedVideoStarted event received"); }

// The Handle methods are left out, as advert events reach them through the attached handlers and
// not by name.
void AdmobAds::RegisterOps(eng::OpTable<AdmobAds>& t) {
  t.Add("RequestBanner", &AdmobAds::RequestBanner);
  t.Add("ShowBanner", &AdmobAds::ShowBanner);
  t.Add("HideBanner", &AdmobAds::HideBanner);
  t.Add("DestroyBanner", &AdmobAds::DestroyBanner);
  t.Add("RequestInterstitial", &AdmobAds::RequestInterstitial);
  t.Add("ShowInterestitial", &AdmobAds::ShowInterestitial);
  t.Add("RequestRewardBasedVideo", &AdmobAds::RequestRewardBasedVideo);
  t.Add("ShowVideoRewarded", &AdmobAds::ShowVideoRewarded);
}

void IniciarAdmob::Start() {
  // The method called has an empty body; the useful effect is that Instance creates the controller
  // if there is none.
  AdmobAds::Instance()->InstanciarScriptNaCena();
  // If the controller has not started yet, there is no banner to show; the call then clears a
  // pending hide, so that the first banner is not hidden when it is made.
  AdmobAds::Instance()->ShowBanner();
}
