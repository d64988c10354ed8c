// Key presses as the frame reads them from SDL's events: the events are scripted, the
// world's input polls the SDL source once per frame, and a press is what GetKeyDown says.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace {

// Feeds hand-made events straight to the SDL source, with no window or event queue. Events sent
// between two steps wait in the source until the next step polls it, so the order of Send and
// Frame calls in a test decides what falls between two polls.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    world.Ext<eng::Input>().SetSource(sdl);
  }
  void Send(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    sdl->Handle(e);
  }
  // Both events arrive before any poll, so at the next poll the key is already up again.
  void Tap(SDL_Scancode sc) {
    Send(sc, true);
    Send(sc, false);
  }
  // One frame; what the frame read of `k`.
  struct Read {
    // held is the state in that frame; down and up are true only in the frame where the press or
    // release is seen.
    bool held, down, up;
  };
  Read Frame(eng::Key k) {
    // Each call spends a whole frame. Reading two keys from the same frame takes one step and two
    // direct queries instead.
    world.Step(1.0 / 20.0);
    const eng::Input& in = world.Ext<eng::Input>();
    return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
  }
  // Presses of `k` over `frames` frames with no further events.
  int Presses(eng::Key k, int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) n += Frame(k).down ? 1 : 0;
    return n;
  }

  eng::World world;
  std::shared_ptr<eng::SdlInput> sdl = std::make_shared<eng::SdlInput>();
};

TEST_F(SdlInputTest, ATapBetweenTwoPollsIsOnePressInTheNextFrame) {
  // A poll with the key up comes first, so the tap is judged against a known state.
  Frame(eng::Key::C);
  Tap(SDL_SCANCODE_C);
  const Read r = Frame(eng::Key::C);
  EXPECT_TRUE(r.down) << "the tap is a press in the next frame";
  EXPECT_TRUE(r.held);
  const Read after = Frame(eng::Key::C);
  EXPECT_FALSE(after.held);
  EXPECT_TRUE(after.up) << "and a release in the frame after";
  EXPECT_EQ(Presses(eng::Key::C, 5), 0);
}

// The key is down at both polls, so comparing the two states alone would show no change. The press
// has to come from the events in between.
TEST_F(SdlInputTest, HeldReleasedAndPressedAgainBetweenTwoPollsIsASecondPress) {
  Send(SDL_SCANCODE_C, true);
  EXPECT_TRUE(Frame(eng::Key::C).down);
  Send(SDL_SCANCODE_C, false);
  Send(SDL_SCANCODE_C, true);
  const Read r = Frame(eng::Key::C);
  EXPECT_TRUE(r.held);
  EXPECT_TRUE(r.down) << "held at both polls, yet pressed again in between";
  Send(SDL_SCANCODE_C, false);
  EXPECT_TRUE(Frame(eng::Key::C).up);
}

// Presses that pile up are handed out one a frame. Two taps read as true, true, false, false over
// four frames.
TEST_F(SdlInputTest, EveryTapBetweenTwoPollsIsAPressOfItsOwnFrame) {
  for (int taps : {2, 3}) {
    SCOPED_TRACE(taps);
    Frame(eng::Key::V);
    for (int i = 0; i < taps; ++i) Tap(SDL_SCANCODE_V);
    std::vector<bool> downs;
    // The two extra frames show that no press is left over, and they leave the key idle for the
    // next round.
    for (int i = 0; i < taps + 2; ++i) downs.push_back(Frame(eng::Key::V).down);
    std::vector<bool> want(static_cast<size_t>(taps), true);
    want.insert(want.end(), {false, false});
    EXPECT_EQ(downs, want) << "one press a frame, in frames in a row, none lost";
  }
}

// Seven key-down events reach the source here, and only the first, which is not marked as a
// repeat, counts as a press.
TEST_F(SdlInputTest, AHeldKeyIsOnePressWhateverItsRepeats) {
  Send(SDL_SCANCODE_W, true);
  EXPECT_TRUE(Frame(eng::Key::W).down);
  for (int i = 0; i < 6; ++i) {
    Send(SDL_SCANCODE_W, true, /*repeat=*/true);
    const Read r = Frame(eng::Key::W);
    EXPECT_TRUE(r.held);
    EXPECT_FALSE(r.down) << "the keyboard's repeats are no presses";
  }
  Send(SDL_SCANCODE_W, false);
  const Read r = Frame(eng::Key::W);
  EXPECT_FALSE(r.held);
  EXPECT_TRUE(r.up);
}

// Waiting presses are kept apart by key: a tap of A does not push the tap of D into a later frame.
TEST_F(SdlInputTest, TapsOfTwoKeysBetweenTwoPollsArePressesOfTheSameFrame) {
  Frame(eng::Key::A);
  Tap(SDL_SCANCODE_A);
  Tap(SDL_SCANCODE_D);
  world.Step(1.0 / 20.0);
  const eng::Input& in = world.Ext<eng::Input>();
  EXPECT_TRUE(in.GetKeyDown(eng::Key::A));
  EXPECT_TRUE(in.GetKeyDown(eng::Key::D));
}

// The same rule seen through a named button: a release and a new press between two polls give a
// second GetButtonDown, although Space is down at both.
TEST_F(SdlInputTest, ARepressOfSpaceIsAJumpButtonPress) {
  Send(SDL_SCANCODE_SPACE, true);
  world.Step(1.0 / 20.0);
  EXPECT_TRUE(world.Ext<eng::Input>().GetButtonDown("Jump"));
  Send(SDL_SCANCODE_SPACE, false);
  Send(SDL_SCANCODE_SPACE, true);
  world.Step(1.0 / 20.0);
  EXPECT_TRUE(world.Ext<eng::Input>().GetButtonDown("Jump"));
  world.Step(1.0 / 20.0);
  EXPECT_FALSE(world.Ext<eng::Input>().GetButtonDown("Jump")) << "held on: no more presses";
}

// A key that went down under the overlay stays silent until it is let go. Only a press begun after
// that release counts.
TEST_F(SdlInputTest, AKeyHeldByAnOverlayIsNoPressWhenTheHoldEnds) {
  eng::Input& in = world.Ext<eng::Input>();
  in.SetHeldByOverlay(true);
  Send(SDL_SCANCODE_R, true);
  EXPECT_FALSE(Frame(eng::Key::R).down);
  in.SetHeldByOverlay(false);
  Send(SDL_SCANCODE_R, true, /*repeat=*/true);
  EXPECT_FALSE(Frame(eng::Key::R).down) << "still held from under the overlay";
  Send(SDL_SCANCODE_R, false);
  // Gives the release a poll of its own, so the tap that follows starts from a key known to be up.
  Frame(eng::Key::R);
  Tap(SDL_SCANCODE_R);
  EXPECT_TRUE(Frame(eng::Key::R).down);
}

}  // namespace
