/*
 * Copies one pose onto the map cursor in each late update, choosing between motorbike and
 * character. Start looks up the character that LateUpdate falls back on.
 */
#include "game/flow/UpdatePosCursor.h"

#include "engine/core/Log.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"

void UpdatePosCursor::Start() {
  if (Moto* moto = Moto::Instance()) veiculoTransform = &moto->gameObject();
  if (PersonagemController* holder = PersonagemController::Instance()) personagemTransform = holder->personagem.player;
}

void UpdatePosCursor::LateUpdate() {
  // The motorbike is read every frame: the model enabled last is the one ridden.
  Moto* moto = Moto::Instance();
  // The null test comes first, so a scene without a motorbike uses the character.
  const eng::Transform& from = (moto && moto->player.playerNaMoto) ? moto->transform() : personagemTransform->transform();
  eng::Transform& cursor = cursorTransform->transform();
  cursor.SetPosition(from.position());
  cursor.SetRotation(eng::Euler(from.eulerAngles()));
}
