#pragma once
// The options screen, the same in the menu and in the city: control scheme, frame-rate
// label, realistic mirrors, quality, resolution and exhaust-note volume; and the
// frame-rate label it switches, outside the screen.
#include <array>

#include "content/ui/RidingUi.h"
#include "engine/core/World.h"

class OpceosController;
class SelecionarQualidade_Tarvesk;
namespace eng::ui {
class Button;
class Toggle;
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
  std::array<eng::ui::Toggle*, 4> qualidade{}, resolucao{};  // the level toggles, 0 to 3
};

// The graphics selector: quality and fixed picture sizes, the same two saved levels as
// the options screen.
struct Graficos {
  SelecionarQualidade_Tarvesk* selector = nullptr;
  eng::GameObject* painel = nullptr;  // hidden until opened; its close button and Esc hide it
  eng::ui::Button* fechar = nullptr;
};

// Builds the screen under `canvas` (hidden) with its controller on an object that is
// always active, so the saved choices apply when the scene starts.
Opcoes BuildOptionsScreen(eng::World& w, eng::GameObject* canvas, const OpcoesConfig& config);

// The graphics selector over `opcoes` (built first), on its own canvas, hidden. `menu`:
// built in the menu, where no game controller sets the cameras' far clipping.
Graficos BuildQualitySelector(eng::World& w, const Opcoes& opcoes, bool menu);

// The city's options: the screen on its own canvas over the others, opened and closed
// by a button on the general canvas (visible on foot and riding) and by Esc; and the
// graphics selector, opened by a button beside it.
Opcoes BuildCityOptions(eng::World& w, const ui::RidingUi& riding);

}  // namespace content::menu
