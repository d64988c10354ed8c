#pragma once
// An on-screen stick fixed in place whose input vector a script reads itself; unlike
// the plain Joystick it feeds none of the touch kit's named axes. On the desktop, while
// no pointer holds it, the keyboard's "Horizontal" and "Vertical" axes (WASD, arrows)
// stand in for it, so a keyboard player can walk too.
#include "engine/input/Input.h"
#include "engine/kits/TouchInput.h"

namespace eng::touch {

class FixedJoystick : public Joystick {
 public:
  bool keyboard = true;

  FixedJoystick() {
    horizontalAxis.clear();
    verticalAxis.clear();
  }

  // x sideways, y forward, each -1..1 (the keys' vector at most 1 long).
  Vec2 inputVector() const {
    if (pressed() || !keyboard) return Joystick::inputVector();
    const Input& in = world().Ext<Input>();
    Vec2 v(in.GetAxis("Horizontal"), in.GetAxis("Vertical"));
    const float len = glm::length(v);
    return len > 1 ? v / len : v;
  }
};

}  // namespace eng::touch
