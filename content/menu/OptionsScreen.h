#pragma once
// The options screen, the same in the menu and in the city: control scheme, frame-rate
// label, realistic mirrors, quality, resolution and exhaust-note volume; and the
// frame-rate label it switches, outside the screen.
#include "content/ui/RidingUi.h"
#include "engine/core/World.h"

class OpceosController;
namespace eng::ui {
class Button;
}

namespace content::menu {

struct OpcoesConfig {
  bool gameplay = false;  // true in the city
  // The riding screen's arrow buttons and slide control (none in the menu).
  eng::GameObject* left = nullptr;
  eng::GameObject* right = nullptr;
  eng::GameObject* controleSlide = nullptr;
  eng::Vec2 fpsAnchor{1, 1};  // where the frame-rate label sits on the canvas
  eng::Vec2 fpsPos{-16, -16};
};

struct Opcoes {
  OpceosController* controller = nullptr;
  eng::GameObject* painel = nullptr;  // the screen; shown by Abrir, hidden by its close button
  eng::ui::Button* fechar = nullptr;
};

// Builds the screen under `canvas` (hidden) with its controller on an object that is
// always active, so the saved choices apply when the scene starts.
Opcoes BuildOptionsScreen(eng::World& w, eng::GameObject* canvas, const OpcoesConfig& config);

// The city's options: the screen on its own canvas over the others, opened and closed
// by a button on the general canvas (visible on foot and riding) and by Esc.
Opcoes BuildCityOptions(eng::World& w, const ui::RidingUi& riding);

}  // namespace content::menu
