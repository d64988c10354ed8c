#pragma once
// The motorbike model: on the root object of every motorbike template. It holds the
// references the rest of the game needs to reach the motorbike (rigid body, colliders,
// rider anchors, camera and limb anchors, lights) and owns its appearance: which
// variant of each swappable part is shown and the paint (colour, gloss, metallic) of
// each paintable part. At scene start it reads the saved customisation and applies it;
// the workshop and the colour picker change single parts through the operations below
// and save the change themselves.
//
// Part variants: a swappable part is a parent object whose children are the variants;
// exactly one child is shown and a variant number is the child's position (0 = first).
// Paint goes on the renderer's own material copy named "Cor<Part> (Instance)".
//
// The same component drives the headlight, the turn indicators, the parked lens-flare
// brightness and the rear-view mirrors.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class AudioSource;
class Camera;
class LensFlare;
class Light;
class MeshRenderer;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace eng
class BikeControl;

class Moto : public eng::Component {
 public:
  // The motorbike enabled last (stored on creation and every enable; no search). May be
  // empty: the spawner tests it.
  static Moto* Instance();

  // --- Nested records --------------------------------------------------------------------
  struct Player {
    eng::Ref<eng::GameObject> posPlayerFora;    // where the rider stands to mount and lands after dismounting
    eng::Ref<eng::GameObject> posPlayerDentro;  // the seat
    eng::Ref<eng::SkinnedMeshRenderer> playerSkinnedMeshRender;  // linked at start
    eng::Ref<eng::Animator> playerAnimator;                      // linked at start
    eng::Ref<eng::Camera> cameraPlayer;                          // the on-foot camera, linked at start
    bool playerNaMoto = false;  // the rider is on the motorbike
  };
  struct MotoMesh {
    eng::Ref<eng::Rigidbody> rigidbodyMoto;
    std::vector<eng::Ref<eng::GameObject>> coliderMoto;  // [0]: the collider object whose layer is switched
    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshMoto;  // the body
    eng::Color corMoto;
    float corMoto_Glossiness = 0;
    float corMoto_Metallic = 0;
  };
  struct Rodas {
    eng::Ref<eng::GameObject> rodaFrente;  // front-wheel variants
    eng::Ref<eng::GameObject> rodaTras;    // rear-wheel variants, same order
    int rodaInit = 0;
    std::array<eng::Ref<eng::MeshRenderer>, 2> meshRederRoda;  // shown front (0) and rear (1) wheel
    int meshRenderNumMatRodas = 0;
    int rodaSelecionada = 0;
    eng::Color corRoda;
    float corRodaMoto_Glossiness = 0;
    float corRodaMoto_Metallic = 0;
  };
  struct Paralama {
    eng::Color corParalama;
    float corParalama_Glossiness = 0;
    float corParalama_Metallic = 0;
    eng::Ref<eng::GameObject> paralamas;
    int paralamaInit = 0;
    bool removeParalama = false;  // swappable on this motorbike (read by the workshop)
    int paralamaSelecionado = 0;
    eng::Ref<eng::MeshRenderer> meshRender;
  };
  struct Asa {
    eng::Color corAsa;
    float corAsa_Glossiness = 0;
    float corAsa_Metallic = 0;
    eng::Ref<eng::GameObject> asas;
    int asaInit = 0;
    bool removeAsa = false;  // swappable: gates switching and painting
    int asaSelecionada = 0;
    eng::Ref<eng::MeshRenderer> meshRender;
  };
  struct Escapamento {
    eng::Color corEscapamento;
    float corEscapamento_Glossiness = 0;
    float corEscapamento_Metallic = 0;
    eng::Ref<eng::GameObject> escapamentos;
    int escapamentoInit = 0;
    int escapamentoSelecionado = 0;
    eng::Ref<eng::MeshRenderer> meshRender;
  };
  struct Bagageiro {
    eng::Ref<eng::GameObject> bagageiros;
    int bagageiroInit = 0;
    bool removeBagageiro = false;
    int bagageiroSelecionado = 0;
  };
  struct Rabeta {
    eng::Ref<eng::GameObject> rabetas;
    int rabetaInit = 0;
    bool removeRabeta = false;
    int rabetaSelecionado = 0;
    bool removerPiscas = false;  // tail variant 0 has no rear indicators
  };
  struct Frente {
    eng::Ref<eng::GameObject> frentes;
    int frenteInit = 0;
    bool removeFrente = false;
    int frenteSelecionado = 0;
    bool removerPiscas = false;  // front variant 0 has no front indicators
    eng::Ref<eng::MeshRenderer> meshRender;  // painted with the body paint
  };
  struct Punho {
    eng::Ref<eng::GameObject> punhos;
    int punhoInit = 0;
    int punhoSelecionado = 0;
  };
  struct Retrovisores {
    eng::Ref<eng::GameObject> retrovisoresEsquerdo;
    int retrovisorEsquerdoSelecionado = 0;
    eng::Ref<eng::GameObject> retrovisoresDireto;
    int retrovisorDiretoSelecionado = 0;
    int retrovisorEsquerdoInit = 0;
    int retrovisorDireitoInit = 0;
    eng::Ref<eng::GameObject> camRetrovisores;  // the mirror camera's object
    bool retrovisorRealista = false;
    eng::Ref<eng::MeshRenderer> retrovisorEsquerdoMeshRender;
    eng::Ref<eng::MeshRenderer> retrovisorDireitoMeshRender;
  };
  struct Ronco {
    eng::Ref<eng::GameObject> roncosMoto;  // children: one engine-sound set-up each
    int roncoInit = 0;
    int roncoSelecionado = 0;
  };
  struct SinalizadoresMoto {
    bool temPisca = false;
    eng::Ref<eng::Animator> piscasAnimator;
    eng::Color corFarol;
    eng::Ref<eng::GameObject> farol;  // the headlight object
    eng::Ref<eng::Light> farolLight;
    bool ligarDesligar = false;  // headlight on
    bool piscaLigadoDireito = false;
    bool piscaLigadoEsquerdo = false;
    bool piscaLigadoAlerta = false;
    eng::Ref<eng::GameObject> piscasTraseiro;
    eng::Ref<eng::GameObject> piscasDianteiro;
    eng::Ref<eng::LensFlare> farolLensflare;
    eng::Ref<eng::LensFlare> freioTraseiro;  // the simulation drives it while braking
    eng::Ref<eng::LensFlare> PiscaDireitoDianteiro, PiscaEsquerdoDianteiro, PiscaDireitoTraseiro,
        PiscaEsqueroTraseiro;
  };
  struct Cameras {
    eng::Ref<eng::GameObject> camPrimeiraPessoa;
    eng::Ref<eng::GameObject> camDeLado;
    eng::Ref<eng::GameObject> focoCamera;  // what the riding cameras look at
  };
  // Anchors on the motorbike for the rider's eight limb targets.
  struct IK {
    eng::Ref<eng::GameObject> HandIKL, HandPoleL, HandIKR, HandPoleR;
    eng::Ref<eng::GameObject> LegIKL, LegPoleL, LegIKR, LegPoleR;
  };

  // --- Fields (declaration order) ----------------------------------------------------------
  bool motoMenu = false;  // the main-menu showcase: no rider links, no lens-flare updates
  int idMoto = 0;         // written in decimal into every save key of this motorbike
  eng::Ref<BikeControl> bikeControlScript;
  float distanciaCamera = 0;  // metres from the motorbike to the on-foot camera, while parked
  eng::Ref<eng::GameObject> hiter;  // origin of the crash ray
  eng::Ref<eng::AudioSource> crashSound;
  Player player;
  MotoMesh motoMesh;
  Rodas rodas;
  Paralama paralama;
  Asa asa;
  Escapamento escapamento;
  Bagageiro bagageiro;
  Rabeta rabeta;
  Frente frente;
  Punho punho;
  Retrovisores retrovisores;
  Ronco ronco;
  SinalizadoresMoto sinalizadoresMoto;
  Cameras cameras;
  IK ik;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // --- Variant operations: store the index and show that variant (no paint, no save) ---
  void MudarRodaMoto(int i);
  void MudarAsaMoto(int i);
  void MudarParalamaMoto(int i);
  void MudarEscapamentoMoto(int i);
  void MudarBagageiroMoto(int i);
  void MudarRabetaMoto(int i);
  void MudarFrenteMoto(int i);
  void MudarPunhoMoto(int i);
  void MudarRetrovisorDireitoMoto(int i);
  void MudarRetrovisorEsquerdoMoto(int i);
  void MudarRoncoMoto(int i);

  // --- Paint operations: repaint from the part's fields ---------------------------------
  void MudarCorMoto();
  void MudarCorRodaMoto();
  void MudarCorAsaMoto();
  void MudarCorParalamaMoto();
  void MudarCorEscapamentoMoto();
  void MudarCorFarol();

  // --- Lights and mirrors -------------------------------------------------------------------
  // Toggles the headlight's light and flare.
  void LigarFarol();
  // Indicator command: 1 left, 2 right, 3 hazard; the same command twice switches off.
  void LigarSeta(int n);
  // Mirror glass: the live image when `realista`, the plain picture otherwise.
  void Retrovisor(bool realista);

  // Lens-flare brightness while parked, by distance to the on-foot camera (metres).
  static constexpr float kDistanciaFlarePerto = 20.0f;

 private:
  void CarregarPersonalizacao();
  void AplicarRoda();
  void AplicarCorRoda();
  void AplicarAsa();
  void AplicarCorAsa();
  void AplicarParalama();
  void AplicarCorParalama();
  void AplicarEscapamento();
  void AplicarCorEscapamento();
  void AplicarBagageiro();
  void AplicarPunho();
  void AplicarRonco();
  void AplicarRetrovisorEsquerdo();
  void AplicarRetrovisorDireito();
  void AplicarFrente();
  void AplicarRabeta();
  void AplicarCorMoto();
  void AplicarCorFarol();
  void AplicarRetrovisorRealista();

  static inline eng::Ref<Moto> instance_;
};
