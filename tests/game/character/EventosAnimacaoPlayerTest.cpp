/*
 * Runs two components in small worlds built by hand. In the first group, messages sent by name to
 * the player only raise request flags, and the next world step turns those flags into limb weights
 * on the rig of a separate holder object. The mount and dismount messages take effect on the hub's
 * flags at once, with no step between. The second group calls the animator callback directly, with
 * and without targets, and reads back the weights and goals it left.
 */
#include <gtest/gtest.h>

#include "engine/anim/TwoBoneIK.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/EventosAnimacaoPlayer.h"
#include "game/character/IKControl.h"
#include "game/character/PersonagemController.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

class RiderEventsTest : public ::testing::Test {
 protected:
  RiderEventsTest() {
    // The scope lasts to the end of the constructor, so it closes only after the rig, the ragdoll
    // and playerHips are all wired.
    eng::World::BuildScope scope(world);
    hub = world.CreateObject("hub")->AddComponent<GameController_Tarvesk>();
    holder = world.CreateObject("holder")->AddComponent<PersonagemController>();
    eng::GameObject* rigObject = world.CreateObject("rig");
    PersonagemController::IKRig& ik = holder->ikRig;
    // Each limb starts at 0.5, a value that neither a set (1) nor a remove (0) writes, so an
    // untouched limb can be told from a changed one.
    for (eng::Ref<eng::TwoBoneIK>* limb : {&ik.HandIKL, &ik.HandIKR, &ik.LegIKL, &ik.LegIKR}) {
      *limb = rigObject->AddComponent<eng::TwoBoneIK>();
      (*limb)->weight = 0.5f;
    }
    player = world.CreateObject("Player");
    hips = world.CreateObject("Hips");
    hips->transform().SetParent(&player->transform(), false);
    eng::GameObject* thigh = world.CreateObject("Thigh");
    thigh->transform().SetParent(&hips->transform(), false);
    // Two bones, one below the other, so the ragdoll checks cover a child of the hips as well as
    // the hips.
    for (eng::GameObject* bone : {hips, thigh}) {
      bone->AddComponent<eng::Rigidbody>();
      bone->AddComponent<eng::CapsuleCollider>();
    }
    events = player->AddComponent<EventosAnimacaoPlayer>();
    events->playerHips = hips;
  }
  float W(const eng::Ref<eng::TwoBoneIK>& c) const { return c->weight; }
  void Frame() { world.Step(1.0 / 60); }

  eng::World world;
  GameController_Tarvesk* hub = nullptr;
  PersonagemController* holder = nullptr;
  eng::GameObject* player = nullptr;
  eng::GameObject* hips = nullptr;
  EventosAnimacaoPlayer* events = nullptr;
};

TEST_F(RiderEventsTest, RagdollIsKinematicAndSilentAfterStart) {
  Frame();
  for (eng::Rigidbody* rb : hips->GetComponentsInChildren<eng::Rigidbody>(true)) EXPECT_TRUE(rb->isKinematic());
  for (eng::Collider* c : hips->GetComponentsInChildren<eng::Collider>(true)) EXPECT_FALSE(c->enabled());
}

TEST_F(RiderEventsTest, WeightsChangeAtTheNextUpdateSetBeforeRemove) {
  Frame();
  const PersonagemController::IKRig& ik = holder->ikRig;
  // Two limbs in one frame.
  player->SendMessage("SetHandIKL");
  player->SendMessage("SetLegIKR");
  EXPECT_EQ(W(ik.HandIKL), 0.5f) << "events only raise requests";
  Frame();
  EXPECT_EQ(W(ik.HandIKL), 1);
  EXPECT_EQ(W(ik.LegIKR), 1);
  // The limbs nobody asked for keep 0.5: a request reaches its own limb only.
  EXPECT_EQ(W(ik.HandIKR), 0.5f);
  EXPECT_EQ(W(ik.LegIKL), 0.5f);
  // Applying a request also clears its flags; left raised, they would write the weight again at
  // every later step.
  EXPECT_FALSE(events->iniciarSetIK);
  EXPECT_FALSE(events->boolSetHandIKL || events->boolSetLegIKR);
  // Set and remove of one limb before the same frame: set first, then remove.
  player->SendMessage("SetHandIKR");
  player->SendMessage("RemoveHandIKR");
  Frame();
  // 0 proves the order: had the remove run first, the set would have left 1.
  EXPECT_EQ(W(ik.HandIKR), 0);
  // RemoveAll writes 0 everywhere and leaves nothing pending.
  player->SendMessage("RemoveAll");
  Frame();
  // Before RemoveAll the weights were 1, 0, 0.5 and 1 in this order, so the check covers limbs in
  // each state.
  for (const eng::Ref<eng::TwoBoneIK>* limb : {&ik.HandIKL, &ik.HandIKR, &ik.LegIKL, &ik.LegIKR}) EXPECT_EQ(W(*limb), 0);
  EXPECT_FALSE(events->iniciarRemoveIK || events->boolRemoveHandIKL || events->boolRemoveHandIKR ||
               events->boolRemoveLegIKL || events->boolRemoveLegIKR);
  player->SendMessage("AbrirFechar");
  Frame();
  EXPECT_EQ(W(ik.HandIKL), 0);
}

TEST_F(RiderEventsTest, MountAndDismountEventsDriveTheGlides) {
  Frame();
  player->SendMessage("EntrarMoto");
  EXPECT_TRUE(hub->moverParaDentro);
  player->SendMessage("SairMoto");
  // Dismounting has to lower the inward flag as well as raise the outward one, or both glides
  // would be requested together.
  EXPECT_FALSE(hub->moverParaDentro);
  EXPECT_TRUE(hub->moverParaFora);
}

}  // namespace

namespace {

TEST(IKControl, DrivesTheRightHandAndLookAtOnlyWhenActive) {
  eng::World world;
  eng::GameObject* body = world.CreateObject("body");
  auto* animator = body->AddComponent<eng::Animator>();
  auto* ik = body->AddComponent<IKControl>();
  world.Step(1.0 / 60);  // start: finds the animator
  ASSERT_EQ(ik->animator.get(), animator);
  // 0.3 and 0.4 are neither of the values the component writes, so they show whether it left the
  // weights alone.
  animator->SetIKPositionWeight(eng::AvatarIKGoal::RightHand, 0.3f);
  animator->SetLookAtWeight(0.4f);

  ik->ikActive = true;  // nothing to reach for: the weights stay
  ik->OnAnimatorIK(0);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(eng::AvatarIKGoal::RightHand), 0.3f);
  EXPECT_FLOAT_EQ(animator->GetLookAtWeight(), 0.4f);

  eng::GameObject* hand = world.CreateObject("grip");
  hand->transform().SetPosition({0.3f, 1.1f, 0.5f});
  eng::GameObject* look = world.CreateObject("look");
  ik->rightHandObj = hand;
  ik->lookObj = look;
  ik->OnAnimatorIK(0);
  EXPECT_EQ(animator->GetIKPositionWeight(eng::AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator->GetIKRotationWeight(eng::AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator->GetIKPosition(eng::AvatarIKGoal::RightHand), hand->transform().position());
  EXPECT_EQ(animator->GetLookAtWeight(), 1);

  // The targets are still assigned here. Switching off writes 0, whereas being active without
  // targets leaves the weights as they were.
  ik->ikActive = false;
  ik->OnAnimatorIK(0);
  EXPECT_EQ(animator->GetIKPositionWeight(eng::AvatarIKGoal::RightHand), 0);
  EXPECT_EQ(animator->GetIKRotationWeight(eng::AvatarIKGoal::RightHand), 0);
  EXPECT_EQ(animator->GetLookAtWeight(), 0);
}

}  // namespace
