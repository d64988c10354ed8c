/*
 * Once a frame, in LateUpdate, asks Ligada for the light's state and gives the button's graphic
 * the matching colour.
 */
#include "game/ui/BotaoLuzMoto.h"

#include "engine/ui/Graphic.h"
#include "game/custom/Moto.h"

bool BotaoLuzMoto::Ligada() const {
  const Moto* moto = Moto::Instance();
  if (!moto) return false;
  const Moto::SinalizadoresMoto& s = moto->sinalizadoresMoto;
  switch (luz) {
    case Luz::Farol: return s.ligarDesligar;
    case Luz::SetaEsquerda: return s.piscaLigadoEsquerdo;
    case Luz::SetaDireita: return s.piscaLigadoDireito;
    case Luz::Alerta: return s.piscaLigadoAlerta;
  }
  return false;
}

void BotaoLuzMoto::LateUpdate() {
  eng::ui::Graphic* g = grafico.get();
  if (!g) return;
  const eng::Color want = Ligada() ? corLigado : corDesligado;
  // Writes only on a difference, so the graphic is left alone while the state holds.
  if (!(g->color == want)) g->color = want;
}
