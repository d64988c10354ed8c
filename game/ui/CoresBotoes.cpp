/*
 * Finds the shared colour holder through the engine's single-instance lookup.
 */
#include "game/ui/CoresBotoes.h"

#include "engine/core/World.h"

CoresBotoes* CoresBotoes::Instance() { return eng::SingleInstance<CoresBotoes>::Get(); }
