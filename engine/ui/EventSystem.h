#pragma once
// Pointer events for the interface: each frame (Phase::Input, order 10, after the
// canvases are laid out) the event system reads the mouse and the touches, finds what
// each pointer is over and sends the handler events of EventHandlers.h.
//
// - Pointers: the mouse's left button is pointer -1; touches are tracked by finger id
//   (0 and up), so a finger keeps its id and its target when another finger lifts.
//   While any finger touches the screen the mouse is not read.
// - Raycast: the topmost interface graphic under the pointer that is a raycast target
//   (front canvas first, later siblings over earlier ones, canvas groups and masks
//   respected); behind every interface graphic, the hits of the world raycasters
//   (3D colliders through a physics raycaster), nearest first.
// - Press: the hit object (or its nearest ancestor) with pointer-down handlers gets
//   OnPointerDown; the nearest with drag handlers gets OnInitializePotentialDrag.
// - Drag: once the pointer has moved `pixelDragThreshold` pixels from the press, the
//   drag object gets OnBeginDrag, then OnDrag on each move, then OnEndDrag on release.
//   A drag that starts on another object than the pressed one ends the press there
//   (OnPointerUp, and no click).
// - Release: the pressed object gets OnPointerUp, then OnPointerClick if the pointer
//   is released over it.
// - A pressed or dragged object that is deactivated, or a handler on it that is
//   disabled, is released at the next processing: OnPointerUp / OnEndDrag go to the
//   handlers that took the press or the drag, and no click follows.
// Handlers run inside the world's guard: one that fails is logged and the others run.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"

namespace eng::ui {

class EventSystem final : public Extension {
 public:
  explicit EventSystem(World& w);
  ~EventSystem() override;

  // The event system of the current world (created on first use).
  static EventSystem& Get();

  // Pixels a pointer must move from its press before a drag begins.
  int pixelDragThreshold = 10;
  // Off: pointers are not processed (held presses are released first).
  bool processing = true;

  // Everything under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
  // The topmost hit; invalid when nothing is hit.
  RaycastResult Raycast(Vec2 screenPoint) const;

  // A source of 3D hits under a screen point (a physics raycaster behind a camera).
  using WorldRaycaster = std::function<std::vector<RaycastResult>(Vec2 screenPoint)>;
  int AddWorldRaycaster(WorldRaycaster fn);
  void RemoveWorldRaycaster(int id);

  // The tracked state of a pointer that is down, or nullptr.
  const PointerEventData* pointer(int pointerId) const;
  // Whether that pointer (down or, for the mouse, hovering) is over an interface graphic.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // The object last pressed (the press target, or nothing for a press on empty space);
  // input fields end their edit when it moves elsewhere.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // Reads the input and sends this frame's events; the Input-phase hook calls it.
  void Process();

 private:
  struct Tracked {
    PointerEventData data;
    std::vector<Ref<Component>> pressHandlers;  // took OnPointerDown
    std::vector<Ref<Component>> dragHandlers;   // took OnBeginDrag
    bool down = false;
  };
  void Press(Tracked& t, Vec2 pos);
  void Move(Tracked& t, Vec2 pos);
  void Release(Tracked& t, Vec2 pos);
  void ReleaseVanished(Tracked& t);
  void CancelAll();

  World& world_;
  World::HookId hook_ = 0;
  std::map<int, Tracked> pointers_;
  Vec2 mousePosition_{0};
  Ref<GameObject> selected_;
  std::vector<std::pair<int, WorldRaycaster>> worldRaycasters_;
  int nextRaycasterId_ = 1;
};

// The scene object "EventSystem" carries this, so that scene code can reach the event
// system's settings through the object.
class EventSystemComponent : public Component {
 public:
  EventSystem& system() const;
  int pixelDragThreshold() const { return system().pixelDragThreshold; }
  void SetPixelDragThreshold(int pixels) { system().pixelDragThreshold = pixels; }
};

}  // namespace eng::ui
