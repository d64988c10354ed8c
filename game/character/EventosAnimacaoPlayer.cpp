/*
 * Mount and dismount events call the game controller at once, whereas limb events only raise a
 * flag for their limb plus a pending mark shared by the four limbs. Update does nothing until a
 * mark is up, then writes 1 or 0 to the constraints in the rig that PersonagemController holds and
 * lowers the flags it served. That holder must exist by the time a limb request is pending.
 */
#include "game/character/EventosAnimacaoPlayer.h"

#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Required.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PersonagemController.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

GameController_Tarvesk& Hub() {
  return eng::Required(GameController_Tarvesk::Instance(), "rider events: no game controller in the scene");
}

}  // namespace

// Animation events refer to these strings, so a method may be renamed freely but its string has to
// keep matching the clips.
void EventosAnimacaoPlayer::RegisterOps(eng::OpTable<EventosAnimacaoPlayer>& t) {
  using E = EventosAnimacaoPlayer;
  t.Add("EntrarMoto", &E::EntrarMoto);
  t.Add("EntrouMoto", &E::EntrouMoto);
  t.Add("SairMoto", &E::SairMoto);
  t.Add("SaiuMoto", &E::SaiuMoto);
  t.Add("AbrirFechar", &E::AbrirFechar);
  t.Add("SetHandIKL", &E::SetHandIKL);
  t.Add("SetHandIKR", &E::SetHandIKR);
  t.Add("SetLegIKL", &E::SetLegIKL);
  t.Add("SetLegIKR", &E::SetLegIKR);
  t.Add("RemoveHandIKL", &E::RemoveHandIKL);
  t.Add("RemoveHandIKR", &E::RemoveHandIKR);
  t.Add("RemoveLegIKL", &E::RemoveLegIKL);
  t.Add("RemoveLegIKR", &E::RemoveLegIKR);
  t.Add("RemoveAll", &E::RemoveAll);
}

void EventosAnimacaoPlayer::EntrarMoto() { Hub().SetEntrarMoto(); }
void EventosAnimacaoPlayer::EntrouMoto() { Hub().DentroMoto(); }
void EventosAnimacaoPlayer::SairMoto() { Hub().SetSairMoto(); }
void EventosAnimacaoPlayer::SaiuMoto() { Hub().ForaMoto(); }

// A request stays raised until Update serves it, so events for different limbs in one frame are
// all applied and a repeated event changes nothing.
void EventosAnimacaoPlayer::SetHandIKL() { boolSetHandIKL = iniciarSetIK = true; }
void EventosAnimacaoPlayer::SetHandIKR() { boolSetHandIKR = iniciarSetIK = true; }
void EventosAnimacaoPlayer::SetLegIKL() { boolSetLegIKL = iniciarSetIK = true; }
void EventosAnimacaoPlayer::SetLegIKR() { boolSetLegIKR = iniciarSetIK = true; }
void EventosAnimacaoPlayer::RemoveHandIKL() { boolRemoveHandIKL = iniciarRemoveIK = true; }
void EventosAnimacaoPlayer::RemoveHandIKR() { boolRemoveHandIKR = iniciarRemoveIK = true; }
void EventosAnimacaoPlayer::RemoveLegIKL() { boolRemoveLegIKL = iniciarRemoveIK = true; }
void EventosAnimacaoPlayer::RemoveLegIKR() { boolRemoveLegIKR = iniciarRemoveIK = true; }
// Set requests still waiting need no clearing, because Update serves them before it writes these
// zeros.
void EventosAnimacaoPlayer::RemoveAll() {
  boolRemoveHandIKL = boolRemoveHandIKR = boolRemoveLegIKL = boolRemoveLegIKR = true;
  iniciarRemoveIK = true;
}

void EventosAnimacaoPlayer::Start() { SetRagdoll(false); }

// Needs playerHips assigned. Kinematic is the inverse of on, while the colliders follow it
// directly.
void EventosAnimacaoPlayer::SetRagdoll(bool on) {
  eng::GameObject& hips = *playerHips;
  for (eng::Rigidbody* rb : hips.GetComponentsInChildren<eng::Rigidbody>(true)) rb->SetKinematic(!on);
  for (eng::Collider* c : hips.GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(on);
}

void EventosAnimacaoPlayer::Update() {
  if (!iniciarSetIK && !iniciarRemoveIK) return;
  PersonagemController* holder = PersonagemController::Instance();
  // Thrown before any flag is lowered, so the requests remain pending and the next update meets
  // the same check.
  if (!holder) throw eng::MissingReference("rider events: no character holder with the limb constraints");
  PersonagemController::IKRig& rig = holder->ikRig;
  // Every limb's flag is examined in the same pass, even after the first one cleared
  // the pending mark.
  auto apply = [](bool& flag, eng::Ref<eng::TwoBoneIK>& constraint, float weight, bool& pending) {
    // A limb without a request keeps the weight it has.
    if (!flag) return;
    constraint->SetWeight(weight);
    flag = false;
    pending = false;
  };
  if (iniciarSetIK) {
    apply(boolSetHandIKL, rig.HandIKL, 1, iniciarSetIK);
    apply(boolSetHandIKR, rig.HandIKR, 1, iniciarSetIK);
    apply(boolSetLegIKL, rig.LegIKL, 1, iniciarSetIK);
    apply(boolSetLegIKR, rig.LegIKR, 1, iniciarSetIK);
  }
  // If set and remove for the left hand arrive in the same frame, its weight goes to 1 above and
  // back to 0 here.
  if (iniciarRemoveIK) {
    apply(boolRemoveHandIKL, rig.HandIKL, 0, iniciarRemoveIK);
    apply(boolRemoveHandIKR, rig.HandIKR, 0, iniciarRemoveIK);
    apply(boolRemoveLegIKL, rig.LegIKL, 0, iniciarRemoveIK);
    apply(boolRemoveLegIKR, rig.LegIKR, 0, iniciarRemoveIK);
  }
}
