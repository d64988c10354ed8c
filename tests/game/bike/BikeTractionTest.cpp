// The rear tyre under full throttle: the drive is many times stronger than the tyre, yet
// the tyre grips, so the wheel's revolutions (and the engine's) follow the road speed; a
// wheel that lands from a jump rolls on at the road speed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "BikeRig.h"
#include "engine/input/Input.h"

namespace {

using biketest::BikeRig;
using biketest::MakeRig;
using biketest::RigOptions;

class BikeTractionTest : public ::testing::Test {
 protected:
  BikeRig Rig(const RigOptions& o = {}) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    world_->Ext<eng::Input>().SetSource(input_);
    BikeRig r = MakeRig(*world_, o);
    r.Steps(1);
    return r;
  }
  // Rear tyre surface speed against the road, as a share of the road speed (1 m/s at least).
  static float RearSlip(const BikeRig& r) {
    const float surface = r.rear().rpm() * 6.2831853f / 60.0f * r.rear().radius;
    return std::abs(surface - r.forwardSpeed()) / std::max(r.forwardSpeed(), 1.0f);
  }
  std::shared_ptr<eng::ScriptedInput> input_ = std::make_shared<eng::ScriptedInput>();
  std::unique_ptr<eng::World> world_;
};

struct TyreCase {
  const char* name;
  float wheelWeight;  // kg
  float stiffness;
};

TEST_F(BikeTractionTest, FullThrottleFromRestKeepsTheRearTyreGripping) {
  const TyreCase cases[] = {
      {"templates' wheels", 50, 2},
      {"light wheels, base grip", 20, 1},
      {"heavier wheels, more grip", 100, 3},
  };
  for (const TyreCase& c : cases) {
    SCOPED_TRACE(c.name);
    RigOptions o;
    o.configure = [&c](BikeRig& r) {
      r.bike->bikeWheels.setting.Weight = c.wheelWeight;
      r.bike->bikeSetting.stiffness = c.stiffness;
    };
    BikeRig r = Rig(o);
    r.Ride();
    r.bike->accelFwd = 1;
    float worst = 0;
    int atLimiter = 0, steps = 0;
    for (int i = 0; i < 250; ++i) {  // 5 s
      r.Steps(1);
      if (i >= 50) worst = std::max(worst, RearSlip(r));
      if (r.bike->motorRPM >= 5200) ++atLimiter;
      ++steps;
    }
    EXPECT_LT(worst, 0.35f) << "after the launch the tyre's surface follows the road";
    EXPECT_LT(atLimiter, steps / 10) << "the engine is not held at the limiter";
    EXPECT_GT(r.forwardSpeed(), 10.0f) << "m/s: the motorbike gathers speed";
    EXPECT_GE(r.bike->currentGear, 2) << "and the gearbox shifts on the revolutions";
  }
}

TEST_F(BikeTractionTest, AWheelLandingFromAJumpRollsAtTheRoadSpeed) {
  BikeRig r = Rig();
  r.Ride();
  r.bike->accelFwd = 1;
  r.Seconds(2);
  ASSERT_LT(RearSlip(r), 0.35f);
  // Thrown up 1.5 m at speed, throttle held all the way.
  r.body->SetVelocity(r.body->velocity() + eng::Vec3(0, 5.5f, 0));
  bool left = false;
  for (int i = 0; i < 100 && !(left && r.rear().isGrounded()); ++i) {
    r.Steps(1);
    left = left || !r.rear().isGrounded();
  }
  ASSERT_TRUE(left) << "the motorbike left the ground";
  ASSERT_TRUE(r.rear().isGrounded()) << "and landed";
  EXPECT_LT(RearSlip(r), 0.5f) << "the wheel did not spin up in the air";
  r.Seconds(0.5f);
  EXPECT_LT(RearSlip(r), 0.35f) << "half a second after landing it grips";
}

}  // namespace
