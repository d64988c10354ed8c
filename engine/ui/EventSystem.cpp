/*
 * Turns each frame's mouse or touch state into handler calls. Process first ends presses and drags
 * whose targets have gone, then drives each pointer through Press, Move and Release, which share
 * one Tracked record holding the event data and the handlers that took the press or the drag.
 * Targets are found by raycasting and then climbing to the nearest ancestor with a suitable
 * handler. Handlers are kept as weak references and looked up again just before each call, so one
 * handler may destroy another without leaving a dangling pointer.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

namespace {

template <class H> bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components())
    if (c->enabled() && !c->destroyRequested() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The object itself or its nearest ancestor carrying an enabled H.
template <class H> GameObject* HandlerTarget(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Every enabled component of `go` implementing H, as weak handles (a handler may
// destroy its neighbours).
template <class H> std::vector<Ref<Component>> HandlersOn(GameObject* go) {
  std::vector<Ref<Component>> out;
  if (!go) return out;
  for (const auto& c : go->components())
    if (c->enabled() && !c->destroyRequested() && dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
  return out;
}

bool Usable(const Ref<Component>& r) {
  Component* c = r.get();
  return c && !c->destroyRequested() && c->isActiveAndEnabled();
}

}  // namespace

EventSystem::EventSystem(World& w) : world_(w) {
  w.Ext<Input>();  // its polling hook first, so the order of creation never matters
  hook_ = w.AddHook(Phase::Input, 10, [this] { Process(); });
}

EventSystem::~EventSystem() { world_.RemoveHook(hook_); }

EventSystem& EventSystem::Get() { return World::Current()->Ext<EventSystem>(); }

int EventSystem::AddWorldRaycaster(WorldRaycaster fn) {
  worldRaycasters_.emplace_back(nextRaycasterId_, std::move(fn));
  return nextRaycasterId_++;
}

void EventSystem::RemoveWorldRaycaster(int id) {
  std::erase_if(worldRaycasters_, [id](const auto& p) { return p.first == id; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 sp) const {
  std::vector<RaycastResult> out;
  if (auto* cs = world_.FindExt<CanvasSystem>()) {
    auto canvases = cs->canvases();
    // Front canvas first; inside a canvas, the last drawn is on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
      std::vector<RaycastResult> hits;
      CanvasSystem::VisitGraphics(**it, [&](const GraphicVisit& v) {
        Graphic* g = v.graphic;
        if (!g->raycastTarget || !v.blocksRaycasts) return;
        if (v.clip && !v.clip->Contains(sp)) return;
        if (!g->IsRaycastHit(sp)) return;
        RaycastResult r;
        r.gameObject = &g->gameObject();
        r.graphic = g;
        r.screenPosition = sp;
        r.worldPosition = Vec3(sp, 0);
        hits.push_back(r);
      });
      // Hits were gathered in drawing order and are appended reversed: A, B, C drawn in turn come
      // out as C, B, A.
      out.insert(out.end(), hits.rbegin(), hits.rend());
    }
  }
  std::vector<RaycastResult> world;
  for (const auto& [id, fn] : worldRaycasters_) {
    auto hits = fn(sp);
    world.insert(world.end(), hits.begin(), hits.end());
  }
  // The sort is stable, so hits at equal distance keep the order in which their raycasters were
  // added.
  std::stable_sort(world.begin(), world.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
  out.insert(out.end(), world.begin(), world.end());
  return out;
}

RaycastResult EventSystem::Raycast(Vec2 sp) const {
  auto all = RaycastAll(sp);
  return all.empty() ? RaycastResult{} : all.front();
}

// The result points into pointers_ and is valid until the entry is erased, which for a touch comes
// in the same Process call that releases it.
const PointerEventData* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.down ? &it->second.data : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  if (const PointerEventData* p = pointer(id)) return p->pointerCurrentRaycast.graphic != nullptr;
  // With no press tracked, a negative id is tested at the last mouse position read.
  if (id < 0) return Raycast(mousePosition_).graphic != nullptr;
  return false;
}

// --- Per-frame processing ------------------------------------------------------------------
void EventSystem::Process() {
  if (!processing) {
    CancelAll();
    return;
  }
  Input& in = world_.Ext<Input>();
  // Runs before this frame's moves and releases, so a deactivated target gets its up or end-drag
  // here and is not clicked below.
  for (auto& [id, t] : pointers_) ReleaseVanished(t);

  if (in.touchCount() > 0) {
    // Touches by finger id: a finger keeps its target whatever the others do.
    std::vector<int> seen;
    for (const Touch& touch : in.touches()) {
      seen.push_back(touch.fingerId);
      Tracked& t = pointers_[touch.fingerId];
      t.data.pointerId = touch.fingerId;
      const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      if (!t.down) {
        Press(t, touch.position);  // a tap within one frame presses and releases
      } else {
        Move(t, touch.position);
      }
      if (ending) Release(t, touch.position);
    }
    // Fingers that vanished without an end phase are released where they were.
    for (auto& [id, t] : pointers_)
      if (id >= 0 && t.down && std::find(seen.begin(), seen.end(), id) == seen.end()) Release(t, t.data.position);
  } else {
    for (auto& [id, t] : pointers_)
      if (id >= 0 && t.down) Release(t, t.data.position);
    const Vec2 pos = in.mousePosition();
    mousePosition_ = pos;
    Tracked& t = pointers_[-1];
    t.data.pointerId = -1;
    const bool held = in.GetMouseButton(0);
    if (held && !t.down) {
      Press(t, pos);
    } else if (t.down) {
      // Moving before releasing refreshes the raycast, so the click test in Release sees the
      // object under the final position.
      Move(t, pos);
      if (!held) Release(t, pos);
    } else {
      t.data.delta = pos - t.data.position;
      t.data.position = pos;
    }
  }
  // Touch entries are dropped once their finger is up. The mouse's entry stays, and so carries its
  // click count and last press time over to the next press.
  std::erase_if(pointers_, [](const auto& p) { return p.first >= 0 && !p.second.down; });
}

void EventSystem::Press(Tracked& t, Vec2 pos) {
  PointerEventData& e = t.data;
  const int id = e.pointerId;
  const double now = world_.time.unscaledTime();
  // Measured from press to press: presses at 10.0, 10.2 and 10.4 seconds count 1, 2 and 3, and one
  // at 10.8 starts again at 1.
  const bool quickRepeat = e.clickCount > 0 && now - e.clickTime < 0.3;
  const int clickCount = e.clickCount;
  e = PointerEventData{};
  e.pointerId = id;
  e.position = pos;
  e.pressPosition = pos;
  e.eligibleForClick = true;
  e.clickTime = static_cast<float>(now);
  e.clickCount = quickRepeat ? clickCount + 1 : 1;
  e.pointerCurrentRaycast = e.pointerPressRaycast = Raycast(pos);
  GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
  e.pointerEnter = hit;
  e.rawPointerPress = hit;
  t.down = true;
  t.pressHandlers.clear();
  t.dragHandlers.clear();

  GameObject* press = HandlerTarget<IPointerDownHandler>(hit);
  if (press) {
    t.pressHandlers = HandlersOn<IPointerDownHandler>(press);
    for (const auto& r : t.pressHandlers)
      if (Component* c = r.get())
        world_.Guard(c, "OnPointerDown", [&] { dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(e); });
    // Up goes to whatever took the down; components that only handle up get it too.
    for (const auto& r : HandlersOn<IPointerUpHandler>(press))
      if (std::find(t.pressHandlers.begin(), t.pressHandlers.end(), r) == t.pressHandlers.end())
        t.pressHandlers.push_back(r);
  } else {
    // Nothing takes the down, so the nearest click handler becomes the press target and can still
    // receive its click.
    press = HandlerTarget<IPointerClickHandler>(hit);
  }
  e.pointerPress = press;
  // Set after the down handlers have run, so they still see the previous selection. A press that
  // finds no target clears it.
  selected_ = press;

  // Searched from the hit object, not from the press target, so a button inside a draggable parent
  // can take the press while the parent takes the drag.
  GameObject* drag = HandlerTarget<IDragHandler>(hit);
  e.pointerDrag = drag;
  if (drag)
    for (const auto& r : HandlersOn<IInitializePotentialDragHandler>(drag))
      if (Component* c = r.get())
        world_.Guard(c, "OnInitializePotentialDrag", [&] {
          dynamic_cast<IInitializePotentialDragHandler*>(c)->OnInitializePotentialDrag(e);
        });
}

void EventSystem::Move(Tracked& t, Vec2 pos) {
  PointerEventData& e = t.data;
  e.delta = pos - e.position;
  e.position = pos;
  if (e.delta != Vec2(0)) {
    e.pointerCurrentRaycast = Raycast(pos);
    e.pointerEnter = e.pointerCurrentRaycast.gameObject;
  }
  GameObject* drag = e.pointerDrag.get();
  if (!drag) return;
  if (!e.dragging) {
    // A drag begins on a move, never on a pointer held still (even with threshold 0).
    if (e.delta == Vec2(0)) return;
    const Vec2 moved = pos - e.pressPosition;
    const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    // Squared lengths are compared: with threshold 10, a move of (6, 7) gives 85 and waits, while
    // (6, 8) gives 100 and starts the drag.
    if (e.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
    e.dragging = true;
    t.dragHandlers.clear();
    for (const auto& c : drag->components())
      if (c->enabled() && !c->destroyRequested() &&
          (dynamic_cast<IBeginDragHandler*>(c.get()) || dynamic_cast<IDragHandler*>(c.get()) ||
           dynamic_cast<IEndDragHandler*>(c.get())))
        t.dragHandlers.emplace_back(c.get());
    for (const auto& r : t.dragHandlers)
      if (auto* h = dynamic_cast<IBeginDragHandler*>(r.get()))
        world_.Guard(r.get(), "OnBeginDrag", [&] { h->OnBeginDrag(e); });
    // A drag taken by another object than the pressed one ends the press.
    if (e.pointerPress.get() != drag) {
      for (const auto& r : t.pressHandlers)
        if (auto* h = dynamic_cast<IPointerUpHandler*>(r.get()))
          world_.Guard(r.get(), "OnPointerUp", [&] { h->OnPointerUp(e); });
      t.pressHandlers.clear();
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
    }
  }
  // Also reached in the call that starts the drag, so OnBeginDrag is followed by an OnDrag for the
  // same movement.
  if (e.dragging && e.delta != Vec2(0))
    for (const auto& r : t.dragHandlers)
      if (auto* h = dynamic_cast<IDragHandler*>(r.get())) world_.Guard(r.get(), "OnDrag", [&] { h->OnDrag(e); });
}

void EventSystem::Release(Tracked& t, Vec2 pos) {
  PointerEventData& e = t.data;
  e.position = pos;
  for (const auto& r : t.pressHandlers)
    if (auto* h = dynamic_cast<IPointerUpHandler*>(r.get()))
      world_.Guard(r.get(), "OnPointerUp", [&] { h->OnPointerUp(e); });
  // Read after the up handlers, so an object already gone by then gets no click.
  GameObject* press = e.pointerPress.get();
  if (press && e.eligibleForClick) {
    GameObject* over = e.pointerCurrentRaycast.gameObject.get();
    // The click target is searched upwards from what lies under the pointer, so releasing over a
    // child counts, provided the object found is the one that was pressed. A drag on that same
    // object does not cancel the click; e.dragging is still set while the click handlers run.
    if (press == HandlerTarget<IPointerClickHandler>(over))
      for (const auto& r : HandlersOn<IPointerClickHandler>(press))
        if (auto* h = dynamic_cast<IPointerClickHandler*>(r.get()))
          world_.Guard(r.get(), "OnPointerClick", [&] { h->OnPointerClick(e); });
  }
  if (e.dragging)
    for (const auto& r : t.dragHandlers)
      if (auto* h = dynamic_cast<IEndDragHandler*>(r.get()))
        world_.Guard(r.get(), "OnEndDrag", [&] { h->OnEndDrag(e); });
  t.pressHandlers.clear();
  t.dragHandlers.clear();
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  t.down = false;
}

// Ends the press and the drag separately, each when its object or one of its handlers is no longer
// usable. The pointer itself stays down, so a button still held does not press anything new until
// it has been released.
void EventSystem::ReleaseVanished(Tracked& t) {
  if (!t.down) return;
  PointerEventData& e = t.data;
  auto gone = [](const Ref<GameObject>& go, const std::vector<Ref<Component>>& handlers) {
    GameObject* g = go.get();
    if (!g || g->destroyRequested() || !g->activeInHierarchy()) return true;
    return std::any_of(handlers.begin(), handlers.end(), [](const Ref<Component>& r) { return !Usable(r); });
  };
  if (e.pointerPress && gone(e.pointerPress, t.pressHandlers)) {
    // Only the reference is checked here, so a handler that was disabled but still exists does get
    // its up.
    for (const auto& r : t.pressHandlers)
      if (auto* h = dynamic_cast<IPointerUpHandler*>(r.get()))
        world_.Guard(r.get(), "OnPointerUp", [&] { h->OnPointerUp(e); });
    t.pressHandlers.clear();
    e.pointerPress = nullptr;
    e.eligibleForClick = false;
  }
  // Before the drag begins no handlers have been taken, so only the object itself is checked.
  if (e.pointerDrag && gone(e.pointerDrag, e.dragging ? t.dragHandlers : std::vector<Ref<Component>>{})) {
    if (e.dragging)
      for (const auto& r : t.dragHandlers)
        if (auto* h = dynamic_cast<IEndDragHandler*>(r.get()))
          world_.Guard(r.get(), "OnEndDrag", [&] { h->OnEndDrag(e); });
    t.dragHandlers.clear();
    e.dragging = false;
    e.pointerDrag = nullptr;
  }
}

void EventSystem::CancelAll() {
  for (auto& [id, t] : pointers_) {
    if (!t.down) continue;
    // Clearing eligibility first lets Release send the ups and end-drags without a click.
    t.data.eligibleForClick = false;
    Release(t, t.data.position);
  }
  // With nothing marked down, a button or finger still held counts as a new press once processing
  // resumes.
  std::erase_if(pointers_, [](const auto& p) { return p.first >= 0; });
}

EventSystem& EventSystemComponent::system() const { return world().Ext<EventSystem>(); }

}  // namespace eng::ui
