#include <gtest/gtest.h>

#include "TraceComponent.h"
#include "engine/core/World.h"

namespace {

using coretest::Trace;
using coretest::Tracer;
using eng::World;

Trace gTrace;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace.clear();
    eng::SceneRegistry::Register("TestCity", [](World& w) {
      w.CreateObject("cityRoot")->AddComponent<Tracer>(&gTrace, "city");
    });
    eng::SceneRegistry::Register("TestLight", [](World& w) {
      w.CreateObject("sun")->AddComponent<Tracer>(&gTrace, "light");
    });
  }
};

TEST_F(SceneTest, AsyncLoadRunsProgressAndActivatesAfterAllow) {
  World w;
  auto op = w.LoadSceneAsync("TestCity");
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  w.Step(0.02);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(w.Find("cityRoot"), nullptr) << "not findable before activation";
  EXPECT_TRUE(gTrace.empty()) << "no Awake before activation";
  w.RunFrames(3, 0.02);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  w.Step(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(w.Find("cityRoot"), nullptr);
  EXPECT_EQ(w.activeScene()->name(), "TestCity");
  EXPECT_EQ(gTrace, (Trace{"city:Awake", "city:OnEnable"}));
}

TEST_F(SceneTest, SingleLoadReplacesScenesAdditiveKeepsThem) {
  World w;
  auto* old = w.CreateObject("old");
  eng::Ref<eng::GameObject> oldRef(old);
  auto* kept = w.CreateObject("kept");
  w.DontDestroyOnLoad(kept);
  ASSERT_TRUE(w.LoadScene("TestCity"));
  EXPECT_FALSE(oldRef);
  EXPECT_NE(w.Find("kept"), nullptr);
  ASSERT_TRUE(w.LoadScene("TestLight", eng::LoadSceneMode::Additive));
  EXPECT_EQ(w.sceneCount(), 2);
  EXPECT_EQ(w.activeScene()->name(), "TestCity");
  EXPECT_NE(w.Find("sun"), nullptr);
}

TEST_F(SceneTest, RefusedLoadsReportNotOk) {
  World w;
  auto unknown = w.LoadSceneAsync("NoSuchScene");
  EXPECT_TRUE(unknown->isDone());
  EXPECT_FALSE(unknown->ok());
  auto first = w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  auto twice = w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  EXPECT_TRUE(first->ok());
  EXPECT_FALSE(twice->ok()) << "already loading";
  w.RunFrames(3, 0.02);
  EXPECT_TRUE(first->isDone());
  auto again = w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  EXPECT_FALSE(again->ok()) << "already loaded";
}

TEST_F(SceneTest, UnloadWaitsForPendingLoadThenDestroysItsObjects) {
  World w;
  w.LoadScene("TestCity");
  auto load = w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  auto unload = w.UnloadSceneAsync("TestLight");
  EXPECT_TRUE(unload->ok());
  w.Step(0.02);
  EXPECT_FALSE(unload->isDone());
  w.Step(0.02);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(unload->isDone());
  w.Step(0.02);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(w.GetSceneByName("TestLight"), nullptr);
  EXPECT_EQ(w.Find("sun"), nullptr);
  EXPECT_EQ(gTrace, (Trace{"city:Awake", "city:OnEnable", "city:Start", "light:Awake", "light:OnEnable",
                           "light:Start", "light:OnDisable", "light:OnDestroy"}));
  // Swapping lighting scenes: unload one, load the other in the same frame.
  w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  w.RunFrames(3, 0.02);
  w.UnloadSceneAsync("TestLight");
  auto back = w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  EXPECT_TRUE(back->ok()) << "a load queued behind an unload of the same scene is allowed";
  w.RunFrames(4, 0.02);
  EXPECT_TRUE(back->isDone());
  EXPECT_NE(w.Find("sun"), nullptr);
}

TEST_F(SceneTest, ReloadingTheActiveSceneRebuildsIt) {
  World w;
  w.LoadScene("TestCity");
  eng::Ref<eng::GameObject> first(w.Find("cityRoot"));
  auto op = w.LoadSceneAsync("TestCity");
  w.RunFrames(3, 0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(first);
  EXPECT_NE(w.Find("cityRoot"), nullptr);
}

TEST_F(SceneTest, SceneTimeRestartsOnSingleLoad) {
  World w;
  w.RunFrames(50, 0.02);
  w.LoadSceneAsync("TestCity");
  w.RunFrames(2, 0.02);
  EXPECT_LT(w.time.timeSinceLevelLoad(), 0.05);
  EXPECT_GT(w.time.time(), 0.9);
}

TEST(Resources, InstantiateBuildsTreeAndUnknownPathGivesNull) {
  eng::Resources::Register("Test/Box", [](World& w) {
    auto* root = w.CreateObject("box");
    w.CreateObject("lid")->transform().SetParent(&root->transform());
    return root;
  });
  World w;
  auto* go = w.Instantiate("Test/Box", {1, 2, 3}, eng::Euler(0, 90, 0));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform().position(), eng::Vec3(1, 2, 3));
  EXPECT_NE(go->transform().Find("lid"), nullptr);
  EXPECT_EQ(w.Instantiate("Test/Missing"), nullptr);
}

}  // namespace
