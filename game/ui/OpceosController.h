#pragma once
// The options screen: control scheme (arrow buttons or slide control), the frame-rate
// label, realistic mirrors, graphics quality (levels 0 to 3), resolution (levels 0 to
// 3 as 25, 50, 75 and 100 % of the screen's size at the first run) and the
// exhaust-note volume. Every choice is saved the moment it is made and restored, and
// applied, when the screen starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace eng::ui

class OpceosController : public eng::Component {
 public:
  struct InterfaceOp {
    eng::Ref<eng::ui::Text> fpsText;     // the frame-rate label
    eng::Ref<eng::ui::Toggle> fps;       // show the frame rate
    eng::Ref<eng::ui::Image> fundoFps;   // the label's background
  };
  struct Controles {
    eng::Ref<eng::ui::Image> imagemControles;  // shows the scheme's picture
    eng::ui::SpritePtr setas;                  // picture of the arrow scheme
    eng::ui::SpritePtr slide;                  // picture of the slide scheme
    eng::Ref<eng::GameObject> Right, Left;     // the arrow buttons
    eng::Ref<eng::GameObject> ControleSlide;   // the slide control
  };
  struct ResolucaoGame {
    int resolucaoSelecionado = 0;  // saved level at start
    eng::Ref<eng::ui::Toggle> toggle360, toggle480, toggle720, toggle1080;  // levels 0 to 3
  };
  struct QualidadeGame {
    int qualidadeSelecionado = 0;  // saved level at start
    eng::Ref<eng::ui::Toggle> baixa, media, alta, ultra;  // levels 0 to 3
  };
  struct OpMoto {
    eng::Ref<eng::ui::Toggle> retrovisoresRealistas;
    eng::Ref<eng::ui::Slider> slideVolumeRoncoMoto;
  };

  // True where the screen is used during play; while false the frame-rate toggle also
  // switches the label's background.
  bool gameplay = false;
  InterfaceOp interfaceOp;
  Controles controles;
  ResolucaoGame resolucao;
  QualidadeGame qualidade;
  OpMoto opMoto;
  int controleAtual = 0;  // 0 arrows, 1 slide
  int larguraNativa = 0;  // screen size in pixels recorded at the first run
  int alturaNativa = 0;

  void Awake() override;
  void Start() override;

  // Bound to the screen's controls.
  void ProximoControle();
  void AnteriorControle();
  void SetShowFPS();
  void SetRetrovisoresRealista();
  void SetQualidade();
  void SetResolucao();
  void SetVolumeRoncoCarro();

  // `percent` (0 to 100) of a size, per side, truncated; never below 1 x 1.
  static eng::Resolution Parte(int largura, int altura, int percent);
  // Largest side a recorded screen size may have, in pixels (above any display made;
  // a larger stored value is damaged).
  static constexpr int kMaiorLado = 16384;
  // Share of the first run's size of resolution levels 0 to 3.
  static constexpr int kPercentuais[4] = {25, 50, 75, 100};

  static void RegisterOps(eng::OpTable<OpceosController>& t);

 private:
  void AplicarSetas();
  void AplicarSlide();
  // Shows the riding screen's arrow buttons (`setas`) or its slide control.
  void MostrarControlesDeConducao(bool setas);
  void SalvarEsquema();
};
