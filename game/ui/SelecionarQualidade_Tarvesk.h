#pragma once
// A second quality and resolution selector: the same two saved levels as the options
// screen, with fixed picture sizes for the resolution levels (640 x 360, 800 x 480,
// 1280 x 720, 1920 x 1080). Outside the menu a quality change also asks the game
// controller to set the cameras' far clipping.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace eng::ui {
class Toggle;
}

class SelecionarQualidade_Tarvesk : public eng::Component {
 public:
  struct ResolucaoGame {
    int resolucaoSelecionado = 0;
    eng::Ref<eng::ui::Toggle> toggle360, toggle480, toggle720, toggle1080;
  };
  struct QualidadeGame {
    int qualidadeSelecionado = 0;
    eng::Ref<eng::ui::Toggle> baixa, media, alta, ultra;
  };
  ResolucaoGame resolucao;
  QualidadeGame qualidade;
  bool menu = false;  // true in the menu scene, which has no game controller

  static constexpr eng::Resolution kTamanhos[4] = {{640, 360}, {800, 480}, {1280, 720}, {1920, 1080}};

  void Start() override;
  void SetQualidade();
  void SetResolucao();

  static void RegisterOps(eng::OpTable<SelecionarQualidade_Tarvesk>& t);
};
