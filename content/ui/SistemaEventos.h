#pragma once
// The scene's interface event system: the object "EventSystem" with its component and
// the drag threshold scaled to the screen's width, so a drag takes the same share of the
// screen, and a tap that wobbles a little stays a tap, at every window size.
#include "engine/core/World.h"

namespace content::ui {

eng::GameObject* NovoSistemaEventos(eng::World& w);

}  // namespace content::ui
