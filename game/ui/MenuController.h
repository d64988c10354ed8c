#pragma once
// The car menu: pages through the car showcase, selects an unlocked car, and unlocks a
// locked car or a car skin by a rewarded video. The unlock-car button takes taps only
// while a rewarded video is loaded; from 40 s of game time on, the menu asks for a
// video every frame until one has loaded.
//
// A car's unlock is saved ("carro_" + number); a skin's lasts while the menu lives.
// A saved car number outside the showcase shows car 0 and leaves the stored value.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
}

class MenuController : public eng::Component {
 public:
  // The cached menu, else the first active one found in the loaded scenes.
  static MenuController* Instance();

  eng::Ref<eng::GameObject> bntSelecionar;    // shown while the car shown is unlocked
  eng::Ref<eng::GameObject> bntLiberarCarro;  // shown while it is locked
  eng::Ref<eng::ui::Button> botaoLiberar;     // the unlock button's button, taken at start
  std::vector<eng::Ref<eng::GameObject>> carros;  // showcase objects; index = car number
  int indiceAtual = 0;
  std::vector<int> precoCarro;  // 0 free; other: locked unless the save says otherwise
  float count = 0;              // rewarded-video request timer, seconds
  eng::Ref<eng::GameObject> skin0, skin1, skin2;  // switched off whenever the car changes
  eng::Ref<eng::ui::Button> LiberarSkin;          // unlock-skin button
  eng::Ref<eng::GameObject> carrosObj;            // the car list view
  eng::Ref<eng::GameObject> carroSkinObj;         // the skin view
  std::vector<eng::Ref<eng::GameObject>> carrosSkin;  // skin showcase objects
  int skinAtual = 0;
  std::vector<int> precoCarroSkin;  // > 0 locked; kept in memory only

  static constexpr float kEsperaVideo = 40;  // seconds of game time before the menu asks

  void Start() override;
  void Update() override;

  void Proximo();
  void Anterior();
  void ProximoSkin();
  void AnteriorSkin();
  void SelecionarOCarro();
  void Liberar();
  void LiberarSkinCarro();
  void DesativarTodosOsCarros();
  void LiberarCarroDpsDoAds();
  void LiberarSkinCarroDpsDoAds();
  void EscolherSkin(int) {}
  void PausarMusica() {}

  static void RegisterOps(eng::OpTable<MenuController>& t);

 private:
  void VerificarDisponibilidade();
  void VerificCarro();
  void AtivarCarroEscolhido();
  void VerifcQtdSkins(int);
  void LiberarSkinPosCompra();
  // The saved car number, or 0 (with one log line) when the showcase has no such car.
  int CarroSalvoValido();
  // Steps `indice` by `passo` with wrap-around over `lista`, switching the old object
  // off and the new one on.
  static void Paginar(std::vector<eng::Ref<eng::GameObject>>& lista, int& indice, int passo);
};
