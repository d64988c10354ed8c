#pragma once
// The rider's clothes shop: its buttons choose one of the rider's skins or an outfit of
// the current skin through PersonagemController, which shows and stores the choice.
// Entering hides the banner advert; leaving shows it again unless a rewarded video
// removed it.
#include "engine/core/Component.h"

class LojaDeRoupa : public eng::Component {
 public:
  void EscolherEstiloSkin(int skin);
  void EscolherRoupaPersonagem(int roupa);
  void EntrarLojaRoupa();
  void SairLojaRoupa();

  static void RegisterOps(eng::OpTable<LojaDeRoupa>& t);
};
