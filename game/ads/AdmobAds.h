#pragma once
// The advert controller: initialises the advert service, owns the banner, the
// interstitial and the rewarded video, and when a rewarded video pays out grants the
// item that the asking screen stored beforehand in the "tipoAds" preference.
// Created on demand and kept across scene changes.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/kits/Adverts.h"

class AdmobAds : public eng::Component {
 public:
  // The controller: the cached one, else one found in the loaded scenes, else a new
  // object "AdmobAds" that survives scene changes.
  static AdmobAds* Instance();

  // Advert unit identifiers: configuration of the advert service.
  std::string bannerAdUnitId = "local-banner";
  std::string interstitialAdUnitId = "local-interstitial";
  std::string rewardedAdUnitId = "local-rewarded";

  std::shared_ptr<eng::BannerView> bannerView;
  std::shared_ptr<eng::InterstitialAd> mInterestitialAd;
  eng::RewardedVideo* mRewardedAd = nullptr;

  // Reward kind (the "tipoAds" value) to the grant it runs. Filled with the game's
  // grants; each looks up its screen's single instance and does nothing without one.
  std::map<std::string, std::function<void()>> grants;

  AdmobAds();
  void Awake() override;
  void Start() override;

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestInterstitial();
  void ShowInterestitial();
  void RequestRewardBasedVideo();
  void ShowVideoRewarded();
  void InstanciarScriptNaCena() {}

  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();

  static void RegisterOps(eng::OpTable<AdmobAds>& t);

 private:
  eng::AdvertService& Service();
  bool started_ = false;
  // A hide asked before any banner existed (the first caller of Instance hid it): the
  // first banner is made hidden. A show asked then cancels it.
  bool hideFirstBanner_ = false;
};

// Makes sure the controller exists and shows its banner when the scene starts.
class IniciarAdmob : public eng::Component {
 public:
  void Start() override;
};

// The game's reward grants by reward kind (RewardGrants.cpp).
std::map<std::string, std::function<void()>> DefaultRewardGrants();
