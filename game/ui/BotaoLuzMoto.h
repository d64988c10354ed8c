#pragma once
// Shows on a riding button whether the light it switches is on: the button's graphic
// takes `corLigado` while the motorbike's headlight, left or right indicator or hazard
// lights (whichever `luz` names) are on, and `corDesligado` otherwise. It follows the
// motorbike model's own flags, so a light switched by a key shows on the button too.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Graphic;
}

class BotaoLuzMoto : public eng::Component {
 public:
  enum class Luz { Farol, SetaEsquerda, SetaDireita, Alerta };

  eng::Ref<eng::ui::Graphic> grafico;
  Luz luz = Luz::Farol;
  eng::Color corDesligado = eng::Color::White();
  eng::Color corLigado{1.0f, 0.62f, 0.1f, 1};  // amber, as the lamps

  void LateUpdate() override;

  // Whether the light is on now; false without a motorbike model.
  bool Ligada() const;
};
