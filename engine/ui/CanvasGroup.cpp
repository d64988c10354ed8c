/*
 * Works out the combined alpha and two flags that the groups on an object and its ancestors give
 * it. A walk from the object upward lists the enabled groups with their depth, and a shared fold
 * merges them. The one-off query walks on each call, while the cached one repeats the walk only
 * when the world's structure version moves.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng::ui {

namespace {
// Combines groups listed from the object upward, stopping after the object whose group
// ignores its parents' groups.
template <class Groups, class GroupOf, class DepthOf>
GroupState Combine(const Groups& groups, GroupOf groupOf, DepthOf depthOf) {
  GroupState s;
  // The cut-off is a depth, so other groups on the same object as the ignoring one still count.
  // With alphas 0.5 at depth 0, 0.5 (ignoring) at depth 1 and 0.2 at depth 2, the result is 0.25.
  int stopAfter = -1;
  for (const auto& e : groups) {
    const int depth = depthOf(e);
    if (stopAfter >= 0 && depth > stopAfter) break;
    const CanvasGroup* g = groupOf(e);
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    if (g->ignoreParentGroups && stopAfter < 0) stopAfter = depth;
  }
  return s;
}

// The enabled groups on active objects from `go` upward, with their depth.
template <class F> void EachGroup(const GameObject& go, F&& f) {
  int depth = 0;
  for (const Transform* t = &go.transform(); t; t = t->parent(), ++depth) {
    const GameObject& o = t->gameObject();
    if (!o.activeInHierarchy()) continue;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
      if (g->enabled()) f(g, depth);
  }
}
}  // namespace

GroupState GroupStateOf(const GameObject& go) {
  struct Entry {
    const CanvasGroup* g;
    int depth;
  };
  std::vector<Entry> groups;
  EachGroup(go, [&](const CanvasGroup* g, int depth) { groups.push_back({g, depth}); });
  return Combine(groups, [](const Entry& e) { return e.g; }, [](const Entry& e) { return e.depth; });
}

GroupState GroupStateCache::Of(const GameObject& go) const {
  const uint64_t v = go.world().structureVersion();
  // The version alone is the key, so one cache must serve one object.
  if (version_ != v) {
    groups_.clear();
    EachGroup(go, [&](const CanvasGroup* g, int depth) { groups_.push_back({g, depth}); });
    version_ = v;
  }
  return Combine(groups_, [](const Entry& e) { return e.group; }, [](const Entry& e) { return e.depth; });
}

}  // namespace eng::ui
