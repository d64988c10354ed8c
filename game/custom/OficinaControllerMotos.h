#pragma once
// The workshop of the city scene: the motorbike stands on the display platform with
// the rider and helmet hidden while the player steps through the variants of each
// swappable part (the paged part lists call the part operations), sets the exhaust
// distortion and tests the engine sound. Every change shows at once on the motorbike
// model and is saved at once under the motorbike's number; there is no cancel.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Slider;
class Toggle;
}  // namespace eng::ui
class Vexor_Camera;

class OficinaControllerMotos : public eng::Component {
 public:
  // The workshop of the loaded scenes, found on first use.
  static OficinaControllerMotos* Instance();

  // Part-list buttons switched off for parts the motorbike cannot swap.
  struct Bnts {
    eng::Ref<eng::ui::Button> asa, paralama, frente, rabeta, bagageiro;
  };

  eng::AudioMixerPtr audioMixerRoncoMoto;  // exposes "distorcerRonco"
  eng::Ref<Vexor_Camera> vexorCam;
  eng::Ref<eng::GameObject> posMotoPlataforma;
  eng::Ref<eng::GameObject> bntTestarRonco;  // the engine test's gas button (carries the CarSimulator)
  eng::Ref<eng::ui::Slider> sliderDistorcerRonco;
  Bnts bnts;
  // The engine-test switch; leaving the workshop turns it off without notifying.
  eng::Ref<eng::ui::Toggle> toggleTestarRonco;

  // Layers of the motorbike's colliders inside the workshop and outside it.
  static constexpr int kLayerNaOficina = 2;
  static constexpr int kLayerForaOficina = 22;

  void Start() override;

  void EntrarOficina();
  void SairOficina();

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

  // The exhaust-distortion slider: the mixer parameter, then "RoncoDistocido" + id.
  void DistocerRonco(float v);
  // The engine-test switch: every engine-sound variant of the motorbike is fed by the
  // test's revolutions (on) or by the motorbike again (off).
  void TestarRoncoMoto(bool ligado);
  // Whether the engine test runs.
  bool testeRoncoLigado() const { return testeRonco_; }

  static void RegisterOps(eng::OpTable<OficinaControllerMotos>& t);

 private:
  void BotoesInteragiveis(bool asa, bool paralama, bool frente, bool rabeta, bool bagageiro);
  bool testeRonco_ = false;
};

// The trigger zone that shows the workshop panel while a collider tagged "ColisorCarro"
// is inside it; other tags are ignored.
class OficinaEntrar : public eng::Component {
 public:
  eng::Ref<eng::GameObject> painelOficina;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

// Data holder on the workshop canvas: what its screen is set up to change. Nothing
// reads it.
class MotoPersonalizacaoCanvas : public eng::Component {
 public:
  struct Pecas {
    bool rodas = false, asa = false, paralama = false, escapamento = false, retrovisorEsquerdo = false,
         retrovisorDireito = false, rabeta = false, bagageiro = false, frente = false, punho = false;
  };
  struct CorPecas {
    bool corRoda = false, corMoto = false, corAsa = false, corParalama = false, corEscapamento = false,
         corFarol = false;
  };
  bool mudarPeca = false;
  bool pintarPeca = false;
  Pecas pecas;
  CorPecas corPecas;
};
