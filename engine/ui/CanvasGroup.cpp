#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace eng::ui {

GroupState GroupStateOf(const GameObject& go) {
  // Walk up collecting the groups, stopping after one that ignores its parents.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeInHierarchy()) continue;
    bool stop = false;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      groups.push_back(g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  GroupState s;
  for (const CanvasGroup* g : groups) {
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

}  // namespace eng::ui
