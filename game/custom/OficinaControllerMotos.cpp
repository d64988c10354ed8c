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

std::string ChaveDistorcao(const Moto& m) { return "RoncoDistocido" + std::to_string(m.idMoto); }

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
  if (eng::ui::Slider* s = sliderDistorcerRonco.get())
    s->SetValueWithoutNotify(eng::PrefStore::GetFloat(ChaveDistorcao(*moto), 0));
  if (Vexor_Camera* cam = vexorCam.get()) cam->playerCar = &moto->gameObject();
}

void OficinaControllerMotos::EntrarOficina() {
  Moto& moto = MotoAtual();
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
  BotoesInteragiveis(moto.asa.removeAsa, moto.paralama.removeParalama, moto.frente.removeFrente,
                     moto.rabeta.removeRabeta, moto.bagageiro.removeBagageiro);
}

void OficinaControllerMotos::SairOficina() {
  // A running engine test ends here, or the motorbike would ride on with its bridges
  // off and the test's revolutions in its sound.
  if (testeRonco_) TestarRoncoMoto(false);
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

void OficinaControllerMotos::SalvarPeca(int peca, int i) {
  SaveControllerMoto* save = SaveControllerMoto::Instance();
  if (!save) throw eng::MissingReference("the workshop has no save controller in the scene");
  save->SetPecaMoto(std::to_string(MotoAtual().idMoto), peca, i);
}

namespace {
const SaveControllerMoto::Peca kPeca;
}

void OficinaControllerMotos::MudarRodaMoto(int i) {
  Moto& m = MotoAtual();
  m.MudarRodaMoto(i);
  m.MudarCorRodaMoto();
  SalvarPeca(kPeca.roda, i);
}

void OficinaControllerMotos::MudarAsaMoto(int i) {
  Moto& m = MotoAtual();
  m.MudarAsaMoto(i);
  m.MudarCorAsaMoto();
  SalvarPeca(kPeca.asa, i);
}

void OficinaControllerMotos::MudarParalamaMoto(int i) {
  Moto& m = MotoAtual();
  m.MudarParalamaMoto(i);
  m.MudarCorParalamaMoto();
  SalvarPeca(kPeca.paralama, i);
}

void OficinaControllerMotos::MudarEscapamentoMoto(int i) {
  Moto& m = MotoAtual();
  m.MudarEscapamentoMoto(i);
  m.MudarCorEscapamentoMoto();
  SalvarPeca(kPeca.escapamento, i);
}

void OficinaControllerMotos::MudarBagageiroMoto(int i) {
  MotoAtual().MudarBagageiroMoto(i);
  SalvarPeca(kPeca.bagageiro, i);
}

void OficinaControllerMotos::MudarRabetaMoto(int i) {
  MotoAtual().MudarRabetaMoto(i);
  SalvarPeca(kPeca.rabeta, i);
}

void OficinaControllerMotos::MudarFrenteMoto(int i) {
  Moto& m = MotoAtual();
  m.MudarFrenteMoto(i);
  // The newly shown front piece takes the body paint at once, not at the next load.
  m.MudarCorMoto();
  SalvarPeca(kPeca.frente, i);
}

void OficinaControllerMotos::MudarPunhoMoto(int i) {
  MotoAtual().MudarPunhoMoto(i);
  SalvarPeca(kPeca.punho, i);
}

void OficinaControllerMotos::MudarRetrovisorDireitoMoto(int i) {
  MotoAtual().MudarRetrovisorDireitoMoto(i);
  SalvarPeca(kPeca.retrovisorDireito, i);
}

void OficinaControllerMotos::MudarRetrovisorEsquerdoMoto(int i) {
  MotoAtual().MudarRetrovisorEsquerdoMoto(i);
  SalvarPeca(kPeca.retrovisorEsquerdo, i);
}

void OficinaControllerMotos::MudarRoncoMoto(int i) {
  MotoAtual().MudarRoncoMoto(i);
  SalvarPeca(kPeca.ronco, i);
}

void OficinaControllerMotos::DistocerRonco(float v) {
  if (audioMixerRoncoMoto) audioMixerRoncoMoto->SetFloat("distorcerRonco", v);
  eng::PrefStore::SetFloat(ChaveDistorcao(MotoAtual()), v);
}

void OficinaControllerMotos::TestarRoncoMoto(bool ligado) {
  Moto& m = MotoAtual();
  testeRonco_ = ligado;
  eng::GameObject* roncos = m.ronco.roncosMoto.get();
  if (!roncos) return;
  for (eng::Transform* child : roncos->transform().children()) {
    eng::GameObject& go = child->gameObject();
    if (auto* ponte = go.GetComponent<TrelkToSNV_Mobile>()) ponte->SetEnabled(!ligado);
    if (auto* teste = go.GetComponent<MobileSetRPMToSlider>()) teste->SetEnabled(ligado);
  }
}

void OficinaEntrar::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject().CompareTag("ColisorCarro")) painelOficina->SetActive(true);
}

void OficinaEntrar::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().CompareTag("ColisorCarro")) painelOficina->SetActive(false);
}
