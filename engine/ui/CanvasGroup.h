#pragma once
// Settings for a whole branch of the interface: its alpha multiplies into every
// graphic below, `interactable` false makes every control below non-interactable, and
// `blocksRaycasts` false lets pointers pass through every graphic below. Groups below
// one another combine (alphas multiply, either flag false wins) unless a group has
// `ignoreParentGroups`.
#include "engine/core/Component.h"

namespace eng::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The combined effect of the active canvas groups on and above `go`.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& go);

}  // namespace eng::ui
