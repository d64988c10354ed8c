/*
 * Builds a camera rig over a motionless target in a private world, advances that world by hand and
 * compares the rig's position, mode and field of view with worked-out numbers. The fixture wires
 * the rig for each test, and Run gives the easing time to settle, while single steps catch what
 * happens in one particular frame. The later tests measure vehicles of known size and check when a
 * target's own settings reach the rig.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventHandlers.h"
#include "game/camera/Vexor_Camera.h"
#include "game/camera/Vexor_CameraConfig.h"

namespace {

using eng::Vec3;
using Mode = Vexor_Camera::CameraMode;

// A rig (rig, pivot, camera) framing a resting target with a kinematic body.
class VexorCamera : public ::testing::Test {
protected:
  // The build scope lasts until the constructor returns, so pivot and playerCar, though assigned
  // after AddComponent, are in place before the rig wakes. Closing the scope earlier would wake it
  // without them.
  VexorCamera() {
    w.MakeCurrent();
    eng::World::BuildScope scope(w);
    target = w.CreateObject("Alvo");
    target->transform().SetPosition({0, 0, 0});
    body = target->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    GameObject *rigObj = w.CreateObject("Rig");
    GameObject *pivot = w.CreateObject("Pivot");
    pivot->transform().SetParent(&rigObj->transform(), false);
    GameObject *camObj = w.CreateObject("Camera");
    camObj->transform().SetParent(&pivot->transform(), false);
    cam = camObj->AddComponent<eng::Camera>();
    rig = rigObj->AddComponent<Vexor_Camera>();
    rig->pivot = pivot;
    rig->playerCar = target;
  }
  using GameObject = eng::GameObject;
  // Adding 0.5 before the cast rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6. A
  // product that lands just under a whole number would otherwise lose a frame.
  void Run(double seconds) {
    w.RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60);
  }

  // The world is a member, so it lives as long as the raw pointers below it. The tests never
  // delete through them; objects are removed with w.Destroy.
  eng::World w;
  GameObject *target = nullptr;
  eng::Rigidbody *body = nullptr;
  eng::Camera *cam = nullptr;
  Vexor_Camera *rig = nullptr;
};

// The fixture never assigns thisCam, so a match means that the rig searched its children: rig,
// then pivot, then camera.
TEST_F(VexorCamera, TheCameraIsFoundBelowTheRigTwoLevelsDown) {
  EXPECT_EQ(rig->thisCam.get(), cam);
}

TEST_F(VexorCamera, TheModeCycleAndTheResetsItCauses) {
  struct Case {
    bool top;
    std::vector<Mode> modes;
    std::vector<bool> resets;
  };
  // Without the top view, each press lands on TPS again and nothing resets. With it, five presses
  // stay on TOP and the sixth returns to TPS, so only presses 0 and 5 change the mode and cause a
  // reset.
  const Case cases[] = {
      {false, {Mode::TPS, Mode::TPS, Mode::TPS}, {false, false, false}},
      {true,
       {Mode::TOP, Mode::TOP, Mode::TOP, Mode::TOP, Mode::TOP, Mode::TPS},
       {true, false, false, false, false, true}},
  };
  for (const Case &c : cases) {
    rig->useTopCameraMode = c.top;
    // Both the current and the last mode are set, so no mode change is left pending when the
    // presses begin.
    rig->cameraMode = rig->lastCameraMode = Mode::TPS;
    rig->cameraSwitchCount = 0;
    Run(0.1);
    for (size_t i = 0; i < c.modes.size(); ++i) {
      rig->ChangeCamera();
      EXPECT_EQ(rig->cameraMode, c.modes[i]) << i;
      rig->orbitX = 5; // a reset zeroes it; the views leave it alone
      // The 5 is written after ChangeCamera, so a zero here can only come from the step that
      // notices the new mode.
      w.Step(1.0 / 60);
      EXPECT_EQ(rig->orbitX == 0, c.resets[i]) << "step " << i;
    }
  }
}

TEST_F(VexorCamera, TheAutomaticStepComesOnlyPastTenSeconds) {
  rig->useTopCameraMode = true;
  rig->useAutoChangeCamera = true;
  // This step adds no time and comes before the timer is written, so the first frame is over when
  // the value below goes in.
  w.Step(0.0);
  rig->autoChangeTimer = 10.0f - 1.0f / 60;
  w.Step(1.0 / 60); // exactly 10: no step
  EXPECT_EQ(rig->cameraMode, Mode::TPS);
  w.Step(1.0 / 60);
  EXPECT_EQ(rig->cameraMode, Mode::TOP);
  EXPECT_FLOAT_EQ(rig->autoChangeTimer, 0);
}

TEST_F(VexorCamera, FieldOfViewAtRestByMode) {
  struct Case {
    Mode mode;
    float fov;
  };
  // At rest the third-person view eases to its minimum plus the unshaken 5.
  for (const Case &c : {Case{Mode::TPS, 55}, Case{Mode::FIXED, 60},
                        Case{Mode::CINEMATIC, 30}}) {
    // The cases share one rig, so each view eases from the one before: 55 to 60, then 60 to 30.
    // Four seconds bring it within 0.05.
    rig->ChangeCamera(c.mode);
    Run(4);
    EXPECT_NEAR(cam->fieldOfView, c.fov, 0.05f) << static_cast<int>(c.mode);
  }
}

TEST_F(VexorCamera, TheThirdPersonViewStandsBehindAndAboveTheTarget) {
  Run(2);
  const Vec3 p = rig->transform().position();
  EXPECT_NEAR(p.z, -rig->TPSDistance, 0.05f);
  EXPECT_NEAR(p.y, rig->TPSHeight, 0.05f);
  // Turning the target: the view follows round at its damping rate, not at
  // once.
  target->transform().SetRotation(eng::Euler(0, 90, 0));
  w.Step(1.0 / 60);
  EXPECT_LT(rig->transform().position().x, -0.0f + 1.0f)
      << "a frame later it has barely moved";
  // A yaw of 90 turns the target's forward from +z to +x, so "behind" moves from -z to -x.
  Run(3);
  EXPECT_NEAR(rig->transform().position().x, -rig->TPSDistance, 0.1f);
}

TEST_F(VexorCamera, OccludersPullTheRigInFrontButTriggersAndTheTargetDoNot) {
  struct Case {
    bool trigger;
    bool onTarget;
    bool pulled;
  };
  // The pulled case runs first, so the next one also shows the rig returning to its full distance
  // within a second.
  for (const Case c : {Case{false, false, true}, Case{true, false, false},
                       Case{false, true, false}}) {
    GameObject *wall = w.CreateObject("Parede");
    if (c.onTarget)
      wall->transform().SetParent(&target->transform(), false);
    // The wall is 0.2 thick and centred on z = -3, so its near face is at -2.9; 0.2 in front of
    // that is -2.7.
    wall->transform().SetPosition({0, 1, -3});
    auto *box = wall->AddComponent<eng::BoxCollider>();
    box->SetSize({6, 4, 0.2f});
    box->SetTrigger(c.trigger);
    Run(1);
    const float z = rig->transform().position().z;
    if (c.pulled)
      EXPECT_NEAR(z, -2.7f, 0.05f)
          << "0.2 in front of the wall's face";
    else
      EXPECT_NEAR(z, -rig->TPSDistance, 0.05f);
    // The wall goes before the next case and a step follows, otherwise an old solid wall would
    // still pull the rig forward.
    w.Destroy(wall);
    w.Step(1.0 / 60);
  }
}

TEST_F(VexorCamera, DraggingTurnsTheOrbitOnlyWhereOrbitingIsOn) {
  Run(1);
  const Vec3 before = rig->transform().position();
  eng::ui::PointerEventData e;
  e.delta = {40, 0};
  rig->OnDrag(e);
  // 40 pixels * 7.5 * 0.02 gives 6 degrees. The angle is stored even while orbiting is off, which
  // is why switching it on below turns the view without a second drag.
  EXPECT_FLOAT_EQ(rig->orbitX, 40 * 7.5f * 0.02f);
  Run(1);
  EXPECT_NEAR(glm::length(rig->transform().position() - before), 0, 1e-3f)
      << "orbiting is off";
  rig->useOrbitInTPSCameraMode = true;
  Run(2);
  // The straight line between two points 6 degrees apart on a circle is twice the radius times the
  // sine of half the angle, hence the 3.
  EXPECT_NEAR(glm::length(rig->transform().position() - before), 2 * rig->TPSDistance * std::sin(3 * eng::kDeg2Rad), 0.05f)
      << "6 degrees round the target";
}

// In these rows the distance is 2.75 times the half extent: 1.2 gives 3.3 and 2 gives 5.5. The row
// turned by 37 degrees expects the same 5.5, although the upright box round a cube turned that far
// would reach about 2.8 from its centre.
struct SizeCase {
  float halfExtent; // of a cube renderer, metres; 0: no renderer
  float yaw;
  float distance, height;
};

TEST_F(VexorCamera, TargetSettingsSizedFromTheVehicle) {
  const SizeCase cases[] = {{0, 0, 0, 1},
                            {1.2f, 0, 3.3f, 1},
                            {2, 0, 5.5f, 1.2f},
                            {2, 37, 5.5f, 1.2f}};
  for (const SizeCase &c : cases) {
    Vexor_CameraConfig *cfg = nullptr;
    GameObject *v = nullptr;
    {
      // The settings size themselves when enabled, once the whole vehicle is
      // built.
      eng::World::BuildScope scope(w);
      v = w.CreateObject("Veiculo");
      v->transform().SetRotation(eng::Euler(0, c.yaw, 0));
      if (c.halfExtent > 0) {
        eng::MeshBuilder b;
        b.Box(Vec3(c.halfExtent * 2));
        GameObject *m = w.CreateObject("Malha");
        m->transform().SetParent(&v->transform(), false);
        m->AddComponent<eng::MeshRenderer>(b.Build("Caixa"));
      }
      cfg = v->AddComponent<Vexor_CameraConfig>();
    }
    // These reads must stay outside the braces above, because the sizing happens when the scope
    // closes.
    EXPECT_NEAR(cfg->distance, c.distance, 1e-3f) << c.halfExtent;
    EXPECT_NEAR(cfg->height, c.height, 1e-3f) << c.halfExtent;
    EXPECT_NEAR(v->transform().eulerAngles().y, c.yaw, 1e-2f)
        << "the turn is put back";
  }
}

TEST_F(VexorCamera, TheRigTakesTheTargetSettingsWhenItTakesUpTheTarget) {
  auto *cfg = target->AddComponent<Vexor_CameraConfig>();
  cfg->automatic = false;
  cfg->distance = 4;
  cfg->height = 1.5f;
  // The target is already the rig's playerCar, so this also shows that naming the same target
  // again rereads its settings. With automatic off, the 4 and 1.5 stand as written.
  rig->SetTarget(target);
  EXPECT_FLOAT_EQ(rig->TPSDistance, 4);
  EXPECT_FLOAT_EQ(rig->TPSHeight, 1.5f);
  cfg->distance = 9; // later changes wait for the next take-up
  Run(0.2);
  EXPECT_FLOAT_EQ(rig->TPSDistance, 4);
}

} // namespace
