/*
 * Drives routines and delayed invokes through a World stepped by hand, with fixed 0.02 s frames so
 * that each wait ends on a predictable frame. Runner's coroutines write to a log or bump a
 * counter, and the tests read these to learn when a body ran. StartRoutine runs a body up to its
 * first co_await at once; later parts run inside World::Step. Log entries that carry a frame
 * number pin the timing exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

using eng::World;

class Runner : public eng::Component {
 public:
  std::vector<std::string> log;
  int calls = 0;

  eng::Routine Waits(double seconds) {
    log.push_back("begin@" + std::to_string(world().time.frameCount()));
    co_await eng::WaitSeconds{seconds};
    log.push_back("scaled@" + std::to_string(world().time.frameCount()));
  }
  eng::Routine RealWaits(double seconds) {
    co_await eng::WaitRealSeconds{seconds};
    log.push_back("real@" + std::to_string(world().time.frameCount()));
  }
  eng::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("frame" + std::to_string(i));
      co_await eng::NextFrame{};
    }
  }
  eng::Routine Forever() {
    for (;;) {
      ++calls;
      co_await eng::NextFrame{};
    }
  }
  eng::Routine EndOfFrames() {
    co_await eng::EndOfFrame{};
    log.push_back("eof@" + std::to_string(world().time.frameCount()));
  }
  void Ping() { log.push_back("ping@" + std::to_string(world().time.frameCount())); }
  // Not a coroutine itself: it has no co_await and just hands on the routine made by Frames.
  eng::Routine Named() { return Frames(3); }
  static void RegisterOps(eng::OpTable<Runner>& t) {
    t.Add("Ping", &Runner::Ping);
    t.AddRoutine("Named", &Runner::Named);
  }
};

TEST(Routines, FirstStepRunsAtOnceThenOncePerFrame) {
  World w;
  auto* r = w.CreateObject("r")->AddComponent<Runner>();
  r->StartRoutine("frames", r->Frames(3));
  EXPECT_EQ(r->log, (std::vector<std::string>{"frame0"}));
  w.Step(0.02);
  w.Step(0.02);
  // The log is already full after two steps, but the routine is still suspended in its last
  // NextFrame. This third step resumes it, ends the loop and brings the running count to 0.
  w.Step(0.02);
  EXPECT_EQ(r->log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
  EXPECT_EQ(w.runningRoutines(), 0u);
}

struct ScaleCase {
  float scale;
  int scaledFrame;  // -1: never within the run
  int realFrame;
};

class WaitAtScale : public ::testing::TestWithParam<ScaleCase> {};

// 0.1 s waits at 0.02 s frames: the real wait ignores the time scale, the scaled one follows it.
TEST_P(WaitAtScale, ScaledAndRealWaits) {
  World w;
  w.time.timeScale = GetParam().scale;
  auto* r = w.CreateObject("r")->AddComponent<Runner>();
  // Waits start in frame 1, so 0.1 s of real time ends five frames later, in frame 6. At scale 0.5
  // a frame adds only 0.01 s, so the scaled wait takes ten frames and ends in 11; at scale 0 it
  // doesn't end.
  w.Step(0.02);  // frame 1
  r->StartRoutine("w", r->Waits(0.1));
  r->StartRoutine("rw", r->RealWaits(0.1));
  w.RunFrames(20, 0.02);
  auto find = [&](const std::string& prefix) {
    for (auto& s : r->log)
      if (s.rfind(prefix, 0) == 0) return std::stoi(s.substr(prefix.size()));
    return -1;
  };
  EXPECT_EQ(find("scaled@"), GetParam().scaledFrame);
  EXPECT_EQ(find("real@"), GetParam().realFrame);
}

INSTANTIATE_TEST_SUITE_P(Core, WaitAtScale,
                         ::testing::Values(ScaleCase{1.0f, 6, 6}, ScaleCase{0.5f, 11, 6}, ScaleCase{0.0f, -1, 6}));

TEST(Routines, StopByNameStopsEveryCopyAndByHandleOnlyOne) {
  World w;
  auto* r = w.CreateObject("r")->AddComponent<Runner>();
  auto h1 = r->StartRoutine("loop", r->Forever());
  r->StartRoutine("loop", r->Forever());
  r->StartRoutine("other", r->Forever());
  EXPECT_EQ(r->calls, 3);
  w.Step(0.02);
  EXPECT_EQ(r->calls, 6);
  r->StopRoutine(h1);
  w.Step(0.02);
  // One "loop" copy and "other" are left, so the count goes from 6 to 8. Stopping by name then
  // leaves only "other", giving 9.
  EXPECT_EQ(r->calls, 8);
  r->StopRoutine("loop");
  w.Step(0.02);
  EXPECT_EQ(r->calls, 9);
}

TEST(Routines, EndWhenObjectIsDeactivatedOrDestroyed) {
  World w;
  auto* go = w.CreateObject("r");
  auto* r = go->AddComponent<Runner>();
  r->StartRoutine("loop", r->Forever());
  go->SetActive(false);
  go->SetActive(true);
  w.Step(0.02);
  // Deactivating ended the routine for good: the one call is from its start, and activating again
  // does not resume it.
  EXPECT_EQ(r->calls, 1);
  r->StartRoutine("loop", r->Forever());
  w.Destroy(go);
  w.Step(0.02);
  EXPECT_EQ(w.runningRoutines(), 0u);
}

TEST(Routines, EndOfFrameResumesInTheSameFrame) {
  World w;
  auto* r = w.CreateObject("r")->AddComponent<Runner>();
  w.Step(0.02);
  r->StartRoutine("eof", r->EndOfFrames());
  w.Step(0.02);
  // Started after frame 1, it waits for the end of the next step, which is frame 2.
  EXPECT_EQ(r->log, (std::vector<std::string>{"eof@2"}));
}

TEST(Routines, StartByRegisteredName) {
  World w;
  auto* r = w.CreateObject("r")->AddComponent<Runner>();
  EXPECT_TRUE(r->StartRoutine("Named"));
  EXPECT_FALSE(r->StartRoutine("NoSuchRoutine"));
  // The single entry is "frame0", written at once by the first step of Named.
  EXPECT_EQ(r->log.size(), 1u);
}

TEST(Invoke, RunsAfterScaledSecondsAllPendingCopiesCancelByName) {
  World w;
  auto* r = w.CreateObject("r")->AddComponent<Runner>();
  r->Invoke("Ping", 0.1f);
  r->Invoke("Ping", 0.1f);
  r->Invoke("Unknown", 0.1f);  // logs once, schedules nothing
  // Four frames reach 0.08 s, short of the 0.1 s delay; the fifth reaches it, hence "ping@5" for
  // both copies.
  w.RunFrames(4, 0.02);
  EXPECT_TRUE(r->log.empty());
  EXPECT_TRUE(r->IsInvoking("Ping"));
  w.RunFrames(2, 0.02);
  EXPECT_EQ(r->log, (std::vector<std::string>{"ping@5", "ping@5"}));
  r->Invoke("Ping", 0.05f);
  r->CancelInvoke("Ping");
  w.RunFrames(10, 0.02);
  EXPECT_EQ(r->log.size(), 2u);
}

TEST(Invoke, FollowsTimeScaleAndIsDroppedOnDestroy) {
  World w;
  w.time.timeScale = 0.5f;
  auto* go = w.CreateObject("r");
  auto* r = go->AddComponent<Runner>();
  r->Invoke("Ping", 0.1f);
  w.RunFrames(9, 0.02);  // 0.09 s scaled
  EXPECT_TRUE(r->log.empty());
  w.RunFrames(1, 0.02);
  EXPECT_EQ(r->log.size(), 1u);
  // At half speed this needs two frames, so it is still pending when the object is destroyed.
  r->Invoke("Ping", 0.02f);
  w.Destroy(go);
  w.RunFrames(5, 0.02);  // must not touch the destroyed component
}

}  // namespace
