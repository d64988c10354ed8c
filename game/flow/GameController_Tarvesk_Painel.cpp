// The game controller's per-frame work (the glides, the dismount button, the
// dashboard, two desktop keys), the riding canvas's touch inputs, the stunt and helmet
// buttons with their lock-outs, the banner-removal reward and the small buttons of the
// riding and on-foot canvases.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdmobAds.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/custom/Capacete.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/AtalhosTeclado.h"
#include "game/ui/UiObjects.h"

namespace {

using ui_objects::SetActive;

// Below this speed the dismount button shows.
constexpr float kVelocidadeSair = 0.1f;
// Lock-outs, seconds.
constexpr float kBloqueioManobra = 0.5f;
constexpr float kBloqueioCapacete = 2.5f;
constexpr float kBloqueioViseira = 2.0f;
// Upward speed the reset button gives the motorbike, m/s, whatever its mass: it lifts
// the body about 0.8 m, enough to turn it upright clear of the street, and it lands on
// its wheels within a second.
constexpr float kVelocidadeRestBike = 4.0f;
// A motorbike this far (m) below where it last stood on its wheels has fallen through
// the ground: it is put back there.
constexpr float kQuedaMaxima = 50.0f;

const eng::Color kVerde{0, 1, 0, 1};
const eng::Color kVermelho{1, 0, 0, 1};
const eng::Color kBranco{1, 1, 1, 1};

void ShowButton(const eng::Ref<eng::ui::Button>& b, bool shown, const char* what) {
  if (eng::ui::Button* button = b.get())
    button->gameObject().SetActive(shown);
  else
    eng::LogOnce(std::string("GameController_Tarvesk.") + what, std::string("game controller: no ") + what);
}

void SetInteractable(const eng::Ref<eng::ui::Button>& b, bool on) {
  if (eng::ui::Button* button = b.get()) button->interactable = on;
}

eng::Animator& RiderAnimator() {
  Moto* moto = Moto::Instance();
  if (!moto) throw eng::MissingReference("the motorbike model is not in the scene");
  return *moto->player.playerAnimator;
}

}  // namespace

void GameController_Tarvesk::RegisterRideOps(eng::OpTable<GameController_Tarvesk>& t) {
  using G = GameController_Tarvesk;
  // Mount, dismount and fall; the clip events reach the first four through the relay.
  t.Add("EntrarMoto", &G::EntrarMoto);
  t.Add("SetEntrarMoto", &G::SetEntrarMoto);
  t.Add("DentroMoto", &G::DentroMoto);
  t.Add("SairMoto", &G::SairMoto);
  t.Add("SetSairMoto", &G::SetSairMoto);
  t.Add("ForaMoto", &G::ForaMoto);
  t.Add("CaiuDaMoto", &G::CaiuDaMoto);
  t.Add("CameraSwitch", &G::CameraSwitch);
  t.Add("Cam0", &G::Cam0);
  t.Add("Cam1", &G::Cam1);
  t.Add("Cam2", &G::Cam2);
  t.Add("Cam3", &G::Cam3);
  t.Add("AlinharPlayerFora", &G::AlinharPlayerFora);
  // Touch inputs.
  t.Add("BikeSteer", &G::BikeSteer);
  t.Add("BikeAccelForward", &G::BikeAccelForward);
  t.Add("BikeAccelBack", &G::BikeAccelBack);
  t.Add("BikeHandBrake", &G::BikeHandBrake);
  t.Add("BikeShift", &G::BikeShift);
  t.Add("BikeBabalu", &G::BikeBabalu);
  // Buttons.
  t.Add("HabilitarGrau", &G::HabilitarGrau);
  t.Add("FazerManobraJoelho", &G::FazerManobraJoelho);
  t.Add("FazerManobraSemMaos", &G::FazerManobraSemMaos);
  t.Add("ColocarTirarCapacete", &G::ColocarTirarCapacete);
  t.Add("AbrirFecharViseira", &G::AbrirFecharViseira);
  t.Add("VerificarBntsCapacetes", &G::VerificarBntsCapacetes);
  t.Add("RemoverBanner", &G::RemoverBanner);
  t.Add("VerificarADS", &G::VerificarADS);
  t.Add("PlayerMudarDanca", &G::PlayerMudarDanca);
  t.Add("PlayerDanceOnOF", &G::PlayerDanceOnOF);
  t.Add("PlayerSetDance", &G::PlayerSetDance);
  t.Add("PlayerMudarCamera", &G::PlayerMudarCamera);
  t.Add("AbrirPortaoCasa", &G::AbrirPortaoCasa);
  t.Add("LigarSetaMoto", &G::LigarSetaMoto);
  t.Add("LigarDesligarFarol", &G::LigarDesligarFarol);
  t.Add("RestBike", &G::RestBike);
  t.Add("FarClipCameras", &G::FarClipCameras);
  t.Add("PremioVideoRewarded", &G::PremioVideoRewarded);
  // Delayed calls.
  t.Add("MostrarBntManobraJoelho", &G::MostrarBntManobraJoelho);
  t.Add("MostrarBntManobraSemMaos", &G::MostrarBntManobraSemMaos);
  t.Add("LiberarBotoesCapacete", &G::LiberarBotoesCapacete);
}

// --- Per frame ------------------------------------------------------------------------------

void GameController_Tarvesk::Update() {
  Glides();
  BikeControl& bc = *bikeControl;
  SetActive(bntSairMoto, bc.speed < kVelocidadeSair, "bntSairMoto");
  // The wheelie toggle follows the simulation: when the simulation ends the wheelie
  // (its power ran out), the next press starts a new one instead of only clearing the
  // stale toggle.
  if (shift && !bc.shift) shift = false;
  AtualizarPainel();
  // A screen shown over the ride that presses a button with the same key (the pump
  // panel's C, a paint tab's Y) takes the press for itself.
  auto tecla = [&](eng::Key k) { return AtalhosTeclado::TeclaDoJogo(world(), k); };
  if (tecla(eng::Key::Y)) {
    teste = !teste;
    RiderAnimator().SetBool("viseira", teste);
  }
  if (tecla(eng::Key::C)) CameraSwitch();
  GuardarPosicaoSegura(bc);
}

void GameController_Tarvesk::GuardarPosicaoSegura(const BikeControl& bc) {
  eng::Rigidbody& rb = *rigidbodyMoto;
  eng::Transform& t = rb.transform();
  bool naRua = !bc.crash && bc.wheelStates.size() == 2;
  for (size_t i = 0; naRua && i < bc.wheelStates.size(); ++i) {
    const eng::WheelCollider* c = bc.wheelStates[i].collider.get();
    naRua = c && c->isGrounded();
  }
  if (naRua || !temPosicaoSegura) {
    posicaoSegura = t.position();
    rotacaoSegura = t.rotation();
    temPosicaoSegura = true;
    return;
  }
  if (t.position().y > posicaoSegura.y - kQuedaMaxima) return;
  eng::LogWarn("game controller: the motorbike fell under the map; put back where it last stood");
  rb.SetVelocity(eng::Vec3(0));
  rb.SetAngularVelocity(eng::Vec3(0));
  rb.MovePosition(posicaoSegura + eng::Vec3(0, 0.5f, 0));
  rb.MoveRotation(rotacaoSegura);
}

void GameController_Tarvesk::AtualizarPainel() {
  const BikeControl& bc = *bikeControl;
  marchaAtual = bc.currentGear;
  BikeUI.speedText->text = std::to_string(static_cast<int>(std::trunc(bc.speed)));

  eng::ui::Text& gear = *BikeUI.GearText;
  if (bc.bikeSetting.automaticGear) {
    if (marchaAtual >= 1 && bc.speed > 1) {
      gear.color = kVerde;
      gear.text = std::to_string(marchaAtual);
    } else if (bc.speed > 1) {
      gear.color = kVermelho;
      gear.text = "R";
    } else {
      gear.color = kBranco;
      gear.text = "N";
    }
  } else if (bc.NeutralGear) {
    gear.color = kBranco;
    gear.text = "N";
  } else if (bc.currentGear != 0) {
    gear.color = kVerde;
    gear.text = std::to_string(bc.currentGear);
  } else {
    gear.color = kVermelho;
    gear.text = "R";
  }

  // Needle: 0 rpm at +175 degrees, 5300 rpm and up at -90 (clockwise as revolutions rise).
  anguloPonteiro = eng::Clamp(bc.motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
  BikeUI.tachometerNeedle->transform().SetRotation(eng::Euler(0, 0, -anguloPonteiro));
  BikeUI.barShiftGUI->fillAmount = bc.powerShift / 100.0f;
}

// --- Touch inputs ------------------------------------------------------------------------------

void GameController_Tarvesk::BikeSteer(float v) { bikeControl->steerAmount = v; }
void GameController_Tarvesk::BikeAccelForward(float v) { bikeControl->accelFwd = v; }
void GameController_Tarvesk::BikeAccelBack(float v) { bikeControl->accelBack = v; }
void GameController_Tarvesk::BikeHandBrake(bool v) { bikeControl->brake = v; }
void GameController_Tarvesk::BikeShift(bool v) { bikeControl->shift = v; }
void GameController_Tarvesk::BikeBabalu(bool v) { bikeControl->babalu = v; }

// --- Stunts ----------------------------------------------------------------------------------

void GameController_Tarvesk::HabilitarGrau() {
  shift = !shift;
  bikeControl->shift = shift;
}

void GameController_Tarvesk::FazerManobraJoelho() {
  ShowButton(botoes.bntManobraJoelho, false, "bntManobraJoelho");
  ShowButton(botoes.bntManobraSemMaos, false, "bntManobraSemMaos");
  Invoke("MostrarBntManobraJoelho", kBloqueioManobra);
  manobraJoelho = !manobraJoelho;
  eng::Animator& anim = RiderAnimator();
  anim.SetBool("manobrabracos", false);
  anim.SetBool("manobrajoelho", manobraJoelho);
  if (!manobraJoelho) ShowButton(botoes.bntManobraSemMaos, true, "bntManobraSemMaos");
}

void GameController_Tarvesk::FazerManobraSemMaos() {
  ShowButton(botoes.bntManobraSemMaos, false, "bntManobraSemMaos");
  ShowButton(botoes.bntManobraJoelho, false, "bntManobraJoelho");
  ShowButton(botoes.bntBabalu, false, "bntBabalu");
  ShowButton(botoes.bntGrau, false, "bntGrau");
  SetActive(botoes.blockBotoes, true, "blockBotoes");
  Invoke("MostrarBntManobraSemMaos", kBloqueioManobra);
  manobraSemMaos = !manobraSemMaos;
  eng::Animator& anim = RiderAnimator();
  anim.SetBool("manobrajoelho", false);
  anim.SetBool("manobrabracos", manobraSemMaos);
  if (!manobraSemMaos) {
    ShowButton(botoes.bntManobraJoelho, true, "bntManobraJoelho");
    ShowButton(botoes.bntBabalu, true, "bntBabalu");
    ShowButton(botoes.bntGrau, true, "bntGrau");
    SetActive(botoes.blockBotoes, false, "blockBotoes");
  }
}

void GameController_Tarvesk::MostrarBntManobraJoelho() { ShowButton(botoes.bntManobraJoelho, true, "bntManobraJoelho"); }
void GameController_Tarvesk::MostrarBntManobraSemMaos() {
  ShowButton(botoes.bntManobraSemMaos, true, "bntManobraSemMaos");
}

// --- Helmet and visor ----------------------------------------------------------------------------

void GameController_Tarvesk::ColocarTirarCapacete() {
  SetInteractable(capacete.colocarTirarCapacete, false);
  SetInteractable(capacete.abrirFecharViseira, false);
  Invoke("LiberarBotoesCapacete", kBloqueioCapacete);
  capacete.colocar = !capacete.colocar;
  playerComponentes.AnimPlayer->SetBool("capacete", capacete.colocar);
  SetActive(botoes.blockBotoes, true, "blockBotoes");
}

void GameController_Tarvesk::AbrirFecharViseira() {
  SetInteractable(capacete.colocarTirarCapacete, false);
  SetInteractable(capacete.abrirFecharViseira, false);
  Invoke("LiberarBotoesCapacete", kBloqueioViseira);
  capacete.abrir = !capacete.abrir;
  playerComponentes.AnimPlayer->SetBool("viseira", capacete.abrir);
  if (Capacete* helmet = Capacete::Instance())
    helmet->animator->SetBool("viseira", capacete.abrir);
  else
    eng::LogOnce("GameController_Tarvesk.Capacete", "game controller: no helmet worn; only the rider's visor moves");
  SetActive(botoes.blockBotoes, true, "blockBotoes");
}

void GameController_Tarvesk::LiberarBotoesCapacete() {
  // The visor can only move with the helmet on.
  SetInteractable(capacete.abrirFecharViseira, capacete.colocar);
  SetInteractable(capacete.colocarTirarCapacete, true);
  SetActive(botoes.blockBotoes, false, "blockBotoes");
}

void GameController_Tarvesk::VerificarBntsCapacetes() {
  SaveControllerMoto& save = *saveControllerMoto;
  if (save.GetPrecoCapacete(save.GetCapaceteEscolhido()) != 0) {
    SetInteractable(capacete.colocarTirarCapacete, false);
    SetInteractable(capacete.abrirFecharViseira, false);
  } else {
    SetInteractable(capacete.colocarTirarCapacete, true);
    SetInteractable(capacete.abrirFecharViseira, capacete.colocar);
  }
}

// --- Banner removal -------------------------------------------------------------------------------

void GameController_Tarvesk::RemoverBanner() {
  eng::PrefStore::SetString("tipoAds", "removerBanner");
  AdmobAds::Instance()->ShowVideoRewarded();
}

void GameController_Tarvesk::PremioVideoRewarded(const std::string& tipo) {
  if (tipo != "removerBanner") return;
  removerBanner = true;
  AdmobAds::Instance()->HideBanner();
}

void GameController_Tarvesk::VerificarADS() {
  AdmobAds* ads = AdmobAds::Instance();
  if (!(ads->mRewardedAd && ads->mRewardedAd->IsLoaded())) ads->RequestRewardBasedVideo();
}

// --- Small buttons ----------------------------------------------------------------------------------

void GameController_Tarvesk::PlayerMudarDanca() { playerComponentes.AnimPlayer->SetTrigger("dance"); }
void GameController_Tarvesk::PlayerDanceOnOF() { playerComponentes.AnimPlayer->SetTrigger("danceOnOff"); }

void GameController_Tarvesk::PlayerSetDance(bool danceOff) {
  auto* c = playerComponentes.player->GetComponent<OstrikCharacter::Character>();
  if (!c) throw eng::MissingReference("the character has no movement component");
  c->DanceOff = danceOff;
  c->SetEnabled(!danceOff);
}

void GameController_Tarvesk::PlayerMudarCamera(int visao) {
  if (visao == 1) {
    SetActive(playerComponentes.VisaoCam01, true, "playerComponentes.VisaoCam01");
    SetActive(playerComponentes.VisaoCam02, false, "playerComponentes.VisaoCam02");
  } else if (visao == 2) {
    SetActive(playerComponentes.VisaoCam01, false, "playerComponentes.VisaoCam01");
    SetActive(playerComponentes.VisaoCam02, true, "playerComponentes.VisaoCam02");
  }
}

void GameController_Tarvesk::AbrirPortaoCasa() {
  // Before any gate was entered there is nothing to open.
  if (eng::Animator* gate = animatorPortao.get()) gate->SetTrigger("AbrirFechar");
}

void GameController_Tarvesk::LigarSetaMoto(int seta) {
  if (seta < 1 || seta > 3) return;
  Moto* moto = Moto::Instance();
  if (!moto) throw eng::MissingReference("the motorbike model is not in the scene");
  moto->LigarSeta(seta);
}

void GameController_Tarvesk::LigarDesligarFarol() {
  Moto* moto = Moto::Instance();
  if (!moto) throw eng::MissingReference("the motorbike model is not in the scene");
  moto->LigarFarol();
}

void GameController_Tarvesk::RestBike() {
  eng::Rigidbody& rb = *rigidbodyMoto;
  // A velocity change, not a force: the same small hop for a light or a heavy motorbike,
  // and a falling one is caught rather than slowed.
  const float vy = rb.velocity().y;
  if (vy < kVelocidadeRestBike) rb.AddForce(eng::Vec3(0, kVelocidadeRestBike - vy, 0), eng::ForceMode::VelocityChange);
  // Upright at the motorbike's own heading: its forward axis seen from above (a
  // motorbike standing on its nose or tail keeps the yaw its Euler angles give).
  // The transform, not the body: it also holds a pose set by code since the last step.
  const eng::Quat q = rb.transform().rotation();
  const eng::Vec3 f = q * eng::kForward;
  const float yaw = (f.x * f.x + f.z * f.z) > 1e-6f ? std::atan2(f.x, f.z) * eng::kRad2Deg : eng::ToEuler(q).y;
  rb.MoveRotation(eng::Euler(0, yaw, 0));
}
