#pragma once
// The frame-rate label: measures frames per second over `frequency` seconds of game
// time, again and again while the component lives, and writes "58 fps".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng::ui {
class Text;
}

class FPSCounter : public eng::Component {
 public:
  float frequency = 0.5f;  // seconds per measurement
  eng::Ref<eng::ui::Text> fps;
  int FramesPerSec() const { return framesPerSec_; }

  void Awake() override;
  void Start() override;
  eng::Routine MeasureFps();

 private:
  int framesPerSec_ = 0;
};
