// Riding from the spawn point out of the city with the throttle held: along the street,
// over the junctions and the ring road, onto the dirt at the city's edge and up to the
// wall where the ground ends. The motorbike must go where its speed says it goes.
#include <gtest/gtest.h>

#include <cmath>

#include "CityScene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

constexpr double kFrame = 0.04;
constexpr float kMapEdge = 750;  // m: the wall round the map stands inside it

class EdgeRideTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  EdgeRideTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override { LoadCity(); }
};

TEST_F(EdgeRideTest, FromTheSpawnOverTheRingRoadToTheWallWhereTheGroundEnds) {
  ASSERT_NO_FATAL_FAILURE(Mount());
  eng::Transform& t = bike->transform();
  ASSERT_GT(t.forward().z, 0.99f) << "the spawn faces north along its street";
  const float x0 = t.position().x;
  tw.Hold(eng::Key::W);
  float farthest = t.position().z;
  bool crashed = false;
  for (int second = 0; second < 30; ++second) {
    const eng::Vec3 from = t.position();
    double travel = 0;  // what the reported speed says was covered, m
    for (double s = 0; s < 1.0; s += kFrame) {
      tw.Run(kFrame, kFrame);
      travel += bike->speed / 2.7 * kFrame;
      crashed = crashed || bike->crash;
    }
    const float moved = glm::length(t.position() - from);
    if (travel > 3) {
      EXPECT_GT(moved, 0.5 * travel) << "at z " << from.z << ": the speed reads " << travel
                                     << " m in a second, the motorbike moved " << moved << " m";
    }
    farthest = std::max(farthest, t.position().z);
  }
  EXPECT_GT(farthest, 700.0f) << "past the ring road, on the dirt";
  EXPECT_LT(t.position().z, kMapEdge) << "the wall closes the edge";
  EXPECT_NEAR(t.position().x, x0, 3.0f) << "straight on";
  EXPECT_GT(t.position().y, -0.5f) << "on the ground";

  // Full throttle into the wall is a head-on crash: the front tyre meets the wall (it no
  // longer sinks into it) and the crash ray, just before the tyre, sees the wall at speed.
  EXPECT_TRUE(crashed) << "thrown off at the wall";
  // Let go: the rider is back on foot, the motorbike at rest against the wall.
  tw.Hold(eng::Key::W, false);
  CityScene::Run(6.0);
  EXPECT_FALSE(bike->crash) << "recovered";
  EXPECT_FALSE(moto->player.playerNaMoto) << "on foot";
  EXPECT_LT(glm::length(bike->rigidbodyMoto->velocity()), 0.3f) << "at rest";
  EXPECT_LT(t.position().z, kMapEdge);
}

}  // namespace

