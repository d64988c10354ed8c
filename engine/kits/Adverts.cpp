/*
 * Advert objects hold only flags and pass their load and show requests to the service, which turns
 * each into a closure on one queue. Pump() counts that queue down and runs what is due, so
 * callbacks and events reach the game from there. Flags such as loading_ and showing_ change at
 * once where a repeated request must be refused, while loaded_ turns true only when a queued load
 * completes. A load must therefore complete before a show request has any effect.
 */
#include "engine/kits/Adverts.h"

#include <algorithm>

namespace eng {

void BannerView::LoadAd() {
  if (!destroyed_) service_->RequestLoad(*this);
}
void BannerView::Show() { hidden_ = false; }
void BannerView::Hide() { hidden_ = true; }
void BannerView::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

void InterstitialAd::LoadAd() { service_->RequestLoad(*this); }
void InterstitialAd::Show() { service_->RequestShow(*this); }

void RewardedVideo::LoadAd(const std::string& unitId) {
  unitId_ = unitId;
  // Counts calls, including those RequestLoad ignores because a load or a showing is under way.
  ++loadRequests_;
  service_->RequestLoad(*this);
}
void RewardedVideo::Show() { service_->RequestShow(*this); }

// --- Local service --------------------------------------------------------------------------

void LocalAdvertService::Queue(std::function<void()> f, float delay) {
  // A delay of -1 is stored as remaining 0 with manual set, so Pump() passes over it until
  // CompleteLoads() clears the flag.
  pending_.push_back({std::move(f), std::max(0.0f, delay), delay < 0});
}

void LocalAdvertService::Initialize(std::function<void()> done) {
  Queue(
      [this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
      },
      0.0f);
}

std::shared_ptr<BannerView> LocalAdvertService::CreateBanner(const std::string& unitId, AdPosition pos) {
  auto b = std::make_shared<BannerView>(*this, unitId, pos);
  banners_.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> LocalAdvertService::CreateInterstitial(const std::string& unitId) {
  auto i = std::make_shared<InterstitialAd>(*this, unitId);
  interstitials_.push_back(i);
  return i;
}

void LocalAdvertService::RequestLoad(BannerView& b) {
  if (b.loading_) return;
  b.loading_ = true;
  // The queued load holds the banner weakly: if the game drops its last reference first, the
  // completion does nothing.
  std::weak_ptr<BannerView> weak;
  for (auto& w : banners_)
    if (auto p = w.lock(); p.get() == &b) weak = p;
  Queue(
      [this, weak] {
        if (auto p = weak.lock()) FinishLoad(*p);
      },
      config.loadDelay);
}

void LocalAdvertService::FinishLoad(BannerView& b) {
  // Cleared before the early return so that a failed load can be requested again. A failed reload
  // leaves loaded_ as it was, so a banner already up stays up.
  b.loading_ = false;
  if (b.destroyed_ || config.failLoads) return;
  b.loaded_ = true;  // shows on load unless it was hidden meanwhile
}

void LocalAdvertService::RequestLoad(InterstitialAd& i) {
  if (i.loading_) return;
  i.loading_ = true;
  std::weak_ptr<InterstitialAd> weak;
  for (auto& w : interstitials_)
    if (auto p = w.lock(); p.get() == &i) weak = p;
  Queue(
      [this, weak] {
        if (auto p = weak.lock()) {
          p->loading_ = false;
          p->loaded_ = !config.failLoads;
        }
      },
      config.loadDelay);
}

void LocalAdvertService::RequestLoad(RewardedVideo& v) {
  if (v.loading_ || v.showing_) return;
  v.loading_ = true;
  Queue(
      [this, &v] {
        v.loading_ = false;
        if (config.failLoads) {
          v.loaded_ = false;
          v.OnAdFailedToLoad.Raise(config.failMessage);
        } else {
          v.loaded_ = true;
          v.OnAdLoaded.Raise();
        }
      },
      config.loadDelay);
}

void LocalAdvertService::RequestShow(InterstitialAd& i) {
  if (!i.loaded_ || i.showing_ || showingInterstitial_) return;  // one at a time
  for (auto& w : interstitials_)
    if (auto p = w.lock(); p.get() == &i) showingInterstitial_ = p;
  // Only adverts made by CreateInterstitial() are found in the list; another is refused here with
  // its loaded_ flag intact.
  if (!showingInterstitial_) return;
  i.loaded_ = false;
  i.showing_ = true;
  // The shown advert stays alive until closed, even when the game requests the next one.
  Queue([ad = showingInterstitial_] { ad->OnAdOpening.Raise(); }, 0.0f);
}

void LocalAdvertService::RequestShow(RewardedVideo& v) {
  if (!v.loaded_ || v.showing_) return;
  // One load pays for one showing.
  v.loaded_ = false;
  v.showing_ = true;
  v.remaining_ = config.videoSeconds;
  Queue(
      [&v] {
        v.OnAdOpening.Raise();
        v.OnAdStarted.Raise();
      },
      0.0f);
}

void LocalAdvertService::CloseInterstitial() {
  if (!showingInterstitial_) return;
  // The slot is freed before OnAdClosed is raised, so a handler may show another loaded
  // interstitial; the closure keeps the closed one alive until then.
  auto ad = std::move(showingInterstitial_);
  showingInterstitial_.reset();
  ad->showing_ = false;
  Queue([ad] { ad->OnAdClosed.Raise(); }, 0.0f);
}

void LocalAdvertService::CloseRewarded() {
  if (!video_.showing_) return;
  video_.showing_ = false;
  // Settled at the moment of closing: with 5 s of video and 3 s pumped, 2 remain and only
  // OnAdClosed follows.
  const bool watched = video_.remaining_ <= 0.0f;
  Queue(
      [this, watched] {
        if (watched) video_.OnAdRewarded.Raise();
        video_.OnAdClosed.Raise();
      },
      0.0f);
}

void LocalAdvertService::FinishVideo() {
  if (video_.showing_) video_.remaining_ = 0;
}

void LocalAdvertService::CompleteLoads() {
  // Makes everything queued due, events as well as loads.
  for (auto& p : pending_) {
    p.remaining = 0;
    p.manual = false;
  }
  Pump(0.0f);
}

void LocalAdvertService::Pump(float dt) {
  if (video_.showing_ && video_.remaining_ > 0) video_.remaining_ = std::max(0.0f, video_.remaining_ - dt);
  // Run what is due; a completion may queue more, which waits for the next pump.
  std::vector<Pending> due, waiting;
  // Due entries are moved out before any runs, because a completion may push to pending_ and
  // invalidate this loop. A 1 s delay pumped at 0.4 s goes 0.6, 0.2, -0.2 and runs on the third
  // pump.
  for (auto& p : pending_) {
    if (!p.manual) p.remaining -= dt;
    (!p.manual && p.remaining <= 0 ? due : waiting).push_back(std::move(p));
  }
  pending_ = std::move(waiting);
  for (auto& p : due) p.complete();
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  std::erase_if(interstitials_, [](const std::weak_ptr<InterstitialAd>& w) { return w.expired(); });
}

// The first visible banner in creation order; the pointer lasts only while someone else owns the
// banner.
const BannerView* LocalAdvertService::visibleBanner() const {
  for (auto& w : banners_)
    if (auto p = w.lock(); p && p->visible()) return p.get();
  return nullptr;
}

const InterstitialAd* LocalAdvertService::showingInterstitial() const { return showingInterstitial_.get(); }

// --- World extension -----------------------------------------------------------------------

Adverts::Adverts(World& w) : world_(w), service_(std::make_unique<LocalAdvertService>()) {
  // The hook reads service_ on each call, so a service installed later is pumped too.
  hook_ = w.AddHook(Phase::Input, 10, [this] { service_->Pump(world_.time.unscaledDeltaTime()); });
}

// The hook captures this and must not outlive it.
Adverts::~Adverts() { world_.RemoveHook(hook_); }

}  // namespace eng
