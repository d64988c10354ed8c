// Full throttle from rest in the city: the engine revolutions climb and drop through each
// gear, the gear follows the speed, and the rear tyre grips once the launch is over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CityScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/bike/BikeControl.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

constexpr double kFrame = 0.04;

class RevsTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  RevsTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override {
    LoadCity();
    ASSERT_NO_FATAL_FAILURE(Mount());
  }
};

TEST_F(RevsTest, FullThrottleFromRestRevsThroughEachGearOnAGrippingTyre) {
  eng::WheelCollider& rear = *bike->wheelStates[1].collider;
  const eng::Vec3 ahead = bike->transform().forward();
  struct GearRun {
    float speedIn = 0;  // `speed` when the gear was engaged
    float peakRpm = 0;
    float lowRpm = 1e9f;
  };
  GearRun gears[6];
  int gear = bike->currentGear;
  int samples = 0, atLimiter = 0;
  float worstSlip = 0;

  tw.Hold(eng::Key::W);
  for (double t = 0; t < 8.0; t += kFrame) {
    tw.Run(kFrame, kFrame);
    ASSERT_GE(bike->currentGear, gear) << "full throttle never shifts down, t = " << t;
    if (bike->currentGear != gear) {
      gear = bike->currentGear;
      gears[gear].speedIn = bike->speed;
    }
    GearRun& g = gears[gear];
    g.peakRpm = std::max(g.peakRpm, bike->motorRPM);
    g.lowRpm = std::min(g.lowRpm, bike->motorRPM);
    ++samples;
    if (bike->motorRPM >= 5200) ++atLimiter;
    // The rear tyre's surface against the road, once the launch is over.
    const float road = glm::dot(bike->rigidbodyMoto->velocity(), ahead);
    const float surface = rear.rpm() * 6.2831853f / 60.0f * rear.radius;
    if (t > 1.0 && rear.isGrounded()) worstSlip = std::max(worstSlip, std::abs(surface - road) / std::max(road, 1.0f));
  }

  EXPECT_EQ(gear, 5) << "the gearbox reaches top gear";
  EXPECT_LT(atLimiter, samples / 10) << "the engine is not held at the limiter";
  EXPECT_LT(worstSlip, 0.35f) << "the rear tyre grips: its surface speed follows the road";
  // The revolutions (smoothed, so they lag the wheel by a few tenths of a second) climb to
  // about the shift-up point in each gear and drop when the next, taller gear engages;
  // with ratios 9 : 6 : 4.5 : 3 : 2.5 each gear takes over at a clearly higher speed.
  for (int g = 1; g <= 4; ++g) {
    SCOPED_TRACE("gear " + std::to_string(g));
    EXPECT_GT(gears[g].peakRpm, bike->bikeSetting.shiftUpRPM - 200) << "the revolutions rise to the shift-up point";
    EXPECT_LT(gears[g + 1].lowRpm, gears[g].peakRpm - 150) << "and fall when the next gear engages";
    EXPECT_GT(gears[g + 1].peakRpm, gears[g + 1].lowRpm + 250) << "then rise again";
    EXPECT_GT(gears[g + 1].speedIn, gears[g].speedIn * 1.15f + 5) << "the gear follows the speed";
  }
  EXPECT_LT(gears[1].lowRpm, 1500) << "from rest the revolutions start low";
}

}  // namespace
