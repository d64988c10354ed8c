// The player's arrow on the map, in the headless city: while riding it points where the
// motorbike heads, through right and left turns; on foot where the character faces.
#include <gtest/gtest.h>

#include <cmath>

#include "CityScene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Gps.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/MapaGPS.h"

namespace {

constexpr double kFrame = 0.04;

// Compass bearing on the map (degrees clockwise from the map's up, which is north) of
// a world direction.
float Bearing(const eng::Vec3& d) { return std::atan2(d.x, d.z) * eng::kRad2Deg; }

class MapCursorTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  MapCursorTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override {
    LoadCity();
    mapa = MapaGPS::Instance();
    ASSERT_TRUE(mapa && mapa->navigator && mapa->map);
  }
  // The way the map's arrow points, as a bearing on the map.
  float Arrow() {
    const eng::gps::GpsNavigator& nav = *mapa->navigator;
    EXPECT_TRUE(nav.tracked);
    if (!nav.tracked) return NAN;
    const eng::Transform& t = nav.tracked->transform();
    const eng::Vec2 a = mapa->map->WorldToMap(t.position());
    const eng::Vec2 b = mapa->map->WorldToMap(t.position() + t.forward());
    return std::atan2(b.x - a.x, b.y - a.y) * eng::kRad2Deg;
  }
  // Runs `seconds`, checking every frame that the arrow points along `heading()` and
  // sits where the object of `heading` is; returns how far the bearing turned
  // (positive: clockwise on the map).
  template <class F>
  float Follow(double seconds, F heading, const eng::Transform& who) {
    float turned = 0, last = heading();
    for (double t = 0; t < seconds; t += kFrame) {
      tw.Run(kFrame, kFrame);
      const float now = heading();
      turned += eng::DeltaAngle(last, now);
      last = now;
      EXPECT_NEAR(eng::DeltaAngle(now, Arrow()), 0.0f, 2.0f) << "at " << t << " s";
      const eng::Vec2 at = mapa->map->WorldToMap(mapa->navigator->tracked->transform().position());
      const eng::Vec2 real = mapa->map->WorldToMap(who.position());
      EXPECT_LT(glm::length(at - real), 1.0f) << "the arrow stands where the player is";
    }
    return turned;
  }
  MapaGPS* mapa = nullptr;
};

TEST_F(MapCursorTest, WhileRidingTheArrowTurnsWithTheMotorbikeBothWays) {
  ASSERT_NO_FATAL_FAILURE(Mount());
  ASSERT_TRUE(moto->player.playerNaMoto);
  const eng::Transform& body = bike->transform();
  auto heading = [&] { return Bearing(body.forward()); };
  // The rider's own pose on the seat is the clips' (and a recovery's after a fall): the
  // arrow does not take it.
  holder->personagem.player->transform().SetLocalRotation(eng::Euler(70, 150, 20));
  mapa->AbrirMapa();  // the full map, then the minimap: both draw the same arrow
  tw.Hold(eng::Key::W);
  Follow(2.5, heading, body);
  ASSERT_GT(bike->speed, 10.0f);
  tw.Hold(eng::Key::D);
  const float right = Follow(1.2, heading, body);
  EXPECT_GT(right, 20.0f) << "a right turn turns the heading clockwise on the map";
  tw.Hold(eng::Key::D, false);
  mapa->FecharMapa();
  Follow(1.0, heading, body);
  tw.Hold(eng::Key::A);
  const float left = Follow(1.5, heading, body);
  EXPECT_LT(left, -20.0f) << "a left turn anticlockwise";
  tw.ReleaseAll();
}

TEST_F(MapCursorTest, OnFootTheArrowPointsWhereTheCharacterFaces) {
  const eng::Transform& player = holder->personagem.player->transform();
  auto facing = [&] { return Bearing(player.forward()); };
  const float start = facing();
  tw.Hold(eng::Key::D);
  Follow(1.5, facing, player);
  tw.ReleaseAll();
  tw.Hold(eng::Key::S);
  Follow(1.5, facing, player);
  tw.ReleaseAll();
  EXPECT_GT(std::abs(eng::DeltaAngle(start, facing())), 45.0f) << "the character turned while walking";
}

}  // namespace
