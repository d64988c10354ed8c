/*
 * Plays a character frame by frame through virtual sticks and buttons and compares its motion with
 * hand-worked numbers. Axis and button values pass through the input reader and the controller to
 * the character, whose capsule then moves; the animator and the camera rig are checked at the far
 * end. Most expectations are a rate times a number of 0.02 s frames, so changing the step or a
 * frame count changes the result. The last two tests use neither the fixture nor its character.
 */
#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/ui/CameraPrint.h"

#include <cmath>

#include "CharacterRig.h"
#include "engine/kits/TouchInput.h"
#include "game/character/TestHelper.h"
#include "game/character/VectorExtensions.h"

using chartest::CharacterRig;
using chartest::MakeCharacter;

namespace {

class CharacterTest : public ::testing::Test {
 protected:
  // The rig holds a reference and so has to be initialised here rather than assigned in the body,
  // which is why Make returns it by value.
  CharacterTest() : rig(Make()) {
    rig.Frames(10);  // settle on the floor
  }
  CharacterRig Make() {
    // The source goes in before the character is built, so the input reader never runs without it.
    world.Ext<eng::Input>().SetSource(input);
    return MakeCharacter(world);
  }
  eng::touch::VirtualInput& kit() { return eng::touch::VirtualInput::Get(); }
  // Axis values hold until they are set again. A test that wants the character to stop has to send
  // zeros.
  void Stick(float x, float y) {
    kit().SetAxis("Horizontal", x);
    kit().SetAxis("Vertical", y);
  }
  void Look(float x, float y) {
    kit().SetAxis("Mouse X", x);
    kit().SetAxis("Mouse Y", y);
  }
  // Sets a held state and not a pulse: the button stays down over any number of frames until it is
  // released.
  void Jump(bool held) { held ? kit().PressButton("Jump") : kit().ReleaseButton("Jump"); }
  // Heading in degrees from +z toward +x: 0 faces +z and 90 faces +x.
  float Yaw() const {
    const eng::Vec3 f = rig.player->transform().forward();
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
  }

  // The order of these three members matters. Make runs while rig is being initialised and uses
  // both input and world, so they must be declared before it.
  std::shared_ptr<eng::ScriptedInput> input = std::make_shared<eng::ScriptedInput>();
  eng::World world;
  CharacterRig rig;
};

// --- Movement timing -------------------------------------------------------------------------

TEST_F(CharacterTest, AcceleratesToTopSpeedAndSlidesToAStopAlongTheLastInput) {
  OstrikCharacter::Character& c = *rig.character;
  ASSERT_TRUE(c.IsGrounded());
  EXPECT_EQ(c.verticalSpeed(), -5) << "standing on ground";
  Stick(0, 1);
  rig.Frames(15);  // 0.30 s at 25 units/s^2
  // 15 frames * 0.02 s * 25 = 7.5. One more frame adds the missing 0.5 and reaches the top speed
  // of 8.
  EXPECT_NEAR(c.horizontalSpeed(), 7.5f, 1e-4f);
  rig.Frames(1);
  EXPECT_NEAR(c.horizontalSpeed(), 8, 1e-4f) << "top speed after 0.32 s";
  rig.Frames(30);
  EXPECT_NEAR(glm::length(c.HorizontalVelocity()), 8, 0.05f) << "the capsule achieves it on open ground";
  const float zAtRelease = rig.player->transform().position().z;
  Stick(0, 0);
  rig.Frames(15);
  // Slowing down uses the same rate: 8 - 7.5 leaves 0.5, and the sixteenth frame takes it to
  // exactly 0.
  EXPECT_NEAR(c.horizontalSpeed(), 0.5f, 1e-4f);
  rig.Frames(1);
  EXPECT_EQ(c.horizontalSpeed(), 0) << "stopped after 0.32 s";
  const eng::Vec3 p = rig.player->transform().position();
  // Speed falls evenly from 8 to 0, so the distance is the area of a triangle, 1.28 m. Summing it
  // in frames misses that by 0.08, whichever end of the frame the speed is taken from, which fits
  // the 0.1 allowed.
  EXPECT_NEAR(p.z - zAtRelease, 8 * 0.32f / 2, 0.1f) << "kept sliding along the last input";
  EXPECT_NEAR(p.x, 0, 1e-3f);
}

TEST_F(CharacterTest, TargetSpeedFollowsTheStickLengthUpToOne) {
  struct Case {
    float x, y, speed;
  };
  // (0.3, 0.4) has length 0.5 and gives half of 8. (1, 1) is about 1.41 long and is cut to 1, so a
  // diagonal is no faster than straight ahead.
  for (const Case& k : std::vector<Case>{{0, 0.5f, 4}, {0.3f, 0.4f, 4}, {1, 1, 8}, {0, 1, 8}}) {
    Stick(k.x, k.y);
    rig.Frames(40);
    EXPECT_NEAR(rig.character->horizontalSpeed(), k.speed, 1e-3f) << k.x << ", " << k.y;
  }
}

TEST_F(CharacterTest, JumpHeightAndJumpAbort) {
  struct Case {
    bool hold;     // the jump input stays held until the peak
    float height;  // m above the floor at the peak
    float peakAt;  // s
  };
  // Held: rising at 10 under 20 of gravity peaks after 0.5 s at 2.5 m; released at once the
  // extra 10 of abort peaks after 1/3 s at 1.67 m (frame steps of 0.02 s add a little).
  for (const Case& k : std::vector<Case>{{true, 2.5f, 0.5f}, {false, 1.67f, 1.0f / 3}}) {
    // Gives the previous jump 1.2 s to come down, so each case starts from rest on the floor.
    rig.Frames(60);
    ASSERT_TRUE(rig.character->IsGrounded());
    const float y0 = rig.y();
    Jump(true);
    rig.Frames(1);
    // Checked after exactly one frame, before gravity has taken anything from the 10.
    EXPECT_EQ(rig.character->verticalSpeed(), 10) << "jump speed";
    if (!k.hold) Jump(false);
    float top = rig.y();
    // Starts at 1 because the take-off frame has already run; the time of the peak is counted from
    // the press.
    int topFrame = 1;
    for (int f = 2; f < 60; ++f) {
      rig.Frames(1);
      if (rig.character->verticalSpeed() <= 0) Jump(false);  // past the peak: no jump on landing
      if (rig.y() > top) {
        top = rig.y();
        topFrame = f;
      }
    }
    Jump(false);
    // Held: 10 * 10 / (2 * 20) = 2.5. Released: 10 * 10 / (2 * 30) = 1.67. Moving in whole frames
    // can add about 10 * 0.02 / 2 = 0.1, hence the margin of 0.12.
    EXPECT_NEAR(top - y0, k.height, 0.12f) << (k.hold ? "held" : "released");
    EXPECT_NEAR(topFrame * 0.02f, k.peakAt, 0.03f);
  }
}

TEST_F(CharacterTest, HoldingJumpJumpsAgainTheFrameAfterLanding) {
  Jump(true);
  rig.Frames(1);
  int landings = 0;
  bool wasGrounded = false;
  // A held jump lasts about a second, half up and half down, so 80 frames (1.6 s) contain at least
  // one landing.
  for (int f = 0; f < 80; ++f) {
    rig.Frames(1);
    const bool g = rig.character->IsGrounded();
    if (g && !wasGrounded) {
      ++landings;
      rig.Frames(1);
      EXPECT_EQ(rig.character->verticalSpeed(), 10) << "off again at once";
      EXPECT_FALSE(rig.character->IsGrounded());
    }
    // Read afresh instead of reusing g, because the extra frame after a landing has already lifted
    // the character off again.
    wasGrounded = rig.character->IsGrounded();
  }
  EXPECT_GE(landings, 1);
}

TEST_F(CharacterTest, FallSpeedIsCappedAtForty) {
  rig.player->transform().SetPosition({0, 150, 0});
  // At 20 per second the cap of 40 comes after 2 s. The whole fall covers about 80 m, so from 150
  // the character is still in the air when it is checked.
  rig.Frames(150);  // 3 s: the cap is reached after 2
  EXPECT_EQ(rig.character->verticalSpeed(), -40);
  EXPECT_NEAR(rig.character->Velocity().y, -40, 0.01f);
  // The animator gets the speed divided by 10 and not clamped: -40 becomes -4.
  EXPECT_NEAR(rig.animator->GetFloat("VerticalSpeed"), -4, 1e-3f);
}

TEST_F(CharacterTest, ControlRotationWrapsAndClamps) {
  struct Case {
    eng::Vec2 in, out;
  };
  // Pitch (x) is wrapped first and then held to -45..75: 400 becomes 40, where clamping first
  // would give 75. Yaw (y) only wraps and keeps its sign, so -370 becomes -10.
  const std::vector<Case> cases = {
      {{80, 0}, {75, 0}}, {{-100, 0}, {-45, 0}}, {{400, 0}, {40, 0}}, {{0, 370}, {0, 10}}, {{0, -370}, {0, -10}},
  };
  for (const Case& k : cases) {
    rig.character->SetControlRotation(k.in);
    EXPECT_FLOAT_EQ(rig.character->GetControlRotation().x, k.out.x) << k.in.x << ", " << k.in.y;
    EXPECT_FLOAT_EQ(rig.character->GetControlRotation().y, k.out.y) << k.in.x << ", " << k.in.y;
  }
}

TEST_F(CharacterTest, TurnsFastestFromRestAndAtSixHundredWhileSliding) {
  ASSERT_NEAR(Yaw(), 0, 1e-3f);
  Stick(1, 0);  // to the right of a camera looking along +z
  // The rate is 1200 - 37.5 = 1162.5 degrees a second, which over one frame is 23.25.
  rig.Frames(1);
  // Speed 0.5 of a target of 8: 1200 - 600 * 0.0625 degrees a second for 0.02 s.
  EXPECT_NEAR(Yaw(), 23.25f, 0.05f);
  rig.Frames(30);
  EXPECT_NEAR(Yaw(), 90, 0.05f);
  // Sliding to a stop the target is 0 and the rate is the slowest one: turn the body away
  // and watch it come back at 600 degrees a second.
  Stick(0, 0);
  // One frame with the stick released starts the slide before the body is turned. The character
  // must still be moving at the check, and two frames take only 1 off its speed of 8.
  rig.Frames(1);
  rig.player->transform().SetRotation(eng::Euler(0, 0, 0));
  rig.Frames(1);
  // 600 * 0.02 = 12 degrees, back toward the last input direction.
  EXPECT_NEAR(Yaw(), 12, 0.05f);
}

// --- Player input and controller ----------------------------------------------------------------

TEST_F(CharacterTest, DeadZonePerAxis) {
  struct Case {
    eng::Vec2 stick, move;
  };
  // Each axis is judged alone by its magnitude: 0.15 is dropped while the 0.9 beside it passes
  // unscaled. The limit itself counts as input, so 0.2 stays and -0.19 goes.
  for (const Case& k : std::vector<Case>{{{0.15f, 0.9f}, {0, 0.9f}}, {{0.2f, 0.2f}, {0.2f, 0.2f}}, {{-0.1f, -0.19f}, {0, 0}}}) {
    Stick(k.stick.x, k.stick.y);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.input->MoveInput().x, k.move.x);
    EXPECT_FLOAT_EQ(rig.input->MoveInput().y, k.move.y);
  }
  Stick(0, 1);
  rig.Frames(1);
  Stick(0, 0);
  rig.Frames(1);
  EXPECT_FALSE(rig.input->HasMoveInput());
  // The last direction survives the release; the slide to a stop depends on it.
  EXPECT_EQ(rig.input->LastMoveInput(), eng::Vec2(0, 1));
}

TEST_F(CharacterTest, CameraAxesTurnTheControlRotationAndTheRigAtOnce) {
  Look(1, 0);
  rig.Frames(1);
  // A full axis turns the view 3 degrees per frame. Pushing the vertical axis up lowers the pitch
  // value, hence -3 below.
  EXPECT_FLOAT_EQ(rig.character->GetControlRotation().y, 3);
  Look(0, 1);
  rig.Frames(1);
  EXPECT_FLOAT_EQ(rig.character->GetControlRotation().x, -3);
  // With RotationSpeed 0 the rig and pivot follow in the same frame.
  EXPECT_NEAR(eng::Angle(rig.rig->transform().localRotation(), eng::AngleAxis(3, eng::kUp)), 0, 0.01f);
  EXPECT_NEAR(eng::Angle(rig.pivot->transform().localRotation(), eng::AngleAxis(-3, eng::kRight)), 0, 0.01f);
  Look(0, -10);
  // Each frame asks for 30 degrees, 300 in all, so without the limit the pitch would run far past
  // 75.
  rig.Frames(10);
  EXPECT_FLOAT_EQ(rig.character->GetControlRotation().x, 75) << "pitch stays within its limits";
  Look(0, 0);
}

TEST_F(CharacterTest, MovementIsRelativeToTheCamera) {
  Stick(1, 1);
  rig.Frames(1);
  const eng::Vec3 v = rig.controller->GetMovementInput();
  // The diagonal (1, 1) is shortened to length 1, so each part is 0.7071.
  EXPECT_NEAR(v.x, 0.7071f, 1e-4f);
  EXPECT_NEAR(v.y, 0, 1e-6f);
  EXPECT_NEAR(v.z, 0.7071f, 1e-4f);
  // Turned 90 degrees to the right, "forward" on the stick walks along +x.
  Stick(0, 0);
  rig.character->SetControlRotation({0, 90});
  rig.Frames(1);
  Stick(0, 1);
  rig.Frames(30);
  const eng::Vec3 p = rig.player->transform().position();
  EXPECT_GT(p.x, 1.0f);
  // The single diagonal frame at the start leaves a drift of about a centimetre, well inside this
  // margin.
  EXPECT_NEAR(p.z, 0, 0.05f);
  EXPECT_NEAR(glm::distance(rig.rig->transform().position(), p), 0, 1e-4f) << "the rig follows the character";
}

// --- Animator feed, dance button ---------------------------------------------------------------------

TEST_F(CharacterTest, AnimatorReadsWhatTheCapsuleAchieved) {
  Stick(0, 1);
  rig.Frames(40);
  // The feed is a share of the top speed: 8 / 8 = 1.
  EXPECT_NEAR(rig.animator->GetFloat("HorizontalSpeed"), 1, 0.01f);
  EXPECT_TRUE(rig.animator->GetBool("IsGrounded"));
  // Pushing into a wall the speed aimed at stays 8 but the capsule is held.
  chartest::Box(world, "wall", rig.player->transform().position() + eng::Vec3(0, 1, 1.0f), {10, 4, 0.5f});
  // The wall's face is 0.75 m ahead and the capsule's radius is 0.3, so the gap of 0.45 m closes
  // within a few of these frames.
  rig.Frames(30);
  EXPECT_EQ(rig.character->horizontalSpeed(), 8);
  EXPECT_LT(rig.animator->GetFloat("HorizontalSpeed"), 0.2f);
  Stick(0, 0);
  // Stopping takes 0.32 s, so 0.4 s leaves the character at rest before it jumps.
  rig.Frames(20);
  Jump(true);
  rig.Frames(1);
  EXPECT_NEAR(rig.animator->GetFloat("VerticalSpeed"), 1, 0.01f) << "rising at the jump speed";
  EXPECT_FALSE(rig.animator->GetBool("IsGrounded"));
  Jump(false);
}

TEST_F(CharacterTest, DanceButtonOnlyOnTheGroundAndAwayFromTheMotorbike) {
  EXPECT_TRUE(rig.danceButton->activeSelf());
  Jump(true);
  rig.Frames(3);
  EXPECT_FALSE(rig.danceButton->activeSelf()) << "airborne";
  Jump(false);
  // 1.6 s is enough to land from the short jump, and the button must come back without any other
  // call.
  rig.Frames(80);
  EXPECT_TRUE(rig.danceButton->activeSelf());
  eng::BoxCollider* zone = chartest::Box(world, "Pos_Player_Fora", rig.player->transform().position(), {3, 3, 3});
  // A trigger overlaps the character without pushing it; a solid box of this size would enclose
  // the capsule.
  zone->SetTrigger(true);
  rig.Frames(3);
  EXPECT_FALSE(rig.character->dancecontrol);
  EXPECT_FALSE(rig.danceButton->activeSelf()) << "beside the motorbike";
  rig.character->DanceOff = true;
  rig.Frames(2);
  EXPECT_FALSE(rig.danceButton->activeSelf()) << "the rule runs while dancing too";
}

TEST_F(CharacterTest, BothMountEventsOfTheCharacterStartTheGlideOntoTheSeat) {
  rig.player->SendMessage("SETENTER");
  EXPECT_TRUE(rig.hub->moverParaDentro);
  EXPECT_FALSE(rig.hub->moverParaFora);
  // Whatever glide runs, SETEXIT does what SETENTER does.
  rig.hub->SetSairMoto();
  rig.player->SendMessage("SETEXIT");
  EXPECT_TRUE(rig.hub->moverParaDentro);
  EXPECT_FALSE(rig.hub->moverParaFora) << "SETEXIT starts the glide onto the seat as SETENTER does";
  // Without a car-side controller the car events do nothing.
  const eng::Vec3 p = rig.player->transform().position();
  rig.player->SendMessage("Entrar");
  rig.player->SendMessage("Sair");
  rig.player->SendMessage("AbrirPortaL");
  rig.player->SendMessage("FecharPortaL");
  // Exact equality is meant: not one of the four events may move the character, and it must also
  // remain enabled.
  EXPECT_EQ(rig.player->transform().position(), p);
  EXPECT_TRUE(rig.character->enabled());
}

// Where the car side exists, the character's car events are its seated and out steps.
TEST_F(CharacterTest, CarEventsCallTheCarSideControllerWhereThereIsOne) {
  world.CreateObject("CameraPrint")->AddComponent<CameraPrint>();
  auto* car = world.CreateObject("GameController")->AddComponent<GameController>();
  // Set by hand so that finding it false afterwards shows that the event reached the car
  // controller.
  car->moverParaDentro = true;
  rig.player->SendMessage("Entrar");
  EXPECT_FALSE(car->moverParaDentro) << "DentroCarro ran";
}

// --- Spring arm, slow motion ---------------------------------------------------------------------------

TEST_F(CharacterTest, SpringArmSettlesAtFullLengthAndPullsInAtAWall) {
  rig.Frames(5);
  // The arm reaches backward along its local -z, and its full length is 3.
  EXPECT_NEAR(rig.socket->transform().localPosition().z, -3, 1e-3f) << "nothing behind";
  // A wall 1.2 m behind the arm: the sphere (radius 0.25 without a camera) stops 0.95 along.
  const eng::Vec3 arm = rig.arm->transform().position();
  // The box is 0.5 thick, so its centre lies 0.25 beyond the face at 1.2. The sphere's centre
  // stops its radius short of the face: 1.2 - 0.25 = 0.95.
  chartest::Box(world, "wall", arm - eng::Vec3(0, 0, 1.2f + 0.25f), {10, 10, 0.5f});
  rig.Frames(5);
  EXPECT_NEAR(rig.socket->transform().localPosition().z, -0.95f, 1e-3f);
  EXPECT_NEAR(rig.socket->transform().localPosition().x, 0, 1e-5f);
}

// The character's back to a wall: the boom cannot reach behind, so the camera rises over
// the head instead of sitting in it, and a low ceiling stops the rise.
TEST_F(CharacterTest, SpringArmPressedShortLiftsTheCameraOverTheHead) {
  rig.arm->MinLength = 0.8f;
  rig.Frames(5);
  EXPECT_NEAR(rig.socket->transform().localPosition().y, 0, 1e-4f) << "full length: no lift";
  const eng::Vec3 arm = rig.arm->transform().position();
  const eng::Vec3 back = -rig.arm->transform().forward();
  // Arm length 0.3, plus the sphere's radius 0.25, plus half the wall's thickness 0.25, puts the
  // box centre 0.8 behind.
  chartest::Box(world, "wall", arm + back * (0.3f + 0.25f + 0.25f), {10, 10, 0.5f});
  rig.Frames(10);
  const float z = rig.socket->transform().localPosition().z;
  EXPECT_NEAR(z, -0.3f, 0.02f);
  // z is negative, so this is 0.8 - 0.3 = 0.5: what the arm lacks to MinLength becomes height.
  EXPECT_NEAR(rig.socket->transform().localPosition().y, 0.8f + z, 0.02f) << "lifted by the shortfall";
  // The underside is 0.65 above the arm, so the sphere can rise only 0.4, less than the 0.5 it
  // wants.
  chartest::Box(world, "ceiling", arm + rig.arm->transform().up() * (0.4f + 0.25f + 0.25f), {10, 0.5f, 10});
  rig.Frames(10);
  EXPECT_NEAR(rig.socket->transform().localPosition().y, 0.4f, 0.05f) << "no higher than the ceiling lets it";
}

TEST_F(CharacterTest, SpringArmSizesItsSphereFromTheCamera) {
  rig.cam->fieldOfView = 60;
  rig.cam->nearClipPlane = 0.3f;
  rig.arm->Camera = rig.cam;
  const float aspect = rig.cam->aspect();
  const float h = std::tan(30 * eng::kDeg2Rad) * 0.3f;
  rig.Frames(1);
  // The radius reaches from the centre of the near plane to its corner, with h as half the height
  // and h * aspect as half the width. A smaller sphere would let the corners of the view cut into
  // a wall.
  EXPECT_NEAR(rig.arm->CollisionRadius, std::sqrt(h * h * (1 + aspect * aspect)), 1e-5f);
  // The aspect depends on the view, so the fixed number is compared only at 16:9: h is 0.1732,
  // which gives 0.3533.
  if (std::abs(aspect - 16.0f / 9.0f) < 1e-3f) {
    EXPECT_NEAR(rig.arm->CollisionRadius, 0.3533f, 1e-4f);
  }
  EXPECT_NEAR(rig.cam->transform().localPosition().z, -0.3f, 1e-6f) << "the camera sits at its near plane";
}

TEST(TestHelper, SlowMotionToggles) {
  eng::World w;
  auto* helper = w.CreateObject("helper")->AddComponent<OstrikCharacter::TestHelper>();
  EXPECT_EQ(w.time.targetFrameRate, 60);
  helper->ToggleSlowMotion();
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.1f);
  helper->ToggleSlowMotion();
  EXPECT_EQ(w.time.timeScale, 1);
  // Starts from a scale that the helper didn't set: 0.5 goes to 1 and not to 0.1.
  w.time.timeScale = 0.5f;
  helper->ToggleSlowMotion();
  EXPECT_EQ(w.time.timeScale, 1);
}

TEST(VectorExtensions, RemapIsUnclamped) {
  EXPECT_FLOAT_EQ(VectorExtensions::Remap(10, -10, 10, -1, 1), 1);
  // -40 lies 1.5 input ranges below -10, so the result is -1 - 1.5 * 2 = -4. The falling test
  // relies on values outside the range passing through like this.
  EXPECT_FLOAT_EQ(VectorExtensions::Remap(-40, -10, 10, -1, 1), -4);
  EXPECT_EQ(VectorExtensions::WithY({1, 2, 3}, 0), eng::Vec3(1, 0, 3));
  EXPECT_EQ(VectorExtensions::Multiply({1, 2, 3}, 0, 1, 0), eng::Vec3(0, 2, 0));
}

}  // namespace
