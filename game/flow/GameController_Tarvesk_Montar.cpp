// The game controller's switch between walking and riding: the mount and dismount
// sequences (started by the two buttons and continued by the events of the rider's
// mount and dismount clips), the fall after a crash, and the four riding views.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Projector.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/CameraPrint.h"
#include "game/ui/UiObjects.h"

namespace {

constexpr int kLayerMotoPilotada = GameController_Tarvesk::kLayerMotoPilotada;

using ui_objects::SetActive;

// An instance the switch cannot go on without: its absence ends the callback with
// one log line, like any other missing reference.
template <class T> T& Need(T* p, const char* what) {
  if (!p) throw eng::MissingReference(std::string("the ") + what + " is not in the scene");
  return *p;
}

Moto& TheMoto() { return Need(Moto::Instance(), "motorbike model"); }
CameraPrint& Foto() { return Need(CameraPrint::Instance(), "photo-mode controller"); }

void SetProjector(const eng::Ref<eng::Projector>& p, bool on, const char* what) {
  if (eng::Projector* pr = p.get())
    pr->SetEnabled(on);
  else
    eng::LogOnce(std::string("GameController_Tarvesk.") + what, std::string("game controller: no ") + what);
}

void SetHeadHidden(bool hidden) {
  PersonagemController& holder = Need(PersonagemController::Instance(), "character holder");
  holder.personagem.playerAnimator->SetBool("semCabecaMoto", hidden);
}

void SetColliderLayer(int layer) {
  Moto& moto = TheMoto();
  if (moto.motoMesh.coliderMoto.empty()) throw eng::MissingReference("the motorbike has no collider object");
  moto.motoMesh.coliderMoto[0]->SetLayer(layer);
}

void PlaceAt(eng::GameObject& go, const eng::GameObject& anchor) {
  go.transform().SetPosition(anchor.transform().position());
  go.transform().SetRotation(anchor.transform().rotation());
}

// Whether the character's capsule, with its feet at `feet`, stands clear of everything
// solid but the motorbike and the character itself.
bool CabeAli(const eng::CharacterController& cc, const eng::Vec3& feet, const eng::Transform& moto) {
  eng::PhysicsWorld& physics = cc.world().Ext<eng::PhysicsWorld>();
  const float r = cc.radius;
  // A little above the ground it stands on, which the lowest sphere would touch.
  const eng::Vec3 base = feet + cc.center - eng::Vec3(0, cc.height * 0.5f - 0.05f, 0);
  for (const float h : {r, cc.height * 0.5f, cc.height - r}) {
    for (eng::Collider* c : physics.OverlapSphere(base + eng::Vec3(0, h, 0), r, eng::Layers::kDefaultRaycastMask,
                                                  eng::QueryTriggerInteraction::Ignore)) {
      if (c == &cc || c->transform().IsChildOf(&moto) || c->transform().IsChildOf(&cc.transform())) continue;
      return false;
    }
  }
  return true;
}

// Where the dismounted rider stands: the outside anchor, unless a wall stands there (the
// motorbike parked against one), where the character would be put inside the wall and
// held there. Then the nearest point toward the seat where the capsule fits, and failing
// that the same search on the motorbike's other side; where nothing fits, the anchor.
eng::Vec3 OndeDescer(const eng::CharacterController& cc, const eng::Vec3& fora, const eng::Vec3& seat,
                     const eng::Transform& moto) {
  constexpr float kPasso = 0.05f;  // m between the points tried
  const eng::Vec3 meio(seat.x, fora.y, seat.z);  // under the seat, at the anchor's height
  for (const eng::Vec3& lado : {fora, meio * 2.0f - fora}) {
    const eng::Vec3 d = meio - lado;
    const float dist = glm::length(d);
    // Not closer to the middle than the capsule's radius and half the motorbike's width.
    const float ate = dist - (cc.radius + 0.2f);
    for (float t = 0; t <= ate; t += kPasso) {
      const eng::Vec3 p = dist > 1e-4f ? lado + d * (t / dist) : lado;
      if (CabeAli(cc, p, moto)) return p;
    }
  }
  return fora;
}

}  // namespace

void GameController_Tarvesk::EntrarMoto() {
  PlayerComponentes& pc = playerComponentes;
  SetActive(pc.eventCF, false, "playerComponentes.eventCF");
  SetActive(pc.gamePadPlayer, false, "playerComponentes.gamePadPlayer");
  SetActive(pc.VisaoCam01, false, "playerComponentes.VisaoCam01");
  SetActive(pc.VisaoCam02, false, "playerComponentes.VisaoCam02");
  SetActive(sistemaCameraMoto, true, "sistemaCameraMoto");
  SetActive(pc.cameraPersonagem, false, "playerComponentes.cameraPersonagem");
  SetProjector(pc.ShadowPlayer, false, "ShadowPlayer");
  SetProjector(sombraPlayer, false, "sombraPlayer");
  Cam0();
  SetActive(canvasMoto, true, "canvasMoto");
  Foto().DesativarBotoesAoEntrarNoCarro();
  SetColliderLayer(kLayerMotoPilotada);
  pc.AnimPlayer->SetBool("EntrarMoto", true);
  SetActive(pc.canvasPlayer, false, "playerComponentes.canvasPlayer");
  pc.playerCharacterController->SetEnabled(false);
  pc.playerCharacter->SetEnabled(false);
  PlaceAt(*pc.player, *posPlayerFora);
}

void GameController_Tarvesk::SetEntrarMoto() {
  moverParaDentro = true;
  moverParaFora = false;
}

void GameController_Tarvesk::Glides() {
  const float t = vel * world().time.deltaTime();
  if (moverParaDentro) {
    eng::Transform& p = playerComponentes.player->transform();
    p.SetPosition(eng::Lerp(p.position(), posPlayerDentro->transform().position(), t));
  }
  if (moverParaFora) {
    eng::Transform& p = playerComponentes.player->transform();
    p.SetPosition(eng::Lerp(p.position(), posPlayerFora->transform().position(), t));
  }
}

void GameController_Tarvesk::DentroMoto() {
  Moto& moto = TheMoto();
  playerComponentes.player->transform().SetParent(&moto.bikeControlScript->bikeSetting.MainBody->transform(), true);
  Need(BikeControl::Instance(), "motorbike simulation").activeControl = true;
  bikeAnimation->ativarAnimasNaMoto = true;
  Foto().AtivarBotoesAoEntrar();
  moverParaDentro = false;
  moto.player.playerNaMoto = true;
}

void GameController_Tarvesk::SairMoto() {
  Moto& moto = TheMoto();
  // Only a seated rider gets off: pressed during the mount, the dismount would be
  // undone by the mount clip's last event, which seats the rider and hands back
  // control.
  if (moverParaDentro || !moto.player.playerNaMoto) return;
  SetHeadHidden(false);
  Switch = 0;
  SetActive(canvasMoto, false, "canvasMoto");
  SetActive(playerComponentes.canvasPlayer, false, "playerComponentes.canvasPlayer");
  posPlayerFora = moto.player.posPlayerFora;
  posPlayerDentro = moto.player.posPlayerDentro;
  Foto().DesativarBotoesAoEntrarNoCarro();
  playerComponentes.AnimPlayer->SetBool("EntrarMoto", false);
  Need(BikeControl::Instance(), "motorbike simulation").activeControl = false;
  eng::GameObject& player = *playerComponentes.player;
  player.transform().SetParent(nullptr, true);
  PlaceAt(player, *posPlayerDentro);
  bikeAnimation->ativarAnimasNaMoto = false;
}

void GameController_Tarvesk::SetSairMoto() {
  moverParaDentro = false;
  moverParaFora = true;
}

void GameController_Tarvesk::ForaMoto() {
  PlayerComponentes& pc = playerComponentes;
  Foto().AtivarBotoesAoEntrar();
  SetActive(pc.cameraPersonagem, true, "playerComponentes.cameraPersonagem");
  SetActive(sistemaCameraMoto, false, "sistemaCameraMoto");
  SetActive(pc.canvasPlayer, true, "playerComponentes.canvasPlayer");
  SetActive(camerasMoto.camPrimeiraPessoa, false, "camerasMoto.camPrimeiraPessoa");
  SetActive(camerasMoto.camDeLado, false, "camerasMoto.camDeLado");
  // Both shadows of the walking character come back (the mount switched both off).
  SetProjector(sombraPlayer, true, "sombraPlayer");
  SetProjector(pc.ShadowPlayer, true, "ShadowPlayer");
  moverParaFora = false;
  SetActive(pc.eventCF, true, "playerComponentes.eventCF");
  SetActive(pc.gamePadPlayer, true, "playerComponentes.gamePadPlayer");
  SetActive(pc.VisaoCam01, true, "playerComponentes.VisaoCam01");
  SetActive(pc.VisaoCam02, false, "playerComponentes.VisaoCam02");
  // The outside anchor, or the nearest place beside the motorbike where the rider fits.
  PlaceAt(*pc.player, *posPlayerFora);
  pc.player->transform().SetPosition(OndeDescer(*pc.playerCharacterController, posPlayerFora->transform().position(),
                                                posPlayerDentro->transform().position(), TheMoto().transform()));
  pc.playerCharacterController->SetEnabled(true);
  pc.playerCharacter->SetEnabled(true);
  Invoke("AlinharPlayerFora", 0.1f);
  SetColliderLayer(0);
  TheMoto().player.playerNaMoto = false;
}

void GameController_Tarvesk::AlinharPlayerFora() {
  playerComponentes.player->transform().SetRotation(posPlayerFora->transform().rotation());
}

void GameController_Tarvesk::CaiuDaMoto() {
  PlayerComponentes& pc = playerComponentes;
  pc.playerCharacter->dancecontrol = true;
  Switch = 0;
  SetHeadHidden(false);
  SetActive(canvasMoto, false, "canvasMoto");
  SetActive(pc.canvasPlayer, true, "playerComponentes.canvasPlayer");
  SetActive(sistemaCameraMoto, false, "sistemaCameraMoto");
  SetActive(pc.cameraPersonagem, true, "playerComponentes.cameraPersonagem");
  SetActive(pc.eventCF, true, "playerComponentes.eventCF");
  SetActive(pc.gamePadPlayer, true, "playerComponentes.gamePadPlayer");
  SetActive(pc.VisaoCam01, true, "playerComponentes.VisaoCam01");
  SetActive(pc.VisaoCam02, false, "playerComponentes.VisaoCam02");
  SetProjector(sombraPlayer, true, "sombraPlayer");
  SetProjector(pc.ShadowPlayer, true, "ShadowPlayer");
  if (eng::ui::Button* b = auxMoto.bntEntrarMoto.get())
    b->gameObject().SetActive(false);
  else
    eng::LogOnce("GameController_Tarvesk.bntEntrarMoto", "game controller: no mount button");
  SetActive(camerasMoto.camPrimeiraPessoa, false, "camerasMoto.camPrimeiraPessoa");
  SetActive(camerasMoto.camDeLado, false, "camerasMoto.camDeLado");
  TheMoto().player.playerNaMoto = false;
}

namespace {

struct Visao {
  bool semCabeca;
  bool camNormal, visao1, visao2, primeiraPessoa, deLado;
};
// Views 0 and 1: the normal camera on free-look rig 1 or 2; view 2: first person (the
// rider's head hidden so it does not block the camera); view 3: the side camera.
constexpr Visao kVisoes[4] = {
    {false, true, true, false, false, false},
    {false, true, false, true, false, false},
    {true, false, false, false, true, false},
    {false, false, false, false, false, true},
};

void ApplyVisao(GameController_Tarvesk& gc, int i) {
  const Visao& v = kVisoes[i];
  SetHeadHidden(v.semCabeca);
  GameController_Tarvesk::Cameras& c = gc.camerasMoto;
  SetActive(c.camNormal, v.camNormal, "camerasMoto.camNormal");
  SetActive(c.visao1FreeLook, v.visao1, "camerasMoto.visao1FreeLook");
  SetActive(c.visao2FreeLook, v.visao2, "camerasMoto.visao2FreeLook");
  SetActive(c.camPrimeiraPessoa, v.primeiraPessoa, "camerasMoto.camPrimeiraPessoa");
  SetActive(c.camDeLado, v.deLado, "camerasMoto.camDeLado");
}

}  // namespace

void GameController_Tarvesk::Cam0() { ApplyVisao(*this, 0); }
void GameController_Tarvesk::Cam1() { ApplyVisao(*this, 1); }
void GameController_Tarvesk::Cam2() { ApplyVisao(*this, 2); }
void GameController_Tarvesk::Cam3() { ApplyVisao(*this, 3); }

void GameController_Tarvesk::CameraSwitch() {
  Switch = Switch + 1;
  if (Switch > camerasMoto.qtdCameras - 1) Switch = 0;
  switch (Switch) {
    case 0: Cam0(); break;
    case 1: Cam1(); break;
    case 2: Cam2(); break;
    case 3: Cam3(); break;
    default: break;  // counts above 4: the view stays until the wrap
  }
}
