#pragma once
// The helmet shop of the city scene: the rider tries helmets on, picks a skin for the
// chosen helmet, sets the visor's transparency, and unlocks locked helmets and skins
// by watching a rewarded video. Trying a helmet on changes the worn helmet at once;
// what survives leaving is the last unlocked helmet and skin shown. The colour picker
// paints the helmet and visor on the same screen and reads the transparency slider.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Slider;
}  // namespace eng::ui

class LojaDeCapacete : public eng::Component {
 public:
  // The shop of the loaded scenes, found on first use.
  static LojaDeCapacete* Instance();

  // The character screen's cameras: cam01 the on-foot view, cam02 the shop's view of
  // the rider's head.
  struct CamPersonagem {
    eng::Ref<eng::GameObject> cam01, cam02;
  };

  CamPersonagem camPersonagem;
  eng::Ref<eng::GameObject> bntLiberarCapacete;    // shown while the shown helmet is locked
  eng::Ref<eng::GameObject> bntSelecionarCapacete;  // shown while it is unlocked
  eng::Ref<eng::GameObject> bntLiberarSkin;        // shown while the shown skin is locked
  eng::Ref<eng::ui::Button> bntSairLoja;
  int capaceteSelecionado = 0;         // the helmet shown in the shop
  int ultimoCapaceteLiberadoVisto = 0;  // stored as the chosen helmet on leaving
  int ultimaSkinLiberada = 0;          // where the skin page's back step returns
  eng::Color corViseiraNova;
  float alfaAtual = 0;
  eng::Ref<eng::ui::Slider> alfaViseira;  // visor transparency, 0..1
  // The on-foot controls, hidden while the shop is open (the walking keys are off too).
  eng::Ref<eng::GameObject> canvasPersonagem;

  // Seconds the exit button stays locked after entering, and the delay before the
  // chosen helmet is shown again after leaving (the take-off animation plays first).
  static constexpr float kAtrasoSair = 3;
  static constexpr float kAtrasoAplicarCapacete = 3;

  void EntrarLojaCapacete();
  void SairLojaCapacete();
  void SelecionarCapacete(int h);
  void MostrarSkin(int s);
  void VoltarSkins();
  void LiberarCapacete();
  void LiberarSkinCapacete();
  void LiberarCapaceteDPSDoAds();
  void LiberarSkinCapaceteDpsDoAds();
  void AlfaViseira();
  void RemoverSelecaoBotoes(eng::GameObject* row);

  static void RegisterOps(eng::OpTable<LojaDeCapacete>& t);

 private:
  void ReativarBotaoSair();
  void AplicarCapaceteEscolhido();
  void MostrarAlfaDaSkin();
  // Shows helmet `h`'s saved skin with its unlock button when it is locked, and sets the
  // skin the back step returns to.
  void LerSkinSalva(int h);
  // Remembers skin `s` of helmet `h` as the last unlocked one seen, when it is unlocked.
  void LembrarSkinLiberada(int h, int s);
  // Leaving: every helmet whose skin (saved, or on its model) is locked gets back the
  // last unlocked skin the shop saw on it, else the plain paint.
  void DevolverSkinsBloqueadas();
  bool dentro_ = false;
  std::map<int, int> skinLiberadaDe_;  // helmet -> last unlocked skin seen this visit
};
