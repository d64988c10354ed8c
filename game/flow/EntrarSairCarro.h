#pragma once
// The trigger zone beside the motorbike that offers the mount button: the button shows
// in every physics step while the on-foot character (tag "Player") stands in the zone
// and hides when the character leaves.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EntrarSairCarro : public eng::Component {
 public:
  eng::Ref<eng::GameObject> bntEntrar;  // start: the game controller's mount button

  void Start() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};
