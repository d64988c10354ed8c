/*
 * Covers three ways components reach one another: a cached single-instance lookup, references to
 * objects that may be destroyed, and operations sent by name. Destroyed objects stay until the end
 * of the next step, so the tests step the World before expecting them gone.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

using eng::World;

class Hub : public eng::Component {
 public:
  static Hub* Instance() { return eng::SingleInstance<Hub>::Get(); }
  int id = 0;
};

class User : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;
  int updates = 0, reached = 0;
  void Update() override {
    // Counted before the access and reached after it, so the gap between the two counters is the
    // number of Updates cut short.
    ++updates;
    target->name;  // throws when the target is gone: ends this Update only
    ++reached;
  }
};

TEST(SingleInstance, FindsActiveInstanceCachesItAndSearchesAgainAfterDestroy) {
  World w;
  EXPECT_EQ(Hub::Instance(), nullptr) << "never creates one";
  auto* a = w.CreateObject("a")->AddComponent<Hub>();
  a->id = 1;
  auto* inactive = w.CreateObject("b");
  inactive->SetActive(false);
  inactive->AddComponent<Hub>()->id = 2;
  EXPECT_EQ(Hub::Instance()->id, 1);
  w.Destroy(&a->gameObject());
  w.Step(0.02);
  EXPECT_EQ(Hub::Instance(), nullptr) << "the inactive one is not found";
  inactive->SetActive(true);
  EXPECT_EQ(Hub::Instance()->id, 2);
}

TEST(MissingReference, EndsOnlyThatCallbackAndTheNextFrameTriesAgain) {
  World w;
  auto* other = w.CreateObject("other");
  auto* u1 = w.CreateObject("u1")->AddComponent<User>();
  auto* u2 = w.CreateObject("u2")->AddComponent<User>();
  u1->target = other;
  u2->target = w.CreateObject("kept");
  w.Step(0.02);
  w.Destroy(other);  // goes at the end of the next frame
  w.Step(0.02);
  w.Step(0.02);
  w.Step(0.02);
  EXPECT_EQ(u1->updates, 4);
  // The target still exists during frames 1 and 2 and is gone in 3 and 4, so four Updates start
  // but only two get past the access.
  EXPECT_EQ(u1->reached, 2);
  EXPECT_EQ(u2->reached, 4) << "other components keep running";
}

TEST(Operations, SendMessageReachesEveryComponentWithTheOperation) {
  struct A : eng::Component {
    int got = 0;
    void Hit(int v) { got += v; }
    static void RegisterOps(eng::OpTable<A>& t) { t.Add("Hit", &A::Hit); }
  };
  struct B : eng::Component {
    float got = 0;
    void Hit(float v) { got += v; }
    static void RegisterOps(eng::OpTable<B>& t) { t.Add("Hit", &B::Hit); }
  };
  World w;
  auto* go = w.CreateObject("x");
  auto* a = go->AddComponent<A>();
  auto* b = go->AddComponent<B>();
  // One int argument serves both handlers: A takes it as 3 and B receives it converted to 3.0f.
  // The result is false when no component has the operation.
  EXPECT_TRUE(go->SendMessage("Hit", 3));
  EXPECT_EQ(a->got, 3);
  EXPECT_FLOAT_EQ(b->got, 3.0f);
  EXPECT_FALSE(go->SendMessage("Miss"));
}

}  // namespace
