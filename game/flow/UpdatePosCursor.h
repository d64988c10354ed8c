#pragma once
// The player's cursor on the map: every frame it takes the pose of the motorbike while
// the player rides it, else the pose of the character. It moves in the late update,
// after the character has walked and turned in its update, so the map draws this
// frame's pose.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class UpdatePosCursor : public eng::Component {
 public:
  eng::Ref<eng::GameObject> cursorTransform;
  eng::Ref<eng::GameObject> veiculoTransform;     // start: the motorbike
  eng::Ref<eng::GameObject> personagemTransform;  // start: the character

  void Start() override;
  void LateUpdate() override;
};
