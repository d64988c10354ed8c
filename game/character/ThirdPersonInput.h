#pragma once
// The car side's character input: feeds the on-screen stick and the jump button into
// the third-person character's user control on the same object, and orbits the person
// camera round the character by the drag area. In the car the person camera follows
// the vehicle camera instead. Entrar, Sair and AbrirFechar are the character's car
// events (the enter and leave clips' ends, the door), passed to the car-side controller.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::touch {
class FixedJoystick;
}
namespace eng::thirdperson {
class ThirdPersonUserControl;
}
class FixedButton;
class FixedTouchField;

class ThirdPersonInput : public eng::Component {
 public:
  eng::Ref<eng::touch::FixedJoystick> LeftJoystick;
  eng::Ref<FixedButton> Button;  // jump
  eng::Ref<FixedTouchField> TouchField;
  eng::Ref<eng::thirdperson::ThirdPersonUserControl> controlePersonagem;  // found at start
  float anguloCamera = 0;          // camera yaw round the character, degrees
  float sensibilidadeCamera = 0.2f;  // degrees of yaw per pixel of horizontal drag
  eng::Ref<eng::GameObject> CameraOK;       // the person camera, found by its tag at start
  eng::Ref<eng::GameObject> VexorCameraOK;  // the vehicle camera, followed while in the car
  bool foraDoCarro = true;

  static constexpr const char* kTagCamera = "PersonCam";
  // The camera's offset from the character at angle 0 and the point it looks at,
  // above the character's feet, metres.
  static constexpr eng::Vec3 kOffsetCamera{0, 3, 4};
  static constexpr eng::Vec3 kAlvoCamera{0, 2, 0};

  void Start() override;
  void Update() override;

  void Entrar();
  void Sair();
  void AbrirFechar();
  void ResetarPHY();

  static void RegisterOps(eng::OpTable<ThirdPersonInput>& t);
};
