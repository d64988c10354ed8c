// The car side's touch controls and third-person input: the drag field and the button
// follow their own pointer by id, the camera orbits by the drag, and the user control
// walks the capsule relative to the camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/FixedJoystick.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiBuilder.h"
#include "game/character/FixedButton.h"
#include "game/character/FixedTouchField.h"
#include "game/character/ThirdPersonInput.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Fills in only the id and the position; the other event fields keep their defaults.
eng::ui::PointerEventData Pointer(int id, Vec2 pos) {
  eng::ui::PointerEventData e;
  e.pointerId = id;
  e.position = pos;
  return e;
}

// Calls the handler directly, with no hit test, so the controls need neither a canvas nor a size.
// As a template it serves both the touch field and the button.
template <class C> void Down(C* c, int id, Vec2 pos) {
  eng::ui::PointerEventData e = Pointer(id, pos);
  c->OnPointerDown(e);
}
template <class C> void Up(C* c, int id, Vec2 pos) {
  eng::ui::PointerEventData e = Pointer(id, pos);
  c->OnPointerUp(e);
}

class TouchControlsTest : public ::testing::Test {
 protected:
  // The scripted source is attached before the controls exist, and one step runs so that their
  // first frame is over before a test presses anything.
  void SetUp() override {
    world.MakeCurrent();
    world.Ext<eng::Input>().SetSource(input);
    field = world.CreateObject("Campo")->AddComponent<FixedTouchField>();
    button = world.CreateObject("Botao")->AddComponent<FixedButton>();
    world.Step(1.0 / 60);
  }
  // Sets the whole input for one frame and then runs it. Leaving out the touches clears the list,
  // so a finger stays down only while each call names it again.
  void Frame(Vec2 mouse, std::vector<eng::Touch> touches = {}) {
    input->next.mousePosition = mouse;
    input->next.touches = std::move(touches);
    world.Step(1.0 / 60);
  }
  // The phase is Moved even when a finger first appears; a press is signalled by Down and not by
  // the phase.
  static eng::Touch Finger(int id, Vec2 p) {
    eng::Touch t;
    t.fingerId = id;
    t.position = p;
    t.phase = eng::TouchPhase::Moved;
    return t;
  }

  eng::World world;
  // The fixture keeps its own handle to the source it gives the world, and writes the coming
  // frame's state through it.
  std::shared_ptr<eng::ScriptedInput> input = std::make_shared<eng::ScriptedInput>();
  FixedTouchField* field = nullptr;
  FixedButton* button = nullptr;
};

// The press is made with id -1, which the field follows through the mouse position. Each frame
// reports the difference from the previous one: (130, 90) to (120, 95) is (-10, 5).
TEST_F(TouchControlsTest, AMouseDragReportsEachFramesMovementAndNothingWhileStill) {
  Frame({100, 100});
  Down(field, -1, {100, 100});
  Frame({130, 90});
  EXPECT_EQ(field->TouchDist, Vec2(30, -10)) << "from the press to the first frame";
  Frame({130, 90});
  EXPECT_EQ(field->TouchDist, Vec2(0, 0)) << "held still";
  Frame({120, 95});
  EXPECT_EQ(field->TouchDist, Vec2(-10, 5));
  Up(field, -1, {120, 95});
  // The mouse jumps far away after the release. A field still tracking it would report (280, 305).
  Frame({400, 400});
  EXPECT_EQ(field->TouchDist, Vec2(0, 0)) << "released";
}

TEST_F(TouchControlsTest, AFingerIsFollowedByItsIdWhenAnotherLifts) {
  // Finger 3 looks round; finger 1 (first in the list) holds the stick, then lifts.
  Frame({0, 0}, {Finger(1, {50, 50}), Finger(3, {800, 300})});
  Down(field, 3, {800, 300});
  Frame({0, 0}, {Finger(1, {55, 50}), Finger(3, {820, 300})});
  // Finger 1 moved by 5 in the same frame and comes first in the list, so following the list order
  // would not give 20.
  EXPECT_EQ(field->TouchDist, Vec2(20, 0));
  Frame({0, 0}, {Finger(3, {830, 310})});
  EXPECT_EQ(field->TouchDist, Vec2(10, 10)) << "now first in the list, still the same finger";
  // A finger no longer listed falls back to the mouse position.
  Frame({830, 310});
  // The mouse was put exactly where the finger was last seen, so the change of source shows no
  // movement; from another place the gap would count as a drag.
  EXPECT_EQ(field->TouchDist, Vec2(0, 0));
}

TEST_F(TouchControlsTest, TheButtonIsReleasedOnlyByThePointerThatPressedIt) {
  Down(button, 2, {10, 10});
  EXPECT_TRUE(button->Pressed);
  // Pointer 5 never pressed the button. If its release counted, lifting a thumb elsewhere on the
  // screen would cut a held button short.
  Up(button, 5, {10, 10});
  EXPECT_TRUE(button->Pressed) << "another finger lifting";
  Up(button, 2, {10, 10});
  EXPECT_FALSE(button->Pressed);
}

// The character on a floor, with the person camera tagged "PersonCam".
class ThirdPersonTest : public ::testing::Test {
 protected:
  // Builds floor, cameras, touch controls and character in the order of their dependencies, then
  // runs one step so that each test starts with the camera already placed.
  void SetUp() override {
    world.MakeCurrent();
    world.Ext<eng::Input>().SetSource(input);
    eng::GameObject* chao = world.CreateObject("Chao");
    // The box is 1 high and centred at -0.5, so the surface to walk on is y = 0.
    chao->transform().SetPosition({0, -0.5f, 0});
    chao->AddComponent<eng::BoxCollider>()->SetSize({100, 1, 100});
    cam = world.CreateObject("CameraPessoa");
    // The tag must be set before ThirdPersonInput first runs, since that component finds its
    // camera by it.
    cam->tag = "PersonCam";
    veiculo = world.CreateObject("CameraVeiculo");
    // An arbitrary spot well away from the character, so a camera that copies it can't be mistaken
    // for one that orbits.
    veiculo->transform().SetPosition({5, 6, 7});
    eng::GameObject* canvas = eng::ui::CreateCanvas(world, "Canvas");
    stick = eng::ui::CreateElement(world, "Stick", canvas)->AddComponent<eng::touch::FixedJoystick>();
    // Keeps keyboard input out of the stick, leaving the touch side alone in charge.
    stick->keyboard = false;
    pulo = eng::ui::CreateElement(world, "Pulo", canvas)->AddComponent<FixedButton>();
    campo = eng::ui::CreateElement(world, "Campo", canvas)->AddComponent<FixedTouchField>();
    personagem = world.CreateObject("Personagem");
    personagem->transform().SetPosition({0, 0.05f, 0});
    auto* cc = personagem->AddComponent<eng::CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    // Half of the 1.8 height, which puts the bottom of the capsule at the object's origin. The
    // character therefore starts 0.05 above the floor.
    cc->center = {0, 0.9f, 0};
    personagem->AddComponent<eng::thirdperson::ThirdPersonCharacter>();
    control = personagem->AddComponent<eng::thirdperson::ThirdPersonUserControl>();
    control->m_Cam = cam;
    in = personagem->AddComponent<ThirdPersonInput>();
    in->LeftJoystick = stick;
    in->Button = pulo;
    in->TouchField = campo;
    in->VexorCameraOK = veiculo;
    world.Step(1.0 / 60);
  }

  eng::World world;
  std::shared_ptr<eng::ScriptedInput> input = std::make_shared<eng::ScriptedInput>();
  eng::GameObject *cam = nullptr, *veiculo = nullptr, *personagem = nullptr;
  eng::touch::FixedJoystick* stick = nullptr;
  FixedButton* pulo = nullptr;
  FixedTouchField* campo = nullptr;
  eng::thirdperson::ThirdPersonUserControl* control = nullptr;
  ThirdPersonInput* in = nullptr;
};

TEST_F(ThirdPersonTest, TheCameraOrbitsByTheDragAtAFifthOfADegreePerPixel) {
  EXPECT_EQ(in->CameraOK.get(), cam) << "found by its tag";
  const Vec3 p = personagem->transform().position();
  // At angle 0 the camera stands 3 above and 4 along +z from the character, and looks at a point 2
  // above its origin.
  EXPECT_NEAR(glm::length(cam->transform().position() - (p + Vec3(0, 3, 4))), 0, 1e-4f);
  const Vec3 olhar = glm::normalize(p + Vec3(0, 2, 0) - cam->transform().position());
  EXPECT_NEAR(glm::dot(cam->transform().forward(), olhar), 1, 1e-4f);

  struct Caso {
    float pixels, graus;
  };
  // At 0.2 degrees per pixel, 450 pixels make 90 degrees and -225 make -45.
  for (const Caso& c : std::vector<Caso>{{450, 90}, {-225, -45}}) {
    in->anguloCamera = 0;
    campo->TouchDist = {0, 0};
    campo->Pressed = true;
    // With id -1 the field measures the mouse against PointerOld. Writing both by hand makes the
    // whole drag fall into the one step below.
    campo->PointerId = -1;
    campo->PointerOld = {100, 100};
    input->next.mousePosition = {100 + c.pixels, 100};
    world.Step(1.0 / 60);
    // Released before the next case, so no later step can add to the angle.
    campo->Pressed = false;
    EXPECT_NEAR(in->anguloCamera, c.graus, 1e-3f);
    // Read again after the step, since the character may have moved in it and the camera is placed
    // relative to it.
    const Vec3 q = personagem->transform().position();
    const Vec3 esperado = q + eng::AngleAxis(c.graus, eng::kUp) * Vec3(0, 3, 4);
    EXPECT_NEAR(glm::length(cam->transform().position() - esperado), 0, 1e-3f) << c.pixels;
  }
  // A quarter turn to the right of "behind +z" puts the camera on +x.
  in->anguloCamera = 90;
  world.Step(1.0 / 60);
  EXPECT_GT(cam->transform().position().x - personagem->transform().position().x, 3.9f);
}

TEST_F(ThirdPersonTest, InTheCarTheCameraFollowsTheVehicleCameraAndSairReturnsToFoot) {
  in->foraDoCarro = false;  // as Entrar leaves it (its controller step needs a car side)
  world.Step(1.0 / 60);
  // The position is copied exactly in a single step, without easing, so plain equality holds.
  EXPECT_EQ(cam->transform().position(), Vec3(5, 6, 7));
  in->foraDoCarro = true;
  world.Step(1.0 / 60);
  EXPECT_NEAR(glm::length(cam->transform().position() - (personagem->transform().position() + Vec3(0, 3, 4))), 0,
              1e-3f);
  // Non-zero values go in first, so that the zeros below can only be the work of ResetarPHY.
  control->Hinput = 0.5f;
  in->anguloCamera = 30;
  in->ResetarPHY();
  EXPECT_EQ(in->anguloCamera, 0);
  EXPECT_EQ(control->Hinput, 0);
}

TEST_F(ThirdPersonTest, ForwardWalksAwayFromTheCameraAtBothInputStrengths) {
  // The camera sits on +z looking back: forward input walks toward -z, half input half as far.
  float last = 0;
  for (float v : {0.5f, 1.0f}) {
    // The capsule is switched off while the position is written and on again afterwards, so each
    // pass starts from the same spot.
    personagem->GetComponent<eng::CharacterController>()->SetEnabled(false);
    personagem->transform().SetPosition({0, 0.05f, 0});
    personagem->GetComponent<eng::CharacterController>()->SetEnabled(true);
    // Left enabled, the input component could overwrite Vinput and Hinput with the idle stick's
    // values.
    in->SetEnabled(false);  // drive the control directly
    control->Vinput = v;
    control->Hinput = 0;
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    const float dz = personagem->transform().position().z;
    EXPECT_LT(dz, -0.5f) << v;
    if (last != 0) {
      // Both distances are negative, so their ratio is positive. The first pass has nothing to
      // compare with and is skipped by the test on last.
      EXPECT_NEAR(dz / last, 2.0f, 0.25f);
    }
    last = dz;
    in->SetEnabled(true);
  }
}

}  // namespace
