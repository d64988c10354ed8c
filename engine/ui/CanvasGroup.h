#pragma once
// Settings for a whole branch of the interface: its alpha multiplies into every
// graphic below, `interactable` false makes every control below non-interactable, and
// `blocksRaycasts` false lets pointers pass through every graphic below. Groups below
// one another combine (alphas multiply, either flag false wins) unless a group has
// `ignoreParentGroups`.
#include <cstdint>
#include <vector>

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

// GroupStateOf for one object, asked every frame: the groups on and above it are
// found once per change of the scene's structure (World::structureVersion); their
// fields are read at each call.
class GroupStateCache {
 public:
  GroupState Of(const GameObject& go) const;

 private:
  struct Entry {
    const CanvasGroup* group;
    int depth;  // 0 on the object itself, 1 on its parent, ...
  };
  mutable std::vector<Entry> groups_;
  mutable uint64_t version_ = 0;
};

}  // namespace eng::ui
