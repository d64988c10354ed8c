#pragma once
// Scrolls the main texture of the sixth material of the renderer on the same object
// along v at `scrollSpeed` (texture-offset units per second of scaled game time).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class RendererComponent;
}

class texturescrolling : public eng::Component {
 public:
  float scrollSpeed = 0.5f;
  eng::Ref<eng::RendererComponent> scrollRenderer;  // start

  // The material slot that scrolls.
  static constexpr int kSlot = 5;

  void Start() override;
  void Update() override;
};
