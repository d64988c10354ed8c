// The reset button in the city: the motorbike hops a little, turns upright at its own
// heading and comes to rest on the street; one that fell through the ground is put back
// where it last stood.
#include <gtest/gtest.h>

#include <cmath>

#include "CityScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

constexpr double kFrame = 0.02;

class RestBikeTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  RestBikeTest() : CityScene({.frame = kFrame, .settle = 1.5}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadCity());
    start = body().position();
  }

  eng::Transform& body() { return bike->transform(); }
  float Heading() {
    const eng::Vec3 f = body().forward();
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
  }

  // Runs `seconds` and returns the highest the body rose above `start`, m.
  float RunTracking(double seconds) {
    float top = -1e9f;
    for (double t = 0; t < seconds; t += kFrame) {
      tw.Run(kFrame, kFrame);
      top = std::max(top, body().position().y - start.y);
    }
    return top;
  }

  void ExpectRestingUpright(const char* what) {
    EXPECT_LT(glm::length(bike->rigidbodyMoto->velocity()), 0.3f) << what << ": at rest";
    EXPECT_GT(body().up().y, 0.95f) << what << ": upright";
    EXPECT_NEAR(body().position().y, start.y, 0.3f) << what << ": on the street where it stood";
  }

  eng::Vec3 start{0};
};

TEST_F(RestBikeTest, UprightBikeHopsAndSettles) {
  const float heading = Heading();
  gc->RestBike();
  const float top = RunTracking(4.0);
  EXPECT_GT(top, 0.2f) << "the reset lifts the motorbike";
  EXPECT_LT(top, 2.0f) << "but only a little";
  ExpectRestingUpright("after the reset");
  EXPECT_NEAR(Heading(), heading, 2.0f) << "keeps its heading";
}

TEST_F(RestBikeTest, FallenBikeIsStoodBackUp) {
  // Laid on its side, as after a crash (the crashed body rolls freely).
  const float heading = Heading();
  bike->crash = true;
  bike->rigidbodyMoto->MoveRotation(eng::Euler(0, heading, 85));
  tw.Run(0.3, kFrame);
  ASSERT_LT(body().up().y, 0.5f) << "the motorbike lies on its side";
  bike->crash = false;
  gc->RestBike();
  const float top = RunTracking(4.0);
  EXPECT_LT(top, 2.0f) << "the reset never throws the motorbike high";
  ExpectRestingUpright("stood back up");
  EXPECT_NEAR(Heading(), heading, 5.0f) << "keeps its heading";
}

TEST_F(RestBikeTest, BikeUnderTheMapIsPutBack) {
  tw.Run(1.0, kFrame);  // stood on both wheels: a safe place to come back to
  bike->rigidbodyMoto->MovePosition(start + eng::Vec3(0, -200, 0));
  tw.Run(0.2, kFrame);
  tw.Run(3.0, kFrame);
  EXPECT_LT(glm::distance(body().position(), start), 1.0f) << "back where it last stood";
  ExpectRestingUpright("put back");
}

}  // namespace
