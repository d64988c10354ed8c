#pragma once
// The general interface hider: one button hides the minimap, the on-screen controls
// and the banner (the frame-rate label too, when it is shown) and leaves a logo button
// that brings them back. It also owns the frame-rate toggle and the three-dots button
// that opens and closes the colour-filter and day/night buttons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class EsconderUI : public eng::Component {
 public:
  // The cached hider, else the first active one found in the loaded scenes.
  static EsconderUI* Instance();

  struct EsconderBntsTresPontos {
    bool mostrar = false;  // the next press shows the two buttons
    eng::Ref<eng::GameObject> bntFiltro;
    eng::Ref<eng::GameObject> bntDiaNoite;
  };

  bool uiHidden = false;
  eng::Ref<eng::ui::Text> fps;
  eng::Ref<eng::ui::Toggle> ativarFPS;
  eng::Ref<eng::GameObject> miniMapa;
  eng::Ref<eng::GameObject> controles;
  eng::Ref<eng::GameObject> bntEsconderUI;
  eng::Ref<eng::GameObject> bntEsconderUIlogo;
  EsconderBntsTresPontos esconderBntsTresPontos;

  void Start() override;

  void EsconderMostrarUI();
  void MostrarBntTresPontos();

  static void RegisterOps(eng::OpTable<EsconderUI>& t);

 private:
  void ApplyFpsToggle();
  void OnFpsToggleChanged(bool isOn);
  bool FpsOn() const;
};
