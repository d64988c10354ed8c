/*
 * Checks when and in what order a world calls its components' callbacks, by having components
 * write into a shared Trace that is compared with the expected sequence. A table of scripts, each
 * run on a fresh world, covers activation, enabling, destruction and scene loading; the tests
 * after it cover execution order, fixed steps, objects spawned in mid-frame, and handles. Scripts
 * push markers starting with "--" among the callbacks, which shows whether a call came at once or
 * only in the next Step. Components hold a bare pointer to the trace, so it has to be declared
 * before the world and outlive it. Execution orders and scenes are registered through static
 * calls, not on a world.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TraceComponent.h"
#include "engine/core/World.h"

using namespace coretest;
using eng::World;

namespace {

struct LifecycleCase {
  const char* name;
  // Gets the trace as well as the world, so that a script can add markers or clear what its setup
  // has written.
  std::function<void(World&, Trace&)> script;
  Trace expected;
};

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, TraceMatches) {
  Trace trace;  // outlives the world, whose teardown still calls OnDisable/OnDestroy
  World w;
  GetParam().script(w, trace);
  // Compared while the world is still alive, so the calls made by its teardown come too late to
  // count.
  EXPECT_EQ(trace, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"CreateRunsAwakeEnableAtOnceStartBeforeFirstUpdate",
     [](World& w, Trace& t) {
       auto* c = w.CreateObject("a")->AddComponent<Tracer>(&t, "a");
       t.push_back("--frame");
       // The per-frame callbacks are recorded only with this flag on. Awake, OnEnable, Start,
       // OnDisable and OnDestroy are recorded without it, which keeps most expected traces short.
       c->traceSteps = true;
       w.Step(0.02);
     },
     {"a:Awake", "a:OnEnable", "--frame", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"DisableAndEnableComponent",
     [](World& w, Trace& t) {
       auto* c = w.CreateObject("a")->AddComponent<Tracer>(&t, "a");
       w.Step(0.02);
       c->SetEnabled(false);
       // Repeating the same state must do nothing: the trace has a single OnDisable. No Step
       // follows, so both callbacks come from within SetEnabled.
       c->SetEnabled(false);
       c->SetEnabled(true);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable"}},
    {"AddedToInactiveObjectAwakesOnFirstActivation",
     [](World& w, Trace& t) {
       auto* go = w.CreateObject("a");
       go->SetActive(false);
       go->AddComponent<Tracer>(&t, "a");
       // A whole frame passes without a single callback, not even Awake, because the object is
       // inactive.
       w.Step(0.02);
       t.push_back("--activate");
       go->SetActive(true);
       w.Step(0.02);
     },
     {"--activate", "a:Awake", "a:OnEnable", "a:Start"}},
    {"DisabledComponentAwakesButNeverStarts",
     [](World& w, Trace& t) {
       auto* go = w.CreateObject("a");
       go->SetActive(false);
       auto* c = go->AddComponent<Tracer>(&t, "a");
       // Awake depends only on the object being active, while OnEnable and Start also need the
       // component to be enabled. Activating the object therefore gives Awake alone.
       c->SetEnabled(false);
       go->SetActive(true);
       w.Step(0.02);
     },
     {"a:Awake"}},
    {"DeactivatingParentDisablesChildren",
     [](World& w, Trace& t) {
       auto* p = w.CreateObject("p");
       auto* ch = w.CreateObject("c");
       ch->transform().SetParent(&p->transform());
       ch->AddComponent<Tracer>(&t, "c");
       // The child's own flag stays true while its parent switches it off in effect, which is why
       // reactivating the parent is enough to bring it back. Awake is not repeated.
       p->SetActive(false);
       EXPECT_FALSE(ch->activeInHierarchy());
       EXPECT_TRUE(ch->activeSelf());
       p->SetActive(true);
     },
     {"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}},
    {"DestroyIsDeferredToEndOfFrame",
     [](World& w, Trace& t) {
       auto* go = w.CreateObject("a");
       auto* c = go->AddComponent<Tracer>(&t, "a");
       w.Step(0.02);
       // The handle tests as false once its object is destroyed, so it tells a pending destruction
       // from a finished one.
       eng::Ref<eng::GameObject> ref(go);
       w.Destroy(go);
       t.push_back(ref ? "--still-there" : "--gone");
       // The component can still be used here because the destruction is pending. With the flag
       // on, the trace shows that the next Step gives the object no further FixedUpdate or Update,
       // only OnDisable and OnDestroy.
       c->traceSteps = true;
       w.Step(0.02);
       t.push_back(ref ? "--still-there" : "--gone");
     },
     {"a:Awake", "a:OnEnable", "a:Start", "--still-there", "a:OnDisable", "a:OnDestroy", "--gone"}},
    {"DestroyParentDestroysChildrenFirst",
     [](World& w, Trace& t) {
       auto* p = w.CreateObject("p");
       auto* ch = w.CreateObject("c");
       ch->transform().SetParent(&p->transform());
       p->AddComponent<Tracer>(&t, "p");
       ch->AddComponent<Tracer>(&t, "c");
       // Drops the Awake and OnEnable entries of the setup. The child then finishes both its
       // callbacks before the parent gets its first, and neither has a Start because no frame ran.
       t.clear();
       w.Destroy(p);
       w.Step(0.02);
     },
     {"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}},
    {"NeverAwokenComponentGetsNoOnDestroy",
     [](World& w, Trace& t) {
       auto* go = w.CreateObject("a");
       go->SetActive(false);
       go->AddComponent<Tracer>(&t, "a");
       // The object was never active, so Awake never ran, and OnDestroy is only called to match an
       // Awake. The expected trace is empty.
       w.Destroy(go);
       w.Step(0.02);
     },
     {}},
    {"BuildScopeDefersAwakeUntilTreeIsComplete",
     [](World& w, Trace& t) {
       {
         // Holds back Awake and OnEnable until the scope is destroyed at the closing brace, so
         // that a component can already find the whole tree in its Awake. Without it AddComponent
         // would wake the root before the child exists.
         World::BuildScope scope(w);
         auto* root = w.CreateObject("root");
         root->AddComponent<Tracer>(&t, "root");
         auto* ch = w.CreateObject("child");
         ch->transform().SetParent(&root->transform());
         ch->AddComponent<Tracer>(&t, "child");
         t.push_back("--scope-end");
       }
     },
     {"--scope-end", "root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}},
    {"DisabledAtCreationStartsOnceWhenEnabledFramesLater",
     [](World& w, Trace& t) {
       Tracer* c = nullptr;
       {
         // The scope makes it possible to disable the component before it is woken; otherwise
         // AddComponent would already have called OnEnable.
         World::BuildScope scope(w);
         c = w.CreateObject("a")->AddComponent<Tracer>(&t, "a");
         c->SetEnabled(false);
       }
       c->traceSteps = true;
       // Five frames without a Start must not lose it. It comes in the first frame after enabling,
       // and the second frame doesn't repeat it.
       w.RunFrames(5, 0.02);
       t.push_back("--enable");
       c->SetEnabled(true);
       w.RunFrames(2, 0.02);
     },
     {"a:Awake", "--enable", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:FixedUpdate",
      "a:Update", "a:LateUpdate"}},
    {"DeactivatedBeforeFirstFrameStartsWhenActivatedLater",
     [](World& w, Trace& t) {
       auto* p = w.CreateObject("p");
       auto* ch = w.CreateObject("c");
       ch->transform().SetParent(&p->transform());
       ch->AddComponent<Tracer>(&t, "c")->traceSteps = true;
       // Awake and OnEnable have already run, but Start was still waiting for the first frame. It
       // has to wait through the inactive frames and come after the second OnEnable.
       p->SetActive(false);
       w.RunFrames(3, 0.02);
       t.push_back("--activate");
       p->SetActive(true);
       w.Step(0.02);
     },
     {"c:Awake", "c:OnEnable", "c:OnDisable", "--activate", "c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update",
      "c:LateUpdate"}},
    {"MovedFromAnInactiveParentToAnActiveOneStartsInThatFrame",
     [](World& w, Trace& t) {
       auto* off = w.CreateObject("off");
       auto* on = w.CreateObject("on");
       off->SetActive(false);
       auto* ch = w.CreateObject("c");
       // Attached before the component is added, so the child is inactive through its parent and
       // isn't woken yet.
       ch->transform().SetParent(&off->transform());
       ch->AddComponent<Tracer>(&t, "c")->traceSteps = true;
       w.RunFrames(3, 0.02);
       t.push_back("--move");
       // Moving it is all that makes the child active; no SetActive is called. It must get Awake,
       // OnEnable, Start and every pass within the very next frame.
       ch->transform().SetParent(&on->transform());
       w.Step(0.02);
     },
     {"--move", "c:Awake", "c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}},
    {"DestroyedBeforeItsStartIsNeverStarted",
     [](World& w, Trace& t) {
       auto* a = w.CreateObject("a");
       Tracer* waiting = nullptr;
       {
         World::BuildScope scope(w);
         waiting = a->AddComponent<Tracer>(&t, "a");
         waiting->SetEnabled(false);
       }
       auto* b = w.CreateObject("b");
       b->AddComponent<Tracer>(&t, "b");
       // Destroys only the component and leaves its object alive, while the next line destroys a
       // whole object. The disabled component gets OnDestroy without OnDisable, since it was never
       // enabled.
       w.Destroy(waiting);
       w.Destroy(b);
       t.push_back("--frame");
       w.Step(0.02);
       // Later frames look for components to start again; the destroyed ones are gone.
       t.push_back("--frame");
       w.CreateObject("c")->AddComponent<Tracer>(&t, "c");
       w.Step(0.02);
     },
     {"a:Awake", "b:Awake", "b:OnEnable", "--frame", "a:OnDestroy", "b:OnDisable", "b:OnDestroy", "--frame", "c:Awake",
      "c:OnEnable", "c:Start"}},
    {"AStartThatLoadsASceneAtOnceEndsTheOldObjectsUnstarted",
     [](World& w, Trace& t) {
       // The scene's function keeps a reference to this script's trace, so the scene may only be
       // loaded while that trace exists.
       eng::SceneRegistry::Register("LifecycleNext", [&t](World& next) {
         next.CreateObject("n")->AddComponent<Tracer>(&t, "n")->traceSteps = true;
       });
       struct Loader : Tracer {
         using Tracer::Tracer;
         // Records its own Start first, because after the load the object no longer exists. "b" is
         // destroyed with its Start still waiting and never gets it, while the new scene's "n" is
         // woken, started and run through all passes of the same frame.
         void Start() override {
           Tracer::Start();
           // Destroys this object and "b" at once; nothing here is touched afterwards.
           world().LoadScene("LifecycleNext");
         }
       };
       w.CreateObject("a")->AddComponent<Loader>(&t, "a");
       w.CreateObject("b")->AddComponent<Tracer>(&t, "b");
       t.push_back("--frame");
       w.Step(0.02);
     },
     {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "--frame", "a:Start", "a:OnDisable", "a:OnDestroy",
      "b:OnDisable", "b:OnDestroy", "n:Awake", "n:OnEnable", "n:Start", "n:FixedUpdate", "n:Update", "n:LateUpdate"}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Core, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records only Start and Update, so that expected traces about ordering aren't filled with the
// other callbacks. The trace is borrowed, not owned.
class Ordered : public eng::Component {
 public:
  Ordered(Trace* t, std::string n) : trace(t), name(std::move(n)) {}
  void Start() override { trace->push_back(name + ":Start"); }
  void Update() override { trace->push_back(name + ":Update"); }
  Trace* trace;
  std::string name;
};
// Adds no behaviour. It exists because execution order is set per class, and this gives the tests
// a second class to order.
class EarlyOrdered : public Ordered {
  using Ordered::Ordered;
};

TEST(Lifecycle, ExecutionOrderRunsEarlierClassesFirstIncludingStart) {
  // Lower numbers run first. The "late" object is created first, so creation order alone would
  // give the opposite result.
  eng::ExecutionOrder::Set<EarlyOrdered>(-100);
  World w;
  Trace t;
  w.CreateObject("late")->AddComponent<Ordered>(&t, "late");
  w.CreateObject("early")->AddComponent<EarlyOrdered>(&t, "early");
  w.Step(0.02);
  EXPECT_EQ(t, (Trace{"early:Start", "late:Start", "early:Update", "late:Update"}));
}

class SpawningOrdered : public Ordered {
 public:
  using Ordered::Ordered;
  void Start() override {
    // Recorded before the spawning, so "b:Start" stands ahead of everything it creates.
    Ordered::Start();
    world().CreateObject("b1")->AddComponent<Ordered>(trace, "b1");
    world().CreateObject("b2")->AddComponent<EarlyOrdered>(trace, "b2");
  }
};

TEST(Lifecycle, StartsFollowExecutionOrderThenCreationIncludingThoseCreatedByAStart) {
  eng::ExecutionOrder::Set<EarlyOrdered>(-100);
  World w;
  Trace t;
  // Waits, disabled, from an earlier frame: it was created first, so it starts first
  // among its class.
  auto* x = w.CreateObject("x")->AddComponent<Ordered>(&t, "x");
  x->SetEnabled(false);
  w.Step(0.02);
  w.CreateObject("a")->AddComponent<Ordered>(&t, "a");
  w.CreateObject("b")->AddComponent<SpawningOrdered>(&t, "b");
  w.CreateObject("c")->AddComponent<Ordered>(&t, "c");
  w.CreateObject("e")->AddComponent<EarlyOrdered>(&t, "e");
  x->SetEnabled(true);
  w.Step(0.02);
  // The first round starts "e" by its order of -100, then x, a, b, c by creation. The two objects
  // made by b's Start wait until that round is over and are then sorted among themselves, b2
  // before b1. Updates sort old and new together, which moves b2 up behind "e" and leaves b1 last.
  EXPECT_EQ(t, (Trace{"e:Start", "x:Start", "a:Start", "b:Start", "c:Start", "b2:Start", "b1:Start", "e:Update",
                      "b2:Update", "x:Update", "a:Update", "b:Update", "c:Update", "b1:Update"}));
}

TEST(Lifecycle, FixedStepsFollowElapsedTimeAndAreCapped) {
  struct Counter : eng::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  World w;
  auto* c = w.CreateObject("a")->AddComponent<Counter>();
  w.Step(0.0);
  w.Step(0.05);  // 2 steps, 0.01 carried
  EXPECT_EQ(c->steps, 2);
  w.Step(0.01);  // carried 0.01 + 0.01 = one more
  EXPECT_EQ(c->steps, 3);
  // At 0.02 s a step, 10 s would need 500 steps; the cap keeps one long frame from causing even
  // longer ones.
  w.Step(10.0);  // a stall: capped by maximumDeltaTime and the step limit
  EXPECT_LE(c->steps, 3 + w.maxFixedStepsPerFrame);
  w.time.timeScale = 0;
  const int before = c->steps;
  // With a time scale of 0, frames still run but no time builds up for fixed steps.
  w.RunFrames(10, 0.02);
  EXPECT_EQ(c->steps, before);
}

TEST(Lifecycle, ObjectsSpawnedByAStartAreStartedBeforeTheFixedStep) {
  // A spawner's Start creates the player; the player must be started before the first
  // fixed step and its physics events reach it.
  struct Spawned : Tracer {
    using Tracer::Tracer;
  };
  struct Spawner : eng::Component {
    Trace* trace = nullptr;
    void Start() override {
      trace->push_back("spawner:Start");
      auto* s = world().CreateObject("spawned")->AddComponent<Spawned>(trace, "spawned");
      s->traceSteps = true;
    }
  };
  Trace t;  // outlives the world, whose teardown still traces
  World w;
  w.CreateObject("spawner")->AddComponent<Spawner>()->trace = &t;
  w.Step(0.02);
  // The range below takes the first five entries, which is only valid if there are that many.
  // Later entries are left out because only the order up to the first fixed step matters here.
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(Trace(t.begin(), t.begin() + 5),
            (Trace{"spawner:Start", "spawned:Awake", "spawned:OnEnable", "spawned:Start", "spawned:FixedUpdate"}));
}

TEST(Lifecycle, AnObjectShownInAnUpdateIsStartedAndLateUpdatedBeforeTheFrameEnds) {
  // A key handled in an Update shows a camera rig; the rig must place its camera in its
  // LateUpdate of that frame, before the frame is drawn.
  struct Shower : eng::Component {
    eng::GameObject* target = nullptr;
    Trace* trace = nullptr;
    void Update() override {
      // Shows the rig only once; in later frames it is already active and nothing is recorded.
      if (target->activeSelf()) return;
      trace->push_back("shower:Update shows");
      target->SetActive(true);
    }
  };
  Trace t;
  World w;
  auto* hidden = w.CreateObject("rig");
  hidden->SetActive(false);
  hidden->AddComponent<Tracer>(&t, "rig")->traceSteps = true;
  auto* shower = w.CreateObject("shower")->AddComponent<Shower>();
  shower->target = hidden;
  shower->trace = &t;
  w.Step(0.02);
  t.push_back("--frame end");
  // The rig is activated during the Update pass, so it gets no FixedUpdate or Update in this
  // frame, but its Start still comes before its LateUpdate.
  EXPECT_EQ(t, (Trace{"shower:Update shows", "rig:Awake", "rig:OnEnable", "rig:Start", "rig:LateUpdate",
                      "--frame end"}));
}

TEST(Lifecycle, HandlesCompareEmptyAfterDestruction) {
  World w;
  auto* go = w.CreateObject("a");
  auto* c = go->AddComponent<eng::Component>();
  eng::Ref<eng::GameObject> g(go);
  eng::Ref<eng::Component> r(c);
  EXPECT_TRUE(g && r);
  // Only the object is destroyed, yet the handle to its component must become empty too.
  w.Destroy(go);
  w.Step(0.02);
  EXPECT_FALSE(g);
  EXPECT_FALSE(r);
  EXPECT_TRUE(r == nullptr);
  // Testing or comparing an empty handle is allowed, but reaching through it throws instead of
  // touching a destroyed component.
  EXPECT_THROW((void)r->enabled(), eng::MissingReference);
}

// Components left out of a pass for want of a callback: every class still gets each
// callback it has, in execution order, through enabling, destruction in the middle of a
// pass and objects added by a callback; one that has none is never called again.
TEST(Lifecycle, APassSkipsOnlyTheClassesWithoutItsCallback) {
  struct OnlyUpdate : eng::Component {
    Trace* t = nullptr;
    std::string tag;
    void Update() override { t->push_back(tag + ":U"); }
  };
  struct OnlyLate : eng::Component {
    Trace* t = nullptr;
    std::string tag;
    void LateUpdate() override { t->push_back(tag + ":L"); }
  };
  // Its Update comes from OnlyUpdate, its LateUpdate is its own.
  struct Both : OnlyUpdate {
    void LateUpdate() override { t->push_back(tag + ":L"); }
  };
  // Ordered before everything else, though created last.
  struct First : OnlyUpdate {};
  eng::ExecutionOrder::Set<First>(-50);
  // In its Update, replaces the scene at once: what comes after it in the pass is
  // destroyed in the middle of the pass.
  struct Loader : eng::Component {
    bool go = false;
    void Update() override {
      if (!go) return;
      // Cleared before the load, since no member may be touched once the scene has been replaced.
      go = false;
      world().LoadScene("PassesOutra");  // this component is gone when it returns
    }
  };
  Trace t;
  World w;
  // Works for any component with members `t` and `tag`, and returns its own type so the caller can
  // keep the pointer. Both are set after AddComponent, which is early enough because they are
  // first used in a frame.
  const auto make = [&](auto* c, const char* tag) {
    c->t = &t;
    c->tag = tag;
    return c;
  };
  Loader* loader = nullptr;
  OnlyLate* b = nullptr;
  eng::SceneRegistry::Register("PassesPrimeira", [&](World& sw) {
    loader = sw.CreateObject("loader")->AddComponent<Loader>();
    make(sw.CreateObject("a")->AddComponent<OnlyUpdate>(), "a");
    // Fifty components without any callback stand between the ones that have one; leaving them out
    // must not disturb the order of the rest.
    for (int i = 0; i < 50; ++i) sw.CreateObject("idle")->AddComponent<eng::Component>();
    b = make(sw.CreateObject("b")->AddComponent<OnlyLate>(), "b");
    make(sw.CreateObject("c")->AddComponent<Both>(), "c");
  });
  eng::SceneRegistry::Register("PassesOutra",
                               [&](World& sw) { make(sw.CreateObject("novo")->AddComponent<OnlyUpdate>(), "novo"); });
  ASSERT_TRUE(w.LoadScene("PassesPrimeira"));
  // A few frames pass first so that the frame compared below is an ordinary one, with nothing left
  // to start.
  for (int f = 0; f < 3; ++f) w.Step(0.02);
  t.clear();
  w.Step(0.02);
  // All updates come before all late updates, and "c" appears in both because it has one callback
  // inherited and one of its own.
  EXPECT_EQ(t, (Trace{"a:U", "c:U", "b:L", "c:L"}));

  b->SetEnabled(false);
  t.clear();
  w.Step(0.02);
  EXPECT_EQ(t, (Trace{"a:U", "c:U", "c:L"}));
  b->SetEnabled(true);
  // Both are added between frames. "d" joins behind "c" by creation, while "e", created last,
  // moves to the front by its order of -50.
  make(w.CreateObject("d")->AddComponent<OnlyUpdate>(), "d");
  make(w.CreateObject("e")->AddComponent<First>(), "e");
  t.clear();
  w.Step(0.02);
  EXPECT_EQ(t, (Trace{"e:U", "a:U", "c:U", "d:U", "b:L", "c:L"}));

  // The loader was created before a, c and d, so of the old scene only "e" still runs ahead of it.
  // Over the two frames "novo" gets a single Update: it isn't added to the pass that created it,
  // only to the next frame's.
  loader->go = true;
  t.clear();
  w.Step(0.02);
  w.Step(0.02);
  // e runs before the loader; after it nothing of the old scene runs, the new one's does.
  EXPECT_EQ(t, (Trace{"e:U", "novo:U"}));
}

}  // namespace
