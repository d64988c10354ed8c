#pragma once
// Scales the interface's drag threshold with the screen: at start the event system on
// the scene object "EventSystem" gets a threshold of ceil(screenPercent % of the
// screen width) pixels, so a drag means the same finger travel on every screen.
#include "engine/core/Component.h"

class DragSensitivity : public eng::Component {
 public:
  float screenPercent = 1.5f;

  static int Threshold(float screenPercent, int screenWidth);
  void Start() override;
};
