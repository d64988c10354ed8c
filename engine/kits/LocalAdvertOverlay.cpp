/*
 * Builds a persistent canvas with a banner strip and two full-screen panels, all hidden at first,
 * then lets each update show what the local advert service reports. The overlay decides nothing
 * itself: a close button only tells the service, and the panel goes away when a later update finds
 * the advert gone. While a full-screen advert shows, the game's input is held; updating or
 * disabling the overlay releases it.
 */
#include "engine/kits/LocalAdvertOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Adverts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace eng {

namespace {

// Both anchors and the pivot share one point, so `pos` is the offset from that point of the parent
// and `size` is the full size. The close button's {1, 1} with {-24, -24} puts its top right corner
// 24 units in from the panel's. `g` must have a RectTransform.
void Pin(GameObject* g, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = g->GetComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
}

ui::Text* Label(World& w, GameObject* parent, const std::string& text, int size) {
  ui::Text* t = ui::CreateText(w, "Text", parent, text, size, Color::White());
  t->gameObject().GetComponent<ui::RectTransform>()->Stretch();
  t->alignment = ui::TextAnchor::MiddleCenter;
  // The label covers its whole parent, so it must not catch touches meant for what lies under it.
  t->raycastTarget = false;
  return t;
}

// A full-screen panel that takes every touch, with its title and a close button.
GameObject* Panel(World& w, GameObject* canvas, const char* name, const std::string& title, const std::string& close,
                  ui::Text** titleOut, std::function<void()> onClose) {
  ui::Image* p = ui::CreateImage(w, name, canvas, Color(0.02f, 0.02f, 0.03f, 0.96f));
  p->gameObject().GetComponent<ui::RectTransform>()->Stretch();
  ui::Text* t = Label(w, &p->gameObject(), title, 34);
  if (titleOut) *titleOut = t;
  ui::Button* b = ui::CreateButton(w, "Close", &p->gameObject(), close, Color(0.9f, 0.9f, 0.92f, 1));
  Pin(&b->gameObject(), {1, 1}, {-24, -24}, {160, 56});
  b->onClick.AddListener(std::move(onClose));
  // Handed back hidden; Update switches it on when there is an advert to show.
  p->gameObject().SetActive(false);
  return &p->gameObject();
}

}  // namespace

LocalAdvertOverlay* LocalAdvertOverlay::Create(World& w) {
  GameObject* canvas = ui::CreateCanvas(w, "LocalAdvertOverlay");
  w.DontDestroyOnLoad(canvas);
  canvas->GetComponent<ui::Canvas>()->sortingOrder = 1000;  // over every scene's interface
  auto* o = canvas->AddComponent<LocalAdvertOverlay>();

  ui::Image* strip = ui::CreateImage(w, "Banner", canvas, Color(0.95f, 0.85f, 0.3f, 0.95f));
  Pin(&strip->gameObject(), {0.5f, 1}, {0, 0}, {468, 60});
  // The text is copied into the label now, so a later change of bannerText doesn't reach the
  // strip. The video's title differs: Update writes it anew.
  Label(w, &strip->gameObject(), o->bannerText, 18)->color = Color(0.1f, 0.1f, 0.1f, 1);
  strip->gameObject().SetActive(false);
  o->banner = &strip->gameObject();

  Adverts& ads = w.Ext<Adverts>();
  // The service is looked up at each press rather than captured, since another one may be
  // installed by then. Adverts itself is held by reference and must outlive the buttons.
  o->interstitial = Panel(w, canvas, "Interstitial", o->interstitialText, o->closeText, nullptr, [&ads] {
    if (LocalAdvertService* s = ads.local()) s->CloseInterstitial();
  });
  ui::Text* countdown = nullptr;
  o->video = Panel(w, canvas, "RewardedVideo", o->videoText, o->closeText, &countdown, [&ads] {
    if (LocalAdvertService* s = ads.local()) s->CloseRewarded();
  });
  o->videoCountdown = countdown;
  return o;
}

void LocalAdvertOverlay::OnDisable() {
  // Uses FindExt and checks for null, so disabling the overlay works in a world that has no Input.
  if (Input* in = world().FindExt<Input>()) in->SetHeldByOverlay(false);
}

void LocalAdvertOverlay::Update() {
  // Null when another service is installed; then everything below is hidden and the input
  // released.
  LocalAdvertService* s = world().Ext<Adverts>().local();
  const RewardedVideo* v = s ? s->showingVideo() : nullptr;
  if (GameObject* g = banner.get()) g->SetActive(s && s->visibleBanner());
  // A video takes precedence, so the two panels are never shown together.
  if (GameObject* g = interstitial.get()) g->SetActive(s && s->showingInterstitial() && !v);
  if (GameObject* g = video.get()) g->SetActive(v != nullptr);
  // A full-screen advert has the player's whole attention, as on a phone: the game
  // under it gets no keys.
  world().Ext<Input>().SetHeldByOverlay(s && (s->showingInterstitial() || v));
  // Seconds are rounded up: 4.2 left reads "Rewarded video: 5 s" and 0.3 reads "1 s", so 0 never
  // appears. Once the time is up the title reads "Rewarded video: Close".
  if (v)
    if (ui::Text* t = videoCountdown.get())
      t->text = v->remaining() > 0 ? videoText + ": " + std::to_string(static_cast<int>(std::ceil(v->remaining()))) + " s"
                                   : videoText + ": " + closeText;
}

}  // namespace eng
