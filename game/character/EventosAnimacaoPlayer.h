#pragma once
// Receives the rider's animation events on the character object: relays the mount and
// dismount events to the game controller and turns the limb events into weight changes
// of the four two-bone constraints that hold the rider's hands and feet on the motorbike.
// Events only raise requests; the weights are written at this component's next update
// (set requests first, then removals), so a weight changes within a frame of its event.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EventosAnimacaoPlayer : public eng::Component {
 public:
  bool iniciarSetIK = false;     // a request for weight 1 is pending
  bool iniciarRemoveIK = false;  // a request for weight 0 is pending
  bool boolSetHandIKL = false, boolSetHandIKR = false, boolSetLegIKL = false, boolSetLegIKR = false;
  bool boolRemoveHandIKL = false, boolRemoveHandIKR = false, boolRemoveLegIKL = false, boolRemoveLegIKR = false;
  eng::Ref<eng::GameObject> playerHips;  // root of the rider's ragdoll bodies

  // Mount and dismount, relayed to the game controller.
  void EntrarMoto();
  void EntrouMoto();
  void SairMoto();
  void SaiuMoto();
  void AbrirFechar() {}
  // Limb constraint requests.
  void SetHandIKL();
  void SetHandIKR();
  void SetLegIKL();
  void SetLegIKR();
  void RemoveHandIKL();
  void RemoveHandIKR();
  void RemoveLegIKL();
  void RemoveLegIKR();
  void RemoveAll();

  static void RegisterOps(eng::OpTable<EventosAnimacaoPlayer>& t);

  void Start() override;
  void Update() override;

 private:
  // Bodies under the hips follow physics (on) or the animation (off, not colliding).
  void SetRagdoll(bool on);
};
