#include "game/bike/BikeAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/EventosAnimacaoPlayer.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

void BikeAnimation::RegisterOps(eng::OpTable<BikeAnimation>& t) {
  t.Add("DesativarAnimator", &BikeAnimation::DesativarAnimator);
}

void BikeAnimation::Start() {
  // References are taken in this order; a missing motorbike or rider ends the start
  // here and later frames end at the first missing reference.
  playerAnimator = gameObject().GetComponent<eng::Animator>();
  PersonagemController* holder = PersonagemController::Instance();
  Moto* moto = Moto::Instance();
  if (!holder || !moto) {
    eng::LogError("rider animation: the start needs the {} in the scene", !holder ? "character" : "motorbike");
    return;
  }
  player = holder->personagem.player;
  playerCharacterController = player->GetComponent<eng::CharacterController>();
  playerCharacter = player->GetComponent<OstrikCharacter::Character>();
  hiter = moto->hiter;
  crashSound = moto->crashSound;
  eventosAnimacaoPlayer = gameObject().GetComponent<EventosAnimacaoPlayer>();
  if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance())
    if (eng::GameObject* cam = gc->playerComponentes.VisaoCam01.get()) freeLookCam = cam->GetComponent<eng::FreeLookRig>();
  bikeRigidbody = moto->motoMesh.rigidbodyMoto;
  bikeControl = moto->bikeControlScript;
  SetRagdoll(false);
}

void BikeAnimation::SetRagdoll(bool on) {
  eng::GameObject* hips = playerHips.get();
  if (!hips) return;
  eng::Rigidbody* bike = on ? bikeRigidbody.get() : nullptr;
  for (eng::Rigidbody* rb : hips->GetComponentsInChildren<eng::Rigidbody>(true)) {
    rb->SetKinematic(!on);
    // Thrown off, every bone carries on at the speed it rode with; a bone starting from
    // rest would be struck by the motorbike and batted off faster than either went.
    if (bike) rb->SetVelocity(bike->GetPointVelocity(rb->transform().position()));
  }
  for (eng::Collider* c : hips->GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(on);
}

void BikeAnimation::DesativarAnimator() { playerAnimator->SetEnabled(false); }

bool BikeAnimation::Proprio(const eng::Collider& c) {
  // While riding the rider hangs under the motorbike, so one root covers both; once
  // thrown off the rider is a root of its own and the motorbike's colliders still lie
  // in front of the ray, so both hierarchies are tested.
  const eng::Transform& t = c.transform();
  const eng::Transform* mine = transform().root();
  if (t.IsChildOf(mine)) return true;
  if (BikeControl* bc = bikeControl.get())
    if (t.IsChildOf(bc->transform().root())) return true;
  if (const eng::GameObject* p = player.get())
    if (t.IsChildOf(&p->transform())) return true;
  return false;
}

bool BikeAnimation::TestarBatida() {
  const eng::Transform& h = hiter->transform();
  // Airborne the ray tilts down, so a nose-first landing counts as a hit.
  const eng::Vec3 dir = bikeControl->grounded ? h.forward() : eng::SafeNormalize(h.TransformDirection({0, -0.25f, 1}));
  auto& physics = world().Ext<eng::PhysicsWorld>();
  // Triggers are places, not walls.
  for (const eng::RaycastHit& hit : physics.RaycastAll(h.position(), dir, kCrashRayLength,
                                                       eng::Layers::kDefaultRaycastMask,
                                                       eng::QueryTriggerInteraction::Ignore)) {
    if (hit.collider && !Proprio(*hit.collider)) return true;
  }
  return false;
}

void BikeAnimation::Cair() {
  eng::GameObject& p = *player;
  if (p.transform().parent()) {
    if (eng::AudioSource* s = crashSound.get())
      s->Play();
    else
      eng::LogOnce("BikeAnimation.crashSound", "rider animation: no crash sound");
    p.transform().SetParent(nullptr, true);
  }
  playerAnimator->SetBool("semCabecaMoto", false);
  GameController_Tarvesk::Instance()->CaiuDaMoto();
  playerAnimator->SetBool("EntrarMoto", false);
  SetRagdoll(true);
  Invoke("DesativarAnimator", 0.1f);
  bikeControl->crash = true;
  restTimer = RestTime;
  if (eng::FreeLookRig* cam = freeLookCam.get()) {
    cam->follow = playerHips;
    cam->lookAt = playerHips;
  }
}

void BikeAnimation::Recuperar() {
  BikeControl& bc = *bikeControl;
  // The motorbike back on its wheels, at the rider's heading.
  eng::Rigidbody& rb = *bikeRigidbody;
  rb.AddForce(eng::Vec3(0, 10000, 0));
  rb.MoveRotation(eng::Euler(0, transform().eulerAngles().y, 0));
  bc.crash = false;

  eng::GameObject& p = *player;
  p.transform().SetParent(nullptr, true);
  p.transform().SetPosition(pivotPlayerAux->transform().position());
  p.transform().SetRotation(eng::Quat(1, 0, 0, 0));
  pivotPlayerAux->transform().SetParent(&playerHips->transform(), true);
  pivotPlayerAux->transform().SetLocalPosition(eng::Vec3(0));

  playerCharacterController->SetEnabled(true);
  playerCharacter->SetEnabled(true);
  if (BikeControl* active = BikeControl::Instance()) active->activeControl = false;
  SetRagdoll(false);
  eng::Animator& anim = *playerAnimator;
  anim.SetEnabled(true);
  anim.Play("BaseState", 2, 0);
  anim.Play("BaseState", 1, 0);
  anim.Play("BT_Idle_Running", 0, 0);
  anim.Play("Base", 6, 0);
  if (EventosAnimacaoPlayer* relay = eventosAnimacaoPlayer.get())
    relay->RemoveAll();
  else
    eng::LogOnce("BikeAnimation.eventosAnimacaoPlayer", "rider animation: no animation-event relay to release the limbs");
  if (eng::FreeLookRig* cam = freeLookCam.get()) {
    cam->follow = player;
    cam->lookAt = focus1;
  }
  if (Moto* moto = Moto::Instance(); moto && !moto->motoMesh.coliderMoto.empty())
    moto->motoMesh.coliderMoto[0]->SetLayer(0);
  ativarAnimasNaMoto = false;
  // Every touch input goes back to rest: a control held at the crash would otherwise
  // still be driving the motorbike at the next mount.
  bc.steerAmount = 0;
  bc.accelFwd = 0;
  bc.accelBack = 0;
  bc.brake = false;
  bc.shift = false;
  bc.babalu = false;
}

void BikeAnimation::Update() {
  if (!ativarAnimasNaMoto) return;
  const float dt = world().time.deltaTime();

  // 1. Rest countdown; the stand-up marker leaves the hips as the countdown crosses
  // kPivotDetachTime.
  if (restTimer != 0) {
    const float before = restTimer;
    restTimer = eng::MoveTowards(restTimer, 0, dt);
    if (before > kPivotDetachTime && restTimer <= kPivotDetachTime)
      if (eng::GameObject* pivot = pivotPlayerAux.get()) pivot->transform().SetParent(nullptr, true);
  }

  // 2-3. Crash ray.
  BikeControl& bc = *bikeControl;
  if (bc.speed > kCrashSpeed && TestarBatida()) Cair();

  // 4. Recovery.
  if (restTimer == 0 && bc.crash) Recuperar();

  // 5. Nothing to feed while the animator is off (the ragdoll has the body).
  if (!playerAnimator->enabled()) return;

  // 6. Steering.
  if (bc.speed > 5 && groundedFlag)
    steerValue = bc.steer;
  else
    steerValue = eng::MoveTowards(steerValue, 0, dt * 10);

  // 7. Ground contact, with about 0.2 s of grace in the air.
  if (bc.grounded) {
    groundedFlag = true;
    groundedTimer = 2;
  } else {
    groundedTimer = eng::MoveTowards(groundedTimer, 0, dt * 10);
    if (groundedTimer == 0) groundedFlag = false;
  }

  // 8. The speed the animator sees: negative when rolling backwards in neutral or reverse.
  speed = (bc.currentGear <= 0 && bc.Backward) ? -bc.speed : bc.speed;

  // 9. Into the riding animator's parameters.
  eng::Animator& anim = *playerAnimator;
  anim.SetFloat("speed", speed);
  anim.SetFloat("right", steerValue);
  anim.SetBool("grounded", groundedFlag);
}
