// The headless ride: the city scene loads, the rider mounts the motorbike through the
// game's own mount, and the desktop keys ride it (W throttle, A/D steer, G wheelie,
// Space brake), as a player at a keyboard would. Then the rider walks and jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "CityScene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

bool Finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Frames of 0.04 s: two physics steps each, a third of the per-frame work of 60 Hz.
constexpr double kFrame = 0.04;

class RideTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  RideTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override { LoadCity(); }

  // Mounts through the game controller; the mount clip's events seat the rider.
  void MountAndSit() {
    ASSERT_NO_FATAL_FAILURE(Mount());
    ASSERT_TRUE(moto->player.playerNaMoto);
  }

  void Ride(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      tw.Run(kFrame, kFrame);
      maxGear = std::max(maxGear, bike->currentGear);
      maxSpeed = std::max(maxSpeed, bike->speed);
      ASSERT_TRUE(Finite(body().position()) && Finite(bike->rigidbodyMoto->velocity()) && std::isfinite(bike->motorRPM) &&
                  std::isfinite(bike->speed))
          << "no value becomes NaN";
    }
  }

  eng::Transform& body() { return bike->transform(); }
  float Heading() {
    const eng::Vec3 f = body().forward();
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
  }

  int maxGear = 0;
  float maxSpeed = 0;
};

TEST_F(RideTest, ThrottleBrakeTurnAndWheelie) {
  ASSERT_NO_FATAL_FAILURE(MountAndSit());
  const eng::Vec3 start = body().position();
  const eng::Vec3 ahead = body().forward();

  // Full throttle.
  tw.Hold(eng::Key::W);
  Ride(8);
  EXPECT_GT(bike->accelFwd, 0) << "the W key holds the throttle control";
  const eng::Vec3 p = body().position();
  EXPECT_GT(glm::dot(p - start, ahead), 40.0f) << "m travelled along the road";
  EXPECT_GT(maxSpeed, 60.0f) << "a plausible speed";
  EXPECT_GE(maxGear, 3) << "shifted up through the gears";
  EXPECT_GT(body().up().y, 0.95f) << "upright";
  EXPECT_FALSE(bike->crash) << "still on the road";
  EXPECT_NEAR(p.y, start.y, 1.0f) << "on the street's level";
  EXPECT_GT(bike->motorRPM, 0);

  // Wheelie at speed: G toggles it; the front lifts and the power drains.
  tw.Hold(eng::Key::G);
  float maxWheelie = 0;
  for (int i = 0; i < 30; ++i) {
    Ride(kFrame);
    maxWheelie = std::max(maxWheelie, bike->Wheelie);
  }
  EXPECT_GT(maxWheelie, 5) << "the front lifts";
  EXPECT_LT(bike->powerShift, 100) << "wheelie power drains";
  tw.input().next.Set(eng::Key::G, false);
  Ride(kFrame);
  if (bike->shift) {  // the wheelie button toggles: press it again to end it
    tw.Hold(eng::Key::G);
    Ride(kFrame);
    tw.input().next.Set(eng::Key::G, false);
  }
  Ride(1);
  EXPECT_FALSE(bike->shift);

  // Brake to a stop: the hand brake (Space) with the back throttle, whose control writes
  // a negative accelBack.
  tw.ReleaseAll();
  tw.Hold(eng::Key::Space);
  gc->BikeAccelBack(-1);
  for (int i = 0; i < 300 && bike->speed > 1; ++i) Ride(kFrame);
  EXPECT_LT(bike->speed, 1) << "braked to a stop";
  tw.ReleaseAll();
  gc->BikeAccelBack(0);
  Ride(0.5);

  // A turn: heading changes and the body leans into it.
  const float heading = Heading();
  tw.Hold(eng::Key::W);
  Ride(2);
  tw.Hold(eng::Key::D);
  float minLean = 0;
  for (int i = 0; i < 45; ++i) {
    Ride(kFrame);
    minLean = std::min(minLean, bike->leanAngle);
  }
  tw.ReleaseAll();
  EXPECT_GT(std::abs(eng::DeltaAngle(heading, Heading())), 20.0f) << "the heading changed";
  EXPECT_LT(minLean, -3.0f) << "leaned right";
  EXPECT_GT(body().up().y, 0.95f);
}

TEST_F(RideTest, WalkTwentyMetresAndJump) {
  PersonagemController* holder = PersonagemController::Instance();
  ASSERT_TRUE(holder);
  eng::GameObject& player = *holder->personagem.player;
  auto* character = player.GetComponent<OstrikCharacter::Character>();
  ASSERT_TRUE(character);
  const eng::Vec3 start = player.transform().position();
  tw.Hold(eng::Key::W);
  float travelled = 0;
  for (int i = 0; i < 150 && travelled < 20; ++i) {
    tw.Run(kFrame, kFrame);
    const eng::Vec3 d = player.transform().position() - start;
    travelled = std::sqrt(d.x * d.x + d.z * d.z);
  }
  EXPECT_GE(travelled, 20.0f) << "walked 20 m within 5 s";
  tw.ReleaseAll();
  tw.Run(0.5, kFrame);
  ASSERT_TRUE(character->IsGrounded());
  const float y0 = player.transform().position().y;
  tw.Hold(eng::Key::Space);
  float top = y0;
  for (int i = 0; i < 30; ++i) {
    tw.Run(kFrame, kFrame);
    top = std::max(top, player.transform().position().y);
  }
  tw.ReleaseAll();
  EXPECT_GT(top - y0, 1.5f) << "jumped";
}

}  // namespace
