#pragma once
// The car side: a scene of its own, "LadoCarro", reached from the main menu. It opens
// on the car menu (a showroom of the cars and their paints, locked ones unlocked by a
// rewarded video); from there the player walks its character on a small street to the
// parked chosen car, gets in and out, and dresses the character on its own screen.
// The car does not drive.
#include "engine/core/World.h"

namespace content::menu {
struct MenuUi;
}

namespace content::carside {

inline constexpr const char* kCarSideScene = "LadoCarro";

void BuildCarSide(eng::World& w);
void RegisterCarSide();

// The main menu's button that opens the car side behind a loading bar.
void BotaoLadoCarro(eng::World& w, content::menu::MenuUi& ui);

}  // namespace content::carside
