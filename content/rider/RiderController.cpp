// The rider's animator controller: parameters, layers and states.
//
// Parameters, as the game sets them:
//   on foot    "HorizontalSpeed" (0..1 of the top speed), "VerticalSpeed" (-1..1 of the
//              jump speed, beyond when falling fast), "IsGrounded"
//   riding     "EntrarMoto" (true from the mount until the dismount or a fall), "speed",
//              "right" (steering, -1 left .. 1 right), "grounded", "semCabecaMoto"
//   stunts     "grau" (wheelie), "manobrajoelho" (knee down), "manobrabracos" (hands free)
//   helmet     "capacete" (on), "viseira" (visor open)
//   dancing    triggers "danceOnOff" (start or stop) and "dance" (next dance)
//
// Layers (the fall recovery replays "BT_Idle_Running" on 0, "BaseState" on 1 and 2 and
// "Base" on 6, so those names and indices are fixed):
//   0 Base Layer  on-foot locomotion, jump and fall, mount, riding, dismount
//   1 Manobras    knee-down and hands-free stunts (whole body)
//   2 Capacete    helmet on and off (arms and head)
//   3 Viseira     visor open and shut (right arm and head)
//   4 Grau        wheelie lean (spine and head)
//   5 Danca       dances (whole body)
//   6 Cabeca      head hidden for the first-person view
// Every upper layer rests in a state without a motion, which lets the layers below
// show through.
#include <memory>

#include "content/rider/Rider.h"
#include "content/rider/RiderClips.h"
#include "content/rider/RiderSkeleton.h"
#include "engine/anim/AnimatorController.h"

namespace content {

using eng::ConditionMode;
using namespace content::rider;

namespace {

std::shared_ptr<eng::AvatarMask> Mask(std::initializer_list<int> bones) {
  auto m = std::make_shared<eng::AvatarMask>();
  for (int b : bones) m->Add(BonePath(b), true);
  return m;
}

eng::BlendTreePtr Tree1D(const std::string& parameter,
                         std::initializer_list<std::pair<eng::AnimationClipPtr, float>> children) {
  auto t = std::make_shared<eng::BlendTree>();
  t->type = eng::BlendTree::Type::Simple1D;
  t->parameter = parameter;
  for (const auto& [clip, threshold] : children) t->Add(clip, threshold);
  return t;
}

std::shared_ptr<eng::AnimatorController> Build() {
  const RiderClips& k = Clips();
  auto c = std::make_shared<eng::AnimatorController>("Rider");
  c->AddFloat("HorizontalSpeed").AddFloat("VerticalSpeed").AddBool("IsGrounded", true);
  c->AddBool("EntrarMoto").AddFloat("speed").AddFloat("right").AddBool("grounded", true).AddBool("semCabecaMoto");
  c->AddBool("grau").AddBool("manobrajoelho").AddBool("manobrabracos");
  c->AddBool("capacete").AddBool("viseira");
  c->AddTrigger("danceOnOff").AddTrigger("dance");

  // 0: locomotion and the motorbike.
  {
    auto& l = c->AddLayer("Base Layer");
    l.ikPass = true;  // components on the rider may set humanoid goals (a look-at, say)
    // "HorizontalSpeed" is a share of the top speed (8 m/s): the walk's stride matches
    // about 1.2 m/s, the run's (played 1.5 times as fast) the top speed.
    auto moveTree = Tree1D("HorizontalSpeed", {{k.idle, 0}, {k.walk, 0.15f}});
    moveTree->Add(k.run, 1, 1.5f);
    auto& move = l.AddState("BT_Idle_Running", moveTree);
    auto& air = l.AddState("Airborne", Tree1D("VerticalSpeed", {{k.fall, -1}, {k.jump, 1}}));
    auto& land = l.AddState("Land", k.land);
    auto& mount = l.AddState("EntrarMoto", k.mount);
    auto& ride = l.AddState("Riding", Tree1D("right", {{k.rideLeanLeft, -1}, {k.ride, 0}, {k.rideLeanRight, 1}}));
    auto& rideAir = l.AddState("RidingAir", k.rideAir);
    auto& dismount = l.AddState("SairMoto", k.dismount);
    for (auto* onFoot : {&move, &air, &land})
      onFoot->AddTransition("EntrarMoto").When(ConditionMode::If, "EntrarMoto").Duration(0.2f);
    move.AddTransition("Airborne").When(ConditionMode::IfNot, "IsGrounded").Duration(0.15f);
    air.AddTransition("Land").When(ConditionMode::If, "IsGrounded").Duration(0.08f);
    land.AddTransition("Airborne").When(ConditionMode::IfNot, "IsGrounded").Duration(0.15f);
    land.AddTransition("BT_Idle_Running").ExitTime(0.8f).Duration(0.2f);
    mount.AddTransition("Riding").ExitTime(1).Duration(0.2f);
    for (auto* riding : {&ride, &rideAir})
      riding->AddTransition("SairMoto").When(ConditionMode::IfNot, "EntrarMoto").Duration(0.2f);
    ride.AddTransition("RidingAir").When(ConditionMode::IfNot, "grounded").Duration(0.2f);
    rideAir.AddTransition("Riding").When(ConditionMode::If, "grounded").Duration(0.12f);
    dismount.AddTransition("BT_Idle_Running").ExitTime(1).Duration(0.2f);
  }
  // 1: stunts, each with a return that puts the released limb back on its target.
  {
    auto& l = c->AddLayer("Manobras", 1);
    auto& base = l.AddState("BaseState");
    base.AddTransition("ManobraJoelho").When(ConditionMode::If, "manobrajoelho").Duration(0.3f);
    base.AddTransition("ManobraBracos").When(ConditionMode::If, "manobrabracos").Duration(0.3f);
    l.AddState("ManobraJoelho", k.kneeDown).AddTransition("ManobraJoelhoFim").When(ConditionMode::IfNot, "manobrajoelho").Duration(0.1f);
    l.AddState("ManobraJoelhoFim", k.kneeDownEnd).AddTransition("BaseState").ExitTime(1).Duration(0.2f);
    l.AddState("ManobraBracos", k.handsFree).AddTransition("ManobraBracosFim").When(ConditionMode::IfNot, "manobrabracos").Duration(0.1f);
    l.AddState("ManobraBracosFim", k.handsFreeEnd).AddTransition("BaseState").ExitTime(1).Duration(0.2f);
  }
  // 2: helmet on and off; the gesture follows each change of "capacete".
  {
    auto& l = c->AddLayer("Capacete", 1);
    l.mask = Mask({kLeftUpperArm, kRightUpperArm, kNeck});
    l.AddState("BaseState").AddTransition("ColocarCapacete").When(ConditionMode::If, "capacete").Duration(0.2f);
    l.AddState("ColocarCapacete", k.helmetOn).AddTransition("CapaceteColocado").ExitTime(1).Duration(0.2f);
    l.AddState("CapaceteColocado").AddTransition("TirarCapacete").When(ConditionMode::IfNot, "capacete").Duration(0.2f);
    l.AddState("TirarCapacete", k.helmetOff).AddTransition("BaseState").ExitTime(1).Duration(0.2f);
  }
  // 3: visor open and shut, following "viseira".
  {
    auto& l = c->AddLayer("Viseira", 1);
    l.mask = Mask({kRightUpperArm, kNeck});
    l.AddState("BaseState").AddTransition("AbrirViseira").When(ConditionMode::If, "viseira").Duration(0.2f);
    l.AddState("AbrirViseira", k.visorOpen).AddTransition("ViseiraAberta").ExitTime(1).Duration(0.2f);
    l.AddState("ViseiraAberta").AddTransition("FecharViseira").When(ConditionMode::IfNot, "viseira").Duration(0.2f);
    l.AddState("FecharViseira", k.visorShut).AddTransition("BaseState").ExitTime(1).Duration(0.2f);
  }
  // 4: wheelie.
  {
    auto& l = c->AddLayer("Grau", 1);
    l.mask = std::make_shared<eng::AvatarMask>();
    l.mask->Add(BonePath(kSpine), false).Add(BonePath(kChest), false).Add(BonePath(kNeck), true);
    l.AddState("BaseState").AddTransition("Grau").When(ConditionMode::If, "grau").Duration(0.3f);
    l.AddState("Grau", k.wheelie).AddTransition("BaseState").When(ConditionMode::IfNot, "grau").Duration(0.3f);
  }
  // 5: dances. "danceOnOff" starts and stops; "dance" steps to the next one. Mounting
  // ends a dance.
  {
    auto& l = c->AddLayer("Danca", 1);
    auto& base = l.AddState("BaseState");
    base.AddTransition("Dance1").When(ConditionMode::If, "danceOnOff").Duration(0.3f);
    base.AddTransition("Dance1").When(ConditionMode::If, "dance").Duration(0.3f);
    const char* names[3] = {"Dance1", "Dance2", "Dance3"};
    for (int i = 0; i < 3; ++i) {
      auto& s = l.AddState(names[i], k.dance[i]);
      s.AddTransition("BaseState").When(ConditionMode::If, "danceOnOff").Duration(0.3f);
      s.AddTransition("BaseState").When(ConditionMode::If, "EntrarMoto").Duration(0.2f);
      s.AddTransition(names[(i + 1) % 3]).When(ConditionMode::If, "dance").Duration(0.3f);
    }
  }
  // 6: no head in the first-person view.
  {
    auto& l = c->AddLayer("Cabeca", 1);
    l.mask = std::make_shared<eng::AvatarMask>();
    l.mask->Add(BonePath(kHead), false);
    l.AddState("Base").AddTransition("SemCabeca").When(ConditionMode::If, "semCabecaMoto").Duration(0);
    l.AddState("SemCabeca", k.noHead).AddTransition("Base").When(ConditionMode::IfNot, "semCabecaMoto").Duration(0);
  }
  return c;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> RiderController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = Build();
  return controller;
}

}  // namespace content
