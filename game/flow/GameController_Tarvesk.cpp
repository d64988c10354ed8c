#include "game/flow/GameController_Tarvesk.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/PrefStore.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/save/SaveControllerMoto.h"

GameController_Tarvesk* GameController_Tarvesk::Instance() { return eng::SingleInstance<GameController_Tarvesk>::Get(); }

void GameController_Tarvesk::RegisterOps(eng::OpTable<GameController_Tarvesk>& t) {
  t.Add("RemoveIKMoto", &GameController_Tarvesk::RemoveIKMoto);
  t.Add("EsconderFade", &GameController_Tarvesk::EsconderFade);
  RegisterRideOps(t);
}

namespace {

// Points the free-look rig on `rigObject` at its follow and look-at targets.
void Aim(const eng::Ref<eng::GameObject>& rigObject, const eng::Ref<eng::GameObject>& follow,
         const eng::Ref<eng::GameObject>& lookAt) {
  eng::FreeLookRig* rig = rigObject->GetComponent<eng::FreeLookRig>();
  if (!rig) {
    eng::LogWarn("game controller: '{}' has no free-look rig", rigObject->name);
    return;
  }
  rig->follow = follow;
  rig->lookAt = lookAt;
}

// Places `item` under `anchor` at local position zero and identity local rotation.
void Mount(const eng::Ref<eng::GameObject>& item, const eng::Ref<eng::GameObject>& anchor) {
  item->transform().SetParent(&anchor->transform(), true);
  item->transform().SetLocalPosition(eng::Vec3(0));
  item->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}

}  // namespace

void GameController_Tarvesk::Start() {
  // 1. The fade overlay hides the first seconds of the scene.
  fade->SetActive(true);
  Invoke("EsconderFade", 3.0f);

  // 2. The save facade, no glide in progress, the riding interface hidden; then the two
  //    objects the rest needs.
  if (SaveControllerMoto* save = SaveControllerMoto::Instance()) saveControllerMoto = save;
  moverParaDentro = false;
  moverParaFora = false;
  canvasMoto->SetActive(false);

  Moto* moto = Moto::Instance();
  PersonagemController* holder = PersonagemController::Instance();
  if (!moto || !holder) {
    eng::LogError("game controller: the start-up needs the {} in the scene", !moto ? "motorbike" : "character");
    return;
  }

  // 3. The rider's two places on the motorbike: beside it and on the seat.
  posPlayerFora = moto->player.posPlayerFora;
  posPlayerDentro = moto->player.posPlayerDentro;

  // 4. The character object and its controller, movement and animator.
  playerComponentes.player = holder->personagem.player;
  eng::GameObject& player = *playerComponentes.player;
  playerComponentes.playerCharacterController = player.GetComponent<eng::CharacterController>();
  playerComponentes.playerCharacter = player.GetComponent<OstrikCharacter::Character>();
  playerComponentes.AnimPlayer = player.GetComponent<eng::Animator>();

  // 5. On-foot views.
  Aim(playerComponentes.VisaoCam01, holder->cameraAux.seguir01, holder->cameraAux.focus01);
  Aim(playerComponentes.VisaoCam02, holder->cameraAux.seguir02, holder->cameraAux.focus02);

  // 6. Riding views orbit the motorbike.
  eng::Ref<eng::GameObject> motoObject(&moto->gameObject());
  Aim(camerasMoto.visao1FreeLook, motoObject, moto->cameras.focoCamera);
  Aim(camerasMoto.visao2FreeLook, motoObject, moto->cameras.focoCamera);

  // 7. The limb targets and poles of the riding rig.
  ik.HandIKL = holder->ik.HandIKL;
  ik.HandPoleL = holder->ik.HandPoleL;
  ik.HandIKR = holder->ik.HandIKR;
  ik.HandPoleR = holder->ik.HandPoleR;
  ik.LegIKL = holder->ik.LegIKL;
  ik.LegPoleL = holder->ik.LegPoleL;
  ik.LegIKR = holder->ik.LegIKR;
  ik.LegPoleR = holder->ik.LegPoleR;

  // 8. The rider's ground shadow.
  playerComponentes.ShadowPlayer = holder->sombra.projetorSombra;
  // The player is spawned into the scene, so a scene cannot name the rider's shadow in
  // advance: without a projector of its own it gets the rider's, which the mount then
  // switches off and the dismount and the fall switch back on.
  if (!sombraPlayer) sombraPlayer = playerComponentes.ShadowPlayer;

  // 9. The listener moves with the character.
  Mount(playerComponentes.audioListner, eng::Ref<eng::GameObject>(&holder->gameObject()));

  // 10. The motorbike's simulation and body, and the rider's riding component.
  bikeControl = moto->bikeControlScript;
  bikeAnimation = holder->bikeAnimation;
  rigidbodyMoto = moto->motoMesh.rigidbodyMoto;

  // 11. The first-person and side cameras ride on the motorbike's anchors.
  Mount(camerasMoto.camPrimeiraPessoa, moto->cameras.camPrimeiraPessoa);
  Mount(camerasMoto.camDeLado, moto->cameras.camDeLado);

  // 12. The exhaust distortion chosen in the workshop for this motorbike.
  const float distorcao = eng::PrefStore::GetFloat("RoncoDistocido" + std::to_string(moto->idMoto), 0.0f);
  if (audioMixerRoncoMoto)
    audioMixerRoncoMoto->SetFloat("distorcerRonco", distorcao);
  else
    eng::LogWarn("game controller: no engine-sound mixer; the exhaust distortion is not applied");

  // 13. The riding rig's targets onto the motorbike's anchors.
  ColocarIKMoto();
}

namespace {

template <class Targets, class Anchors, class F>
void ForEachLimb(Targets& t, Anchors& a, F&& f) {
  f(t.HandIKL, a.HandIKL);
  f(t.HandPoleL, a.HandPoleL);
  f(t.HandIKR, a.HandIKR);
  f(t.HandPoleR, a.HandPoleR);
  f(t.LegIKL, a.LegIKL);
  f(t.LegPoleL, a.LegPoleL);
  f(t.LegIKR, a.LegIKR);
  f(t.LegPoleR, a.LegPoleR);
}

}  // namespace

void GameController_Tarvesk::ColocarIKMoto() {
  Moto* moto = Moto::Instance();
  if (!moto) {
    eng::LogOnce("ColocarIKMoto", "game controller: no motorbike to put the rider's limb targets on");
    return;
  }
  posPlayerFora = moto->player.posPlayerFora;
  posPlayerDentro = moto->player.posPlayerDentro;
  ForEachLimb(ik, moto->ik, [](eng::Ref<eng::GameObject>& target, eng::Ref<eng::GameObject>& anchor) {
    Mount(target, anchor);
  });
}

void GameController_Tarvesk::RemoveIKMoto() {
  Moto* moto = Moto::Instance();
  PersonagemController* character = PersonagemController::Instance();
  if (!moto || !character) {
    eng::LogOnce("RemoveIKMoto", "game controller: no motorbike or character to move the limb targets between");
    return;
  }
  posPlayerFora = moto->player.posPlayerFora;
  posPlayerDentro = moto->player.posPlayerDentro;
  eng::Ref<eng::GameObject> holder = character->playerIKs;
  ForEachLimb(ik, moto->ik, [&](eng::Ref<eng::GameObject>& target, eng::Ref<eng::GameObject>&) {
    Mount(target, holder);
  });
}

void GameController_Tarvesk::EsconderFade() { fade->SetActive(false); }
