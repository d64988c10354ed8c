#pragma once
// An on-screen drag area of the car side's character: while a pointer is held on it,
// TouchDist is how far that pointer moved since the last frame (screen pixels); (0, 0)
// while not pressed. The pointer is followed by its id: a touch is found by its finger
// id in the touch list (so another finger lifting does not swap it), and the mouse
// (id -1, or a finger no longer listed) by the mouse position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

class FixedTouchField : public eng::Component, public eng::ui::IPointerDownHandler,
                        public eng::ui::IPointerUpHandler {
 public:
  eng::Vec2 TouchDist{0};
  eng::Vec2 PointerOld{0};
  int PointerId = 0;
  bool Pressed = false;

  void Update() override;
  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;
  void OnDisable() override;
};
