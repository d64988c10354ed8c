#include "game/ui/DragSensitivity.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

int DragSensitivity::Threshold(float screenPercent, int screenWidth) {
  // Worked in doubles: 1.5 % of 2400 is exactly 36, which float arithmetic can push
  // just past a whole number and round up.
  return static_cast<int>(std::ceil(static_cast<double>(screenPercent) / 100.0 * screenWidth - 1e-6));
}

void DragSensitivity::Start() {
  eng::GameObject* es = world().Find("EventSystem");
  auto* system = es ? es->GetComponent<eng::ui::EventSystemComponent>() : nullptr;
  if (!system) {
    eng::LogWarn("drag sensitivity: no event system on a scene object \"EventSystem\"; threshold left as it is");
    return;
  }
  system->SetPixelDragThreshold(Threshold(screenPercent, eng::Screen::width()));
}
