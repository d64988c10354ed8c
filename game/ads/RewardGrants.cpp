// The reward kinds that a screen stores in "tipoAds" before asking for a rewarded
// video, and what each grants. A screen with no instance in the loaded scenes grants
// nothing. Screens add their row here as they are built.
#include "game/ads/AdmobAds.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/MenuController_Tarvesk.h"

std::map<std::string, std::function<void()>> DefaultRewardGrants() {
  return {
      {"moto",
       [] {
         if (MenuController_Tarvesk* menu = MenuController_Tarvesk::Instance()) menu->LiberarMotoDpsDoAds();
       }},
      {"removerBanner",
       [] {
         if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance()) gc->PremioVideoRewarded("removerBanner");
       }},
  };
}
