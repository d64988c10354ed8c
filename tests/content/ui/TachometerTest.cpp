// The riding dashboard's revolutions dial in the city scene: wherever the needle points,
// the scale mark nearest to it reads the revolutions in thousands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CityScene.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

class TachometerTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  TachometerTest() : CityScene({.settle = 3.0 / 60.0, .freshPrefs = true}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadCity());
    ASSERT_EQ(moto->bikeControlScript.get(), bike);
    ASSERT_TRUE(gc->BikeUI.tachometerNeedle.get());
    // The simulation stays still so that the revolutions set here are the ones shown.
    bike->SetEnabled(false);
  }

  // The text of the scale mark whose direction from the dial's centre is nearest the
  // needle's, and the angle between them in degrees.
  std::pair<std::string, float> NearestMark() {
    eng::ui::Image* needle = gc->BikeUI.tachometerNeedle.get();
    const eng::Vec3 up = needle->transform().rotation() * eng::Vec3(0, 1, 0);
    const float needleAngle = std::atan2(up.y, up.x) * eng::kRad2Deg;
    std::pair<std::string, float> best{"", 1e9f};
    eng::Transform* dial = needle->transform().parent();
    for (int i = 0; i < dial->childCount(); ++i) {
      eng::GameObject& c = dial->GetChild(i)->gameObject();
      if (c.name != "Marca") continue;
      const eng::Vec2 p = c.GetComponent<eng::ui::RectTransform>()->anchoredPosition;
      const float d = std::abs(std::remainder(std::atan2(p.y, p.x) * eng::kRad2Deg - needleAngle, 360.0f));
      if (d < best.second) best = {c.GetComponent<eng::ui::Text>()->text, d};
    }
    return best;
  }

};

TEST_F(TachometerTest, TheMarkNearestTheNeedleReadsTheRevolutions) {
  struct Case {
    float rpm;
    const char* mark;
    float within;  // degrees between the needle and that mark
  };
  // Marks lie 50 degrees apart, one per thousand revolutions.
  const Case cases[] = {{0, "0", 0.5f},    {1000, "1", 0.5f},  {2650, "3", 18},
                        {3000, "3", 0.5f}, {4200, "4", 10.5f}, {5000, "5", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpm);
    bike->motorRPM = c.rpm;
    tw.Frames(1);
    const auto [mark, off] = NearestMark();
    EXPECT_EQ(mark, c.mark);
    EXPECT_LE(off, c.within);
  }
}

}  // namespace
