#pragma once
// The rider's riding component, on the rider's animated object (the character object
// with the animator and the animation-event relay). While the rider is on the
// motorbike it feeds the animator with the motorbike's speed, steering and ground
// contact; it watches a short ray in front of the motorbike for a head-on crash,
// throws the rider off as a ragdoll and, after a rest time, puts the motorbike back on
// its wheels and the player back on its feet.
//
// The game controller switches it on (`ativarAnimasNaMoto`) when the rider is seated
// and off at the dismount; the recovery switches it off too.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
class Collider;
class FreeLookRig;
class Rigidbody;
}  // namespace eng
namespace OstrikCharacter {
class Character;
}
class BikeControl;
class EventosAnimacaoPlayer;

class BikeAnimation : public eng::Component {
 public:
  bool ativarAnimasNaMoto = false;  // riding animation and crash test active
  eng::Ref<eng::Animator> playerAnimator;  // start
  float RestTime = 5;  // seconds the rider lies after the last crash hit
  eng::Ref<eng::GameObject> player;  // start: the character object
  eng::Ref<eng::CharacterController> playerCharacterController;  // start
  eng::Ref<OstrikCharacter::Character> playerCharacter;          // start
  eng::Ref<eng::GameObject> playerHips;      // the ragdoll: bodies and colliders at or below it
  eng::Ref<eng::GameObject> pivotPlayerAux;  // marker under the hips: where the player stands up
  eng::Ref<eng::GameObject> hiter;           // start: origin and axes of the crash ray
  eng::Ref<eng::AudioSource> crashSound;     // start
  // start: the rider's animation-event relay on the same object; its RemoveAll releases
  // the hand and leg targets.
  eng::Ref<EventosAnimacaoPlayer> eventosAnimacaoPlayer;
  eng::Ref<eng::GameObject> focus1;           // look-at target of the on-foot camera after a crash
  eng::Ref<eng::FreeLookRig> freeLookCam;     // start: on-foot view 1's rig
  eng::Ref<eng::Rigidbody> bikeRigidbody;     // start
  eng::Ref<BikeControl> bikeControl;          // start
  float restTimer = 0;      // seconds left of the rest after a crash
  float steerValue = 0;     // animator "right"
  float speed = 0;          // animator "speed"; negative when reversing
  float groundedTimer = 0;  // grace time before "grounded" turns false
  bool groundedFlag = true; // animator "grounded"

  // Length of the crash ray in front of `hiter`, metres, and the speed above which a
  // hit throws the rider off (the simulation's speed units).
  static constexpr float kCrashRayLength = 1.0f;
  static constexpr float kCrashSpeed = 50.0f;
  // Seconds before the end of the rest at which the stand-up marker leaves the hips,
  // so the settling ragdoll no longer drags it.
  static constexpr float kPivotDetachTime = 0.7f;

  void Start() override;
  void Update() override;

  void DesativarAnimator();

  static void RegisterOps(eng::OpTable<BikeAnimation>& t);

 private:
  void SetRagdoll(bool on);
  // The motorbike or the rider itself: never a reason to crash.
  bool Proprio(const eng::Collider& c);
  bool TestarBatida();
  void Cair();
  void Recuperar();
};
