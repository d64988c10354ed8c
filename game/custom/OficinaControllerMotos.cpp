/*
 * Holds the current motorbike still on a platform while its parts are swapped, then gives it back
 * to physics. EntrarOficina freezes the body, changes the collider layers and hides the banner,
 * rider and helmet; SairOficina sets these to their outside values, so a change to one usually
 * needs its counterpart in the other. The Mudar operations pass through TrocarPeca, which shows a
 * variant, repaints it where a paint step is given, and stores the number. testeRonco_ remembers
 * between calls whether the engine test runs.
 */
#include "game/custom/OficinaControllerMotos.h"

#include <string>

#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdmobAds.h"
#include "game/camera/Vexor_Camera.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/save/SaveControllerMoto.h"
#include "game/sound/SetRPMToSlider.h"
#include "game/sound/TrelkToSNV_Mobile.h"
#include "game/ui/CameraPrint.h"

namespace {

// Each motorbike has its own stored distortion: idMoto 3 gives "RoncoDistocido3". Start reads and
// DistocerRonco writes through this one function, so the key must keep its spelling for stored
// values to be found.
std::string ChaveDistorcao(const Moto& m) { return "RoncoDistocido" + std::to_string(m.idMoto); }

// For operations that cannot go on without a motorbike. Start asks Moto::Instance() itself,
// because there a missing one is only logged.
Moto& MotoAtual() {
  return eng::Required(Moto::Instance(), "the workshop has no motorbike in the scene");
}

void SetInteractable(const eng::Ref<eng::ui::Button>& b, bool on) {
  if (eng::ui::Button* button = b.get()) button->interactable = on;
}

}  // namespace

OficinaControllerMotos* OficinaControllerMotos::Instance() {
  return eng::SingleInstance<OficinaControllerMotos>::Get();
}

void OficinaControllerMotos::RegisterOps(eng::OpTable<OficinaControllerMotos>& t) {
  using O = OficinaControllerMotos;
  t.Add("EntrarOficina", &O::EntrarOficina);
  t.Add("SairOficina", &O::SairOficina);
  t.Add("MudarRodaMoto", &O::MudarRodaMoto);
  t.Add("MudarAsaMoto", &O::MudarAsaMoto);
  t.Add("MudarParalamaMoto", &O::MudarParalamaMoto);
  t.Add("MudarEscapamentoMoto", &O::MudarEscapamentoMoto);
  t.Add("MudarBagageiroMoto", &O::MudarBagageiroMoto);
  t.Add("MudarRabetaMoto", &O::MudarRabetaMoto);
  t.Add("MudarFrenteMoto", &O::MudarFrenteMoto);
  t.Add("MudarPunhoMoto", &O::MudarPunhoMoto);
  t.Add("MudarRetrovisorDireitoMoto", &O::MudarRetrovisorDireitoMoto);
  t.Add("MudarRetrovisorEsquerdoMoto", &O::MudarRetrovisorEsquerdoMoto);
  t.Add("MudarRoncoMoto", &O::MudarRoncoMoto);
  t.Add("DistocerRonco", &O::DistocerRonco);
  t.Add("TestarRoncoMoto", &O::TestarRoncoMoto);
}

void OficinaControllerMotos::Start() {
  Moto* moto = Moto::Instance();
  if (!moto) {
    eng::LogWarn("workshop: no motorbike in the scene");
    return;
  }
  // Set without notifying, since the slider's handler would write the value just read back to the
  // store. A motorbike with nothing stored starts at 0.
  if (eng::ui::Slider* s = sliderDistorcerRonco.get())
    s->SetValueWithoutNotify(eng::PrefStore::GetFloat(ChaveDistorcao(*moto), 0));
  if (Vexor_Camera* cam = vexorCam.get()) cam->playerCar = &moto->gameObject();
}

void OficinaControllerMotos::EntrarOficina() {
  Moto& moto = MotoAtual();
  // Kinematic comes first, so that gravity and collisions no longer move the body once it is
  // placed on the platform.
  moto.motoMesh.rigidbodyMoto->SetKinematic(true);
  eng::Transform& plataforma = posMotoPlataforma->transform();
  moto.transform().SetPositionAndRotation(plataforma.position(), plataforma.rotation());
  for (const auto& c : moto.motoMesh.coliderMoto)
    if (eng::GameObject* go = c.get()) go->SetLayer(kLayerNaOficina);
  moto.sinalizadoresMoto.ligarDesligar = false;
  moto.LigarFarol();
  AdmobAds::Instance()->HideBanner();
  if (auto* r = moto.player.playerSkinnedMeshRender.get()) r->SetEnabled(false);
  if (PersonagemController* p = PersonagemController::Instance())
    if (eng::GameObject* h = p->capacetes.capacetes.get()) h->SetActive(false);
  // The order must follow the parameters of BotoesInteragiveis, as five bools in the wrong order
  // would still compile and switch off the wrong buttons.
  BotoesInteragiveis(moto.asa.removeAsa, moto.paralama.removeParalama, moto.frente.removeFrente,
                     moto.rabeta.removeRabeta, moto.bagageiro.removeBagageiro);
}

void OficinaControllerMotos::SairOficina() {
  // A running engine test ends here, or the motorbike would ride on with its bridges
  // off and the test's revolutions in its sound.
  if (testeRonco_) TestarRoncoMoto(false);
  // Without notifying, because the test has already been ended above and the switch's handler
  // would run TestarRoncoMoto a second time.
  if (eng::ui::Toggle* t = toggleTestarRonco.get()) t->SetIsOnWithoutNotify(false);
  BotoesInteragiveis(true, true, true, true, true);
  Moto& moto = MotoAtual();
  moto.motoMesh.rigidbodyMoto->SetKinematic(false);
  for (const auto& c : moto.motoMesh.coliderMoto)
    if (eng::GameObject* go = c.get()) go->SetLayer(kLayerForaOficina);
  // Not when a rewarded video removed the banner.
  MostrarBannerSePermitido();
  if (auto* r = moto.player.playerSkinnedMeshRender.get()) r->SetEnabled(true);
  if (PersonagemController* p = PersonagemController::Instance())
    if (eng::GameObject* h = p->capacetes.capacetes.get()) h->SetActive(true);
}

void OficinaControllerMotos::BotoesInteragiveis(bool asa, bool paralama, bool frente, bool rabeta, bool bagageiro) {
  SetInteractable(bnts.asa, asa);
  SetInteractable(bnts.paralama, paralama);
  SetInteractable(bnts.frente, frente);
  SetInteractable(bnts.rabeta, rabeta);
  SetInteractable(bnts.bagageiro, bagageiro);
}

namespace {

const SaveControllerMoto::Peca kPeca;

// Shows variant `i` of a part, repaints it (a painted part has `pintar`), and saves the
// choice under the part's slot.
void TrocarPeca(void (Moto::*mostrar)(int), void (Moto::*pintar)(), int peca, int i) {
  Moto& m = MotoAtual();
  (m.*mostrar)(i);
  // Painting follows showing, so that the paint step finds the new variant in place. Parts that
  // pass nullptr have no paint step.
  if (pintar) (m.*pintar)();
  SaveControllerMoto& save =
      eng::Required(SaveControllerMoto::Instance(), "the workshop has no save controller in the scene");
  // MudarAsaMoto(2) on idMoto 3 stores 2 under "3" and slot kPeca.asa. The number is stored as
  // given, so callers must pass a variant the part has; the page list clamps to that range before
  // it calls.
  save.SetPecaMoto(std::to_string(MotoAtual().idMoto), peca, i);
}

}  // namespace

void OficinaControllerMotos::MudarRodaMoto(int i) {
  TrocarPeca(&Moto::MudarRodaMoto, &Moto::MudarCorRodaMoto, kPeca.roda, i);
}
void OficinaControllerMotos::MudarAsaMoto(int i) { TrocarPeca(&Moto::MudarAsaMoto, &Moto::MudarCorAsaMoto, kPeca.asa, i); }
void OficinaControllerMotos::MudarParalamaMoto(int i) {
  TrocarPeca(&Moto::MudarParalamaMoto, &Moto::MudarCorParalamaMoto, kPeca.paralama, i);
}
void OficinaControllerMotos::MudarEscapamentoMoto(int i) {
  TrocarPeca(&Moto::MudarEscapamentoMoto, &Moto::MudarCorEscapamentoMoto, kPeca.escapamento, i);
}
void OficinaControllerMotos::MudarBagageiroMoto(int i) {
  TrocarPeca(&Moto::MudarBagageiroMoto, nullptr, kPeca.bagageiro, i);
}
void OficinaControllerMotos::MudarRabetaMoto(int i) { TrocarPeca(&Moto::MudarRabetaMoto, nullptr, kPeca.rabeta, i); }
// The newly shown front piece takes the body paint at once, not at the next load.
void OficinaControllerMotos::MudarFrenteMoto(int i) {
  TrocarPeca(&Moto::MudarFrenteMoto, &Moto::MudarCorMoto, kPeca.frente, i);
}
void OficinaControllerMotos::MudarPunhoMoto(int i) { TrocarPeca(&Moto::MudarPunhoMoto, nullptr, kPeca.punho, i); }
void OficinaControllerMotos::MudarRetrovisorDireitoMoto(int i) {
  TrocarPeca(&Moto::MudarRetrovisorDireitoMoto, nullptr, kPeca.retrovisorDireito, i);
}
void OficinaControllerMotos::MudarRetrovisorEsquerdoMoto(int i) {
  TrocarPeca(&Moto::MudarRetrovisorEsquerdoMoto, nullptr, kPeca.retrovisorEsquerdo, i);
}
void OficinaControllerMotos::MudarRoncoMoto(int i) { TrocarPeca(&Moto::MudarRoncoMoto, nullptr, kPeca.ronco, i); }

void OficinaControllerMotos::DistocerRonco(float v) {
  // The mixer is optional: without one the value is still stored.
  if (audioMixerRoncoMoto) audioMixerRoncoMoto->SetFloat("distorcerRonco", v);
  eng::PrefStore::SetFloat(ChaveDistorcao(MotoAtual()), v);
}

void OficinaControllerMotos::TestarRoncoMoto(bool ligado) {
  Moto& m = MotoAtual();
  // Set before the early return, so testeRoncoLigado() reports the request even for a motorbike
  // with no sound parent.
  testeRonco_ = ligado;
  eng::GameObject* roncos = m.ronco.roncosMoto.get();
  if (!roncos) return;
  // Hidden variants are switched too, so picking another sound during a test keeps the same feed.
  // The two components get opposite states: with ligado true, MobileSetRPMToSlider runs and
  // TrelkToSNV_Mobile stops, so that they do not both drive one sound.
  for (eng::Transform* child : roncos->transform().children()) {
    eng::GameObject& go = child->gameObject();
    if (auto* ponte = go.GetComponent<TrelkToSNV_Mobile>()) ponte->SetEnabled(!ligado);
    if (auto* teste = go.GetComponent<MobileSetRPMToSlider>()) teste->SetEnabled(ligado);
  }
}

void OficinaEntrar::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().CompareTag("ColisorCarro")) painelOficina->SetActive(true);
}

// Must test the same tag as OnTriggerEnter, or the panel would stay open after the collider has
// left.
void OficinaEntrar::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().CompareTag("ColisorCarro")) painelOficina->SetActive(false);
}
