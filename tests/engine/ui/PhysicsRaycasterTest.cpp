#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"

using eng::Vec2;
using eng::Vec3;
using Log = std::vector<std::string>;

namespace {

TEST(PhysicsRaycaster, PressesReachCollidersBehindTheInterface) {
  uitest::UiWorld ui({800, 600});
  eng::GameObject* camObj = ui.w.CreateObject("Camera");
  camObj->AddComponent<eng::Camera>();
  camObj->AddComponent<eng::ui::PhysicsRaycaster>();
  eng::GameObject* box = ui.w.CreateObject("Pump");
  box->transform().SetPosition({0, 0, 10});
  box->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
  Log log;
  box->AddComponent<uitest::Recorder>(&log, "pump");
  ui.Frame();

  ui.Click({400, 300});  // the middle of the screen looks straight at it
  EXPECT_EQ(log, (Log{"pump:down:-1", "pump:up:-1", "pump:click:-1"}));

  const auto hits = ui.w.Ext<eng::ui::EventSystem>().RaycastAll({400, 300});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 9 - 0.3f, 0.05f);  // from the near plane to the box's face

  // An interface graphic over it takes the press instead.
  log.clear();
  ui.Box("Panel", {400, 300}, {100, 100})->gameObject().AddComponent<uitest::Recorder>(&log, "panel");
  ui.Click({400, 300});
  EXPECT_EQ(log, (Log{"panel:down:-1", "panel:up:-1", "panel:click:-1"}));

  log.clear();
  ui.Click({20, 20});  // misses the box
  EXPECT_TRUE(log.empty());
}

}  // namespace
