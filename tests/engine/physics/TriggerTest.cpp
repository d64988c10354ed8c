/*
 * Steps small worlds at 0.02 s and checks which trigger events arrive, on which object and in
 * which physics step. A log component on either side of a contact counts enters, stays and exits
 * and keeps the step numbers. The tests place a trigger box, bring a character capsule, a carried
 * sensor or a falling crate into it, step the world, then read the logs. Step numbers matter as
 * much as totals: they show that stays fill the gap between enter and exit without holes or
 * repeats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scene.h"
#include "engine/physics/CharacterController.h"

using namespace eng;
using namespace physics_test;

namespace {

// Records the trigger events its object receives, with the physics step of each.
class TriggerLog : public Component {
 public:
  int enter = 0, stay = 0, exit = 0;
  // -1 means the event has not happened yet; StayedEveryStep() returns false while either is still
  // -1.
  int64_t enterStep = -1, exitStep = -1;
  std::vector<int64_t> stayed;  // step of every stay
  // Name of the other object in the latest event of any kind; later events overwrite it.
  std::string other;
  void OnTriggerEnter(Collider& c) override {
    ++enter;
    enterStep = world().time.fixedStepCount();
    other = c.gameObject().name;
  }
  void OnTriggerStay(Collider& c) override {
    ++stay;
    stayed.push_back(world().time.fixedStepCount());
    other = c.gameObject().name;
  }
  void OnTriggerExit(Collider& c) override {
    ++exit;
    exitStep = world().time.fixedStepCount();
    other = c.gameObject().name;
  }
  // One stay in every step after the enter and before the exit, none twice.
  bool StayedEveryStep() const {
    if (enterStep < 0 || exitStep < 0) return false;
    if (static_cast<int64_t>(stayed.size()) != exitStep - enterStep - 1) return false;
    for (size_t i = 0; i < stayed.size(); ++i)
      if (stayed[i] != enterStep + 1 + static_cast<int64_t>(i)) return false;
    return true;
  }
};

// Moves its capsule by a fixed speed every frame, without gravity.
class Stroller : public Component {
 public:
  Vec3 speed{0, 0, 2};
  // Needs a CharacterController on the same object. At a 0.02 s frame the default speed gives 0.04
  // m per call.
  void Update() override { gameObject().GetComponent<CharacterController>()->Move(speed * world().time.deltaTime()); }
};

// The zone beside the motorbike: a trigger box with a log on its own object.
TriggerLog* Zone(World& w, Vec3 pos, Vec3 size) {
  BoxCollider* z = Box(w, "zone", pos, size);
  z->SetTrigger(true);
  return z->gameObject().AddComponent<TriggerLog>();
}

CharacterController* Walker(World& w, Vec3 feet) {
  GameObject* g = w.CreateObject("Player");
  g->tag = "Player";
  g->transform().SetPosition(feet);
  auto* cc = g->AddComponent<CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.3f;
  // Half the height, so the capsule's lower end sits at the object's origin and the position
  // passed in is where the feet are. Change it together with height.
  cc->center = {0, 0.9f, 0};
  return cc;
}

TEST(Trigger, ACapsuleWalkingThroughEntersStaysEveryStepAndExitsOnce) {
  World w;
  Floor(w);
  TriggerLog* zone = Zone(w, {0, 1, 5}, {3, 2, 2});  // z 4..6
  CharacterController* cc = Walker(w, {0, 0.1f, 0});
  auto* self = cc->gameObject().AddComponent<TriggerLog>();
  cc->gameObject().AddComponent<Stroller>();
  for (int i = 0; i < 250; ++i) w.Step(0.02);  // 10 m at 2 m/s
  EXPECT_EQ(zone->enter, 1);
  EXPECT_EQ(zone->exit, 1);
  EXPECT_EQ(zone->other, "Player");
  EXPECT_TRUE(zone->StayedEveryStep());
  // 2 m of zone plus the capsule's 0.6 m width at 2 m/s: 65 steps inside, and a few more
  // for the centimetres at which the contact starts to count.
  EXPECT_GE(zone->stay, 64);
  EXPECT_LE(zone->stay, 70);
  EXPECT_EQ(self->enter, 1) << "the walker hears it too";
  EXPECT_EQ(self->exit, 1);
  EXPECT_EQ(self->other, "zone");
}

TEST(Trigger, AZoneCarriedByAMovingBodyMeetsWhatItPasses) {
  World w;
  Box(w, "lamp", {0, 1, 5}, {0.3f, 2, 0.3f});
  // A kinematic cart carrying a trigger box ahead of it.
  GameObject* cart = w.CreateObject("cart");
  cart->transform().SetPosition({0, 1, 0});
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* sensor = w.CreateObject("sensor");
  sensor->transform().SetParent(&cart->transform(), false);
  // The box reaches from 0.5 to 1.5 m ahead of the cart, so it overlaps the lamp (z 4.85..5.15)
  // while the cart is between z = 3.35 and 4.65.
  sensor->transform().SetLocalPosition({0, 0, 1});
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetSize({1, 1, 1});
  box->SetTrigger(true);
  auto* log = cart->AddComponent<TriggerLog>();
  auto* own = sensor->AddComponent<TriggerLog>();
  for (int i = 0; i < 200; ++i) {
    // 0.05 m per 0.02 s step is 2.5 m/s; 200 steps cover about 10 m, well past the lamp.
    rb->MovePosition(cart->transform().position() + Vec3(0, 0, 0.05f));
    w.Step(0.02);
  }
  EXPECT_GT(cart->transform().position().z, 9);
  EXPECT_EQ(log->enter, 1) << "events go to the object that carries the body";
  EXPECT_EQ(log->exit, 1);
  EXPECT_EQ(log->other, "lamp");
  EXPECT_TRUE(log->StayedEveryStep());
  // 1.3 m of overlap at 2.5 m/s: about 26 steps.
  EXPECT_NEAR(log->stay, 26, 2);
  EXPECT_EQ(own->enter, 1) << "and to the trigger's own object";
  EXPECT_EQ(own->exit, 1);
  EXPECT_EQ(own->stay, log->stay);
}

TEST(Trigger, AFallingBodyPassesThroughAStaticZone) {
  World w;
  Floor(w);
  TriggerLog* zone = Zone(w, {0, 2, 0}, {2, 1, 2});
  // Starts with its underside at 3.75, above the zone (y 1.5..2.5), and comes to rest with its top
  // at 0.5, below it, so both an enter and an exit must occur.
  Rigidbody* rb = DynamicBox(w, "crate", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  Simulate(w, 3);
  EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.02f) << "a trigger does not stop it";
  EXPECT_EQ(zone->enter, 1);
  EXPECT_EQ(zone->exit, 1);
  EXPECT_EQ(zone->other, "crate");
  EXPECT_TRUE(zone->StayedEveryStep());
}

TEST(Trigger, DisablingAColliderInsideSendsExit) {
  // A new world per case keeps the counts of one from leaking into the other.
  for (const bool disableZone : {false, true}) {
    World w;
    Floor(w);
    TriggerLog* zone = Zone(w, {0, 1, 0}, {3, 2, 3});
    // Placed inside the zone from the start: the enter comes from the overlap, with no boundary
    // crossed.
    CharacterController* cc = Walker(w, {0, 0.1f, 0});
    auto* self = cc->gameObject().AddComponent<TriggerLog>();
    for (int i = 0; i < 5; ++i) w.Step(0.02);
    ASSERT_EQ(zone->enter, 1);
    if (disableZone)
      zone->gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    else
      cc->SetEnabled(false);
    for (int i = 0; i < 5; ++i) w.Step(0.02);
    EXPECT_EQ(zone->exit, 1) << (disableZone ? "zone" : "capsule") << " disabled";
    EXPECT_EQ(self->exit, 1) << (disableZone ? "zone" : "capsule") << " disabled";
    // Taken after the exit, so any later stay shows up as a difference.
    const int stays = zone->stay;
    for (int i = 0; i < 5; ++i) w.Step(0.02);
    EXPECT_EQ(zone->stay, stays) << "no more stays";
    EXPECT_EQ(zone->enter, 1);
  }
}

TEST(Trigger, DeactivatingTheObjectInsideTellsOnlyTheZone) {
  World w;
  Floor(w);
  TriggerLog* zone = Zone(w, {0, 1, 0}, {3, 2, 3});
  CharacterController* cc = Walker(w, {0, 0.1f, 0});
  auto* self = cc->gameObject().AddComponent<TriggerLog>();
  for (int i = 0; i < 5; ++i) w.Step(0.02);
  ASSERT_EQ(self->enter, 1);
  // Unlike disabling just the collider, this also silences the log on the same object, so its exit
  // count stays 0 while its enter count later reaches 2.
  cc->gameObject().SetActive(false);
  for (int i = 0; i < 5; ++i) w.Step(0.02);
  EXPECT_EQ(zone->exit, 1);
  EXPECT_EQ(self->exit, 0) << "an inactive object hears nothing";
  cc->gameObject().SetActive(true);
  for (int i = 0; i < 5; ++i) w.Step(0.02);
  EXPECT_EQ(zone->enter, 2) << "back inside";
  EXPECT_EQ(self->enter, 2);
}

TEST(Trigger, StaticGeometryNeverTriggersAStaticZone) {
  World w;
  Floor(w);
  // The zone spans y -1..1 and the floor -1..0, a deep overlap between two colliders without a
  // body. Other tests rely on this silence too: their zones touch the floor at y = 0 yet expect a
  // single enter.
  TriggerLog* zone = Zone(w, {0, 0, 0}, {3, 2, 3});  // half sunk into the floor
  for (int i = 0; i < 10; ++i) w.Step(0.02);
  EXPECT_EQ(zone->enter, 0);
}

}  // namespace
