#pragma once
// An on-screen stick fixed in place whose input vector a script reads itself
// (inputVector(): x sideways, y forward, each -1..1); unlike the plain Joystick it
// feeds none of the touch kit's named axes.
#include "engine/kits/TouchInput.h"

namespace eng::touch {

class FixedJoystick : public Joystick {
 public:
  FixedJoystick() {
    horizontalAxis.clear();
    verticalAxis.clear();
    useX = useY = true;
  }
};

}  // namespace eng::touch
