// A head-on crash in the city: the rider mounts the motorbike through the game
// controller, is sent at full throttle toward a building and hits it. Whatever the
// contact does, nothing comes out of it faster than it went in: neither the motorbike
// nor the rider's ragdoll as a whole, and no single bone by much (a limb swinging
// about the body may outrun it a little; a fling would be many times faster). All the
// while the camera that films the tumble stays out of the rider's body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CityScene.h"
#include "engine/input/Input.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

// Yaw (degrees) from `from` along which the first thing met at knee height is a
// building between `nearest` and `farthest` metres away (its distance in `distance`), with nothing lower (a curb, a
// low wall) in the way of the wheels; NaN when there is none.
float YawToBuilding(eng::World& w, const eng::Vec3& from, float nearest, float farthest, float* distance) {
  eng::PhysicsWorld& physics = w.Ext<eng::PhysicsWorld>();
  const auto ignore = eng::QueryTriggerInteraction::Ignore;
  for (int k = 0; k < 72; ++k) {
    const float yaw = static_cast<float>(k) * 5.0f;
    const eng::Vec3 dir(std::sin(yaw * eng::kDeg2Rad), 0, std::cos(yaw * eng::kDeg2Rad));
    eng::RaycastHit hit;
    if (!physics.Raycast(from + eng::Vec3(0, 0.8f, 0), dir, hit, farthest, eng::Layers::kDefaultRaycastMask, ignore))
      continue;
    if (hit.distance < nearest || !hit.gameObject() || hit.gameObject()->tag != "predio") continue;
    if (physics.Raycast(from + eng::Vec3(0, 0.3f, 0), dir, hit.distance - 0.5f, eng::Layers::kDefaultRaycastMask, ignore))
      continue;
    *distance = hit.distance;
    return yaw;
  }
  return NAN;
}

struct Crash {
  float speed;          // the simulation's speed units (m/s × 2.7) at the start of the run-up
  double frame;         // s
  float cameraHeading;  // degrees from the run-up's heading to the on-foot camera's
};

class CrashTest : public ::testing::TestWithParam<Crash> {};

TEST_P(CrashTest, HeadOnIntoABuildingFlingsNothingFasterThanItArrived) {
  const Crash c = GetParam();
  testsupport::CityScene city({.frame = c.frame});
  ASSERT_NO_FATAL_FAILURE(city.LoadCity());
  ASSERT_NO_FATAL_FAILURE(city.Mount(12.0));
  testsupport::TestWorld& tw = city.tw;
  BikeControl* bike = city.bike;
  Moto* moto = city.moto;
  PersonagemController* holder = city.holder;

  eng::Rigidbody& rb = *moto->motoMesh.rigidbodyMoto;
  float wall = 0;  // m from the start
  const float yaw = YawToBuilding(tw.world(), rb.position(), 15.0f, 70.0f, &wall);
  ASSERT_FALSE(std::isnan(yaw)) << "a building in reach of the motorbike's spawn";

  // Turned toward the building and already at speed, throttle held.
  const eng::Vec3 start = rb.position();
  const eng::Quat heading = eng::Euler(0, yaw, 0);
  moto->transform().SetRotation(heading);
  tw.Run(c.frame, c.frame);
  rb.SetVelocity(heading * eng::Vec3(0, 0, c.speed / 2.7f));
  tw.Hold(eng::Key::W);
  // The on-foot camera shown at the fall keeps the world heading it had: placed across
  // the run-up, it films the rider thrown past it and the motorbike falling beside it.
  city.gc->playerComponentes.VisaoCam01->GetComponent<eng::FreeLookRig>()->xAxis.value = yaw + c.cameraHeading;

  const std::vector<eng::Rigidbody*> bones =
      holder->bikeAnimation->playerHips->GetComponentsInChildren<eng::Rigidbody>(true);
  ASSERT_FALSE(bones.empty()) << "the rider has a ragdoll";

  // Up to the crash, or the wall's stopping the motorbike before the crash ray saw it
  // (at a low frame rate and a high speed the motorbike covers more than the ray's
  // length between two frames).
  float arrival = 0;  // fastest the motorbike went before the crash, m/s
  for (int i = 0; i < 400 && !bike->crash; ++i) {
    const float v = glm::length(rb.velocity());
    arrival = std::max(arrival, v);
    if (v < arrival * 0.5f) break;
    tw.Run(c.frame, c.frame);
  }
  EXPECT_GT(arrival * 2.7f, c.speed * 0.9f) << "arrived at about its speed";
  const eng::Vec3 ahead = heading * eng::Vec3(0, 0, 1);

  // The camera shown at the fall; the body's mesh lies within a few centimetres of its
  // colliders, and the camera's near plane 0.2 m before it.
  const eng::GameObject& camera = *city.gc->playerComponentes.cameraPersonagem;
  const eng::Transform& hips = holder->bikeAnimation->playerHips->transform();
  int framesInBody = 0;
  float motoAfter = 0, ragdollAfter = 0, boneAfter = 0;
  for (double t = 0; t < 3.0; t += c.frame) {  // the ragdoll's flight and the motorbike's tumble
    tw.Run(c.frame, c.frame);
    if (bike->crash && camera.activeInHierarchy())
      for (eng::Collider* col : tw.world().Ext<eng::PhysicsWorld>().OverlapSphere(camera.transform().position(), 0.3f,
                                                                                  ~0u))
        if (col->transform().IsChildOf(&hips)) {
          ++framesInBody;
          break;
        }
    motoAfter = std::max(motoAfter, glm::length(rb.velocity()));
    eng::Vec3 momentum(0);
    float mass = 0;
    for (eng::Rigidbody* b : bones) {
      momentum += b->velocity() * b->mass();
      mass += b->mass();
      boneAfter = std::max(boneAfter, glm::length(b->velocity()));
    }
    ragdollAfter = std::max(ragdollAfter, glm::length(momentum) / mass);
  }
  EXPECT_LT(glm::dot(rb.position() - start, ahead), wall) << "the motorbike never passes into the building";
  EXPECT_LE(motoAfter, arrival * 1.05f) << "the motorbike leaves the wall no faster than it arrived";
  EXPECT_LE(ragdollAfter, arrival * 1.05f) << "the rider flies no faster than the motorbike arrived";
  EXPECT_LE(boneAfter, arrival * 1.5f) << "no bone is flung";
  EXPECT_TRUE(std::isfinite(rb.position().y));
  EXPECT_EQ(framesInBody, 0) << "frames in which the camera was inside the rider's body";
}

INSTANTIATE_TEST_SUITE_P(City, CrashTest,
                         ::testing::Values(Crash{100, 0.02, 90}, Crash{150, 1.0 / 60.0, 45}, Crash{200, 0.05, 0}),
                         [](const ::testing::TestParamInfo<Crash>& i) {
                           return "Speed" + std::to_string(static_cast<int>(i.param.speed)) + "At" +
                                  std::to_string(static_cast<int>(std::lround(1.0 / i.param.frame))) + "Hz";
                         });

}  // namespace
