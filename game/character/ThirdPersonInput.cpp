/*
 * Drives a character and its camera on foot, or ties that camera to the vehicle's while in the
 * car; foraDoCarro selects the branch in each update. The enter and leave events first tell the
 * car-side controller and then switch the flag. Start has to find the user control and the camera
 * before the first update.
 */
#include "game/character/ThirdPersonInput.h"

#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/FixedJoystick.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "game/character/FixedButton.h"
#include "game/character/FixedTouchField.h"
#include "game/flow/GameController.h"

void ThirdPersonInput::RegisterOps(eng::OpTable<ThirdPersonInput>& t) {
  t.Add("Entrar", &ThirdPersonInput::Entrar);
  t.Add("Sair", &ThirdPersonInput::Sair);
  t.Add("AbrirFechar", &ThirdPersonInput::AbrirFechar);
  t.Add("ResetarPHY", &ThirdPersonInput::ResetarPHY);
}

namespace {
GameController& CarSide() {
  return eng::Required(GameController::Instance(), "car-side character: no car-side game controller in the scene");
}
}  // namespace

void ThirdPersonInput::Start() {
  foraDoCarro = true;
  controlePersonagem = gameObject().GetComponent<eng::thirdperson::ThirdPersonUserControl>();
  CameraOK = world().FindWithTag(kTagCamera);
}

void ThirdPersonInput::Update() {
  eng::Transform& cam = CameraOK->transform();
  if (!foraDoCarro) {
    const eng::Transform& v = VexorCameraOK->transform();
    cam.SetPosition(v.position());
    cam.SetRotation(v.rotation());
    // In the car the stick, jump button and drag area are not read, so the orbit angle is kept for
    // the next time on foot.
    return;
  }
  eng::thirdperson::ThirdPersonUserControl& c = *controlePersonagem;
  c.m_Jump = Button->Pressed;
  const eng::Vec2 stick = LeftJoystick->inputVector();
  c.Hinput = stick.x;
  c.Vinput = stick.y;
  // The yaw adds up over frames: a 100 pixel drag at 0.2 turns the camera 20 degrees.
  anguloCamera += TouchField->TouchDist.x * sensibilidadeCamera;
  const eng::Vec3 centro = transform().position();
  // For a character at the origin, angle 0 puts the camera at (0, 3, 4) and angle 90 at (4, 3, 0).
  const eng::Vec3 pos = centro + eng::AngleAxis(anguloCamera, eng::kUp) * kOffsetCamera;
  cam.SetPosition(pos);
  cam.SetRotation(eng::LookRotation(centro + kAlvoCamera - pos, eng::kUp));
}

void ThirdPersonInput::Entrar() {
  CarSide().DentroCarro();
  foraDoCarro = false;
}

void ThirdPersonInput::Sair() {
  CarSide().ForaCarro();
  foraDoCarro = true;
}

void ThirdPersonInput::AbrirFechar() { CarSide().OpenCloseDoor(); }

void ThirdPersonInput::ResetarPHY() {
  // Returns the orbit to its starting side. On foot, the next update fills the two axes from the
  // stick again.
  anguloCamera = 0;
  eng::thirdperson::ThirdPersonUserControl& c = *controlePersonagem;
  c.Hinput = 0;
  c.Vinput = 0;
}
