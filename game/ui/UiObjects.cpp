/*
 * Switches an interface object when its reference is set and otherwise logs the entry's name.
 */
#include "game/ui/UiObjects.h"

#include <string>

#include "engine/core/Log.h"

namespace ui_objects {

void SetActive(const eng::Ref<eng::GameObject>& go, bool active, std::string_view what) {
  if (eng::GameObject* g = go.get()) {
    g->SetActive(active);
    return;
  }
  // The name is part of the log key, so each missing entry gets its own line even when this is
  // called every frame.
  eng::LogOnce(std::string("ui-missing:") + std::string(what),
               std::string("interface: '") + std::string(what) + "' is not set; skipped");
}

}  // namespace ui_objects
