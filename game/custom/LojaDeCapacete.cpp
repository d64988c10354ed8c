/*
 * Runs a visit to the helmet shop, from putting the helmet on at entry to taking it off at exit.
 * Trying a helmet or skin saves it at once, even a locked one, so the code also remembers what may
 * be kept: ultimoCapaceteLiberadoVisto for the helmet, skinLiberadaDe_ for the skin of each
 * helmet. SairLojaCapacete puts those back over locked previews. Unlocking takes two steps: one
 * method names the reward and asks for the video, and another sets the price to 0. Skins, visor
 * and unlocks all refer to capaceteSelecionado.
 */
#include "game/custom/LojaDeCapacete.h"

#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/kits/CameraRig.h"
#include "engine/kits/TouchInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdmobAds.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/UiObjects.h"

using ui_objects::SetActive;

namespace {

// These three helpers are for objects the calling step cannot do without; steps that can go on
// without one call Instance() themselves and test for null.
SaveControllerMoto& Save() {
  return eng::Required(SaveControllerMoto::Instance(), "the helmet shop has no save controller in the scene");
}

GameController_Tarvesk& Controller() {
  return eng::Required(GameController_Tarvesk::Instance(), "the helmet shop has no game controller in the scene");
}

Capacete& Helmet() {
  return eng::Required(Capacete::Instance(), "the rider wears no helmet model");
}

// The price decides the lock: a helmet is locked above 0, a skin at anything but 0.
bool CapaceteBloqueado(SaveControllerMoto& s, int h) { return s.GetPrecoCapacete(h) > 0; }
bool SkinBloqueada(SaveControllerMoto& s, int h, int skin) { return s.GetPrecoSkinCapacete(h, skin) != 0; }

}  // namespace

LojaDeCapacete* LojaDeCapacete::Instance() { return eng::SingleInstance<LojaDeCapacete>::Get(); }

void LojaDeCapacete::RegisterOps(eng::OpTable<LojaDeCapacete>& t) {
  using L = LojaDeCapacete;
  t.Add("EntrarLojaCapacete", &L::EntrarLojaCapacete);
  t.Add("SairLojaCapacete", &L::SairLojaCapacete);
  t.Add("SelecionarCapacete", &L::SelecionarCapacete);
  t.Add("MostrarSkin", &L::MostrarSkin);
  t.Add("VoltarSkins", &L::VoltarSkins);
  t.Add("LiberarCapacete", &L::LiberarCapacete);
  t.Add("LiberarSkinCapacete", &L::LiberarSkinCapacete);
  t.Add("LiberarCapaceteDPSDoAds", &L::LiberarCapaceteDPSDoAds);
  t.Add("LiberarSkinCapaceteDpsDoAds", &L::LiberarSkinCapaceteDpsDoAds);
  t.Add("AlfaViseira", &L::AlfaViseira);
  t.Add("ReativarBotaoSair", &L::ReativarBotaoSair);
  t.Add("AplicarCapaceteEscolhido", &L::AplicarCapaceteEscolhido);
}

void LojaDeCapacete::EntrarLojaCapacete() {
  SaveControllerMoto& save = Save();
  GameController_Tarvesk& gc = Controller();
  // Leaving is held back until ReativarBotaoSair runs, kAtrasoSair later.
  if (eng::ui::Button* b = bntSairLoja.get()) b->interactable = false;
  Invoke("ReativarBotaoSair", kAtrasoSair);
  AdmobAds::Instance()->HideBanner();
  // Setting the flag before the toggle fixes its outcome, whatever it held before; the exit does
  // the reverse.
  gc.capacete.colocar = false;
  gc.ColocarTirarCapacete();  // puts it on
  if (gc.capacete.abrir) gc.AbrirFecharViseira();  // closes it
  capaceteSelecionado = save.GetCapaceteEscolhido();
  // Leaving without a choice keeps the helmet chosen now.
  ultimoCapaceteLiberadoVisto = capaceteSelecionado;
  skinLiberadaDe_.clear();
  LerSkinSalva(capaceteSelecionado);
  const bool bloqueado = CapaceteBloqueado(save, capaceteSelecionado);
  SetActive(bntLiberarCapacete, bloqueado, "bntLiberarCapacete");
  SetActive(bntSelecionarCapacete, !bloqueado, "bntSelecionarCapacete");
  MostrarAlfaDaSkin();
  gc.PlayerMudarCamera(2);
  // The shop's view looks at the rider wherever the rider stands.
  if (eng::GameObject* cam = camPersonagem.cam02.get())
    if (auto* rig = cam->GetComponent<eng::FreeLookRig>(); rig && !rig->follow)
      if (PersonagemController* p = PersonagemController::Instance()) rig->follow = rig->lookAt = p->personagem.player;
  SetActive(camPersonagem.cam01, false, "camPersonagem.cam01");
  SetActive(camPersonagem.cam02, true, "camPersonagem.cam02");
  if (canvasPersonagem) canvasPersonagem->SetActive(false);
  // The walking keys are the shop's keys now (the arrows change tab and skin).
  eng::touch::VirtualInput::Get().keyboardEnabled = false;
  dentro_ = true;
}

// A locked helmet is saved and worn as a preview, but ultimoCapaceteLiberadoVisto stays put. With
// helmet 2 unlocked and 5 locked, trying 2 then 5 saves 5, and leaving saves 2 again.
void LojaDeCapacete::SelecionarCapacete(int h) {
  SaveControllerMoto& save = Save();
  save.SetCapaceteEscolhido(h);
  LerSkinSalva(h);
  if (PersonagemController* p = PersonagemController::Instance()) p->MudarCapacete(h);
  if (CapaceteBloqueado(save, h)) {
    SetActive(bntLiberarCapacete, true, "bntLiberarCapacete");
    SetActive(bntSelecionarCapacete, false, "bntSelecionarCapacete");
  } else {
    SetActive(bntLiberarCapacete, false, "bntLiberarCapacete");
    SetActive(bntSelecionarCapacete, true, "bntSelecionarCapacete");
    ultimoCapaceteLiberadoVisto = h;
  }
  Controller().VerificarBntsCapacetes();
  // Must be set before MostrarAlfaDaSkin, which reads the visor alpha for capaceteSelecionado.
  capaceteSelecionado = h;
  MostrarAlfaDaSkin();
}

void LojaDeCapacete::MostrarSkin(int s) {
  SaveControllerMoto& save = Save();
  Capacete& helmet = Helmet();
  helmet.numSkin = s;
  // Saved before MostrarAlfaDaSkin runs, because GetAlfaViseira is given the helmet but no skin
  // number.
  save.SetSkinCapacete(capaceteSelecionado, s);
  helmet.MudarCorCapacete();
  if (SkinBloqueada(save, capaceteSelecionado, s)) {
    SetActive(bntLiberarSkin, true, "bntLiberarSkin");
    ultimaSkinLiberada = 0;
  } else {
    SetActive(bntLiberarSkin, false, "bntLiberarSkin");
    ultimaSkinLiberada = s;
    LembrarSkinLiberada(capaceteSelecionado, s);
  }
  // Each skin keeps its own visor transparency.
  MostrarAlfaDaSkin();
}

void LojaDeCapacete::VoltarSkins() {
  Capacete& helmet = Helmet();
  helmet.numSkin = ultimaSkinLiberada;
  Save().SetSkinCapacete(capaceteSelecionado, ultimaSkinLiberada);
  SetActive(bntLiberarSkin, false, "bntLiberarSkin");
  helmet.MudarCorCapacete();
  MostrarAlfaDaSkin();
}

void LojaDeCapacete::MostrarAlfaDaSkin() {
  Capacete* helmet = Capacete::Instance();
  if (!helmet) return;
  const float a = GetAlfaViseira(Save(), capaceteSelecionado);
  helmet->corViseira.a = a;
  helmet->MudarCorViseira();
  // Moving the slider this way raises no change event, so showing a stored value is not taken for
  // a new choice.
  if (eng::ui::Slider* s = alfaViseira.get()) s->SetValueWithoutNotify(a);
}

void LojaDeCapacete::LiberarCapacete() {
  // Written before the video is asked for, so the kind of reward is already on record; nothing is
  // unlocked yet.
  eng::PrefStore::SetString("tipoAds", "capacete");
  AdmobAds::Instance()->ShowVideoRewarded();
}

void LojaDeCapacete::LiberarSkinCapacete() {
  eng::PrefStore::SetString("tipoAds", "skinCapacete");
  AdmobAds::Instance()->ShowVideoRewarded();
}

// Unlocks whichever helmet is selected when this runs. The price of 0 is what lifts the lock, and
// the helmet also becomes the one kept on leaving.
void LojaDeCapacete::LiberarCapaceteDPSDoAds() {
  SetActive(bntLiberarCapacete, false, "bntLiberarCapacete");
  SetActive(bntSelecionarCapacete, true, "bntSelecionarCapacete");
  ultimoCapaceteLiberadoVisto = capaceteSelecionado;
  SaveControllerMoto& save = Save();
  save.SetPrecoCapacete(capaceteSelecionado, 0);
  save.SetCapaceteEscolhido(capaceteSelecionado);
  if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance()) gc->VerificarBntsCapacetes();
}

void LojaDeCapacete::LiberarSkinCapaceteDpsDoAds() {
  SetActive(bntLiberarSkin, false, "bntLiberarSkin");
  const int skin = Helmet().numSkin;
  // The price goes to 0 first, since LembrarSkinLiberada ignores a skin that is still locked.
  Save().SetPrecoSkinCapacete(capaceteSelecionado, skin, 0);
  ultimaSkinLiberada = skin;
  LembrarSkinLiberada(capaceteSelecionado, skin);
}

void LojaDeCapacete::LerSkinSalva(int h) {
  // The helmet shows its saved skin: a locked one (shown on an earlier try of this
  // helmet) offers its unlock, and the back step returns to the last unlocked skin seen
  // on it this visit, or plain paint.
  SaveControllerMoto& save = Save();
  // Holds the saved skin for the moment, locked or not. If 4 is saved but locked and 2 was seen
  // unlocked, the branch below changes this to 2 while the save keeps 4.
  ultimaSkinLiberada = save.GetSkinCapacete(h);
  const bool bloqueada = SkinBloqueada(save, h, ultimaSkinLiberada);
  SetActive(bntLiberarSkin, bloqueada, "bntLiberarSkin");
  if (bloqueada) {
    const auto it = skinLiberadaDe_.find(h);
    ultimaSkinLiberada = it != skinLiberadaDe_.end() ? it->second : 0;
  }
  LembrarSkinLiberada(h, ultimaSkinLiberada);
}

void LojaDeCapacete::LembrarSkinLiberada(int h, int s) {
  if (!SkinBloqueada(Save(), h, s)) skinLiberadaDe_[h] = s;
}

// A model's position under its parent is taken as the helmet number, so the order of the children
// must match the save. The saved skin and the model's own numSkin are both checked, and one locked
// value is enough to reset both. If helmet 1 showed unlocked skin 2 and then locked skin 5, both
// go back to 2; with no entry in the map they go to 0.
void LojaDeCapacete::DevolverSkinsBloqueadas() {
  SaveControllerMoto& save = Save();
  PersonagemController* p = PersonagemController::Instance();
  const eng::GameObject* modelos = p ? p->capacetes.capacetes.get() : nullptr;
  const int n = modelos ? modelos->transform().childCount() : 0;
  for (int h = 0; h < n; ++h) {
    Capacete* modelo = modelos->transform().GetChild(h)->gameObject().GetComponentInChildren<Capacete>(true);
    const bool salvaBloqueada = SkinBloqueada(save, h, save.GetSkinCapacete(h));
    const bool vistaBloqueada = modelo && SkinBloqueada(save, h, modelo->numSkin);
    if (!salvaBloqueada && !vistaBloqueada) continue;
    const auto it = skinLiberadaDe_.find(h);
    const int volta = it != skinLiberadaDe_.end() ? it->second : 0;
    save.SetSkinCapacete(h, volta);
    if (modelo) {
      modelo->numSkin = volta;
      modelo->MudarCorCapacete();
    }
  }
}

void LojaDeCapacete::AlfaViseira() {
  const float v = alfaViseira->value();
  SetAlfaViseira(Save(), capaceteSelecionado, v);
  alfaAtual = v;
  Capacete& helmet = Helmet();
  // The helmet's colour is copied first so that only its alpha changes.
  corViseiraNova = helmet.corViseira;
  corViseiraNova.a = v;
  helmet.corViseira = corViseiraNova;
  helmet.MudarCorViseira();
}

void LojaDeCapacete::SairLojaCapacete() {
  SaveControllerMoto& save = Save();
  GameController_Tarvesk& gc = Controller();
  MostrarBannerSePermitido();
  // A locked skin shown on any helmet goes back to the last unlocked one: nothing is
  // kept without its video, whichever helmets were tried on the way.
  DevolverSkinsBloqueadas();
  // Runs after the skins are put back, so the visor alpha is read for the skin now saved.
  MostrarAlfaDaSkin();
  SetActive(bntLiberarSkin, false, "bntLiberarSkin");
  save.SetCapaceteEscolhido(ultimoCapaceteLiberadoVisto);
  gc.capacete.colocar = true;
  gc.ColocarTirarCapacete();  // takes it off
  Invoke("AplicarCapaceteEscolhido", kAtrasoAplicarCapacete);
  gc.VerificarBntsCapacetes();
  // The on-foot view and controls come back.
  SetActive(camPersonagem.cam02, false, "camPersonagem.cam02");
  SetActive(camPersonagem.cam01, true, "camPersonagem.cam01");
  gc.PlayerMudarCamera(1);
  if (canvasPersonagem) canvasPersonagem->SetActive(true);
  eng::touch::VirtualInput::Get().keyboardEnabled = true;
  dentro_ = false;
}

void LojaDeCapacete::ReativarBotaoSair() {
  if (eng::ui::Button* b = bntSairLoja.get()) b->interactable = true;
}

// Reads the save when it runs, not when it was scheduled, so SairLojaCapacete must have written
// the helmet to keep by then.
void LojaDeCapacete::AplicarCapaceteEscolhido() {
  SaveControllerMoto& save = Save();
  if (PersonagemController* p = PersonagemController::Instance()) p->MudarCapacete(save.GetCapaceteEscolhido());
}

// Takes the first child of each entry in the row as its selection mark and hides it.
void LojaDeCapacete::RemoverSelecaoBotoes(eng::GameObject* row) {
  if (!row) return;
  for (eng::Transform* child : row->transform().children())
    if (eng::Transform* mark = child->GetChild(0)) mark->gameObject().SetActive(false);
}
