/*
 * Both operations pass through Set and then switch the banner to match. No hidden flag is kept, so
 * repeating a call just sets the same state again.
 */
#include "game/ui/CameraPrintPersonagem.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobAds.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/UiObjects.h"

void CameraPrintPersonagem::RegisterOps(eng::OpTable<CameraPrintPersonagem>& t) {
  t.Add("DesativarBotoes", &CameraPrintPersonagem::DesativarBotoes);
  t.Add("AtivarBotoes", &CameraPrintPersonagem::AtivarBotoes);
}

void CameraPrintPersonagem::Set(bool shown) {
  for (const auto& o : objetos) ui_objects::SetActive(o, shown, "objetos");
  ui_objects::SetActive(carretinhaBnt, shown, "carretinhaBnt");
  eng::ui::Button* danca = bntDanca.get();
  eng::ui::Image* image = danca ? danca->gameObject().GetComponent<eng::ui::Image>() : nullptr;
  // A missing button or image costs one log line; the other objects have already been switched by
  // then.
  if (image)
    image->SetEnabled(shown);
  else
    eng::LogOnce("CameraPrintPersonagem.bntDanca", "character photo mode: the dance button has no image; skipped");
}

void CameraPrintPersonagem::DesativarBotoes() {
  Set(false);
  AdmobAds::Instance()->HideBanner();
}

void CameraPrintPersonagem::AtivarBotoes() {
  Set(true);
  // The buttons return even when the banner has been removed for the scene.
  MostrarBannerSePermitido();
}
