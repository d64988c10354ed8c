#pragma once
// The main menu scene "Menu": the showroom with the motorbike showcase, the menu's
// buttons and version label, the options screen, the loading panel that leads into
// the city, the advert starter and the banner.
#include "engine/core/World.h"

class AtalhosTeclado;
class MenuController_Tarvesk;

namespace content::menu {

// The scene name the executable starts on.
inline constexpr const char* kMenuScene = "Menu";
// The scene the play button loads.
inline constexpr const char* kCidadeScene = "MapaNovo";

// What a button added to the menu needs: the group it goes in (hidden while another
// screen of the menu is open), its keyboard shortcuts and the menu controller.
struct MenuUi {
  eng::GameObject* canvas = nullptr;
  eng::GameObject* principal = nullptr;  // the main group of buttons
  AtalhosTeclado* teclas = nullptr;      // the main group's keys
  MenuController_Tarvesk* menu = nullptr;
};

void BuildMenu(eng::World& w);
void RegisterMenu();

}  // namespace content::menu
