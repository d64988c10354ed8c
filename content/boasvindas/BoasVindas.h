#pragma once
// The welcome dialog of the menu: a panel in the middle of the screen with one
// label and a button that pages through the five welcome messages (their texts are
// the keys "boasvindas.0" to "boasvindas.4" of the localization tables). It is shown
// when the game starts; coming back to the menu from a ride does not show it again.
//
//   CanvasBoasVindas
//     PainelTutorial1           a clear sheet over the menu; Tutorial_Tarvesk pages it
//       Caixa                   the dialog box
//         Texto, BntContinuar   (Enter and Space press it)
#include "engine/core/World.h"

class Tutorial_Tarvesk;

namespace content::boasvindas {

Tutorial_Tarvesk* BuildWelcomeDialog(eng::World& w);

}  // namespace content::boasvindas
