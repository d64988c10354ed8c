/*
 * Drives a free-look camera rig with scripted mouse input and a moving target, one 60 Hz step at a
 * time. Input is written to the source's next state and read by the following step, which also
 * moves the camera, so each check comes after a step. The first two tests turn damping off to tie
 * the camera directly to the axes; the last turns it on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/CameraRig.h"
#include "engine/kits/TouchInput.h"

namespace {

using namespace eng;

constexpr double kDt = 1.0 / 60.0;

class CameraRigInputTest : public ::testing::Test {
 protected:
  CameraRigInputTest() {
    w.Ext<Input>().SetSource(input);
    // The result is dropped; the call is there so that the touch input is present in the world
    // along with the mouse.
    w.Ext<touch::VirtualInput>();
    target = w.CreateObject("target");
    cam = w.CreateObject("camera");
    rig = w.CreateObject("rig")->AddComponent<FreeLookRig>();
    rig->follow = target;
    rig->camera = cam;
  }

  // Height is left out, so the result can be compared directly with a ring's radius.
  float HorizontalDistance() const {
    const Vec3 d = cam->transform().position() - target->transform().position();
    return glm::length(Vec2(d.x, d.z));
  }

  World w;
  std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
  GameObject* target = nullptr;
  GameObject* cam = nullptr;
  FreeLookRig* rig = nullptr;
};

TEST_F(CameraRigInputTest, PointerMovingWithNoButtonLeavesTheCameraStill) {
  // With no damping, the slightest change of an axis would show in the camera's position at once.
  rig->positionDamping = 0;
  w.Step(kDt);
  const Vec3 before = cam->transform().position();
  for (int i = 0; i < 30; ++i) {
    input->next.mousePosition += Vec2(25, 12);
    input->next.mouseDelta = {25, 12};
    w.Step(kDt);
  }
  EXPECT_FLOAT_EQ(rig->xAxis.value, 0.0f);
  EXPECT_FLOAT_EQ(rig->yAxis.value, 0.5f);
  EXPECT_NEAR(glm::length(cam->transform().position() - before), 0.0f, 1e-5f);
}

TEST_F(CameraRigInputTest, RightButtonDragTurnsAndRaisesTheCamera) {
  rig->positionDamping = 0;
  w.Step(kDt);
  const Vec3 before = cam->transform().position();
  input->next.mouseButtons[1] = true;
  w.Step(kDt);  // the press itself does not look
  input->next.mouseDelta = {30, -20};
  w.Step(kDt);
  // 30 px × 0.1 per px × 300 °/s over one frame; "Mouse Y" is inverted.
  EXPECT_NEAR(rig->xAxis.value, 3.0f * 300.0f * static_cast<float>(kDt), 1e-3f);
  // -20 px × 0.1 is -2, inverted to 2. At 2 per second over 1/60 s that adds 0.067, so the ring
  // value goes from 0.5 to about 0.567.
  EXPECT_NEAR(rig->yAxis.value, 0.5f + 2.0f * 2.0f * static_cast<float>(kDt), 1e-4f);
  EXPECT_GT(glm::length(cam->transform().position() - before), 0.1f);
  // Letting go stops the turn.
  input->next.mouseButtons[1] = false;
  w.Step(kDt);
  // Read after the frame of the release, so the check covers only the mouse movement that follows
  // it.
  const float held = rig->xAxis.value;
  input->next.mouseDelta = {30, -20};
  w.Step(kDt);
  EXPECT_FLOAT_EQ(rig->xAxis.value, held);
}

struct DriveCase {
  const char* what;
  float speed;  // m/s along the target's forward axis (+z); negative reverses
};

// Reversing is the hard case: the target drives towards the camera, and a camera that simply
// lagged would be caught up.
TEST_F(CameraRigInputTest, DampedCameraNeverClosesInOnAMovingTarget) {
  // The riding view's rings and damping; 12 m/s is about 43 km/h.
  const DriveCase cases[] = {{"reversing", -12.0f}, {"riding forward", 12.0f}, {"reversing slowly", -2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target->transform().SetPositionAndRotation({0, 0, 0}, Quat(1, 0, 0, 0));
    rig->middleRig = {2.0f, 4.5f};
    rig->positionDamping = 0.2f;
    // The last case left the target up to 36 m away (180 frames of 0.2 m). Without the snap the
    // camera would glide back from there and spoil the nearest distance.
    rig->Snap();
    w.Step(kDt);
    float nearest = HorizontalDistance();
    for (int i = 0; i < 180; ++i) {
      target->transform().SetPosition(target->transform().position() +
                                      Vec3(0, 0, c.speed * static_cast<float>(kDt)));
      w.Step(kDt);
      nearest = std::min(nearest, HorizontalDistance());
      // Always behind the target, never beside or ahead of it.
      EXPECT_LT(cam->transform().position().z, target->transform().position().z);
    }
    EXPECT_GE(nearest, 4.5f - 1e-3f);
    EXPECT_NEAR(cam->transform().position().y, 2.0f, 1e-3f);
  }
}

}  // namespace
