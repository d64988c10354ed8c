/*
 * Pages two showcases, cars and skins, through the shared Paginar, then refreshes the matching
 * buttons from whichever object is active. Lock state sits in precoCarro and precoCarroSkin; for
 * cars the save is consulted as well. Unlocking takes two steps: Liberar or LiberarSkinCarro notes
 * the kind of reward under "tipoAds" and opens the video, and the matching DpsDoAds method clears
 * the lock of the entry that is current when it runs. Update ties the unlock button to the loaded
 * video.
 */
#include "game/ui/MenuController.h"

#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobAds.h"
#include "game/save/SaveController.h"
#include "game/ui/UiObjects.h"

using ui_objects::SetActive;

MenuController* MenuController::Instance() { return eng::SingleInstance<MenuController>::Get(); }

void MenuController::RegisterOps(eng::OpTable<MenuController>& t) {
  t.Add("Proximo", &MenuController::Proximo);
  t.Add("Anterior", &MenuController::Anterior);
  t.Add("ProximoSkin", &MenuController::ProximoSkin);
  t.Add("AnteriorSkin", &MenuController::AnteriorSkin);
  t.Add("SelecionarOCarro", &MenuController::SelecionarOCarro);
  t.Add("Liberar", &MenuController::Liberar);
  t.Add("LiberarSkinCarro", &MenuController::LiberarSkinCarro);
  t.Add("DesativarTodosOsCarros", &MenuController::DesativarTodosOsCarros);
  t.Add("LiberarCarroDpsDoAds", &MenuController::LiberarCarroDpsDoAds);
  t.Add("LiberarSkinCarroDpsDoAds", &MenuController::LiberarSkinCarroDpsDoAds);
  t.Add("EscolherSkin", &MenuController::EscolherSkin);
  t.Add("PausarMusica", &MenuController::PausarMusica);
}

namespace {
SaveController& Save() {
  return eng::Required(SaveController::Instance(), "car menu: no SaveController in the scene");
}

// Index of the first entry that is set and active, or -1. An object under a switched-off parent
// counts as inactive; on -1 the callers leave their buttons alone.
int PrimeiroAtivo(const std::vector<eng::Ref<eng::GameObject>>& lista) {
  for (size_t i = 0; i < lista.size(); ++i)
    if (lista[i] && lista[i]->activeInHierarchy()) return static_cast<int>(i);
  return -1;
}
}  // namespace

int MenuController::CarroSalvoValido() {
  const int salvo = Save().GetCarroEscolhido();
  if (salvo >= 0 && salvo < static_cast<int>(carros.size())) return salvo;
  eng::LogOnce("MenuController.carro", "car menu: saved car " + std::to_string(salvo) +
                                           " is not in the showcase; showing car 0 (the saved choice is kept)");
  return 0;
}

void MenuController::Start() {
  botaoLiberar = bntLiberarCarro->GetComponent<eng::ui::Button>();
  VerificarDisponibilidade();
  AtivarCarroEscolhido();
  indiceAtual = CarroSalvoValido();
  LiberarSkinPosCompra();
}

// Follows the active showcase object, not `indiceAtual`.
void MenuController::VerificarDisponibilidade() {
  const int i = PrimeiroAtivo(carros);
  if (i < 0) return;
  // A car without an entry starts at 1, locked: with car 4 active and two entries, the list grows
  // to five and entries 2 to 4 become 1.
  if (i >= static_cast<int>(precoCarro.size())) precoCarro.resize(static_cast<size_t>(i) + 1, 1);
  int& preco = precoCarro[static_cast<size_t>(i)];
  // 0 is final and skips the save; other values are replaced by the saved price, so a saved 0 is
  // not read again.
  if (preco != 0) preco = Save().GetPrecoCarro(i);
  const bool livre = preco < 1;
  SetActive(bntSelecionar, livre, "MenuController.bntSelecionar");
  SetActive(bntLiberarCarro, !livre, "MenuController.bntLiberarCarro");
}

void MenuController::VerificCarro() {
  const int i = PrimeiroAtivo(carrosSkin);
  if (i < 0) return;
  // A skin without an entry counts as unlocked, the reverse of the cars, and the button takes taps
  // only for a locked skin.
  const bool bloqueada = i < static_cast<int>(precoCarroSkin.size()) && precoCarroSkin[static_cast<size_t>(i)] > 0;
  LiberarSkin->interactable = bloqueada;
}

void MenuController::AtivarCarroEscolhido() {
  for (auto& c : carros) SetActive(c, false, "MenuController.carros");
  if (!carros.empty()) SetActive(carros[static_cast<size_t>(CarroSalvoValido())], true, "MenuController.carros");
  VerifcQtdSkins(0);
}

void MenuController::VerifcQtdSkins(int) {
  SetActive(skin0, false, "MenuController.skin0");
  SetActive(skin1, false, "MenuController.skin1");
  SetActive(skin2, false, "MenuController.skin2");
}

void MenuController::LiberarSkinPosCompra() { VerifcQtdSkins(0); }

void MenuController::Paginar(std::vector<eng::Ref<eng::GameObject>>& lista, int& indice, int passo) {
  const int n = static_cast<int>(lista.size());
  if (n == 0) return;
  const int antes = indice;
  // The remainder keeps the sign of its left side, so n is added before the second one: with 3
  // entries, 0 - 1 gives -1, then 2; 2 + 1 gives 0.
  indice = ((indice + passo) % n + n) % n;
  // Off before on: in a list of one, both indices mean the same object, which must end up shown.
  // An old index outside the list is skipped.
  if (antes >= 0 && antes < n) SetActive(lista[static_cast<size_t>(antes)], false, "MenuController.vitrine");
  SetActive(lista[static_cast<size_t>(indice)], true, "MenuController.vitrine");
}

void MenuController::Proximo() {
  Paginar(carros, indiceAtual, +1);
  VerificarDisponibilidade();
  VerifcQtdSkins(0);
}

void MenuController::Anterior() {
  Paginar(carros, indiceAtual, -1);
  VerificarDisponibilidade();
  VerifcQtdSkins(0);
}

void MenuController::ProximoSkin() {
  Paginar(carrosSkin, skinAtual, +1);
  VerificCarro();
}

void MenuController::AnteriorSkin() {
  Paginar(carrosSkin, skinAtual, -1);
  VerificCarro();
}

void MenuController::SelecionarOCarro() { Save().SetCarroEscolhido(indiceAtual); }

// Swaps the car view for the skin view; the showcase entries' own switches and indiceAtual stay as
// they are.
void MenuController::DesativarTodosOsCarros() {
  SetActive(carrosObj, false, "MenuController.carrosObj");
  SetActive(carroSkinObj, true, "MenuController.carroSkinObj");
}

void MenuController::Liberar() {
  eng::PrefStore::SetString("tipoAds", "carro");
  AdmobAds::Instance()->ShowVideoRewarded();
}

void MenuController::LiberarSkinCarro() {
  eng::PrefStore::SetString("tipoAds", "skin");
  AdmobAds::Instance()->ShowVideoRewarded();
}

void MenuController::LiberarCarroDpsDoAds() {
  if (indiceAtual >= static_cast<int>(precoCarro.size())) precoCarro.resize(static_cast<size_t>(indiceAtual) + 1, 1);
  // Cleared in memory as well as in the save, so the refresh below sees a free car without reading
  // the save.
  precoCarro[static_cast<size_t>(indiceAtual)] = 0;
  Save().SetPrecoCarro(indiceAtual, 0);
  VerificarDisponibilidade();
}

void MenuController::LiberarSkinCarroDpsDoAds() {
  if (skinAtual >= 0 && skinAtual < static_cast<int>(precoCarroSkin.size()))
    precoCarroSkin[static_cast<size_t>(skinAtual)] = 0;
  VerificCarro();
}

void MenuController::Update() {
  AdmobAds* ads = AdmobAds::Instance();
  const bool carregado = ads->mRewardedAd && ads->mRewardedAd->IsLoaded();
  float t = 0;
  if (carregado) {
    if (botaoLiberar) botaoLiberar->interactable = true;
    t = count;
  } else {
    if (botaoLiberar) botaoLiberar->interactable = false;
    // The timer is the game clock itself, not a count since the last request, so the reset to 0
    // below lasts only until the next frame without a video copies the clock again.
    count = static_cast<float>(world().time.time());
    t = count;
  }
  if (t >= kEsperaVideo) {
    if (!carregado) ads->RequestRewardBasedVideo();
    count = 0;
  }
}
