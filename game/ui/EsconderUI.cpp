/*
 * Keeps two switches that share no state: uiHidden, flipped by EsconderMostrarUI, drives the
 * banner, the minimap, the controls and the two hide buttons, while esconderBntsTresPontos.mostrar
 * drives the pair behind the three dots. The frame-rate label follows its toggle through
 * ApplyFpsToggle, which Start calls once and the toggle's listener calls on later changes.
 */
#include "game/ui/EsconderUI.h"

#include "engine/core/World.h"
#include "game/ads/AdmobAds.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/UiObjects.h"

using ui_objects::SetActive;

EsconderUI* EsconderUI::Instance() { return eng::SingleInstance<EsconderUI>::Get(); }

void EsconderUI::RegisterOps(eng::OpTable<EsconderUI>& t) {
  t.Add("EsconderMostrarUI", &EsconderUI::EsconderMostrarUI);
  t.Add("MostrarBntTresPontos", &EsconderUI::MostrarBntTresPontos);
}

void EsconderUI::Start() {
  esconderBntsTresPontos.mostrar = true;
  // Switched off before the listener is attached, so this does not run it.
  ativarFPS->SetIsOn(false);
  // The listener holds a Ref and tests it, so a toggle that outlives this component does not call
  // into it.
  eng::Ref<EsconderUI> self(this);
  ativarFPS->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnFpsToggleChanged(on);
  });
  ApplyFpsToggle();
}

bool EsconderUI::FpsOn() const { return ativarFPS && ativarFPS->isOn(); }

void EsconderUI::ApplyFpsToggle() { fps->SetEnabled(FpsOn()); }

void EsconderUI::OnFpsToggleChanged(bool) { ApplyFpsToggle(); }

void EsconderUI::EsconderMostrarUI() {
  uiHidden = !uiHidden;
  const bool shown = !uiHidden;
  if (shown)
    MostrarBannerSePermitido();
  else
    AdmobAds::Instance()->HideBanner();
  // A label the player switched off stays off when the interface comes back.
  if (FpsOn()) fps->SetEnabled(shown);
  SetActive(miniMapa, shown, "miniMapa");
  SetActive(controles, shown, "controles");
  SetActive(bntEsconderUI, shown, "bntEsconderUI");
  SetActive(bntEsconderUIlogo, !shown, "bntEsconderUIlogo");
}

void EsconderUI::MostrarBntTresPontos() {
  SetActive(esconderBntsTresPontos.bntFiltro, esconderBntsTresPontos.mostrar, "bntFiltro");
  SetActive(esconderBntsTresPontos.bntDiaNoite, esconderBntsTresPontos.mostrar, "bntDiaNoite");
  esconderBntsTresPontos.mostrar = !esconderBntsTresPontos.mostrar;
}
