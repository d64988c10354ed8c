#pragma once
// The language button and the flag panel of the menu.
//
//   CanvasIdiomas               above the menu and the welcome dialog
//     PainelEscolherIdioma      hidden until the button opens it, or the start-up does
//       Titulo, BntFecharIdioma
//       Bandeira_<code> x 18    flag buttons: SetLanguage(n), then the panel closes;
//         Nome                  the language's own name, in its own script
//   SetLanguages                on the canvas; bntLanguage is the button below
//   <parent>/BntIdioma          shows the current language's flag; opens the panel
#include "engine/core/World.h"

class AtalhosTeclado;
class SetLanguages;

namespace content::idiomas {

// Builds the panel on its own canvas and the language button under `parent` (at its
// upper-right corner); L presses the button.
SetLanguages* BuildLanguageUi(eng::World& w, eng::GameObject* parent, AtalhosTeclado* keys);

}  // namespace content::idiomas
