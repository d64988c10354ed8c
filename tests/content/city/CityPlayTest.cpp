// The city scene as the player meets it on foot: the dance button beside the
// motorbike, the on-foot camera against a wall, the riding camera the mount key shows,
// the rider's shadow through a ride and the play-testing slow motion.
#include <gtest/gtest.h>

#include <functional>

#include "CityScene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Projector.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/character/TestHelper.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

using eng::Vec3;

constexpr double kFrame = 0.02;

class CityPlayTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  CityPlayTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadCity());
    player = holder->personagem.player.get();
  }

  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      tw.Run(kFrame, kFrame);
    }
    return done();
  }

  // Puts the walking character at a world point (its controller follows the transform).
  void PlacePlayer(const Vec3& p) {
    player->transform().SetPosition(p);
    tw.Run(0.3, kFrame);
  }

  eng::GameObject* player = nullptr;
};

TEST_F(CityPlayTest, TheDanceButtonHidesBesideTheMotorbikeWhereTheMountButtonShows) {
  eng::GameObject& dance = *gc->playerComponentes.DanceButton;
  eng::GameObject& mount = gc->auxMoto.bntEntrarMoto->gameObject();
  const Vec3 fora = moto->player.posPlayerFora->transform().position();
  const Vec3 away = fora + Vec3(-6, 0, 0);

  PlacePlayer(away);
  EXPECT_TRUE(dance.activeSelf()) << "standing on the street";
  EXPECT_FALSE(mount.activeSelf());

  PlacePlayer(fora);
  EXPECT_FALSE(dance.activeSelf()) << "at the motorbike's outside mounting point";
  EXPECT_TRUE(mount.activeSelf()) << "the mount zone still offers the mount";

  PlacePlayer(away);
  EXPECT_TRUE(dance.activeSelf()) << "back once the character leaves";
  EXPECT_FALSE(mount.activeSelf());
}

TEST_F(CityPlayTest, TheOnFootCameraPullsInFrontOfAWallBehindTheCharacter) {
  eng::GameObject& camera = *gc->playerComponentes.cameraPersonagem;
  const Vec3 focus = holder->cameraAux.focus01->transform().position();
  tw.Run(1.0, kFrame);
  const float free = glm::length(camera.transform().position() - holder->cameraAux.focus01->transform().position());
  EXPECT_GT(free, 3.0f) << "nothing behind: the camera stands off at its rig's distance";

  // A wall 1.2 m behind the character (the free-look rig's heading 0 sits behind, at -z).
  const Vec3 p = player->transform().position();
  eng::GameObject* wall = tw.world().CreateObject("MuroTeste");
  wall->transform().SetPosition(p + Vec3(0, 1.5f, -1.2f));
  wall->AddComponent<eng::BoxCollider>()->SetSize({8, 3, 0.2f});
  tw.Run(1.0, kFrame);
  const Vec3 cam = camera.transform().position();
  EXPECT_GT(cam.z, p.z - 1.1f) << "the camera stays on the character's side of the wall";
  EXPECT_LT(glm::length(cam - holder->cameraAux.focus01->transform().position()), 1.5f);
  (void)focus;
}

TEST_F(CityPlayTest, TheRiderShadowGoesOffWhenMountingAndComesBackOnFoot) {
  eng::Projector* shadow = gc->sombraPlayer.get();
  ASSERT_NE(shadow, nullptr) << "the game controller has the rider's shadow";
  EXPECT_EQ(shadow, holder->sombra.projetorSombra.get());
  EXPECT_TRUE(shadow->enabled());

  gc->EntrarMoto();
  EXPECT_FALSE(shadow->enabled()) << "riding";
  ASSERT_TRUE(RunUntil([&] { return bike->activeControl; }, 12.0)) << "seated";

  gc->SairMoto();
  ASSERT_TRUE(RunUntil([&] { return !moto->player.playerNaMoto; }, 12.0)) << "the dismount clip ends";
  EXPECT_TRUE(shadow->enabled()) << "on foot again";

  gc->EntrarMoto();
  EXPECT_FALSE(shadow->enabled());
  gc->CaiuDaMoto();
  EXPECT_TRUE(shadow->enabled()) << "after a fall";
}

// The mount key is handled in an Update; the riding camera it shows must be placed in
// that same frame, never drawn from where it was built (on the ground, far away).
TEST_F(CityPlayTest, TheRidingCameraIsInPlaceInTheFrameTheMountKeyShowsIt) {
  eng::GameObject& camNormal = *gc->camerasMoto.camNormal;
  PlacePlayer(moto->player.posPlayerFora->transform().position());
  ASSERT_TRUE(gc->auxMoto.bntEntrarMoto->gameObject().activeInHierarchy()) << "the mount button shows";
  ASSERT_FALSE(camNormal.activeInHierarchy());
  tw.Hold(eng::Key::E);
  for (int frame = 0; frame < 3; ++frame) {
    tw.Run(kFrame, kFrame);
    if (!camNormal.activeInHierarchy()) continue;
    const float away = glm::length(camNormal.transform().position() - moto->transform().position());
    EXPECT_LT(away, 12.0f) << "frame " << frame << ": the riding camera frames the motorbike";
    EXPECT_GT(camNormal.transform().position().y, moto->transform().position().y + 0.3f) << "above the ground";
  }
  tw.ReleaseAll();
  EXPECT_TRUE(camNormal.activeInHierarchy()) << "the key mounted";
}

TEST_F(CityPlayTest, SlowMotionTogglesOnItsKey) {
  ASSERT_NE(tw.Get<OstrikCharacter::TestHelper>(), nullptr) << "the play-testing helper is in the city";
  EXPECT_EQ(tw.world().time.targetFrameRate, 60);
  auto press = [&] {
    tw.Hold(eng::Key::T);
    tw.Run(kFrame, kFrame);
    tw.ReleaseAll();
    tw.Run(kFrame, kFrame);
  };
  press();
  EXPECT_FLOAT_EQ(tw.world().time.timeScale, 0.1f);
  press();
  EXPECT_FLOAT_EQ(tw.world().time.timeScale, 1.0f);
}

}  // namespace
