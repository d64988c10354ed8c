/*
 * Passes the shop's choices straight to the rider's controller, which is looked up again for each
 * choice, and switches the banner advert on entry and exit; the component keeps no state of its
 * own.
 */
#include "game/custom/LojaDeRoupa.h"

#include "engine/core/Log.h"
#include "game/ads/AdmobAds.h"
#include "game/character/PersonagemController.h"
#include "game/ui/CameraPrint.h"

void LojaDeRoupa::RegisterOps(eng::OpTable<LojaDeRoupa>& t) {
  t.Add("EscolherEstiloSkin", &LojaDeRoupa::EscolherEstiloSkin);
  t.Add("EscolherRoupaPersonagem", &LojaDeRoupa::EscolherRoupaPersonagem);
  t.Add("EntrarLojaRoupa", &LojaDeRoupa::EntrarLojaRoupa);
  t.Add("SairLojaRoupa", &LojaDeRoupa::SairLojaRoupa);
}

namespace {
// With no rider in the scene this logs under one fixed key and returns null, and both choosing
// operations then do nothing.
PersonagemController* Personagem() {
  PersonagemController* p = PersonagemController::Instance();
  if (!p) eng::LogOnce("LojaDeRoupa.personagem", "clothes shop: no rider (PersonagemController) to dress");
  return p;
}
}  // namespace

void LojaDeRoupa::EscolherEstiloSkin(int skin) {
  if (PersonagemController* p = Personagem()) p->TrocarSkinPersonagem(skin);
}

void LojaDeRoupa::EscolherRoupaPersonagem(int roupa) {
  if (PersonagemController* p = Personagem()) p->TrocarRoupaPersonagem(roupa);
}

void LojaDeRoupa::EntrarLojaRoupa() { AdmobAds::Instance()->HideBanner(); }

void LojaDeRoupa::SairLojaRoupa() { MostrarBannerSePermitido(); }
