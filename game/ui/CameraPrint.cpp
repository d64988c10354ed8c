/*
 * Shows and hides groups of interface objects for two uses: the photo toggle and the rider's mount
 * or dismount. The toggles flip uiHidden in AlternarModoFoto and pass the result to SetMoto or
 * SetPlayer, along with the banner. The mount helpers go through GruposDaMoto, which first clears
 * uiHidden through SairDoModoFoto, so the next photo press hides the interface again.
 */
#include "game/ui/CameraPrint.h"

#include "engine/core/World.h"
#include "game/ads/AdmobAds.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/UiObjects.h"

using ui_objects::SetActive;

CameraPrint* CameraPrint::Instance() { return eng::SingleInstance<CameraPrint>::Get(); }

void CameraPrint::RegisterOps(eng::OpTable<CameraPrint>& t) {
  t.Add("EsconderMostrarUI", &CameraPrint::EsconderMostrarUI);
  t.Add("EsconderMostrarUIPlayer", &CameraPrint::EsconderMostrarUIPlayer);
  t.Add("DesativarBotoesAoEntrarNoCarro", &CameraPrint::DesativarBotoesAoEntrarNoCarro);
  t.Add("AtivarBotoesAoEntrar", &CameraPrint::AtivarBotoesAoEntrar);
}

// Without a game controller nothing forbids the banner, so it is shown.
void MostrarBannerSePermitido() {
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  if (gc && gc->removerBanner) return;
  AdmobAds::Instance()->ShowBanner();
}

void CameraPrint::SetMoto(bool shown) {
  SetActive(moto.dashboard, shown, "moto.dashboard");
  SetActive(moto.controllerButtons, shown, "moto.controllerButtons");
  SetActive(moto.bntPrint, shown, "moto.bntPrint");
  SetActive(moto.bntLogo, !shown, "moto.bntLogo");
  SetActive(moto.canvasGeral, shown, "moto.canvasGeral");
  SetActive(moto.canvasLocaisMapa, shown, "moto.canvasLocaisMapa");
}

void CameraPrint::SetPlayer(bool shown) {
  SetActive(player.canvasGeral, shown, "player.canvasGeral");
  SetActive(player.canvasLocaisMapa, shown, "player.canvasLocaisMapa");
  SetActive(player.bntPrint, shown, "player.bntPrint");
  SetActive(player.bntLogo, !shown, "player.bntLogo");
  SetActive(player.cams, shown, "player.cams");
  SetActive(player.jumpButtom, shown, "player.jumpButtom");
  SetActive(player.joystickRegion, shown, "player.joystickRegion");
}

void CameraPrint::AlternarModoFoto(void (CameraPrint::*mostrar)(bool)) {
  uiHidden = !uiHidden;
  // The flag is already flipped here: false means this press ended photo mode.
  if (!uiHidden) {
    MostrarBannerSePermitido();
    (this->*mostrar)(true);
  } else {
    AdmobAds::Instance()->HideBanner();
    (this->*mostrar)(false);
  }
}

void CameraPrint::EsconderMostrarUI() { AlternarModoFoto(&CameraPrint::SetMoto); }

void CameraPrint::EsconderMostrarUIPlayer() { AlternarModoFoto(&CameraPrint::SetPlayer); }

void CameraPrint::SairDoModoFoto() {
  // A mount or dismount outside photo mode stops here; going on would switch the on-foot objects
  // on each time.
  if (!uiHidden) return;
  uiHidden = false;
  // The on-foot objects come back now (the mount hides their canvas as a whole), and
  // the riding logo goes, so neither interface reappears later in photo mode.
  SetPlayer(true);
  // SetPlayer handles just the on-foot logo, so the riding one is switched off separately.
  SetActive(moto.bntLogo, false, "moto.bntLogo");
}

// Differs from SetMoto in leaving bntLogo out: SetMoto(false) on a mount would turn the riding
// logo on outside photo mode.
void CameraPrint::GruposDaMoto(bool shown) {
  SairDoModoFoto();
  SetActive(moto.dashboard, shown, "moto.dashboard");
  SetActive(moto.controllerButtons, shown, "moto.controllerButtons");
  SetActive(moto.bntPrint, shown, "moto.bntPrint");
  SetActive(moto.canvasGeral, shown, "moto.canvasGeral");
  SetActive(moto.canvasLocaisMapa, shown, "moto.canvasLocaisMapa");
}

void CameraPrint::DesativarBotoesAoEntrarNoCarro() { GruposDaMoto(false); }

void CameraPrint::AtivarBotoesAoEntrar() { GruposDaMoto(true); }
