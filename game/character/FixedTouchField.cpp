/*
 * Turns a held pointer's successive positions into a movement per frame.
 */
#include "game/character/FixedTouchField.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

void FixedTouchField::OnPointerDown(eng::ui::PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  // Starting from the press position keeps the first difference from spanning the gap since the
  // previous drag.
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(eng::ui::PointerEventData& e) {
  if (e.pointerId == PointerId) Pressed = false;
}

void FixedTouchField::OnDisable() {
  Pressed = false;
  TouchDist = eng::Vec2(0);
}

void FixedTouchField::Update() {
  if (!Pressed) {
    TouchDist = eng::Vec2(0);
    return;
  }
  const eng::Input& in = world().Ext<eng::Input>();
  eng::Vec2 atual = in.mousePosition();
  if (PointerId >= 0)
    for (const eng::Touch& t : in.touches())
      if (t.fingerId == PointerId) {
        atual = t.position;
        break;
      }
  // Moving from (100, 200) to (110, 195) gives (10, -5).
  TouchDist = atual - PointerOld;
  PointerOld = atual;
}
