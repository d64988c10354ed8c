/*
 * Creates the engine's event system object and adds the DragSensitivity component to it before
 * handing it back.
 */
#include "content/ui/SistemaEventos.h"

#include "engine/ui/UiBuilder.h"
#include "game/ui/DragSensitivity.h"

namespace content::ui {

eng::GameObject* NovoSistemaEventos(eng::World& w) {
  eng::GameObject* es = eng::ui::CreateEventSystem(w);
  es->AddComponent<DragSensitivity>();
  return es;
}

}  // namespace content::ui
