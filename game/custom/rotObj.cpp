/*
 * Turns the referenced object every frame and again on each drag event.
 */
#include "game/custom/rotObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {
constexpr float kArrasto = 0.017453292f;  // π / 180: drag units to the turn's scale
}

void rotObj::Update() {
  personagemtransform->transform().Rotate(eng::kUp, world().time.deltaTime() * rotSpeed, eng::Space::Self);
}

void rotObj::OnDrag(eng::ui::PointerEventData&) {
  // With `rotSpeed` at its default 200, an axis reading of 1 turns the object by about -3.49
  // degrees.
  const float mouseX = world().Ext<eng::Input>().GetAxis("Mouse X");
  personagemtransform->transform().Rotate(eng::kUp, -(mouseX * rotSpeed * kArrasto), eng::Space::Self);
}
