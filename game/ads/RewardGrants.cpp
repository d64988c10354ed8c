// The reward kinds that a screen stores in "tipoAds" before asking for a rewarded
// video, and what each grants. A kind whose screen has no instance in the loaded
// scenes logs once and grants nothing. Screens add their row here as they are built.
#include "engine/core/Log.h"
#include "game/ads/AdmobAds.h"
#include "game/custom/LojaDeCapacete.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/MenuController.h"
#include "game/ui/MenuController_Tarvesk.h"

namespace {

// Runs `grant` on the screen's single instance, or logs once that there is none.
template <class Screen, class Grant> std::function<void()> On(const char* kind, Grant grant) {
  return [kind, grant] {
    if (Screen* s = Screen::Instance())
      grant(*s);
    else
      eng::LogOnce(std::string("reward-no-screen-") + kind,
                   std::string("reward '") + kind + "': its screen is not in the loaded scenes; nothing granted");
  };
}

}  // namespace

std::map<std::string, std::function<void()>> DefaultRewardGrants() {
  return {
      {"moto", On<MenuController_Tarvesk>("moto", [](MenuController_Tarvesk& m) { m.LiberarMotoDpsDoAds(); })},
      {"removerBanner",
       On<GameController_Tarvesk>("removerBanner",
                                  [](GameController_Tarvesk& gc) { gc.PremioVideoRewarded("removerBanner"); })},
      {"capacete", On<LojaDeCapacete>("capacete", [](LojaDeCapacete& l) { l.LiberarCapaceteDPSDoAds(); })},
      {"skinCapacete", On<LojaDeCapacete>("skinCapacete", [](LojaDeCapacete& l) { l.LiberarSkinCapaceteDpsDoAds(); })},
      {"carro", On<MenuController>("carro", [](MenuController& m) { m.LiberarCarroDpsDoAds(); })},
      {"skin", On<MenuController>("skin", [](MenuController& m) { m.LiberarSkinCarroDpsDoAds(); })},
  };
}
