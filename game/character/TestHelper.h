#pragma once
// A play-testing utility: caps the frame rate when created and toggles slow motion on
// the "Slow Motion" button of the touch-input kit.
#include "engine/core/Component.h"

namespace OstrikCharacter {

class TestHelper : public eng::Component {
 public:
  int _targetFrameRate = 60;
  float _slowMotion = 0.1f;  // time scale while slowed

  void Awake() override;
  void Update() override;
  // Slow motion when the time scale is exactly 1, otherwise back to 1.
  void ToggleSlowMotion();
};

}  // namespace OstrikCharacter
