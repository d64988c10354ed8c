#pragma once
// A display-stand turntable: turns `personagemtransform` about its own up axis at
// `rotSpeed` degrees a second, and a drag across this object's collider spins it by
// a further -(horizontal pointer axis "Mouse X" × rotSpeed × π/180) degrees a frame
// (a rightward drag turns it against the idle direction).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

class rotObj : public eng::Component, public eng::ui::IDragHandler {
 public:
  float rotSpeed = 200;
  eng::Ref<eng::GameObject> personagemtransform;

  void Update() override;
  void OnDrag(eng::ui::PointerEventData& e) override;
};
