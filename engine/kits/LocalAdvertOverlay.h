#pragma once
// What the desktop's local advert service shows, drawn over every scene: the banner as
// a strip at its edge, a showing interstitial or rewarded video as a full-screen panel
// with a close button (a video counts down its seconds; closing it before the end
// earns nothing). Does nothing while another advert service is installed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

namespace ui {
class Text;
}

class LocalAdvertOverlay : public Component {
 public:
  // Builds the overlay's canvas in the persistent scene (it survives scene changes).
  static LocalAdvertOverlay* Create(World& w);

  std::string bannerText = "Advert banner";
  std::string interstitialText = "Interstitial advert";
  std::string videoText = "Rewarded video";
  std::string closeText = "Close";

  Ref<GameObject> banner, interstitial, video;
  Ref<ui::Text> videoCountdown;

  void Update() override;
  void OnDisable() override;  // lets go of the input it held
};

}  // namespace eng
