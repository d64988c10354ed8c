/*
 * Drives the bridges that carry a motorbike's simulation values to an engine-sound synthesiser,
 * and checks what arrives on the far side. The fixture builds the object tree; a test then adds a
 * synthesiser and a bridge, writes fields of the disabled BikeControl by hand, and steps the world
 * so the bridge can copy them. The order is write, step, read: a value written after a step is not
 * seen before the next one. One table test calls the shared throttle function directly, without
 * stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/bike/BikeControl.h"
#include "game/sound/BikeFeed.h"
#include "game/sound/Sonavel.h"
#include "game/sound/Sonavel_mobile.h"
#include "game/sound/TrelkToSNV.h"
#include "game/sound/TrelkToSNV_Mobile.h"

namespace {

// A motorbike root with its simulation (held still: disabled, so only the test writes
// its fields) and one engine-sound object two levels down.
class BridgeTest : public ::testing::Test {
 protected:
  // Adds no synthesiser or bridge, since the tests differ in which pair they need. The bridge
  // finds BikeControl on the root from two levels below it, so the parenting is part of what is
  // tested.
  void SetUp() override {
    root = w.CreateObject("Moto");
    // Without its wheels the simulation's set-up stops at once (one log line); the
    // fields the bridges read are all there.
    bike = root->AddComponent<BikeControl>();
    bike->SetEnabled(false);
    bike->controlMode = ControlMode::touch;
    // Shows up in the results: 700 is added to motorRPM, so 2300 arrives as 3000 and 1000 as 1700.
    bike->bikeSetting.idleRPM = 700;
    bike->bikeSetting.LimitForwardSpeed = 190;
    bike->currentGear = 1;
    auto* roncos = w.CreateObject("Roncos");
    roncos->transform().SetParent(&root->transform(), false);
    sound = w.CreateObject("Ronco");
    sound->transform().SetParent(&roncos->transform(), false);
  }
  // A frame is 0.02 s, and the gear-change tests count on it: 15 frames make 0.3 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(0.02);
  }

  // Owns the objects that the raw pointers below refer to; googletest builds a new fixture, and so
  // a new world, for each test.
  eng::World w;
  eng::GameObject* root = nullptr;
  BikeControl* bike = nullptr;
  eng::GameObject* sound = nullptr;
};

TEST_F(BridgeTest, CopiesTheSimulationEveryFrame) {
  auto* synth = sound->AddComponent<Sonavel>();
  sound->AddComponent<TrelkToSNV>();
  Frames(1);
  EXPECT_EQ(synth->maxRPMLimit, 5400.0f);
  EXPECT_EQ(synth->carMaxSpeed, 190.0f);
  bike->motorRPM = 2300;
  bike->speed = 42;
  bike->shift = true;
  Frames(1);
  EXPECT_EQ(synth->engineCurrentRPM, 3000.0f) << "revolutions plus idle revolutions";
  EXPECT_EQ(synth->carCurrentSpeed, 42.0f);
  EXPECT_TRUE(synth->isShifting);
}

TEST_F(BridgeTest, GasTableInTouchMode) {
  auto* synth = sound->AddComponent<Sonavel>();
  auto* bridge = sound->AddComponent<TrelkToSNV>();
  Frames(1);
  struct Case {
    TrelkToSNV::ReleaseGasSetting setting;
    float accelFwd;
    bool pressed;
  };
  // The gear stays at 1 throughout, so both settings must give the same answer: pressed at exactly
  // 1, released at 0.99 and at 0.
  const Case cases[] = {
      {TrelkToSNV::ReleaseGasSetting::True, 1.0f, true},   {TrelkToSNV::ReleaseGasSetting::True, 0.99f, false},
      {TrelkToSNV::ReleaseGasSetting::True, 0.0f, false},  {TrelkToSNV::ReleaseGasSetting::False, 1.0f, true},
      {TrelkToSNV::ReleaseGasSetting::False, 0.99f, false}, {TrelkToSNV::ReleaseGasSetting::False, 0.0f, false},
  };
  for (const Case& c : cases) {
    bridge->releaseGasAtShifting = c.setting;
    // Starts the flag at the opposite of the expected value, so a bridge that leaves it alone
    // fails the case.
    synth->gasPedalPressing = !c.pressed;
    bike->accelFwd = c.accelFwd;
    Frames(1);
    EXPECT_EQ(synth->gasPedalPressing, c.pressed) << static_cast<int>(c.setting) << " " << c.accelFwd;
  }
}

TEST_F(BridgeTest, GearChangeHeldStartsOneWaitAndReleasesTheGasForIt) {
  auto* synth = sound->AddComponent<Sonavel>();
  auto* bridge = sound->AddComponent<TrelkToSNV>();
  bike->accelFwd = 1;
  Frames(5);
  ASSERT_TRUE(synth->gasPedalPressing);
  const size_t routinesBefore = w.runningRoutines();

  bike->currentGear = 2;
  Frames(1);
  EXPECT_FALSE(synth->gasPedalPressing) << "released at once";
  EXPECT_TRUE(synth->isShifting);
  EXPECT_TRUE(bridge->waitingForShift());
  // 0.26 s later: still waiting, and still only one wait running.
  for (int i = 0; i < 13; ++i) {
    Frames(1);
    EXPECT_FALSE(synth->gasPedalPressing);
    EXPECT_TRUE(synth->isShifting);
    // A wait started anew on each held frame would push the count more than one above the
    // baseline.
    EXPECT_LE(w.runningRoutines(), routinesBefore + 1) << "frame " << i;
  }
  // Seventeen frames after the gear write, 16 of them after the wait began: 0.32 s, just beyond
  // its end.
  Frames(3);  // past 0.3 s
  EXPECT_EQ(bridge->lastGear, 2);
  EXPECT_TRUE(synth->gasPedalPressing) << "pressed again once the wait ended";
  EXPECT_FALSE(synth->isShifting);
  EXPECT_EQ(w.runningRoutines(), routinesBefore);
}

TEST_F(BridgeTest, GearChangeWithTheGasReleasedWaitsAtTheNextPress) {
  auto* synth = sound->AddComponent<Sonavel>();
  auto* bridge = sound->AddComponent<TrelkToSNV>();
  bike->accelFwd = 0;
  Frames(2);
  bike->currentGear = 3;
  // 0.4 s, longer than a wait takes, yet lastGear stays at 1: the change remains pending until the
  // gas is pressed.
  Frames(20);
  EXPECT_FALSE(bridge->waitingForShift());
  EXPECT_EQ(bridge->lastGear, 1);
  bike->accelFwd = 1;
  Frames(1);
  EXPECT_FALSE(synth->gasPedalPressing);
  EXPECT_TRUE(bridge->waitingForShift());
  Frames(16);
  EXPECT_TRUE(synth->gasPedalPressing);
  EXPECT_EQ(bridge->lastGear, 3);
}

TEST_F(BridgeTest, SimpleModeFollowsTheVerticalAxisOutsideItsDeadZone) {
  auto input = std::make_shared<eng::ScriptedInput>();
  w.Ext<eng::Input>().SetSource(input);
  bike->controlMode = ControlMode::simple;
  auto* synth = sound->AddComponent<Sonavel>();
  auto* bridge = sound->AddComponent<TrelkToSNV>();
  bridge->releaseGasAtShifting = TrelkToSNV::ReleaseGasSetting::False;
  Frames(2);
  EXPECT_FALSE(synth->gasPedalPressing);
  input->next.Set(eng::Key::UpArrow, true);
  Frames(2);
  EXPECT_GE(w.Ext<eng::Input>().GetAxis("Vertical"), 0.01f);
  EXPECT_TRUE(synth->gasPedalPressing);
  input->next.Set(eng::Key::UpArrow, false);
  Frames(40);  // the axis settles back to 0
  EXPECT_FALSE(synth->gasPedalPressing);
}

// The direct gas flag that both bridges follow: each case sets the flag, then reads
// one throttle (the axis in simple mode, accelFwd in touch mode).
TEST_F(BridgeTest, DirectGasFlagTable) {
  struct Case {
    ControlMode mode;
    float accelFwd, v;
    bool before, after;
  };
  // With a dead zone of 0.01 in simple mode, v at or above 0.01 sets the flag, a value strictly
  // between -0.01 and 0.01 clears it, and -0.01 or less leaves it as it was. That is why -0.5
  // appears twice, once from each starting value.
  const Case cases[] = {
      {ControlMode::simple, 0, 0.8f, false, true},
      {ControlMode::simple, 0, 0.01f, false, true},    // at the dead zone's edge: pressed
      {ControlMode::simple, 0, 0.005f, true, false},   // inside it: released
      {ControlMode::simple, 0, -0.005f, true, false},
      {ControlMode::simple, 0, -0.01f, true, true},    // braking keeps the flag
      {ControlMode::simple, 0, -0.5f, true, true},
      {ControlMode::simple, 0, -0.5f, false, false},
      {ControlMode::simple, 1, 0.0f, false, false},    // accelFwd not read
      {ControlMode::touch, 1, 0.0f, false, true},
      {ControlMode::touch, 0.99f, 0.8f, true, false},  // only exactly 1; the axis not read
  };
  for (const Case& c : cases) {
    bike->controlMode = c.mode;
    bike->accelFwd = c.accelFwd;
    bool gas = c.before;
    enginesound::FollowThrottle(gas, *bike, c.v, 0.01f);
    EXPECT_EQ(gas, c.after) << static_cast<int>(c.mode) << " accelFwd " << c.accelFwd << " v " << c.v;
  }
}

TEST_F(BridgeTest, MobileBridgeFollowsTheVerticalAxisInSimpleMode) {
  auto input = std::make_shared<eng::ScriptedInput>();
  w.Ext<eng::Input>().SetSource(input);
  bike->controlMode = ControlMode::simple;
  bike->accelFwd = 1;  // not read in simple mode
  auto* synth = sound->AddComponent<Sonavel_mobile>();
  sound->AddComponent<TrelkToSNV_Mobile>();
  Frames(2);
  // In touch mode, accelFwd 1 would already have pressed the pedal here.
  EXPECT_FALSE(synth->gasPedalPressing);
  input->next.Set(eng::Key::UpArrow, true);
  Frames(2);
  EXPECT_TRUE(synth->gasPedalPressing);
  input->next.Set(eng::Key::UpArrow, false);
  Frames(40);  // the axis settles back to 0
  EXPECT_FALSE(synth->gasPedalPressing);
}

TEST_F(BridgeTest, NoSimulationOnTheRootWritesNothingUntilFound) {
  // Has no parent, so the BikeControl on Moto, elsewhere in the same world, must not be picked up.
  auto* lone = w.CreateObject("lone");
  auto* synth = lone->AddComponent<Sonavel>();
  auto* bridge = lone->AddComponent<TrelkToSNV>();
  // A marker that the bridge would overwrite if it copied anything.
  synth->engineCurrentRPM = 123;
  Frames(3);
  EXPECT_EQ(synth->engineCurrentRPM, 123.0f);
  EXPECT_FALSE(bridge->bikeControl);
}

TEST_F(BridgeTest, MobileBridgeShiftFlagFollowsTheWheelieFlag) {
  auto* synth = sound->AddComponent<Sonavel_mobile>();
  sound->AddComponent<TrelkToSNV_Mobile>();
  bike->accelFwd = 1;
  Frames(1);
  EXPECT_EQ(synth->maxRPMLimit, 5400.0f);
  EXPECT_EQ(synth->carMaxSpeed, 190.0f);
  EXPECT_TRUE(synth->gasPedalPressing);

  bike->currentGear = 2;  // a gear change does not make it stick
  Frames(3);
  // Three frames fall well inside the 0.3 s for which TrelkToSNV would hold the flag.
  EXPECT_FALSE(synth->isShifting);
  bike->shift = true;
  Frames(1);
  EXPECT_TRUE(synth->isShifting);
  bike->shift = false;
  Frames(1);
  EXPECT_FALSE(synth->isShifting);

  bike->motorRPM = 1000;
  bike->speed = 12;
  bike->accelFwd = 0.5f;
  Frames(1);
  EXPECT_EQ(synth->engineCurrentRPM, 1700.0f);
  EXPECT_EQ(synth->carCurrentSpeed, 12.0f);
  EXPECT_FALSE(synth->gasPedalPressing);
}

TEST_F(BridgeTest, CameraBridgeFindsTheSimulation) {
  auto* cam = sound->AddComponent<Trelk_Camera_SNV>();
  Frames(1);
  EXPECT_EQ(cam->bikeControl.get(), bike);
}

}  // namespace
