/*
 * Looks up the mount button once at start, then shows or hides it from the trigger callbacks.
 */
#include "game/flow/EntrarSairCarro.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController_Tarvesk.h"

void EntrarSairCarro::Start() {
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  if (!gc || !gc->auxMoto.bntEntrarMoto) {
    eng::LogWarn("mount zone '{}': no game controller mount button", gameObject().name);
    return;
  }
  bntEntrar = &gc->auxMoto.bntEntrarMoto->gameObject();
}

// Showing it in each step brings the button back if something else hid it while the character
// stayed.
void EntrarSairCarro::OnTriggerStay(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player")) bntEntrar->SetActive(true);
}

void EntrarSairCarro::OnTriggerExit(eng::Collider& other) {
  if (other.gameObject().CompareTag("Player")) bntEntrar->SetActive(false);
}
