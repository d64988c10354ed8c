// The motorbike against the garage's walls: reversing into the back wall, and getting
// off with the back to it or alongside a side wall. The riding camera must stay out of
// the rider and the motorbike, whatever the wall does to it, and the tyres out of the
// wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CityScene.h"
#include "content/city/City.h"
#include "content/city/CityLayout.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

using eng::Vec3;

constexpr double kFrame = 0.02;
constexpr float kRiderRadius = 0.25f;  // m round the line from the hips to the top of the head

class WallCameraTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  WallCameraTest() : CityScene({.frame = kFrame}) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadCity());
    shell = content::city::MakeCityLayout(content::kCitySeed).workshop.shell;
    camera = gc->camerasMoto.camNormal.get();
    ASSERT_NE(camera, nullptr);
    near = camera->GetComponent<eng::Camera>()->nearClipPlane;
  }

  eng::PhysicsWorld& Physics() { return tw.world().Ext<eng::PhysicsWorld>(); }

  // The face of the garage's wall that a ray from `from` along `dir` meets first.
  float WallFace(const Vec3& from, const Vec3& dir) {
    eng::RaycastHit hit;
    EXPECT_TRUE(Physics().Raycast(from, dir, hit, 50)) << "a wall";
    return glm::dot(hit.point, dir);
  }

  // Stands the motorbike on the garage floor at (x, z), facing `yaw` degrees, at rest.
  void Place(float x, float z, float yaw) {
    eng::Rigidbody& rb = *bike->rigidbodyMoto;
    bike->transform().SetPositionAndRotation({x, 0.1f, z}, eng::Euler(0, yaw, 0));
    rb.SetVelocity(Vec3(0));
    rb.SetAngularVelocity(Vec3(0));
    CityScene::Run(1.0);
  }

  // How far the camera's near plane stays outside the rider's body (negative: inside).
  float RiderGap() {
    const eng::Transform* hips = holder->personagem.player->transform().FindDeep("playerHips");
    const eng::Transform* head = holder->personagem.player->transform().FindDeep("Head");
    EXPECT_TRUE(hips && head);
    if (!hips || !head) return 0;
    const Vec3 a = hips->position(), b = head->position() + Vec3(0, 0.12f, 0);
    const Vec3 c = camera->transform().position();
    const float t = std::clamp(glm::dot(c - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    return glm::length(c - (a + (b - a) * t)) - kRiderRadius - near;
  }

  // How far the camera's near plane stays outside the motorbike's colliders (negative:
  // inside one).
  float MotoGap() {
    float gap = 1e9f;
    for (eng::BoxCollider* box : moto->gameObject().GetComponentsInChildren<eng::BoxCollider>()) {
      if (box->isTrigger()) continue;
      const eng::Transform& t = box->transform();
      const Vec3 local = glm::inverse(t.rotation()) * (camera->transform().position() - t.position()) - box->center();
      const Vec3 out = glm::abs(local) - box->size() * 0.5f;
      const float outside = glm::length(glm::max(out, Vec3(0))) + std::min(std::max({out.x, out.y, out.z}), 0.0f);
      gap = std::min(gap, outside - near);
    }
    return gap;
  }

  // How far past `face` (along `dir`) the rear tyre reaches: its axle plus its radius
  // straight back.
  float RearTyreDepth(float face, const Vec3& dir) {
    const Vec3 axle = bike->wheelStates.at(1).wheel->transform().position();
    const Vec3 back = -bike->transform().forward();
    return glm::dot(axle + back * bike->bikeWheels.setting.radiusColiderBack, dir) - face;
  }

  struct Worst {
    float rider = 1e9f, moto = 1e9f, wall = 1e9f;
  };
  // Tracks the closest the live riding camera came to the rider, the motorbike and the
  // wall (the camera's distance in front of `face` along -`dir`).
  void Watch(Worst& w, float face, const Vec3& dir) {
    if (!camera->activeInHierarchy()) return;
    w.rider = std::min(w.rider, RiderGap());
    w.moto = std::min(w.moto, MotoGap());
    w.wall = std::min(w.wall, face - glm::dot(camera->transform().position(), dir));
  }

  content::city::Rect shell;
  eng::GameObject* camera = nullptr;
  float near = 0;
};

// Reversing into the garage's back wall (east, +x) in both orbiting views, square to it
// from 5 m and at an angle from 17 m, fast enough that the motorbike slews round and
// slides along the wall with its camera target beside it: the wall stops the tyre, and
// the camera, which would be pushed into the rider's back or through the wall, rises
// over the rider instead.
TEST_F(WallCameraTest, ReversingIntoTheBackWallKeepsTheCameraOutOfTheRider) {
  const Vec3 east{1, 0, 0};
  const float z = (shell.z0 + shell.z1) * 0.5f - 8;
  const float face = WallFace({shell.x1 - 6, 0.5f, z}, east);
  ASSERT_NO_FATAL_FAILURE(Mount());
  struct Case {
    const char* what;
    int view;
    float from, yaw;  // m from the wall; heading, degrees
  };
  for (const Case c : {Case{"view 0, square", 0, 5, -90}, Case{"view 1, square", 1, 5, -90},
                       Case{"view 0, at an angle", 0, 17, -93}}) {
    SCOPED_TRACE(c.what);
    Place(face - c.from, z, c.yaw);
    c.view == 0 ? gc->Cam0() : gc->Cam1();
    CityScene::Run(0.5);
    Worst worst;
    float depth = -1e9f;
    tw.Hold(eng::Key::S);
    for (int i = 0; i < 300; ++i) {
      CityScene::Run(kFrame);
      Watch(worst, face, east);
      depth = std::max(depth, RearTyreDepth(face, east));
    }
    tw.ReleaseAll();
    CityScene::Run(1.0);
    EXPECT_GT(bike->transform().position().x, face - 2) << "reversed up to the wall";
    EXPECT_LT(RearTyreDepth(face, east), 0.02f) << "at rest against the wall, the rear tyre is out of it";
    EXPECT_LT(depth, 0.15f) << "and it goes in no deeper than the contact's give at the impact";
    EXPECT_GE(worst.rider, 0) << "the camera never enters the rider";
    EXPECT_GE(worst.moto, 0) << "nor the motorbike";
    EXPECT_GE(worst.wall, 0.05f) << "nor the wall";
  }
}

// Getting off with the back to the wall (after reversing into it) and with the left side,
// where the rider gets off, along the south wall at three gaps: while the riding camera
// still shows the dismount it stays out of the rider and the motorbike, and the
// motorbike stays where it stood, its tyres out of the wall. The rider then stands out
// of the wall and walks away: beside the motorbike's left where there is room (the
// outside anchor, or nearer the motorbike), on its right where there is none.
TEST_F(WallCameraTest, ADismountBesideAWallKeepsTheCameraAndTheTyresOutOfIt) {
  struct Case {
    const char* what;
    bool backToWall;
    float gap;  // m between the south wall and the motorbike's centre line
  };
  const Vec3 east{1, 0, 0}, south{0, 0, -1};
  const float z = (shell.z0 + shell.z1) * 0.5f - 8;
  const float backFace = WallFace({shell.x1 - 6, 0.5f, z}, east);
  const float southFace = WallFace({shell.x1 - 12, 0.5f, z}, south);
  for (const Case c : {Case{"back to the back wall", true, 0}, Case{"left side 1.2 m from the south wall", false, 1.2f},
                       Case{"left side 0.8 m from the south wall", false, 0.8f},
                       Case{"left side 0.3 m from the south wall", false, 0.3f}}) {
    SCOPED_TRACE(c.what);
    if (c.backToWall) {
      Place(backFace - 3, z, -90);
    } else {
      Place(shell.x1 - 12, -southFace + c.gap, -90);  // heading west, its left to the south
    }
    ASSERT_NO_FATAL_FAILURE(Mount());
    if (c.backToWall) {
      tw.Hold(eng::Key::S);
      CityScene::Run(3.0);
      tw.ReleaseAll();
    }
    CityScene::Run(2.0);
    ASSERT_LT(bike->speed, 1.0f);
    const Vec3 parked = bike->transform().position();
    Worst worst;
    float depth = -1e9f;
    gc->SairMoto();
    for (int i = 0; i < 300 && camera->activeInHierarchy(); ++i) {
      CityScene::Run(kFrame);
      Watch(worst, c.backToWall ? backFace : southFace, c.backToWall ? east : south);
      if (c.backToWall) depth = std::max(depth, RearTyreDepth(backFace, east));
    }
    EXPECT_FALSE(camera->activeInHierarchy()) << "the dismount ended";
    EXPECT_LT(glm::length(bike->transform().position() - parked), 0.05f) << "the motorbike stays where it stood";
    if (c.backToWall) {
      EXPECT_LT(depth, 0.03f) << "the rear tyre stays out of the wall";
    }
    EXPECT_GE(worst.rider, 0) << "the camera never enters the rider";
    EXPECT_GE(worst.moto, 0) << "nor the motorbike";
    EXPECT_GE(worst.wall, 0.05f) << "nor the wall";

    // On foot: out of the wall, and free to walk.
    CityScene::Run(0.5);
    eng::Transform& rider = holder->personagem.player->transform();
    const float radius = gc->playerComponentes.playerCharacterController->radius;
    if (!c.backToWall) {
      EXPECT_GE(rider.position().z - radius, -southFace - 0.02f) << "the rider stands out of the wall";
      const float side = glm::dot(rider.position() - bike->transform().position(), bike->transform().right());
      EXPECT_EQ(side < 0, c.gap > 0.6f) << "on the left where there is room, else on the right: " << side << " at z " << rider.position().z << ", the motorbike at " << bike->transform().position().z;
    }
    float walked = 0;  // the farthest a second's walk takes the rider, whichever way
    for (const eng::Key k : {eng::Key::W, eng::Key::A, eng::Key::S, eng::Key::D}) {
      const Vec3 from = rider.position();
      tw.Hold(k);
      CityScene::Run(1.0);
      tw.ReleaseAll();
      CityScene::Run(0.3);
      walked = std::max(walked, glm::length(rider.position() - from));
    }
    EXPECT_GT(walked, 1.0f) << "the rider walks away";
  }
}

}  // namespace
