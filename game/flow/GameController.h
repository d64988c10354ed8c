#pragma once
// The car side's game controller, the twin of the motorbike's for a car: it switches
// the interface and cameras when the on-foot character gets into and out of the car,
// glides the character to and from the driver's seat, keeps the driver's hands on the
// steering wheel, sets the cameras' far clipping distance by the quality setting and
// colours the fuel gauges. The car's other features are operations without behaviour.
//
// Entering:  EntrarCarro -> setentrar (glide in) -> DentroCarro (seated)
// Leaving:   SairCarro -> setsair (glide out) -> ForaCarro (on foot)
// The seated and out steps are called by the character's animation events (or the
// interface standing in for them); no step tests the current state. Nothing is saved.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Camera;
class Projector;
namespace ui {
class Image;
}
}  // namespace eng

class GameController : public eng::Component {
 public:
  // The cached controller, else the first active one found in the loaded scenes.
  static GameController* Instance();

  eng::Ref<eng::Camera> cam;                  // the car view's camera
  eng::Ref<eng::GameObject> canvasCarro;      // car interface
  eng::Ref<eng::GameObject> cameraCarro;      // car camera object
  eng::Ref<eng::Projector> sombraCarro;       // the car's shadow
  eng::Ref<eng::Component> scriptSombra;      // renderer of the car's shadow texture (optional)
  eng::Ref<eng::ui::Image> gasolinaUI;        // fuel gauge of the car interface
  eng::Ref<eng::ui::Image> gasolinaUIMenuAbastecer;  // fuel gauge of the refuelling menu
  eng::Ref<eng::GameObject> Shadow;           // "CastShadowCharacter", found at entering and leaving
  eng::Ref<eng::GameObject> player;           // the character object
  eng::Ref<eng::Animator> animatorEntrarSair;  // the car's door animator (optional): trigger "Enter_Exit"
  eng::Ref<eng::GameObject> canvasPlayer;     // on-foot interface
  eng::Ref<eng::GameObject> gamePadPlayer;    // on-foot stick
  eng::Ref<eng::GameObject> eventCF;          // on-foot drag field
  eng::Ref<eng::GameObject> cameraPersonagem;  // on-foot camera object
  eng::Ref<eng::GameObject> CamPlayer01, CamPlayer02;  // on-foot camera views
  eng::Ref<eng::GameObject> posPlayer;        // anchor beside the car door
  eng::Ref<eng::GameObject> posPlayerDentro;  // driver's seat anchor
  eng::Ref<eng::GameObject> IKL, IKR;         // the driver's hand targets
  eng::Ref<eng::GameObject> volante_IKL, volante_IKR;  // the steering wheel's grips
  eng::Ref<eng::GameObject> futColisor;       // hidden while the character is in the car
  bool moverParaDentro = false;
  bool moverParaFora = false;
  float vel = 1.2f;  // glide: share of the remaining way covered per second

  static constexpr const char* kNomeSombra = "CastShadowCharacter";
  // Far clipping distance by quality level 0..3, metres.
  static constexpr float kFarClip[4] = {110, 150, 300, 600};

  void Start() override;
  void Update() override;

  void EntrarCarro();
  void SairCarro();
  void setentrar();
  void setsair();
  void DentroCarro();
  void ForaCarro();
  void FarClipCameras();
  void AtualizarGasolinaCarroUI();
  void AbasterCarro();

  // The car's features without behaviour.
  void LigarDesligarNeonOSC() {}
  void LigarLimpadorVidro() {}
  void MudarCameraPersonagem(int) {}
  void LigarDesligarLedSomCarretinha() {}
  void RegularDistanciaCamera() {}
  void LigarDesligarLedSomCarro() {}
  void AbrirCapoCarro() {}
  void GiroFlex() {}
  void LigarDesligarNeonCarro() {}
  void DesabafarSomDentroCarro() {}
  void AbrirPortasCarro() {}
  void AbrirPortaMala() {}
  void LigarDesligarRGBLedSom() {}
  void LigarDesligarRGBLedSomCarretinha() {}
  void OpenCloseDoor() {}

  static void RegisterOps(eng::OpTable<GameController>& t);

 private:
  void InicioAtrasado() {}
  void AlinharPlayerFora();
  // The shadow caster's projector on or off; a missing or hidden caster skips this
  // step with one log line and leaves the rest of the switch to run.
  void SombraPersonagem(bool ligada);
  // The character's movement components on or off (its capsule first).
  void Movimento(bool ligado);
};

// An empty stand-in for scenes that expect a car-side controller by its getter.
class GameControllerFake : public eng::Component {
 public:
  static GameControllerFake* Instance();
};
