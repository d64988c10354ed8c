/*
 * Keeps one number, indiceAtual, in step with the one showcase object that is switched on. Start
 * takes it from the save and brings it into range; Proximo and Anterior move it and hand the old
 * number to Mostrar, which swaps the objects and refreshes the select and unlock buttons. The
 * price check and the unlock use it as an index directly, so it must stay in range whenever the
 * showcase is not empty.
 */
#include "game/ui/MenuController_Tarvesk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAds.h"
#include "game/save/SaveControllerMoto.h"
#include "engine/core/Application.h"
#include "game/ui/UiObjects.h"

using ui_objects::SetActive;

MenuController_Tarvesk* MenuController_Tarvesk::Instance() { return eng::SingleInstance<MenuController_Tarvesk>::Get(); }

void MenuController_Tarvesk::RegisterOps(eng::OpTable<MenuController_Tarvesk>& t) {
  t.Add("Proximo", &MenuController_Tarvesk::Proximo);
  t.Add("Anterior", &MenuController_Tarvesk::Anterior);
  t.Add("SelecionarMoto", &MenuController_Tarvesk::SelecionarMoto);
  t.Add("Liberar", &MenuController_Tarvesk::Liberar);
  t.Add("Sair", &MenuController_Tarvesk::Sair);
  t.Add("RequestBannerEVideo", &MenuController_Tarvesk::RequestBannerEVideo);
  t.Add("LiberarMotoDpsDoAds", &MenuController_Tarvesk::LiberarMotoDpsDoAds);
  t.Add("VerificarDisponibilidade", &MenuController_Tarvesk::VerificarDisponibilidade);
}

// Grows the list to the showcase's length, with 1 (locked) for new entries, and never shortens it.
// indice must be a valid motorbike number; the reference lasts until precoMoto is next resized.
int& MenuController_Tarvesk::Preco(int indice) {
  if (precoMoto.size() < motos.size()) precoMoto.resize(motos.size(), 1);
  return precoMoto[static_cast<size_t>(indice)];
}

void MenuController_Tarvesk::Start() {
  // Done first because an empty showcase ends Start early.
  if (eng::ui::Text* t = appVersion.get()) t->text = eng::Application::version();
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  indiceAtual = save ? save->GetMotoEscolhida() : 0;
  if (motos.empty()) {
    eng::LogError("menu: the showcase has no motorbikes");
    return;
  }
  // A saved number outside the showcase (a shortened list, a damaged file) shows the
  // first motorbike; the saved value stays as it is, as the city's spawner treats it.
  if (indiceAtual < 0 || indiceAtual >= static_cast<int>(motos.size())) {
    eng::LogWarn("menu: saved motorbike number {} is outside the {} showcase motorbikes; showing entry 0", indiceAtual,
                 motos.size());
    indiceAtual = 0;
  }
  // Before the showcase is switched below, so it sees the state the scene was built with.
  VerificarDisponibilidade();
  for (auto& m : motos) SetActive(m, false, "motos");
  SetActive(motos[static_cast<size_t>(indiceAtual)], true, "motos");
}

void MenuController_Tarvesk::VerificarDisponibilidade() {
  if (motos.empty()) return;
  eng::GameObject* atual = motos[static_cast<size_t>(indiceAtual)].get();
  // The buttons stay as they are while the motorbike is hidden, also through a switched-off
  // parent.
  if (!atual || !atual->activeInHierarchy()) return;
  int& preco = Preco(indiceAtual);
  if (preco != 0) {
    if (SaveControllerMoto* save = SaveControllerMoto::Instance())
      preco = save->GetPrecoMoto(indiceAtual);
    else
      eng::LogOnce("menu:no-save", "menu: no save controller in the scene; lock states as the scene has them");
  }
  const bool livre = preco < 1;
  SetActive(bntSelecionar, livre, "bntSelecionar");
  SetActive(bntLiberar, !livre, "bntLiberar");
}

// The new object goes on before the check, which ignores an inactive one, and after the old one
// goes off, so a showcase of one stays shown.
void MenuController_Tarvesk::Mostrar(int anterior) {
  SetActive(motos[static_cast<size_t>(anterior)], false, "motos");
  SetActive(motos[static_cast<size_t>(indiceAtual)], true, "motos");
  VerificarDisponibilidade();
}

void MenuController_Tarvesk::Proximo() {
  if (motos.empty()) return;
  const int anterior = indiceAtual;
  // With three motorbikes, 2 steps to 3, past the last number 2, and wraps to 0; Anterior goes
  // from 0 to -1 and wraps to 2.
  if (++indiceAtual > static_cast<int>(motos.size()) - 1) indiceAtual = 0;
  Mostrar(anterior);
}

void MenuController_Tarvesk::Anterior() {
  if (motos.empty()) return;
  const int anterior = indiceAtual;
  if (--indiceAtual < 0) indiceAtual = static_cast<int>(motos.size()) - 1;
  Mostrar(anterior);
}

void MenuController_Tarvesk::SelecionarMoto() {
  if (SaveControllerMoto* save = SaveControllerMoto::Instance()) save->SetMotoEscolhida(indiceAtual);
}

void MenuController_Tarvesk::Liberar() {
  eng::PrefStore::SetString("tipoAds", "moto");
  AdmobAds::Instance()->ShowVideoRewarded();
}

void MenuController_Tarvesk::LiberarMotoDpsDoAds() {
  if (motos.empty()) return;
  // Memory first: 0 keeps the motorbike unlocked in this menu even without a save controller, and
  // the check below then leaves the save unread.
  Preco(indiceAtual) = 0;
  if (SaveControllerMoto* save = SaveControllerMoto::Instance()) save->SetPrecoMoto(indiceAtual, 0);
  VerificarDisponibilidade();
}

void MenuController_Tarvesk::RequestBannerEVideo() {
  AdmobAds::Instance()->RequestBanner();
  AdmobAds::Instance()->RequestRewardBasedVideo();
  eng::LogInfo("aquiu");
}

void MenuController_Tarvesk::Sair() { world().services.quit->Quit(); }
