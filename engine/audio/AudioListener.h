#pragma once
// The ears of the scene. The audio layer places the device's listener at this
// object's world pose every frame (after late update). With several enabled listeners
// the one enabled last is used; with none, nothing is heard (one log line).
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
