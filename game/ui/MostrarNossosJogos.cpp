/*
 * Shows one list of games and hides the other once, at start.
 */
#include "game/ui/MostrarNossosJogos.h"

#include "game/ui/UiObjects.h"

void MostrarNossosJogos::Start() {
  ui_objects::SetActive(jogosAndroid, true, "jogosAndroid");
  ui_objects::SetActive(jogosIOS, false, "jogosIOS");
}
