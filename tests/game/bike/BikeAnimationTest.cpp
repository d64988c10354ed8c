/*
 * Checks when the rider animation turns a hit into a crash, what the crash does to rider, camera
 * and controls, and how the player gets back on foot. Each test starts seated on the motorbike.
 * StepAt writes speed and ground contact straight into the simulation object and runs one Update
 * of the animation, which casts a ray forward from rig.hiter and sets the crash flag. Obstacles
 * are therefore placed relative to that point, and whatever takes time afterwards is played
 * through with Frames or Seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RideRig.h"
#include "engine/anim/Animator.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

using riderig::RideRigTest;

class BikeAnimationTest : public ::testing::Test, public RideRigTest {
 protected:
  // The rig must be loaded before its game controller can be used, and the rider is then taken
  // through mounting to the riding state, in that order.
  void SetUp() override {
    Load();
    rig.gc->EntrarMoto();
    rig.gc->DentroMoto();
  }
  // One step of the rider animation on the simulation values given (as the simulation
  // would have left them), without a physics step in between.
  void StepAt(float speed, bool grounded = true) {
    // Both values are written on every call, because frames run in between may have changed them.
    rig.bike->speed = speed;
    rig.bike->grounded = grounded;
    rig.bikeAnim->Update();
  }
  // Measures along world +z, so it is ahead of the motorbike only while that faces +z, as in these
  // tests.
  eng::Vec3 Ahead(float metres) const { return rig.hiter->transform().position() + eng::Vec3(0, 0, metres); }
  // A static box whose near face is `metres` ahead of the crash ray's origin.
  eng::GameObject* Obstacle(float metres, eng::Vec3 size = {4, 2, 0.2f}, float centreY = 0) {
    eng::GameObject* g = world().CreateObject("Obstaculo");
    // The box is placed by its centre, so half its depth is added: a 0.2 deep wall at 0.5 gets its
    // centre at 0.6. A centreY of 0 stands for the height of the ray, so a box centred at world
    // height 0 cannot be asked for.
    const eng::Vec3 a = Ahead(metres + size.z * 0.5f);
    g->transform().SetPosition({a.x, centreY == 0 ? a.y : centreY, a.z});
    g->AddComponent<eng::BoxCollider>()->SetSize(size);
    return g;
  }
};

struct CrashCase {
  const char* name;
  float speed;
  float wallAhead;  // < 0: no wall
  bool grounded;
  bool crash;
};

class CrashTriggerTest : public BikeAnimationTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashTriggerTest, CrashTriggerTable) {
  const CrashCase& c = GetParam();
  if (c.wallAhead >= 0) Obstacle(c.wallAhead);
  StepAt(c.speed, c.grounded);
  // The three checks must agree: a crash sets the flag, takes the rider off the motorbike's
  // hierarchy and tells the game controller, and without a crash none of this happens.
  EXPECT_EQ(rig.bike->crash, c.crash);
  EXPECT_EQ(rig.player->transform().parent() == nullptr, c.crash);
  EXPECT_EQ(rig.moto->player.playerNaMoto, !c.crash);
}

// The cases bracket the limits: exactly 50 does not crash but 50.5 does, and a wall at 0.5 is
// within reach of the ray but one at 1.3 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrashTriggerTest,
    ::testing::Values(CrashCase{"AtSpeed50IntoAWall", 50.0f, 0.5f, true, false},
                      CrashCase{"JustAbove50IntoAWall", 50.5f, 0.5f, true, true},
                      CrashCase{"FastWallBeyondTheRay", 80.0f, 1.3f, true, false},
                      CrashCase{"FastNothingAhead", 80.0f, -1, true, false},
                      CrashCase{"SlowAirborne", 10.0f, 0.5f, false, false}),
    [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.name); });

TEST_F(BikeAnimationTest, AirborneRayTiltsDownSoANoseFirstLandingCrashes) {
  // A low block below the level ray but in the tilted one's way.
  const float y = rig.hiter->transform().position().y;
  // Centred 0.3 below the ray and 0.3 high, the block reaches from 0.45 to 0.15 below it, so a
  // level ray misses by 0.15. The grounded step comes first, while no crash has been set yet.
  Obstacle(0.7f, {4, 0.3f, 0.3f}, y - 0.3f);
  StepAt(80.0f, true);
  EXPECT_FALSE(rig.bike->crash) << "grounded, the ray passes over it";
  StepAt(80.0f, false);
  EXPECT_TRUE(rig.bike->crash);
}

TEST_F(BikeAnimationTest, TheMotorbikesOwnCollidersNeverCrashIt) {
  // A fender just in front of the ray's origin, part of the motorbike.
  eng::GameObject* fender = world().CreateObject("Paralama");
  // The parent is what makes the fender part of the motorbike. The world position is set after it,
  // so the fender ends up in the ray's way whatever offset the parent brings.
  fender->transform().SetParent(&rig.bike->bikeSetting.MainBody->transform(), false);
  fender->transform().SetPosition(Ahead(0.5f));
  fender->AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  StepAt(90.0f);
  EXPECT_FALSE(rig.bike->crash);

  // Thrown off by a wall: the fender and the rider's own ragdoll now lie in front of the
  // ray under other roots, and still never count as a new crash.
  eng::GameObject* wall = Obstacle(0.8f);
  StepAt(90.0f);
  ASSERT_TRUE(rig.bike->crash);
  // The wall has to be gone, with a frame run after it, or the next ray could meet it instead of
  // the rider's own bones.
  world().Destroy(wall);
  Frames(1);
  rig.hips->transform().SetPosition(Ahead(0.3f));
  // A new crash would set the timer back to the full RestTime, which is above 3. Starting from
  // exactly 3, a lower value proves that it simply ran on.
  rig.bikeAnim->restTimer = 3.0f;
  StepAt(90.0f);
  EXPECT_LT(rig.bikeAnim->restTimer, 3.0f) << "the rest runs on; it was not restarted by a hit";
}

TEST_F(BikeAnimationTest, CrashThrowsTheRiderOffAsARagdoll) {
  Obstacle(0.5f);
  StepAt(70.0f);
  ASSERT_TRUE(rig.bike->crash);
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
  EXPECT_FALSE(rig.anim->GetBool("EntrarMoto"));
  EXPECT_FALSE(rig.anim->GetBool("semCabecaMoto"));
  EXPECT_FALSE(rig.moto->player.playerNaMoto) << "the game controller's fall ran";
  EXPECT_FALSE(rig.hips->GetComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(rig.hips->GetComponent<eng::SphereCollider>()->enabled());
  EXPECT_FLOAT_EQ(rig.bikeAnim->restTimer, rig.bikeAnim->RestTime);
  auto* cam = rig.gc->playerComponentes.VisaoCam01->GetComponent<eng::FreeLookRig>();
  EXPECT_EQ(cam->follow.get(), rig.hips);
  EXPECT_EQ(cam->lookAt.get(), rig.hips);
  EXPECT_TRUE(rig.anim->enabled());
  // Eight frames of 1/60 are about 0.13 seconds, just past the delay of 0.1. The check before them
  // shows that the animator is still on at the moment of the crash.
  Frames(8);
  EXPECT_FALSE(rig.anim->enabled()) << "the animator goes off a tenth of a second later";
}

TEST_F(BikeAnimationTest, TheThrownRiderCarriesOnAtTheMotorbikesSpeed) {
  eng::Rigidbody& body = *rig.moto->motoMesh.rigidbodyMoto;
  body.SetVelocity({0, 0, 20});
  Frames(1);
  Obstacle(0.5f);
  StepAt(70.0f);
  ASSERT_TRUE(rig.bike->crash);
  // The bone is compared with the motorbike's body after the crash, not with the 70 given to
  // StepAt. The lower bound of 15 is needed too, since two bodies both brought to rest would also
  // agree.
  const eng::Vec3 bone = rig.hips->GetComponent<eng::Rigidbody>()->velocity();
  EXPECT_NEAR(bone.z, body.velocity().z, 1.0f) << "not dropped at rest in the motorbike's path";
  EXPECT_GT(bone.z, 15.0f);
}

TEST_F(BikeAnimationTest, RecoveryAfterTheRestPutsThePlayerOnFoot) {
  GameController_Tarvesk& gc = *rig.gc;
  BikeControl& b = *rig.bike;
  // Every touch control held at the moment of the crash.
  gc.BikeSteer(1);
  gc.BikeAccelForward(1);
  gc.BikeAccelBack(1);
  gc.BikeHandBrake(true);
  gc.BikeShift(true);
  gc.BikeBabalu(true);
  eng::GameObject* wall = Obstacle(0.5f);
  StepAt(70.0f);
  ASSERT_TRUE(b.crash);
  world().Destroy(wall);
  // Still down after 4.5 seconds and up after 5.2, so the recovery must fall between the two.
  Seconds(4.5);
  EXPECT_TRUE(b.crash) << "still lying";
  Seconds(0.7);
  EXPECT_FALSE(b.crash);
  EXPECT_FALSE(rig.bikeAnim->ativarAnimasNaMoto);
  EXPECT_FALSE(b.activeControl);
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
  // Quat(1, 0, 0, 0) is the identity with w first: the player must stand upright again and not
  // keep the angle of the fall.
  EXPECT_LT(eng::Angle(rig.player->transform().rotation(), eng::Quat(1, 0, 0, 0)), 0.5f);
  EXPECT_EQ(rig.pivot->transform().parent(), &rig.hips->transform());
  EXPECT_EQ(rig.pivot->transform().localPosition(), eng::Vec3(0));
  EXPECT_TRUE(gc.playerComponentes.playerCharacterController->enabled());
  EXPECT_TRUE(gc.playerComponentes.playerCharacter->enabled());
  EXPECT_TRUE(rig.anim->enabled());
  EXPECT_TRUE(rig.hips->GetComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_FALSE(rig.hips->GetComponent<eng::SphereCollider>()->enabled());
  EXPECT_EQ(rig.bikeCollider->layer(), 0);
  auto* cam = gc.playerComponentes.VisaoCam01->GetComponent<eng::FreeLookRig>();
  EXPECT_EQ(cam->follow.get(), rig.player);
  EXPECT_EQ(cam->lookAt.get(), rig.bikeAnim->focus1.get());
  EXPECT_EQ(b.steerAmount, 0);
  EXPECT_EQ(b.accelFwd, 0);
  EXPECT_EQ(b.accelBack, 0);
  EXPECT_FALSE(b.brake);
  EXPECT_FALSE(b.shift);
  EXPECT_FALSE(b.babalu);
  EXPECT_EQ(rig.anim->GetCurrentStateInfo(0).name, "BT_Idle_Running");
}

TEST_F(BikeAnimationTest, GroundedStaysThroughShortAirTimes) {
  StepAt(20.0f, true);
  ASSERT_TRUE(rig.anim->GetBool("grounded"));
  int frames = 0;
  // Steps of the last frame's time (1/60 s), with no frame of the simulation between.
  while (rig.anim->GetBool("grounded") && frames < 100) {
    // At 1/60 second a step, 0.2 seconds are 12 steps; 11 to 13 allow for rounding. The limit of
    // 100 in the loop ends the test if the flag never drops.
    StepAt(20.0f, false);
    ++frames;
  }
  // About 0.2 s of grace: 2 at ten per second.
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 13);
}

TEST_F(BikeAnimationTest, AnimatorFollowsSpeedSteeringAndReverse) {
  rig.bike->steer = 0.6f;
  StepAt(30.0f);
  EXPECT_FLOAT_EQ(rig.anim->GetFloat("speed"), 30.0f);
  EXPECT_FLOAT_EQ(rig.anim->GetFloat("right"), 0.6f);
  // Gear 0 together with Backward means reverse, and the animator then gets the speed with a minus
  // sign, so 3 becomes -3.
  rig.bike->currentGear = 0;
  rig.bike->Backward = true;
  StepAt(3.0f);
  EXPECT_FLOAT_EQ(rig.anim->GetFloat("speed"), -3.0f);
  EXPECT_LT(rig.anim->GetFloat("right"), 0.6f) << "slow: the lean eases back";
}

TEST_F(BikeAnimationTest, NothingRunsWhileSwitchedOff) {
  // The same wall and a speed well above 50 would crash an active rider, so only this switch can
  // explain the missing crash.
  rig.bikeAnim->ativarAnimasNaMoto = false;
  Obstacle(0.5f);
  StepAt(90.0f);
  EXPECT_FALSE(rig.bike->crash);
}

}  // namespace
