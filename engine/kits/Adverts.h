#pragma once
// The advert service, shaped like a mobile advertising SDK: initialisation with a
// callback, banner views, interstitials and one shared rewarded-video object, each
// with its events. The game talks to it through `Adverts` (a world extension that
// survives scene changes); the desktop build uses the local service below, which
// "shows" adverts as interface overlays, and tests script it.
//
// Every event is delivered from Adverts' per-frame pump on the main thread, never
// from inside the call that caused it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {

enum class AdPosition { Top, Bottom };

// An event with several listeners (the SDK's C#-style events).
template <class... A> class AdEvent {
 public:
  void Add(std::function<void(A...)> f) { listeners_.push_back(std::move(f)); }
  void Raise(A... a) const {
    auto copy = listeners_;
    for (auto& f : copy) f(a...);
  }
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(A...)>> listeners_;
};

class AdvertService;

class BannerView {
 public:
  BannerView(AdvertService& s, std::string unitId, AdPosition pos) : service_(&s), unitId_(std::move(unitId)), position_(pos) {}
  void LoadAd();
  void Show();
  void Hide();
  void Destroy();
  bool loaded() const { return loaded_; }
  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  const std::string& unitId() const { return unitId_; }
  AdPosition position() const { return position_; }

 private:
  friend class LocalAdvertService;
  AdvertService* service_;
  std::string unitId_;
  AdPosition position_;
  bool loading_ = false, loaded_ = false, hidden_ = false, destroyed_ = false;
};

class InterstitialAd {
 public:
  InterstitialAd(AdvertService& s, std::string unitId) : service_(&s), unitId_(std::move(unitId)) {}
  void LoadAd();
  bool IsLoaded() const { return loaded_; }
  void Show();
  bool showing() const { return showing_; }
  const std::string& unitId() const { return unitId_; }
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

 private:
  friend class LocalAdvertService;
  AdvertService* service_;
  std::string unitId_;
  bool loading_ = false, loaded_ = false, showing_ = false;
};

class RewardedVideo {
 public:
  explicit RewardedVideo(AdvertService& s) : service_(&s) {}
  void LoadAd(const std::string& unitId);
  bool IsLoaded() const { return loaded_; }
  void Show();
  bool showing() const { return showing_; }
  // Seconds of the video still to watch while it shows.
  float remaining() const { return remaining_; }
  AdEvent<> OnAdRewarded;  // the viewer watched to the end
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  int loadRequests() const { return loadRequests_; }

 private:
  friend class LocalAdvertService;
  AdvertService* service_;
  std::string unitId_;
  bool loading_ = false, loaded_ = false, showing_ = false;
  float remaining_ = 0;
  int loadRequests_ = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition pos) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual RewardedVideo& SharedRewardedVideo() = 0;
  // Advances pending loads and playing videos; delivers events.
  virtual void Pump(float unscaledDt) = 0;

  // Called by the advert objects.
  virtual void RequestLoad(BannerView& b) = 0;
  virtual void RequestLoad(InterstitialAd& i) = 0;
  virtual void RequestLoad(RewardedVideo& v) = 0;
  virtual void RequestShow(InterstitialAd& i) = 0;
  virtual void RequestShow(RewardedVideo& v) = 0;
};

// The desktop service: loads complete after `loadDelay` seconds (or fail when
// `failLoads` is set); an interstitial shows until closed; a rewarded video counts
// down `videoSeconds` and grants only when watched to the end. With loadDelay < 0
// loads complete only when a test calls CompleteLoads().
class LocalAdvertService final : public AdvertService {
 public:
  struct Config {
    float loadDelay = 1.0f;
    bool failLoads = false;
    std::string failMessage = "No fill";
    float videoSeconds = 5.0f;
  };
  LocalAdvertService() = default;
  explicit LocalAdvertService(Config c) : config(std::move(c)) {}
  Config config;

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition pos) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardedVideo& SharedRewardedVideo() override { return video_; }
  void Pump(float unscaledDt) override;
  void RequestLoad(BannerView& b) override;
  void RequestLoad(InterstitialAd& i) override;
  void RequestLoad(RewardedVideo& v) override;
  void RequestShow(InterstitialAd& i) override;
  void RequestShow(RewardedVideo& v) override;

  // The player's actions on a showing advert (the overlay's close button).
  void CloseInterstitial();
  void CloseRewarded();  // closing before the end grants nothing
  // Test hooks: finish every pending load now / finish the playing video now.
  void CompleteLoads();
  void FinishVideo();

  bool initialized() const { return initialized_; }
  // What is on screen, for the overlay that draws it.
  const BannerView* visibleBanner() const;
  const InterstitialAd* showingInterstitial() const;
  const RewardedVideo* showingVideo() const { return video_.showing_ ? &video_ : nullptr; }
  int bannersCreated() const { return static_cast<int>(banners_.size()); }

 private:
  struct Pending {
    std::function<void()> complete;
    float remaining;
    bool manual;  // completes only through CompleteLoads()
  };
  void Queue(std::function<void()> f, float delay);
  void FinishLoad(BannerView& b);
  std::vector<Pending> pending_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
  std::shared_ptr<InterstitialAd> showingInterstitial_;
  RewardedVideo video_{*this};
  bool initialized_ = false;
};

// The world's advert service: survives scene changes with the world, pumped once a
// frame on the main thread.
class Adverts final : public Extension {
 public:
  explicit Adverts(World& w);
  ~Adverts() override;
  AdvertService& service() { return *service_; }
  // Tests and the app install another service (keeps the local one otherwise).
  void SetService(std::unique_ptr<AdvertService> s) { service_ = std::move(s); }
  LocalAdvertService* local() { return dynamic_cast<LocalAdvertService*>(service_.get()); }

 private:
  World& world_;
  World::HookId hook_;
  std::unique_ptr<AdvertService> service_;
};

}  // namespace eng
