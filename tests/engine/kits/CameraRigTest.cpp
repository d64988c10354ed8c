#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/Collider.h"

namespace {

using namespace eng;

constexpr double kDt = 1.0 / 60.0;

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    w.Ext<Input>().SetSource(input);
    target = w.CreateObject("target");
    focus = w.CreateObject("focus");
    focus->transform().SetParent(&target->transform());
    focus->transform().SetLocalPosition({0, 1, 0});
    cam = w.CreateObject("camera");
  }

  FreeLookRig* MakeRig(const char* name) {
    auto* r = w.CreateObject(name)->AddComponent<FreeLookRig>();
    r->follow = target;
    r->lookAt = focus;
    r->camera = cam;
    r->positionDamping = 0;
    return r;
  }

  void SetPad(float x, float y) {
    input->next.hasGamepad = true;
    input->next.padAxes[static_cast<size_t>(GamepadAxis::RightX)] = x;
    input->next.padAxes[static_cast<size_t>(GamepadAxis::RightY)] = y;
  }

  World w;
  std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
  GameObject* target = nullptr;
  GameObject* focus = nullptr;
  GameObject* cam = nullptr;
};

struct PoseCase {
  const char* what;
  FreeLookRig::Binding binding;
  float targetYaw;
  float heading;  // xAxis value
  float ring;     // yAxis value
  Vec3 expected;  // camera position with the target at (10, 0, 20)
};

TEST_F(CameraRigTest, PlacesCameraOnTheBlendedRingAndLooksAtTheFocus) {
  using B = FreeLookRig::Binding;
  const std::vector<PoseCase> cases = {
      {"world, middle ring", B::WorldSpace, 90, 0, 0.5f, {10, 2.5f, 17}},
      {"locked to a target facing +x", B::LockToTargetWithWorldUp, 90, 0, 0.5f, {7, 2.5f, 20}},
      {"locked, turned half round", B::LockToTargetWithWorldUp, 90, 90, 0.5f, {10, 2.5f, 23}},
      {"top ring", B::WorldSpace, 0, 0, 1.0f, {10, 4.5f, 18.25f}},
      {"bottom ring", B::WorldSpace, 0, 0, 0.0f, {10, 0.4f, 18.7f}},
      {"between bottom and middle", B::WorldSpace, 0, 0, 0.25f, {10, 1.45f, 17.85f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World local;
    local.Ext<Input>();
    auto* t = local.CreateObject("t");
    t->transform().SetPositionAndRotation({10, 0, 20}, Euler(0, c.targetYaw, 0));
    auto* camera = local.CreateObject("cam");
    auto* rig = local.CreateObject("rig")->AddComponent<FreeLookRig>();
    rig->follow = t;
    rig->camera = camera;
    rig->bindingMode = c.binding;
    rig->xAxis.value = c.heading;
    rig->yAxis.value = c.ring;
    rig->positionDamping = 1.0f;  // the first live frame snaps whatever the damping
    local.Step(kDt);
    ExpectVec(camera->transform().position(), c.expected);
    const Vec3 toTarget = glm::normalize(t->transform().position() - camera->transform().position());
    EXPECT_GT(glm::dot(camera->transform().forward(), toTarget), 0.9999f);
    EXPECT_TRUE(rig->isLive());
  }
}

struct LiveCase {
  const char* what;
  int priorityA, priorityB;
  bool enableB, activeB;
  char expected;  // 'A' or 'B'
};

TEST_F(CameraRigTest, TheLiveRigIsTheHighestPriorityThenTheLastEnabled) {
  const std::vector<LiveCase> cases = {
      {"equal priority: enabled last wins", 10, 10, true, true, 'B'},
      {"higher priority wins", 20, 10, true, true, 'A'},
      {"disabled rig never drives", 10, 10, false, true, 'A'},
      {"rig on an inactive object never drives", 10, 10, true, false, 'A'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World local;
    local.Ext<Input>();
    auto* t = local.CreateObject("t");
    auto* camera = local.CreateObject("cam");
    auto make = [&](const char* n, int prio, float heading) {
      auto* r = local.CreateObject(n)->AddComponent<FreeLookRig>();
      r->follow = t;
      r->camera = camera;
      r->priority = prio;
      r->bindingMode = FreeLookRig::Binding::WorldSpace;
      r->xAxis.value = heading;
      return r;
    };
    FreeLookRig* a = make("A", c.priorityA, 0);
    FreeLookRig* b = make("B", c.priorityB, 180);
    b->SetEnabled(c.enableB);
    b->gameObject().SetActive(c.activeB);
    local.Step(kDt);
    FreeLookRig* want = c.expected == 'A' ? a : b;
    EXPECT_EQ(local.Ext<CameraRigs>().LiveRigFor(camera), want);
    EXPECT_TRUE(want->isLive());
    EXPECT_FALSE((want == a ? b : a)->isLive());
    ExpectVec(camera->transform().position(), want->GoalPosition());
  }
}

TEST_F(CameraRigTest, SwitchingRigsHandsTheCameraOverAtOnce) {
  FreeLookRig* a = MakeRig("A");
  FreeLookRig* b = MakeRig("B");
  a->positionDamping = b->positionDamping = 0.5f;
  a->bindingMode = b->bindingMode = FreeLookRig::Binding::WorldSpace;
  b->xAxis.value = 180;
  b->gameObject().SetActive(false);
  w.RunFrames(5, kDt);
  ExpectVec(cam->transform().position(), a->GoalPosition());
  a->gameObject().SetActive(false);
  b->gameObject().SetActive(true);
  w.Step(kDt);
  ExpectVec(cam->transform().position(), b->GoalPosition());  // a cut, not a damped swoop
  EXPECT_FALSE(a->isLive());
}

TEST_F(CameraRigTest, InputAxesOrbitWrapTheHeadingAndClampTheRing) {
  FreeLookRig* rig = MakeRig("rig");
  rig->bindingMode = FreeLookRig::Binding::WorldSpace;
  SetPad(1.0f, 1.0f);  // "Mouse X" reads 1, "Mouse Y" -1, which the rig inverts
  w.Step(kDt);
  EXPECT_NEAR(rig->xAxis.value, 300.0f * kDt, 0.01f);
  EXPECT_NEAR(rig->yAxis.value, 0.5f + 2.0f * kDt, 0.001f);
  w.RunFrames(60, kDt);
  EXPECT_GE(rig->xAxis.value, -180.0f);
  EXPECT_LT(rig->xAxis.value, 180.0f);
  EXPECT_NEAR(rig->xAxis.value, Repeat(300.0f * 61 * kDt + 180.0f, 360.0f) - 180.0f, 0.05f);
  EXPECT_FLOAT_EQ(rig->yAxis.value, 1.0f);
  // The camera stays on the ring around the target wherever it has turned to.
  const Vec3 off = cam->transform().position() - target->transform().position();
  EXPECT_NEAR(off.y, rig->topRig.height, 1e-3f);
  EXPECT_NEAR(glm::length(Vec2(off.x, off.z)), rig->topRig.radius, 1e-3f);
}

TEST_F(CameraRigTest, DampingLagsBehindAMovingTargetAndCatchesUp) {
  FreeLookRig* rig = MakeRig("rig");
  rig->positionDamping = 0.3f;
  w.Step(kDt);
  const Vec3 start = cam->transform().position();
  target->transform().SetPosition({0, 0, 10});
  w.Step(kDt);
  const float moved = cam->transform().position().z - start.z;
  EXPECT_GT(moved, 0.0f);
  EXPECT_LT(moved, 5.0f);
  w.RunFrames(240, kDt);
  ExpectVec(cam->transform().position(), rig->GoalPosition(), 0.01f);
}

TEST_F(CameraRigTest, RetargetingAndLosingTargetsNeverCrash) {
  FreeLookRig* rig = MakeRig("rig");
  w.Step(kDt);
  auto* other = w.CreateObject("other");
  other->transform().SetPosition({50, 0, 0});
  rig->follow = other;
  rig->lookAt = other;
  w.Step(kDt);
  ExpectVec(cam->transform().position(), rig->GoalPosition());
  EXPECT_NEAR(cam->transform().position().x, 50.0f, 3.01f);
  const Vec3 held = cam->transform().position();
  w.Destroy(other);
  w.RunFrames(3, kDt);
  ExpectVec(cam->transform().position(), held);
  EXPECT_TRUE(rig->isLive());
}

// A wall between the point the rig looks at and its camera, at two distances: with a
// mask the camera stands in front of the wall; without one it goes behind it.
TEST_F(CameraRigTest, AWallBetweenTheFocusAndTheCameraPullsTheCameraInFrontOfIt) {
  FreeLookRig* rig = MakeRig("rig");  // the middle ring: 2.5 m up, 3 m behind (-z)
  rig->collisionRadius = 0.2f;
  const Vec3 focusAt = focus->transform().position();
  for (const float wallZ : {-1.0f, -2.2f}) {
    SCOPED_TRACE(wallZ);
    GameObject* wall = w.CreateObject("wall");
    wall->transform().SetPosition({0, 1, wallZ - 0.05f});
    wall->AddComponent<BoxCollider>()->SetSize({20, 20, 0.1f});
    rig->collisionMask = 0;
    w.Step(kDt);
    EXPECT_LT(cam->transform().position().z, wallZ - 0.1f) << "no mask: behind the wall";
    rig->collisionMask = ~0u;
    w.Step(kDt);
    const Vec3 p = cam->transform().position();
    EXPECT_GT(p.z, wallZ + 0.15f) << "in front of the wall, the sphere clear of it";
    EXPECT_LT(p.z, wallZ + 0.3f) << "as far out as the wall lets it";
    // Pulled in along its line of sight: it still looks at the focus.
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(focusAt - p)), 0.9999f);
    w.Destroy(wall);
    w.Step(kDt);
  }
  w.Step(kDt);
  ExpectVec(cam->transform().position(), rig->GoalPosition());
}

// A wall so close behind the target that the camera, pulled in front of it, would come
// nearer the focus than the rig's minimum: the camera rises over the focus instead, to
// where it keeps the minimum, stays in front of the wall and still looks at the focus.
// A wall that leaves the minimum free only pulls the camera in.
TEST_F(CameraRigTest, AWallTooCloseBehindLiftsTheCameraOverTheFocus) {
  FreeLookRig* rig = MakeRig("rig");  // the middle ring: 2.5 m up, 3 m behind (-z)
  rig->collisionRadius = 0.2f;
  rig->collisionMask = ~0u;
  rig->minDistance = 1.5f;
  const Vec3 focusAt = focus->transform().position();
  struct Case {
    float wallZ;
    bool rises;
  };
  for (const Case c : {Case{-0.6f, true}, Case{-1.0f, true}, Case{-2.2f, false}}) {
    SCOPED_TRACE(c.wallZ);
    GameObject* wall = w.CreateObject("wall");
    wall->transform().SetPosition({0, 1, c.wallZ - 0.05f});
    wall->AddComponent<BoxCollider>()->SetSize({20, 20, 0.1f});
    w.Step(kDt);
    const Vec3 p = cam->transform().position();
    EXPECT_GT(p.z, c.wallZ + 0.15f) << "in front of the wall, the sphere clear of it";
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(focusAt - p)), 0.9999f) << "looks at the focus";
    if (c.rises) {
      EXPECT_NEAR(glm::length(p - focusAt), 1.5f, 0.05f) << "at the minimum distance";
      EXPECT_GT(p.y - focusAt.y, 1.5f * std::sin(50.0f * kDeg2Rad)) << "above the focus, looking down";
    } else {
      EXPECT_GT(glm::length(p - focusAt), 1.5f);
      // Straight in along its line of sight, as without a minimum.
      const Vec3 goal = rig->GoalPosition();
      EXPECT_GT(glm::dot(glm::normalize(p - focusAt), glm::normalize(goal - focusAt)), 0.9999f);
    }
    w.Destroy(wall);
    w.Step(kDt);
  }
}

// The focus itself close beside a wall (a target sliding along it), the camera's place
// behind the target and through the wall: a sphere that starts against the wall does
// not see it, yet the camera stays on the focus's side, at two distances from the wall.
TEST_F(CameraRigTest, AFocusBesideAWallKeepsTheCameraOnItsSide) {
  FreeLookRig* rig = MakeRig("rig");  // the middle ring: 2.5 m up, 3 m behind
  rig->collisionRadius = 0.3f;
  rig->collisionMask = ~0u;
  rig->bindingMode = FreeLookRig::Binding::WorldSpace;
  rig->xAxis.value = -20;  // behind the target and toward +x, into the wall
  for (const float gap : {0.1f, 0.32f}) {
    SCOPED_TRACE(gap);
    GameObject* wall = w.CreateObject("wall");
    wall->transform().SetPosition({gap + 0.5f, 1, 0});
    wall->AddComponent<BoxCollider>()->SetSize({1, 20, 20});
    ASSERT_GT(rig->GoalPosition().x, gap) << "the goal lies in the wall";
    w.Step(kDt);
    EXPECT_LT(cam->transform().position().x, gap) << "the camera stays out of the wall";
    w.Destroy(wall);
    w.Step(kDt);
  }
}

TEST_F(CameraRigTest, WithoutACameraTheRigMovesItself) {
  FreeLookRig* rig = MakeRig("rig");
  rig->camera = nullptr;
  w.Step(kDt);
  ExpectVec(rig->transform().position(), rig->GoalPosition());
  ExpectVec(cam->transform().position(), {0, 0, 0});
}

}  // namespace
