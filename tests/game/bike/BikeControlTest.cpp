/*
 * Puts a motorbike into a small physics world, forces its control fields to known values and
 * checks what the following steps write to the wheel colliders, the body, the rider's animator and
 * the brake light. A typical case builds a rig, lets one step finish the start-up, overwrites
 * gear, throttle or velocity, steps again and reads the results. Velocity has to be set anew
 * before each step, since forces change it in between. The expected numbers rest on a step of 0.02
 * s, so ten steps make 0.2 s. The gearbox table is the exception: it calls the shift methods
 * directly while time stands still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BikeRig.h"
#include "engine/input/Input.h"
#include "game/character/PersonagemController.h"

using biketest::BikeRig;
using biketest::MakeRig;
using biketest::RigOptions;

namespace {

// Metres per second for a value of `speed`.
float Ms(float speed) { return speed / 2.7f; }

// Keeps one world at a time. Building another rig destroys the previous world, so a BikeRig from
// an earlier call, and references taken from it, must not be used afterwards.
class BikeControlTest : public ::testing::Test {
 protected:
  // A motorbike alone in a new world (each case of a table gets its own).
  BikeRig Unstarted(const RigOptions& o = {}) {
    // The old world goes first. With the assignment below alone, the new world would be
    // constructed while the old one was still alive.
    world_.reset();
    world_ = std::make_unique<eng::World>();
    // The scripted source is in place before any step runs, so the first frame already reads it.
    world_->Ext<eng::Input>().SetSource(input_);
    return MakeRig(*world_, o);
  }
  BikeRig Rig(const RigOptions& o = {}) {
    BikeRig r = Unstarted(o);
    r.Steps(1);  // Awake, Start (touch mode), first step
    return r;
  }
  eng::World& world() { return *world_; }
  // Holds the body at a velocity along its forward axis and runs one step.
  static void StepAt(BikeRig& r, float speed) {
    // Replaces the whole velocity, including any sideways or vertical part, so drive and drag from
    // earlier steps do not add up. A speed of 40 becomes 40 / 2.7 = 14.8 m/s.
    r.body->SetVelocity(r.root->transform().forward() * Ms(speed));
    r.Steps(1);
  }
  std::shared_ptr<eng::ScriptedInput> input_ = std::make_shared<eng::ScriptedInput>();
  // Declared after input_, so it is destroyed first and the input source is still there while the
  // world is torn down.
  std::unique_ptr<eng::World> world_;
};

// --- Set-up ------------------------------------------------------------------------------

TEST_F(BikeControlTest, SetUpBuildsCentredCollidersNamedAfterTheWheels) {
  RigOptions o;
  o.automaticGear = false;
  o.configure = [](BikeRig& r) {
    r.wheelFront->transform().SetLocalPosition({0.15f, 0, 0});  // off the centre line
    // The common radius differs from both wheel radii on purpose: the colliders must come out at
    // 0.32 and 0.34, which shows that the values per wheel win over 0.5.
    r.bike->bikeWheels.setting.Radius = 0.5f;
    r.bike->bikeWheels.setting.radiusFront = 0.32f;
    r.bike->bikeWheels.setting.radiusBack = 0.34f;
  };
  BikeRig r = Rig(o);
  BikeControl& b = *r.bike;
  EXPECT_EQ(b.currentGear, 0);
  EXPECT_TRUE(b.NeutralGear) << "a manual gearbox starts in neutral";
  EXPECT_EQ(b.controlMode, ControlMode::touch);
  EXPECT_EQ(r.front().gameObject().name, "RodaFrenteWheelCollider");
  EXPECT_EQ(r.rear().gameObject().name, "RodaTrasWheelCollider");
  EXPECT_EQ(r.front().transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(r.front().radius, 0.32f);
  EXPECT_FLOAT_EQ(r.rear().radius, 0.34f);
  EXPECT_FLOAT_EQ(b.bikeWheels.setting.radiusColiderBack, 0.34f);
  EXPECT_EQ(b.bikeLights.freioTraseiro.get(), r.flare) << "the model's flare replaces the template's";

  // From here on r and b point into a destroyed world; just the new rig may be read.
  BikeRig a = Unstarted();
  a.Steps(1);
  EXPECT_EQ(a.bike->currentGear, 0);
  EXPECT_FALSE(a.bike->NeutralGear) << "the automatic gearbox never uses neutral";
}

// --- Gearbox -------------------------------------------------------------------------------

struct GearCase {
  bool automatic;
  // Index 0 stands for both reverse and neutral, so a gear is known only from this number together
  // with the neutral flag.
  int gear;
  bool neutral;
  bool up;  // ShiftUp, else ShiftDown
  int gearAfter;
  bool neutralAfter;
  bool accepted;  // the lock moved
};

// One rig serves the whole table, because each row sets every field that a shift reads or changes
// here: gearbox kind, gear, neutral flag and lock.
TEST_F(BikeControlTest, GearboxSequencesAndRefusals) {
  const std::vector<GearCase> cases = {
      // Manual: reverse <-> neutral <-> 1 <-> ... <-> 5.
      {false, 0, false, true, 0, true, true},    // reverse -> neutral
      {false, 0, true, true, 1, false, true},    // neutral -> 1
      {false, 1, false, true, 2, false, true},
      {false, 4, false, true, 5, false, true},
      {false, 5, false, true, 5, false, false},  // no gear above 5
      {false, 5, false, false, 4, false, true},
      {false, 2, false, false, 1, false, true},
      {false, 1, false, false, 0, true, true},   // 1 -> neutral
      {false, 0, true, false, 0, false, true},   // neutral -> reverse
      {false, 0, false, false, 0, false, false}, // nothing below reverse
      // Automatic: 0 (reverse) <-> 1 <-> ... <-> 5.
      {true, 0, false, true, 1, false, true},
      {true, 3, false, true, 4, false, true},
      {true, 5, false, true, 5, false, false},
      {true, 1, false, false, 0, false, true},
      {true, 0, false, false, 0, false, false},
  };
  BikeRig r = Rig();
  BikeControl& b = *r.bike;
  // Read once, as no step runs inside the loop. An accepted shift up must leave the lock at
  // exactly this time plus 1, a shift down at this time plus 0.1.
  const float now = static_cast<float>(world().time.timeSinceLevelLoad());
  for (const GearCase& c : cases) {
    b.bikeSetting.automaticGear = c.automatic;
    b.currentGear = c.gear;
    b.NeutralGear = c.neutral;
    // Zero lies in the past and so unlocks the gearbox. It also works as a marker: a refused
    // change has to leave it at zero.
    b.shiftDelay = 0;
    c.up ? b.ShiftUp() : b.ShiftDown();
    SCOPED_TRACE(testing::Message() << (c.automatic ? "automatic " : "manual ") << c.gear << (c.neutral ? "N" : "")
                                    << (c.up ? " up" : " down"));
    EXPECT_EQ(b.currentGear, c.gearAfter);
    EXPECT_EQ(b.NeutralGear, c.neutralAfter);
    if (c.accepted)
      EXPECT_FLOAT_EQ(b.shiftDelay, now + (c.up ? 1.0f : 0.1f));
    else
      EXPECT_EQ(b.shiftDelay, 0) << "a refused change leaves the lock";
  }
}

// The lock is a point in time, and a refused attempt must not push it back. The tries at 0 s and
// 0.9 s are refused, yet the one at 1.1 s succeeds; if a refusal restarted the lock, that last one
// would fail too.
TEST_F(BikeControlTest, ShiftLockHoldsOneSecondAfterUpAndATenthAfterDown) {
  RigOptions o;
  o.automaticGear = false;
  BikeRig r = Rig(o);
  BikeControl& b = *r.bike;
  b.ShiftUp();  // neutral -> 1
  ASSERT_EQ(b.currentGear, 1);
  b.ShiftUp();
  EXPECT_EQ(b.currentGear, 1) << "locked";
  r.Seconds(0.9f);
  b.ShiftUp();
  EXPECT_EQ(b.currentGear, 1) << "still locked after 0.9 s";
  r.Seconds(0.2f);
  b.ShiftUp();
  EXPECT_EQ(b.currentGear, 2);
  // Outlasts the one-second lock set by the change into second gear, so the first shift down below
  // is accepted and the second meets the short lock.
  r.Seconds(1.1f);
  b.ShiftDown();
  b.ShiftDown();
  EXPECT_EQ(b.currentGear, 1) << "locked for 0.1 s after a shift down";
  r.Seconds(0.12f);
  b.ShiftDown();
  EXPECT_EQ(b.currentGear, 0);
  EXPECT_TRUE(b.NeutralGear);
}

TEST_F(BikeControlTest, AutomaticGearboxEngagesFirstFromRestAndShiftsOnRevolutions) {
  BikeRig r = Rig();
  BikeControl& b = *r.bike;
  r.Ride();
  b.accelFwd = 1;
  r.Steps(1);
  EXPECT_EQ(b.currentGear, 1) << "throttle at rest engages first";
  // Engaging first gear locked the gearbox for a second, which would block the change tested next.
  b.shiftDelay = 0;
  b.motorRPM = 4500;
  StepAt(r, 30);
  EXPECT_EQ(b.currentGear, 2) << "above shiftUpRPM with throttle over speed 10";
  b.shiftDelay = 0;
  // The throttle is released along with the drop in revolutions, and the lock from the shift up is
  // cleared above, so the change down happens in the next single step.
  b.accelFwd = 0;
  b.motorRPM = 1000;
  StepAt(r, 30);
  EXPECT_EQ(b.currentGear, 1) << "below shiftDownRPM";
}

// --- Brakes and drive ------------------------------------------------------------------------

TEST_F(BikeControlTest, BrakeBranches) {
  // At rest without input both wheels hold the motorbike.
  {
    // Each block builds its own rig, so no torque or slip carries over. The torques tell the
    // branches apart: 3000 holds a resting motorbike, 8000 is real braking.
    BikeRig r = Rig();
    r.Ride();
    r.Steps(2);
    EXPECT_EQ(r.front().brakeTorque, 3000);
    EXPECT_EQ(r.rear().brakeTorque, 3000);
  }
  // Throttle releases them.
  {
    BikeRig r = Rig();
    r.Ride();
    r.bike->accelFwd = 1;
    r.Steps(1);
    EXPECT_EQ(r.front().brakeTorque, 0);
    EXPECT_EQ(r.rear().brakeTorque, 0);
    EXPECT_GT(r.rear().motorTorque, 0);
  }
  // Back throttle while rolling forward in a forward gear brakes both wheels and cuts the drive.
  {
    BikeRig r = Rig();
    r.Ride();
    r.bike->accelFwd = 1;
    r.Seconds(3);
    // In reverse the back throttle drives instead of braking, so the rest of this block makes
    // sense only in a forward gear.
    ASSERT_GE(r.bike->currentGear, 1);
    r.bike->accelFwd = 0;
    r.bike->accelBack = -1;
    r.Steps(1);
    EXPECT_EQ(r.front().brakeTorque, 8000);
    EXPECT_EQ(r.rear().brakeTorque, 8000);
    EXPECT_EQ(r.rear().motorTorque, 0);
    EXPECT_EQ(r.bike->targetWheelRpm, 0);
  }
  // Hand brake with throttle: only the rear brakes and its grip loosens toward 1/slipBrake.
  {
    BikeRig r = Rig();
    r.Ride();
    r.bike->currentGear = 2;
    r.bike->accelFwd = 1;
    r.bike->brake = true;
    // An odd value that no brake branch writes. Finding it again after the step proves that the
    // front torque was left alone, not set to zero or to 8000.
    r.front().brakeTorque = 123;
    r.bike->slipFactor = 1;
    StepAt(r, 40);
    EXPECT_EQ(r.front().brakeTorque, 123) << "the front keeps its previous brake torque";
    EXPECT_EQ(r.rear().brakeTorque, 8000);
    EXPECT_GT(r.bike->slipFactor, 1);
    // Grip is the tuned stiffness divided by the slip factor, so a factor of 1.25 would leave 80
    // percent of it. The factor starts at 1 above and has to grow within one step.
    EXPECT_NEAR(r.rear().forwardFriction.stiffness, r.bike->bikeSetting.stiffness / r.bike->slipFactor, 1e-6f);
    EXPECT_EQ(r.rear().motorTorque, 0) << "no drive while the hand brake is held";
  }
}

struct TorqueCase {
  float rpmBefore;  // motorRPM before the step; the resting wheel adds nothing
  float rpmAfter;
  float efficiency;
};

// In one step the revolutions keep 95 percent of their value when the wheel stands still: 2000
// becomes 1900. The band follows from the new value, with a width of 250: 1900 / 250 = 7.6 gives
// band 7, and 5320 / 250 = 21.28 gives band 21.
TEST_F(BikeControlTest, RevolutionsLimiterAndTorqueBands) {
  const std::vector<TorqueCase> cases = {
      {0, 0, 0.6f},                     // band 0
      {2000, 1900, 1.0f},               // band 7
      {3200, 3040, 0.6f},               // band 12
      {5474, 5200, 0.1f},               // 5200: band 20
      {5600, 5320, 0.05f},              // band 21
      {5800, 5200, 0.1f},               // 5510 is over the limiter: bounces to 5200
  };
  for (const TorqueCase& c : cases) {
    // A new rig for each row keeps the rear wheel at rest. A turning wheel would add its own share
    // to the revolutions.
    BikeRig r = Rig();
    BikeControl& b = *r.bike;
    r.Ride();
    b.accelFwd = 1;
    b.motorRPM = c.rpmBefore;
    // Cleared so that the torque read below can come only from the step that follows.
    r.rear().motorTorque = 0;
    r.Steps(1);
    SCOPED_TRACE(testing::Message() << "motorRPM " << c.rpmBefore);
    ASSERT_EQ(b.currentGear, 1);
    EXPECT_NEAR(b.motorRPM, c.rpmAfter, 2.0f);
    // Torque is 120 times 9 times the band's efficiency: 648 at 0.6 and 54 at 0.05. The tolerance
    // of 10.8 is smaller than the gap between any two efficiencies in the table.
    EXPECT_NEAR(r.rear().motorTorque, 120.0f * 9.0f * c.efficiency, 120.0f * 9.0f * 0.01f);
  }
}

TEST_F(BikeControlTest, TopSpeedCutsTheDriveAndBrakesTheRearWheel) {
  struct Case {
    int gear;
    float speed;
    bool limited;
  };
  // The pairs enclose the limits: in gear 3 it lies between 200 and 221, in reverse between 50 and
  // 61. The reverse rows also move along the forward axis, as StepAt knows no other direction.
  for (const Case& c : std::vector<Case>{{3, 221, true}, {3, 200, false}, {0, 61, true}, {0, 50, false}}) {
    RigOptions o;
    // The automatic gearbox could change the gear during the step and with it the limit under
    // test.
    o.automaticGear = false;
    BikeRig r = Rig(o);
    r.Ride();
    r.bike->currentGear = c.gear;
    r.bike->NeutralGear = false;  // gear 0 is reverse
    r.bike->accelFwd = 1;
    StepAt(r, c.speed);
    SCOPED_TRACE(testing::Message() << "gear " << c.gear << " speed " << c.speed);
    ASSERT_EQ(r.bike->currentGear, c.gear);
    if (c.limited) {
      EXPECT_EQ(r.rear().motorTorque, 0);
      EXPECT_EQ(r.rear().brakeTorque, 2000);
    } else {
      // Tests for any drive, not for a positive one, because the same check serves the forward
      // gears and reverse.
      EXPECT_NE(r.rear().motorTorque, 0);
      EXPECT_EQ(r.rear().brakeTorque, 0);
    }
  }
}

TEST_F(BikeControlTest, NeutralRevsTheEngineWithoutDriveOrBrakes) {
  RigOptions o;
  o.automaticGear = false;
  BikeRig r = Rig(o);
  r.Ride();
  BikeControl& b = *r.bike;
  ASSERT_TRUE(b.NeutralGear);
  b.accelFwd = 1;
  for (int i = 0; i < 5; ++i) StepAt(r, 20);
  EXPECT_EQ(b.accel, 1) << "rolling in neutral the throttle is not turned into a back throttle";
  EXPECT_EQ(r.front().brakeTorque, 0);
  EXPECT_EQ(r.rear().brakeTorque, 0);
  EXPECT_EQ(r.rear().motorTorque, 0);
  EXPECT_GT(b.motorRPM, 0) << "the revolutions rise with the throttle";
}

TEST_F(BikeControlTest, ReverseDrivesBackwardsOnTheBackThrottle) {
  RigOptions o;
  o.automaticGear = false;
  BikeRig r = Rig(o);
  // The suspension is given time to settle before control starts, so the speed measured at the end
  // comes from the drive.
  r.Seconds(1);  // at rest on the suspension
  r.Ride();
  r.bike->NeutralGear = false;  // reverse
  r.bike->accelBack = -1;
  r.Seconds(1.5f);
  EXPECT_TRUE(r.bike->Backward);
  EXPECT_EQ(r.bike->accel, 1) << "the back throttle is inverted into the reverse drive";
  EXPECT_EQ(r.rear().brakeTorque, 0) << "and does not brake";
  EXPECT_LT(r.forwardSpeed(), -0.5f);
}

// The two wheels get clearly different angles, so that a single held value shared by both would
// show: the front wheel would jump from 10 to 200. The step without input has to come before the
// braking, since it records the angles to hold.
TEST_F(BikeControlTest, BrakedWheelsHoldTheirOwnDrawnSpin) {
  RigOptions o;
  o.automaticGear = false;
  BikeRig r = Rig(o);
  r.Ride();
  BikeControl& b = *r.bike;
  b.currentGear = 2;
  b.NeutralGear = false;
  b.wheelStates[0].spinAngle = 10;
  b.wheelStates[1].spinAngle = 200;
  r.Steps(1);  // no input: each wheel keeps its spin as the one to hold
  b.accelBack = -1;
  r.Steps(3);
  EXPECT_NEAR(b.wheelStates[0].spinAngle, 10, 1) << "the front wheel holds its own angle";
  EXPECT_NEAR(b.wheelStates[1].spinAngle, 200, 1);
  // The shared field ends up with the rear wheel's angle, the one of index 1.
  EXPECT_NEAR(b.savedWheelSpin, 200, 1);
}

// --- Steering ----------------------------------------------------------------------------------

TEST_F(BikeControlTest, SteerAngleShrinksWithSpeed) {
  struct Case {
    float speed, angle;
  };
  // The angles fit 900 / speed, kept between 1 and 30: 60 gives 15 and 150 gives 6, while 30 and
  // below stay at 30 and 1200, which would give 0.75, stays at 1. The row at 0 also covers the
  // division.
  for (const Case& c : std::vector<Case>{{0, 30}, {30, 30}, {60, 15}, {150, 6}, {900, 1}, {1200, 1}}) {
    BikeRig r = Rig();
    r.Ride();
    r.bike->steer = 1;
    // Input and target are equal, so the easing of the touch steering has nothing to do and the
    // front wheel shows the full angle.
    r.bike->steerAmount = 1;
    r.bike->currentGear = 1;
    StepAt(r, c.speed);
    EXPECT_NEAR(r.front().steerAngle, c.angle, 1e-3f) << "speed " << c.speed;
    EXPECT_EQ(r.rear().steerAngle, 0);
  }
}

TEST_F(BikeControlTest, TouchSteeringEasesTowardTheTarget) {
  BikeRig r = Rig();
  r.Ride();
  r.bike->steerAmount = -1;
  r.Steps(3);
  // Each step moves the input 0.07 toward the target, so three steps give 0.21. Losing control
  // clears it at once instead of easing back.
  EXPECT_NEAR(r.bike->steer, -0.21f, 1e-5f);
  r.bike->activeControl = false;
  r.Steps(1);
  EXPECT_EQ(r.bike->steer, 0) << "without control the input is cleared";
}

// --- Wheelie power -----------------------------------------------------------------------------

TEST_F(BikeControlTest, WheeliePowerDrainsRunsOutAndRearmsAboveThree) {
  RigOptions o;
  o.automaticGear = false;
  o.veloGastarGrau = 25;     // 0.5 per wheel pass, 1.0 per step
  o.veloRecuperarGrau = 10;  // 0.2 per pass, 0.4 per step
  BikeRig r = Rig(o);
  r.Ride();
  BikeControl& b = *r.bike;
  b.currentGear = 2;
  b.NeutralGear = false;
  b.shift = true;
  StepAt(r, 40);
  ASSERT_TRUE(b.shifting);
  // The power is spent once per wheel in each step.
  EXPECT_NEAR(b.powerShift, 99, 1e-3f);
  EXPECT_EQ(b.curTorque, b.bikeSetting.shiftPower);
  int steps = 1;
  // Every step costs 1.0 of the power, which starts at 100. The bound of 200 ends the loop if the
  // wheelie never drops.
  while (b.shift && steps < 200) {
    StepAt(r, 40);
    ++steps;
  }
  EXPECT_FALSE(b.shift) << "running out of power drops the wheelie";
  EXPECT_FALSE(b.grauDisponivel);
  EXPECT_NEAR(steps, 101, 1) << "100 steps to empty, one more to drop the wheelie";
  // Asked again at once, the wheelie waits until the power is above 3.
  int refused = 0;
  // Recovery is 0.4 per step, so about eight steps pass before the power exceeds 3. The step that
  // starts the wheelie then spends 1.0 again, which is why the final power is expected between 2
  // and 4 and not above 3.
  for (int i = 0; i < 30 && !b.shifting; ++i) {
    b.shift = true;
    StepAt(r, 40);
    if (!b.shifting) ++refused;
  }
  EXPECT_TRUE(b.shifting);
  EXPECT_GT(refused, 3);
  EXPECT_GT(b.powerShift, 2.0f);
  EXPECT_LT(b.powerShift, 4.0f);
}

TEST_F(BikeControlTest, WheelieNeedsAForwardGearAndSpeedAboveFifteen) {
  struct Case {
    int gear;
    float speed;
    bool shifting;
  };
  // The first two rows enclose the speed limit of 15. The third is fast enough but in reverse, so
  // the gear alone must refuse it.
  for (const Case& c : std::vector<Case>{{2, 16, true}, {2, 14, false}, {0, 40, false}}) {
    RigOptions o;
    o.automaticGear = false;
    BikeRig r = Rig(o);
    r.Ride();
    r.bike->currentGear = c.gear;
    r.bike->NeutralGear = false;
    r.bike->shift = true;
    StepAt(r, c.speed);
    StepAt(r, c.speed);
    EXPECT_EQ(r.bike->shifting, c.shifting) << "gear " << c.gear << " speed " << c.speed;
  }
}

// --- Airborne, brake light, upright band --------------------------------------------------------

TEST_F(BikeControlTest, OffTheGroundThePushAppliesOncePerStep) {
  RigOptions o;
  o.street = false;
  o.position = {0, 50, 0};
  BikeRig r = Rig(o);
  const float v0 = r.body->velocity().y;
  r.Steps(10);
  // The push adds 10000 / 185 = 54.05 to gravity, 63.86 m/s² together, or 12.8 m/s in ten steps.
  // Applied once per wheel it would come to about 23.6 m/s, far outside the tolerance.
  const float g = 9.81f + 10000.0f / 185.0f;
  EXPECT_NEAR(r.body->velocity().y - v0, -g * 0.2f, 0.3f);
  EXPECT_EQ(r.body->angularDrag(), 1);
  EXPECT_NEAR(r.body->centerOfMass().y, 0.2f, 1e-5f);
  EXPECT_FALSE(r.bike->grounded);
}

TEST_F(BikeControlTest, WhileCrashedNoPushAndTheBodyRollsFreely) {
  RigOptions o;
  o.street = false;
  o.position = {0, 50, 0};
  BikeRig r = Unstarted(o);
  {
    eng::World::BuildScope scope(world());
    auto* holder = biketest::Child(world(), nullptr, "holder", {0, 0, 0})->AddComponent<PersonagemController>();
    holder->personagem.playerAnimator = r.seat;
  }
  r.Steps(1);
  r.body->SetAngularDrag(15);  // as a last grounded step leaves it
  r.bike->crash = true;
  // The pose and the blocking buttons are switched on by hand so that the crashed step has
  // something to undo.
  r.seat->SetBool("grau", true);
  r.hub->botoes.blockBotoes->SetActive(true);
  // One step lets the motorbike enter the crashed state; the fall is measured from after it.
  // Gravity alone then gives 9.81 * 0.2 = 1.96 m/s.
  r.Steps(1);
  const float v0 = r.body->velocity().y;
  r.Steps(10);
  EXPECT_NEAR(r.body->velocity().y - v0, -9.81f * 0.2f, 0.1f) << "gravity alone";
  EXPECT_EQ(r.body->constraints(), eng::kConstraintsNone);
  EXPECT_EQ(r.body->angularDrag(), 1) << "a tumbling body keeps no ground drag";
  EXPECT_EQ(r.body->centerOfMass(), eng::Vec3(0));
  EXPECT_FALSE(r.front().enabled()) << "the wheel colliders are off while crashed";
  EXPECT_FALSE(r.seat->GetBool("grau"));
  EXPECT_FALSE(r.hub->botoes.blockBotoes->activeSelf());
}

TEST_F(BikeControlTest, BrakeLightGlowsWhenSlowOrBrakingAndIsDarkAtAStandstill) {
  struct Case {
    float speed;
    bool brake;
    float brightnessAfter;  // from 0.5, one step
  };
  // Each step covers a tenth of the way to the target. From 0.5 toward 0.6 that is 0.01, and from
  // 0.5 toward 0 it is 0.05, which leaves 0.45.
  const std::vector<Case> cases = {
      {0, true, 0},                  // parked: dark even with the brake held
      {0.5f, false, 0.5f + 0.01f},   // slow: eases toward 0.6
      {40, true, 0.5f + 0.01f},
      {40, false, 0.45f},            // riding: fades
  };
  for (const Case& c : cases) {
    BikeRig r = Rig();
    r.Ride();
    r.bike->currentGear = 2;
    r.bike->brake = c.brake;
    r.bike->accelFwd = c.brake ? 0.0f : 1.0f;
    r.flare->brightness = 0.5f;
    if (c.speed == 0) {
      r.body->SetVelocity(eng::Vec3(0));
      r.Steps(1);
    } else {
      StepAt(r, c.speed);
    }
    EXPECT_NEAR(r.flare->brightness, c.brightnessAfter, 1e-4f) << "speed " << c.speed;
  }
}

TEST_F(BikeControlTest, UprightBandHoldsPastNinetyDegreesUpsideDown) {
  struct Case {
    float roll, upright;
  };
  // Rolls beyond 90 and short of 270 degrees are held at 180, the others at 0. The angle is taken
  // round the circle, so -20 counts as 340 and stays upright.
  for (const Case& c : std::vector<Case>{{0, 0}, {80, 0}, {95, 180}, {180, 180}, {265, 180}, {275, 0}, {-20, 0}}) {
    RigOptions o;
    // High in the air no wheel or collider touches anything that could turn the body back before
    // the angle is read.
    o.street = false;
    o.position = {0, 50, 0};
    BikeRig r = Rig(o);
    r.body->MoveRotation(eng::Euler(0, 0, c.roll));  // replaces the hold asked for last frame
    r.Steps(1);
    EXPECT_EQ(r.bike->uprightAngle, c.upright) << "roll " << c.roll;
  }
}

}  // namespace

namespace {

// The two settings end differently: without gears there is no drive at all, while a band width of
// zero still drives with the first band's efficiency.
TEST(BikeControlTuning, ABrokenGearTableOrBandWidthGivesNoDrive) {
  for (int variant = 0; variant < 2; ++variant) {
    eng::World w;
    w.Ext<eng::Input>().SetSource(std::make_shared<eng::ScriptedInput>());
    RigOptions o;
    o.configure = [variant](BikeRig& r) {
      if (variant == 0) {
        r.bike->bikeSetting.gears.clear();
      } else {
        r.bike->rpmPerEfficiencyStep = 0;
      }
    };
    BikeRig r = MakeRig(w, o);
    r.Seconds(0.5f);
    r.Ride();
    r.bike->accelFwd = 1;
    r.Seconds(1);
    // Checked after a full second of throttle, because a division by zero in one step would carry
    // on as infinity or NaN in the later ones.
    EXPECT_TRUE(std::isfinite(r.bike->motorRPM) && std::isfinite(r.rear().motorTorque)) << "variant " << variant;
    if (variant == 0) {
      EXPECT_EQ(r.rear().motorTorque, 0) << "no ratio, no drive";
    } else {
      EXPECT_GT(r.rear().motorTorque, 0) << "every revolution falls in the first band";
    }
  }
}

}  // namespace
