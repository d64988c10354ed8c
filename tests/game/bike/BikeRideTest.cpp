// The motorbike ridden on the fixture street through its touch fields, as the touch
// controls drive it: throttle, gears, brake, steering and lean, wheelie.
#include <gtest/gtest.h>

#include <cmath>

#include "BikeRig.h"
#include "engine/input/Input.h"

using biketest::BikeRig;
using biketest::MakeRig;

namespace {

// One NaN or infinite component is enough to fail.
bool Finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each test gets its own world and a motorbike that has settled for a second and is being ridden.
class BikeRideTest : public ::testing::Test {
 protected:
  BikeRideTest() : rig(MakeRig(world)) {
    // The rig already exists here, but no step has run yet, so the first frame reads the scripted
    // source.
    world.Ext<eng::Input>().SetSource(std::make_shared<eng::ScriptedInput>());
    rig.Seconds(1);  // settle on the suspension
    rig.Ride();
  }
  // The cosine of the tilt: 1 is upright, and the limit of 0.98 used below allows about 11
  // degrees.
  float Up() const { return rig.root->transform().up().y; }
  float Heading() const {
    const eng::Vec3 f = rig.root->transform().forward();
    // Zero points along +z and positive angles turn toward +x, so a right turn raises the heading.
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
  }
  // Must stay above the rig, which is built from it: members are initialised in the order of their
  // declaration.
  eng::World world;
  BikeRig rig;
};

TEST_F(BikeRideTest, ThrottleAcceleratesThroughTheGearsAndTheBrakeStops) {
  BikeControl& b = *rig.bike;
  b.accelFwd = 1;
  float maxRpm = 0;
  for (int i = 0; i < 8; ++i) {
    rig.Seconds(0.5f);
    // The peak is kept over the samples because revolutions fall after each change up, so a single
    // reading at the end could miss it.
    maxRpm = std::max(maxRpm, b.motorRPM);
    ASSERT_TRUE(Finite(rig.body->velocity()) && std::isfinite(b.motorRPM)) << "after " << 0.5f * (i + 1) << " s";
  }
  EXPECT_GT(rig.forwardSpeed(), 8.0f) << "m/s after 4 s of throttle";
  EXPECT_GE(b.currentGear, 2) << "shifted up";
  EXPECT_GT(maxRpm, b.bikeSetting.shiftUpRPM * 0.9f);
  EXPECT_GT(Up(), 0.98f) << "stays upright";
  EXPECT_NEAR(rig.root->transform().position().x, 0, 0.5f) << "runs straight";
  EXPECT_LT(b.bikeLights.freioTraseiro->brightness, 0.05f) << "no brake light under throttle";

  // Back throttle and hand brake together: both wheels brake, and at rest the hand
  // brake keeps the reverse gear from driving.
  b.accelFwd = 0;
  b.accelBack = -1;
  b.brake = true;
  rig.Seconds(0.3f);
  EXPECT_GT(b.bikeLights.freioTraseiro->brightness, 0.3f) << "the brake light comes on";
  rig.Seconds(6);
  EXPECT_LT(std::abs(rig.forwardSpeed()), 0.2f) << "braked to a stop";
  EXPECT_GT(Up(), 0.98f);
}

TEST_F(BikeRideTest, SteeringTurnsAndLeansTheBody) {
  BikeControl& b = *rig.bike;
  b.accelFwd = 1;
  rig.Seconds(3);
  const float heading = Heading();
  // Some throttle is kept so that the motorbike goes on rolling; without speed it would hardly
  // turn.
  b.accelFwd = 0.4f;
  b.steerAmount = 1;  // right
  rig.Seconds(1.5f);
  EXPECT_GT(Heading() - heading, 15.0f) << "turned right";
  EXPECT_LT(b.leanAngle, -2.0f) << "leans right (negative roll)";
  // Brings the angle into the range around zero, so a lean stored as 350 degrees reads as -10.
  const float bodyRoll = eng::DeltaAngle(0, b.bikeSetting.MainBody->transform().localEulerAngles().z);
  EXPECT_LT(bodyRoll, -2.0f) << "the visible body leans";
  EXPECT_GT(Up(), 0.98f) << "the rigid body itself stays upright";
}

TEST_F(BikeRideTest, WheelieLiftsTheFrontAndDrainsPower) {
  BikeControl& b = *rig.bike;
  b.accelFwd = 1;
  rig.Seconds(3);
  ASSERT_GT(b.speed, 15);
  b.shift = true;
  rig.Seconds(1);
  EXPECT_TRUE(b.shifting);
  EXPECT_GT(b.Wheelie, 10) << "the body pitches up";
  EXPECT_LT(b.powerShift, 100);
  EXPECT_GT(rig.rear().radius, b.bikeWheels.setting.radiusColiderBack);
  const BikeControl::WheelState& front = b.wheelStates[0];
  // With the front wheel lifted, its axle sits a full suspension travel below its rest position.
  EXPECT_NEAR(front.axle->transform().localPosition().y, front.axleRestPosition.y - b.bikeWheels.setting.Distance,
              1e-4f)
      << "the front suspension hangs at full travel";
  const float pitch = eng::DeltaAngle(0, b.bikeSetting.MainBody->transform().localEulerAngles().x);
  EXPECT_LT(pitch, -10) << "nose up";
  b.shift = false;
  // The pitch has to return to exactly zero within this time, not just come close.
  rig.Seconds(1.5f);
  EXPECT_EQ(b.Wheelie, 0) << "settles back";
}

}  // namespace
