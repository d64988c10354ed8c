#pragma once
// The slide steering control of the riding screen: a slider from -1 (full left) to 1
// (full right) whose value changes go to the steering (an interface binding). Let go,
// it springs back to the centre; on the desktop the steering keys push it to either end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Slider;
}

class SlideDirecao : public eng::Component {
 public:
  eng::Ref<eng::ui::Slider> slider;
  float retorno = 5.0f;  // slider units per second back toward the centre once let go

  void Update() override;
  void OnDisable() override;
};
