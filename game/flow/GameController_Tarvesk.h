#pragma once
// The hub of the city scene. It holds the scene references of everything that changes
// when the player switches between walking and riding (canvases, on-foot and riding
// cameras, touch pads, buttons, dashboard widgets) in nested records, and at scene
// start wires them to the two objects that exist only once the player and the
// motorbike are in the scene: the character holder and the motorbike model.
//
// The start-up needs both of them; the spawner creates them first (it runs earlier in
// the execution order, set where the scene is built).
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
class Animator;
class Projector;
class CharacterController;
class Rigidbody;
}  // namespace eng
namespace OstrikCharacter {
class Character;
}
class BikeAnimation;
class BikeControl;
class SaveControllerMoto;

class GameController_Tarvesk : public eng::Component {
 public:
  // The controller of the loaded scenes: the cached one, else the first active one
  // found (cached); nullptr when there is none. Never creates one.
  static GameController_Tarvesk* Instance();

  // Layer of the motorbike's collider object while it is ridden (its collisions with the
  // rider's capsule are off there); 0 otherwise.
  static constexpr int kLayerMotoPilotada = 15;

  // --- Nested records ----------------------------------------------------------------
  // On-foot player objects.
  struct PlayerComponentes {
    eng::Ref<eng::GameObject> audioListner;  // start: placed under the character holder's object
    eng::Ref<eng::GameObject> canvasPlayer;
    eng::Ref<eng::GameObject> gamePadPlayer;
    eng::Ref<eng::GameObject> eventCF;
    eng::Ref<eng::GameObject> cameraPersonagem;
    eng::Ref<eng::GameObject> VisaoCam01;  // free-look rig 1 of the on-foot view
    eng::Ref<eng::GameObject> VisaoCam02;  // free-look rig 2 of the on-foot view
    eng::Ref<eng::GameObject> DanceButton;
    eng::Ref<eng::GameObject> player;                                // start
    eng::Ref<eng::CharacterController> playerCharacterController;    // start
    eng::Ref<OstrikCharacter::Character> playerCharacter;            // start
    eng::Ref<eng::Animator> AnimPlayer;                              // start
    eng::Ref<eng::Projector> ShadowPlayer;                          // start
  };
  // Riding cameras.
  struct Cameras {
    int qtdCameras = 4;  // views the camera cycle goes through
    eng::Ref<eng::GameObject> camNormal;
    eng::Ref<eng::GameObject> camPrimeiraPessoa;  // start: on the motorbike's first-person anchor
    eng::Ref<eng::GameObject> camDeLado;          // start: on the motorbike's side anchor
    eng::Ref<eng::GameObject> visao1FreeLook;
    eng::Ref<eng::GameObject> visao2FreeLook;
  };
  // Riding action buttons.
  struct Botoes {
    eng::Ref<eng::GameObject> blockBotoes;  // cover shown while the buttons must not be pressed
    eng::Ref<eng::ui::Button> bntManobraJoelho;
    eng::Ref<eng::ui::Button> bntManobraSemMaos;
    eng::Ref<eng::ui::Button> bntGrau;
    eng::Ref<eng::ui::Button> bntBabalu;
  };
  // Dashboard widgets.
  struct BikeUIClass {
    eng::Ref<eng::ui::Image> tachometerNeedle;
    eng::Ref<eng::ui::Image> barShiftGUI;  // fill amount: wheelie power
    eng::Ref<eng::ui::Text> speedText;
    eng::Ref<eng::ui::Text> GearText;
  };
  struct AuxMoto {
    eng::Ref<eng::ui::Button> bntEntrarMoto;  // mount
  };
  struct CapaceteAux {
    bool colocar = false;  // helmet on
    bool abrir = false;    // visor open
    eng::Ref<eng::ui::Button> colocarTirarCapacete;
    eng::Ref<eng::ui::Button> abrirFecharViseira;
  };
  // The rider's limb targets (target and pole of each hand and leg); filled at start.
  struct IK {
    eng::Ref<eng::GameObject> HandIKL, HandPoleL, HandIKR, HandPoleR;
    eng::Ref<eng::GameObject> LegIKL, LegPoleL, LegIKR, LegPoleR;
  };

  // --- Fields (declaration order) -------------------------------------------------------
  bool teste = false;
  eng::Ref<eng::GameObject> fade;  // full-screen overlay shown for the first 3 seconds
  bool removerBanner = false;
  eng::AudioMixerPtr audioMixerRoncoMoto;  // exposes "distorcerRonco"
  eng::Ref<eng::GameObject> canvasMoto;
  eng::Ref<eng::GameObject> sistemaCameraMoto;
  eng::Ref<eng::Projector> sombraPlayer;
  eng::Ref<eng::GameObject> bntSairMoto;
  Botoes botoes;
  Cameras camerasMoto;
  int Switch = 0;
  int marchaAtual = 0;
  float anguloPonteiro = -150;  // tachometer needle, degrees
  eng::Ref<eng::Rigidbody> rigidbodyMoto;  // start
  eng::Ref<BikeControl> bikeControl;       // start
  bool shift = false;
  bool manobraJoelho = false;
  bool manobraSemMaos = false;
  BikeUIClass BikeUI;
  PlayerComponentes playerComponentes;
  IK ik;
  AuxMoto auxMoto;
  CapaceteAux capacete;
  eng::Ref<eng::GameObject> posPlayerFora;    // start: beside the motorbike
  eng::Ref<eng::GameObject> posPlayerDentro;  // start: the seat
  eng::Ref<BikeAnimation> bikeAnimation;      // start
  eng::Ref<eng::Animator> animatorPortao;
  eng::Ref<SaveControllerMoto> saveControllerMoto;  // start
  bool moverParaDentro = false;
  bool moverParaFora = false;
  float vel = 1.2f;  // glide rate per second

  void Start() override;
  // Moves the eight limb targets back onto the character's own holder.
  void RemoveIKMoto();

  // --- Mount, dismount and fall (GameController_Tarvesk_Montar.cpp) ----------------------
  // Mount button; then the mount clip's events "EntrarMoto" (SetEntrarMoto) and
  // "EntrouMoto" (DentroMoto).
  void EntrarMoto();
  void SetEntrarMoto();
  void DentroMoto();
  // Dismount button; then the dismount clip's events "SairMoto" (SetSairMoto) and
  // "SaiuMoto" (ForaMoto).
  void SairMoto();
  void SetSairMoto();
  void ForaMoto();
  // The rider was thrown off (the rider animation's crash).
  void CaiuDaMoto();
  // Riding views: the cycle, and the four views.
  void CameraSwitch();
  void Cam0();
  void Cam1();
  void Cam2();
  void Cam3();

  // --- Per frame, dashboard and riding controls (GameController_Tarvesk_Painel.cpp) ------
  void Update() override;
  // Touch inputs of the motorbike simulation.
  void BikeSteer(float v);
  void BikeAccelForward(float v);
  void BikeAccelBack(float v);
  void BikeHandBrake(bool v);
  void BikeShift(bool v);
  void BikeBabalu(bool v);
  // Buttons.
  void HabilitarGrau();
  void FazerManobraJoelho();
  void FazerManobraSemMaos();
  void ColocarTirarCapacete();
  void AbrirFecharViseira();
  void VerificarBntsCapacetes();
  void RemoverBanner();
  void VerificarADS();
  void PlayerMudarDanca();
  void PlayerDanceOnOF();
  void PlayerSetDance(bool danceOff);
  void PlayerMudarCamera(int visao);
  void AbrirPortaoCasa();
  void LigarSetaMoto(int seta);
  void LigarDesligarFarol();
  void RestBike();
  // Keeps where the motorbike last stood on both wheels and puts it back there when it
  // has fallen far below it (through the ground).
  void GuardarPosicaoSegura(const BikeControl& bc);
  eng::Vec3 posicaoSegura{0};
  eng::Quat rotacaoSegura{1, 0, 0, 0};
  bool temPosicaoSegura = false;
  void FarClipCameras() {}
  // The reward dispatch of the advert controller.
  void PremioVideoRewarded(const std::string& tipo);

  static void RegisterOps(eng::OpTable<GameController_Tarvesk>& t);
  // The operations of the two files above, registered by RegisterOps.
  static void RegisterRideOps(eng::OpTable<GameController_Tarvesk>& t);

 private:
  void ColocarIKMoto();
  void EsconderFade();
  // Mount, dismount and fall.
  void AlinharPlayerFora();
  void Glides();
  // Dashboard and lock-outs.
  void AtualizarPainel();
  void MostrarBntManobraJoelho();
  void MostrarBntManobraSemMaos();
  void LiberarBotoesCapacete();
};
