#pragma once
// The main menu's motorbike showcase: one showcase object per motorbike (index = the
// motorbike number used everywhere else), exactly one shown at a time. The player
// pages through them, selects an unlocked motorbike for the next ride (the city's
// spawner reads the choice) or unlocks a locked one by watching a rewarded video.
// Also shows the application's version and quits.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Text;
}

class MenuController_Tarvesk : public eng::Component {
 public:
  // The cached controller, else the first active one found in the loaded scenes; never
  // created here.
  static MenuController_Tarvesk* Instance();

  eng::Ref<eng::ui::Text> appVersion;
  eng::Ref<eng::GameObject> bntSelecionar;  // shown while the motorbike shown is unlocked
  eng::Ref<eng::GameObject> bntLiberar;     // shown while it is locked
  std::vector<eng::Ref<eng::GameObject>> motos;  // the showcase objects, by motorbike number
  int indiceAtual = 0;                           // number of the motorbike shown
  // Lock state per motorbike, as long as `motos`: 0 always free; any other value locked
  // unless the save says otherwise (then replaced by the saved state). An entry the
  // scene left out counts as locked.
  std::vector<int> precoMoto;

  void Start() override;

  // Buttons.
  void Proximo();
  void Anterior();
  void SelecionarMoto();
  void Liberar();
  void Sair();
  void RequestBannerEVideo();
  // The reward of the video asked for by Liberar: unlocks the motorbike shown now.
  void LiberarMotoDpsDoAds();
  // Shows the select or the unlock button for the motorbike shown.
  void VerificarDisponibilidade();

  static void RegisterOps(eng::OpTable<MenuController_Tarvesk>& t);

 private:
  void Mostrar(int anterior);
  int& Preco(int indice);
};
