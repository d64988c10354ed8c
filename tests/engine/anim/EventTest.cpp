/*
 * Checks when animation events fire and which components receive them. A clip carries named events
 * at given times; stepping the world advances the animator, which calls the operation registered
 * under that name on the components of its own object. Small listener components record the calls,
 * so each test compares a log or a counter with the frames it ran. The shared scene builds a
 * one-state controller around a clip, and the last test builds its own with two states.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimTestRig.h"

using namespace eng;
using animtest::Child;
using animtest::HoldClip;

namespace {

// Records the events it receives by name.
class Listener : public Component {
 public:
  std::vector<int> pings;
  int pongs = 0;
  void Ping(int n) { pings.push_back(n); }
  void Pong() { ++pongs; }
  // Events find their target by the string given here, so these names must match the ones passed
  // to AddEvent.
  static void RegisterOps(OpTable<Listener>& t) {
    t.Add("Ping", &Listener::Ping);
    t.Add("Pong", &Listener::Pong);
  }
};

// Another class with an operation of the same name.
class OtherListener : public Component {
 public:
  int pings = 0;
  // Takes no argument, yet it must still be called for an event that carries one.
  void Ping() { ++pings; }
  static void RegisterOps(OpTable<OtherListener>& t) { t.Add("Ping", &OtherListener::Ping); }
};

// Registers no operations; its presence must not disturb delivery to the others.
class Bystander : public Component {};

// The world is a member, so the raw pointers to its objects stay usable as long as the scene
// lives, unless a test destroys one.
struct Scene {
  World w;
  GameObject* rig = nullptr;
  Animator* anim = nullptr;
  Listener* listener = nullptr;

  // One state playing `clip`.
  explicit Scene(AnimationClipPtr clip) {
    rig = w.CreateObject("Rig");
    Child(w, rig, "A");
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("S", std::move(clip));
    anim = rig->AddComponent<Animator>();
    anim->SetController(c);
    listener = rig->AddComponent<Listener>();
  }
};

// The arguments 1 and 2 tell the two events apart in the recorded list.
AnimationClipPtr PingClip(bool loop) {
  auto clip = HoldClip("ping", "A", {0, 0, 0}, 1.0f, loop);
  clip->AddEvent(0.25f, "Ping", 1);
  clip->AddEvent(0.75f, "Ping", 2);
  return clip;
}

struct EventCase {
  const char* what;
  bool loop;
  std::vector<double> frames;  // frame lengths in seconds
  std::vector<int> expect;     // the Ping arguments received, in order
};

class EventTiming : public ::testing::TestWithParam<EventCase> {};

// An event belongs to the stretch of time a frame covers, not to the instant it ends on, so long
// frames must not lose it and a frame starting on it must not repeat it.
TEST_P(EventTiming, FireOnceEachPassAtTheirTime) {
  Scene s(PingClip(GetParam().loop));
  for (double dt : GetParam().frames) s.w.Step(dt);
  EXPECT_EQ(s.listener->pings, GetParam().expect) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventTiming,
    ::testing::Values(
        EventCase{"not yet", true, {0.125, 0.1}, {}},
        EventCase{"at its time exactly, once", true, {0.125, 0.125, 0.125}, {1}},
        EventCase{"small frames, one pass", true, std::vector<double>(45, 0.02), {1, 2}},
        EventCase{"a frame that skips over the event", true, {0.3125}, {1}},
        EventCase{"a frame that skips over two", true, {0.3125, 0.3125, 0.3125}, {1, 2}},
        EventCase{"second pass of a loop", true, std::vector<double>(10, 0.125), {1, 2, 1}},
        EventCase{"one-shot clip fires each event once", false, std::vector<double>(40, 0.125), {1, 2}}));

TEST(AnimationEvents, ReachEveryComponentOfTheAnimatorsObjectOnly) {
  Scene s(PingClip(true));
  auto* other = s.rig->AddComponent<OtherListener>();
  s.rig->AddComponent<Bystander>();
  auto* child = s.rig->transform().Find("A");
  // Same class as the rig's listener but one level down, so only the object it sits on can explain
  // its silence.
  auto* childListener = child->gameObject().AddComponent<Listener>();
  s.w.RunFrames(15, 0.02);  // past 0.25 s
  EXPECT_EQ(s.listener->pings, std::vector<int>{1});
  EXPECT_EQ(other->pings, 1);
  EXPECT_TRUE(childListener->pings.empty());
}

TEST(AnimationEvents, WithEventsOffTheClipPlaysAndCallsNothingUntilTurnedOn) {
  Scene s(PingClip(true));
  s.anim->fireEvents = false;
  s.w.RunFrames(15, 0.02);  // past 0.25 s
  EXPECT_TRUE(s.listener->pings.empty());
  EXPECT_GT(s.anim->GetCurrentStateInfo(0).normalizedTime, 0.25f) << "the clip still plays";
  // The event at 0.25 went by while events were off and must not be made up for. After 45 frames
  // in all the clip is at 0.9, so only the one at 0.75 is heard.
  s.anim->fireEvents = true;
  s.w.RunFrames(30, 0.02);  // past 0.75 s
  EXPECT_EQ(s.listener->pings, std::vector<int>{2});
}

TEST(AnimationEvents, UnknownNamesAreIgnoredAndLaterEventsStillFire) {
  auto clip = HoldClip("mixed", "A", {0, 0, 0}, 1.0f, false);
  // Both events share a time and the unknown one was added first, so giving up on it would also
  // lose the Pong.
  clip->AddEvent(0.1f, "NoSuchOperation");
  clip->AddEvent(0.1f, "Pong");
  Scene s(clip);
  s.w.RunFrames(10, 0.02);
  EXPECT_EQ(s.listener->pongs, 1);
}

TEST(AnimationEvents, EventAtTimeZeroFiresOnEntryAndDisabledAnimatorFiresNone) {
  auto clip = HoldClip("start", "A", {0, 0, 0}, 1.0f, false);
  clip->AddEvent(0, "Pong");
  Scene s(clip);
  // The first step must include time 0 itself, or an event placed there would be missed.
  s.w.Step(0.02);
  EXPECT_EQ(s.listener->pongs, 1);
  s.anim->SetEnabled(false);
  // Restarts the state at time 0 while the animator is off. The event there has to wait until the
  // animator is enabled and stepped again, which makes the second Pong.
  s.anim->Play("S", 0, 0);
  s.w.RunFrames(5, 0.02);
  EXPECT_EQ(s.listener->pongs, 1);
  s.anim->SetEnabled(true);
  s.w.Step(0.02);
  EXPECT_EQ(s.listener->pongs, 2);
}

// An event that plays another state: the switch shows from the next frame on.
class Switcher : public Component {
 public:
  Animator* anim = nullptr;
  // Calls back into the animator while it is still delivering events, so Play must be usable at
  // that point. The anim pointer has to be set before the event comes up.
  void GoOther() { anim->Play("Other", 0); }
  static void RegisterOps(OpTable<Switcher>& t) { t.Add("GoOther", &Switcher::GoOther); }
};

TEST(AnimationEvents, AnEventMayPlayAnotherState) {
  auto clip = HoldClip("first", "A", {0, 0, 0}, 1.0f, false);
  clip->AddEvent(0.5f, "GoOther");
  World w;
  auto* rig = w.CreateObject("Rig");
  auto* bone = Child(w, rig, "A");
  auto c = std::make_shared<AnimatorController>();
  auto& l = c->AddLayer("Base");
  // Added first and never played explicitly, so this test relies on the first state being the one
  // the layer starts in.
  l.AddState("S", clip);
  l.AddState("Other", HoldClip("other", "A", {1, 0, 0}));
  auto* anim = rig->AddComponent<Animator>();
  anim->SetController(c);
  rig->AddComponent<Switcher>()->anim = anim;
  // Runs to about 0.6 s, a few frames past the event at 0.5, so the new state has had time to pose
  // the bone.
  w.RunFrames(30, 0.02);
  EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "Other");
  EXPECT_FLOAT_EQ(bone->transform().localPosition().x, 1);
}

}  // namespace
