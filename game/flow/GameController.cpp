/*
 * Takes the player into and out of the car in separate steps, and also sets the cameras' view
 * distance and colours the fuel gauges. Going in, `EntrarCarro` swaps cameras and controls and
 * puts the player at `posPlayer`, `setentrar` lets `Update` glide it to `posPlayerDentro`, and
 * `DentroCarro` ends the glide. Going out, `SairCarro` starts from `posPlayerDentro`, `setsair`
 * glides back to `posPlayer`, and `ForaCarro` gives control back. These steps do not call one
 * another, so the caller has to keep their order; the two `moverPara` flags are the state they
 * share with `Update`.
 */
#include "game/flow/GameController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/ui/Image.h"
#include "game/character/Character.h"
#include "game/flow/MedidorGasolina.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/UiObjects.h"

using ui_objects::SetActive;

GameController* GameController::Instance() { return eng::SingleInstance<GameController>::Get(); }
GameControllerFake* GameControllerFake::Instance() { return eng::SingleInstance<GameControllerFake>::Get(); }

// `Start` and `ForaCarro` schedule "InicioAtrasado" and "AlinharPlayerFora" by these same strings,
// so a renamed entry must be changed there too.
void GameController::RegisterOps(eng::OpTable<GameController>& t) {
  t.Add("EntrarCarro", &GameController::EntrarCarro);
  t.Add("SairCarro", &GameController::SairCarro);
  t.Add("setentrar", &GameController::setentrar);
  t.Add("setsair", &GameController::setsair);
  t.Add("DentroCarro", &GameController::DentroCarro);
  t.Add("ForaCarro", &GameController::ForaCarro);
  t.Add("FarClipCameras", &GameController::FarClipCameras);
  t.Add("AtualizarGasolinaCarroUI", &GameController::AtualizarGasolinaCarroUI);
  t.Add("AbasterCarro", &GameController::AbasterCarro);
  t.Add("InicioAtrasado", &GameController::InicioAtrasado);
  t.Add("AlinharPlayerFora", &GameController::AlinharPlayerFora);
  t.Add("LigarDesligarNeonOSC", &GameController::LigarDesligarNeonOSC);
  t.Add("LigarLimpadorVidro", &GameController::LigarLimpadorVidro);
  t.Add("MudarCameraPersonagem", &GameController::MudarCameraPersonagem);
  t.Add("LigarDesligarLedSomCarretinha", &GameController::LigarDesligarLedSomCarretinha);
  t.Add("RegularDistanciaCamera", &GameController::RegularDistanciaCamera);
  t.Add("LigarDesligarLedSomCarro", &GameController::LigarDesligarLedSomCarro);
  t.Add("AbrirCapoCarro", &GameController::AbrirCapoCarro);
  t.Add("GiroFlex", &GameController::GiroFlex);
  t.Add("LigarDesligarNeonCarro", &GameController::LigarDesligarNeonCarro);
  t.Add("DesabafarSomDentroCarro", &GameController::DesabafarSomDentroCarro);
  t.Add("AbrirPortasCarro", &GameController::AbrirPortasCarro);
  t.Add("AbrirPortaMala", &GameController::AbrirPortaMala);
  t.Add("LigarDesligarRGBLedSom", &GameController::LigarDesligarRGBLedSom);
  t.Add("LigarDesligarRGBLedSomCarretinha", &GameController::LigarDesligarRGBLedSomCarretinha);
  t.Add("OpenCloseDoor", &GameController::OpenCloseDoor);
}

namespace {

// Places `child` under `anchor` at local position zero and the identity local rotation.
void Ancorar(eng::GameObject& child, eng::GameObject& anchor) {
  // Whatever offset the child had before is dropped, so it sits exactly on the anchor and follows
  // it from then on.
  child.transform().SetParent(&anchor.transform(), false);
  child.transform().SetLocalPosition(eng::Vec3(0));
  child.transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}

CameraPrint& Foto() {
  return eng::Required(CameraPrint::Instance(), "car side: no photo-mode controller (CameraPrint) in the scene");
}

}  // namespace

void GameController::Start() {
  // `sombraCarro` must be set in the scene, while `scriptSombra` may be left empty.
  sombraCarro->SetEnabled(true);
  if (scriptSombra) scriptSombra->SetEnabled(true);
  Invoke("InicioAtrasado", 0.3f);
  Ancorar(*IKL, *volante_IKL);
  Ancorar(*IKR, *volante_IKR);
  FarClipCameras();
}

void GameController::FarClipCameras() {
  // Read from the store itself, not through the save controller's getter: where no
  // level was ever saved the car side takes the lowest (0, 110 m), not the getter's 2.
  const int q = eng::PrefStore::GetInt("Qualidade", 0);
  // Keeps the index into `kFarClip` within 0 to 3; with another stored value both cameras keep the
  // far plane they have.
  if (q < 0 || q > 3) return;
  const float far = kFarClip[q];
  cam->farClipPlane = far;
  if (auto* c = cameraPersonagem->GetComponent<eng::Camera>()) c->farClipPlane = far;
}

// Searches by name on each call instead of trusting an earlier result, so a shadow object that
// appeared after the start is found as well. `Shadow` becomes null when the search fails.
void GameController::SombraPersonagem(bool ligada) {
  Shadow = world().Find(kNomeSombra);
  eng::Projector* p = Shadow ? Shadow->GetComponent<eng::Projector>() : nullptr;
  if (!p) {
    eng::LogOnce("GameController.sombra", std::string("car side: no active '") + kNomeSombra +
                                              "' with a shadow projector; the character's shadow is left as it is");
    return;
  }
  p->SetEnabled(ligada);
}

// Switches the player's movement components together, skipping one that is not there. They are off
// from `EntrarCarro` until `ForaCarro`, because in between the player is moved by writing its
// position directly, and they would move it as well.
void GameController::Movimento(bool ligado) {
  eng::GameObject& p = *player;
  if (auto* cc = p.GetComponent<eng::CharacterController>()) cc->SetEnabled(ligado);
  if (auto* c = p.GetComponent<OstrikCharacter::Character>()) c->SetEnabled(ligado);
  if (auto* c = p.GetComponent<eng::thirdperson::ThirdPersonCharacter>()) c->SetEnabled(ligado);
}

void GameController::EntrarCarro() {
  SetActive(eventCF, false, "GameController.eventCF");
  SetActive(gamePadPlayer, false, "GameController.gamePadPlayer");
  SetActive(CamPlayer01, false, "GameController.CamPlayer01");
  SetActive(CamPlayer02, false, "GameController.CamPlayer02");
  SetActive(cameraCarro, true, "GameController.cameraCarro");
  SetActive(cameraPersonagem, false, "GameController.cameraPersonagem");
  // The character camera rides along on the car camera while it is off. When `ForaCarro` detaches
  // it with its world pose kept, it therefore starts from where the car camera is.
  cameraPersonagem->transform().SetParent(&cameraCarro->transform(), true);
  cameraPersonagem->transform().SetLocalPosition(eng::Vec3(0));
  SombraPersonagem(false);
  SetActive(canvasCarro, true, "GameController.canvasCarro");
  Foto().DesativarBotoesAoEntrarNoCarro();
  // `SairCarro` fires the same trigger, so the animator has to tell entering from leaving by its
  // own state.
  if (animatorEntrarSair) animatorEntrarSair->SetTrigger("Enter_Exit");
  SetActive(canvasPlayer, false, "GameController.canvasPlayer");
  Movimento(false);
  eng::Transform& t = player->transform();
  // The player is put at the outside point first, which gives the glide inwards a fixed start.
  t.SetPosition(posPlayer->transform().position());
  t.SetRotation(posPlayer->transform().rotation());
  SetActive(futColisor, false, "GameController.futColisor");
}

// Setting one flag clears the other, so `Update` pulls the player towards one target at a time.
void GameController::setentrar() {
  moverParaDentro = true;
  moverParaFora = false;
}

void GameController::setsair() {
  moverParaDentro = false;
  moverParaFora = true;
}

void GameController::Update() {
  if (!moverParaDentro && !moverParaFora) return;
  // `k` is a share of the distance still left, so the glide slows down as it nears the target.
  // With `vel` at 5 and a frame of 0.02 s, `k` is 0.1, and 2 m left becomes 1.8 m, then 1.62 m.
  // The glide does not end itself: the flag stays up until another step clears it.
  const float k = vel * world().time.deltaTime();
  eng::Transform& t = player->transform();
  if (moverParaDentro) t.SetPosition(eng::Lerp(t.position(), posPlayerDentro->transform().position(), k));
  if (moverParaFora) t.SetPosition(eng::Lerp(t.position(), posPlayer->transform().position(), k));
}

// Ends the glide wherever it has got to; the player is not snapped to `posPlayerDentro`.
void GameController::DentroCarro() {
  moverParaDentro = false;
  Foto().AtivarBotoesAoEntrar();
}

void GameController::SairCarro() {
  SetActive(canvasCarro, false, "GameController.canvasCarro");
  // Goes by position in the hierarchy, so the object to switch on must stay the player's first
  // child. The count check covers a player without children.
  if (player->transform().childCount() > 0) player->transform().GetChild(0)->gameObject().SetActive(true);
  if (animatorEntrarSair) animatorEntrarSair->SetTrigger("Enter_Exit");
  eng::Transform& t = player->transform();
  // Detached with its world pose kept, so the player no longer follows its former parent. Movement
  // stays off until `ForaCarro`.
  t.SetParent(nullptr, true);
  t.SetPosition(posPlayerDentro->transform().position());
  t.SetRotation(posPlayerDentro->transform().rotation());
  SetActive(futColisor, true, "GameController.futColisor");
}

void GameController::ForaCarro() {
  // Must come before `cameraCarro` is switched off, or the character camera would go inactive
  // along with its parent.
  cameraPersonagem->transform().SetParent(nullptr, true);
  SetActive(cameraPersonagem, true, "GameController.cameraPersonagem");
  SetActive(cameraCarro, false, "GameController.cameraCarro");
  SombraPersonagem(true);
  moverParaFora = false;
  SetActive(canvasPlayer, true, "GameController.canvasPlayer");
  SetActive(eventCF, true, "GameController.eventCF");
  SetActive(gamePadPlayer, true, "GameController.gamePadPlayer");
  SetActive(CamPlayer01, true, "GameController.CamPlayer01");
  // The glide only approaches `posPlayer`, so the player is set exactly on it before the movement
  // components come back on.
  player->transform().SetPosition(posPlayer->transform().position());
  Movimento(true);
  // The rotation is matched 0.1 s later, when movement is already on again.
  Invoke("AlinharPlayerFora", 0.1f);
}

void GameController::AlinharPlayerFora() { player->transform().SetRotation(posPlayer->transform().rotation()); }

void GameController::AtualizarGasolinaCarroUI() { medidor_gasolina::Colorir(*gasolinaUI); }
// Runs the same colouring as `AtualizarGasolinaCarroUI`, but on the gauge of the refuelling menu.
// Both images must be set, as they are dereferenced unchecked.
void GameController::AbasterCarro() { medidor_gasolina::Colorir(*gasolinaUIMenuAbastecer); }
