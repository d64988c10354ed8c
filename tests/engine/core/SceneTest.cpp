#include <gtest/gtest.h>

#include "TraceComponent.h"
#include "engine/core/World.h"
#include "tests/engine/prefs/LogCapture.h"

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
    // A scene that asks for its lighting scene while it is built.
    eng::SceneRegistry::Register("TestBench", [](World& w) {
      w.CreateObject("bench")->AddComponent<Tracer>(&gTrace, "bench");
      w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
    });
  }
};

// Looks for a component in the loaded scenes when it starts, as single-instance getters do.
class Seeker : public eng::Component {
 public:
  void Start() override { found = world().FindObjectOfType<Tracer>(true) != nullptr; }
  bool found = false;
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

// An object kept across scene changes carries every child with it, also those given to
// it after it was marked; a child taken out of it belongs to its new parent's scene.
TEST_F(SceneTest, KeptObjectsCarryTheirWholeSubtree) {
  World w;
  ASSERT_TRUE(w.LoadScene("TestCity"));
  auto* canvas = w.CreateObject("canvas");
  w.DontDestroyOnLoad(canvas);
  auto* banner = w.CreateObject("banner");  // made in the active scene, then moved under the kept root
  banner->transform().SetParent(&canvas->transform());
  auto* label = w.CreateObject("label");
  label->AddComponent<Tracer>(&gTrace, "label");
  label->transform().SetParent(&banner->transform());
  auto* leaving = w.CreateObject("leaving");
  leaving->transform().SetParent(&canvas->transform());
  leaving->transform().SetParent(&w.Find("cityRoot")->transform());  // back into the city
  eng::Ref<eng::GameObject> bannerRef(banner), labelRef(label), leavingRef(leaving);
  EXPECT_EQ(label->scene(), canvas->scene());
  EXPECT_EQ(leaving->scene(), w.Find("cityRoot")->scene());

  for (const char* next : {"TestLight", "TestCity", "TestCity"}) {
    ASSERT_TRUE(w.LoadScene(next)) << next;
    w.CreateObject("seeker")->AddComponent<Seeker>();
    w.RunFrames(2, 0.02);  // the seeker's Start walks every object, the kept ones included
    ASSERT_TRUE(bannerRef && labelRef) << "kept through the load of " << next;
    EXPECT_TRUE(w.FindObjectOfType<Seeker>()->found) << next;
    EXPECT_EQ(w.Find("canvas/banner/label"), label) << next;
    EXPECT_EQ(label->scene(), canvas->scene()) << next;
  }
  EXPECT_FALSE(leavingRef) << "went with the city it was moved into";
}

// Makes an object as it goes, in whatever scene is active then (`again`: one that does
// the same).
class Litterer : public eng::Component {
 public:
  explicit Litterer(bool again) : again(again) {}
  void OnDestroy() override {
    eng::GameObject* litter = world().CreateObject("litter");
    if (again) litter->AddComponent<Litterer>(true);
  }
  bool again;
};

// Objects made while a scene unloads, in that scene, go with it.
TEST_F(SceneTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
  for (bool again : {false, true}) {
    testlog::LogCapture log;
    World w;
    ASSERT_TRUE(w.LoadScene("TestCity"));
    w.CreateObject("litterbug")->AddComponent<Litterer>(again);
    ASSERT_TRUE(w.LoadScene("TestLight"));
    w.CreateObject("seeker")->AddComponent<Seeker>();
    w.RunFrames(2, 0.02);  // looks at every object left
    EXPECT_EQ(w.Find("litter"), nullptr) << again;
    EXPECT_EQ(w.FindObjectsOfType<Litterer>(true).size(), 0u) << again;
    EXPECT_EQ(log.errors().size(), again ? 1u : 0u) << "one line for objects that never stop making objects";
  }
}

// A scene reloaded over itself, or replaced by another load, ends with the additive
// scenes its build asked for, every time.
TEST_F(SceneTest, ReloadOverItselfKeepsItsAdditiveScenes) {
  testlog::LogCapture log;
  World w;
  w.LoadSceneAsync("TestBench");
  w.RunFrames(6, 0.02);
  ASSERT_NE(w.GetSceneByName("TestLight"), nullptr);
  for (int reload = 1; reload <= 4; ++reload) {
    eng::Ref<eng::GameObject> oldSun(w.Find("sun"));
    auto op = w.LoadSceneAsync(reload % 2 ? "TestBench" : w.activeScene()->name());
    EXPECT_TRUE(op->ok());
    w.RunFrames(6, 0.02);
    EXPECT_TRUE(op->isDone()) << reload;
    EXPECT_FALSE(oldSun) << "the old lighting went with the old scene, reload " << reload;
    EXPECT_EQ(w.sceneCount(), 2) << reload;
    ASSERT_NE(w.GetSceneByName("TestLight"), nullptr) << reload;
    EXPECT_EQ(w.activeScene()->name(), "TestBench") << reload;
    int suns = 0;
    for (int i = 0; i < w.sceneCount(); ++i)
      for (eng::GameObject* g : w.GetSceneAt(i)->GetRootGameObjects()) suns += g->name == "sun";
    EXPECT_EQ(suns, 1) << reload;
  }
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
  // A load queued behind nothing that takes the scene away is still refused.
  auto twice = w.LoadSceneAsync("TestLight", eng::LoadSceneMode::Additive);
  EXPECT_FALSE(twice->ok());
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
