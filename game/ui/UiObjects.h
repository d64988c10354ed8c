#pragma once
// Switching the interface objects that a screen's records point to. A record entry the
// scene left empty is skipped with one log line, so one missing object does not leave
// the rest of a screen half switched.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ui_objects {

// Sets `go` active or inactive; `what` names the entry in the log line when it is empty.
void SetActive(const eng::Ref<eng::GameObject>& go, bool active, std::string_view what);

}  // namespace ui_objects
