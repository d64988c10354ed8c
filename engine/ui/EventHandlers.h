#pragma once
// Pointer events and the handler interfaces that components implement to receive
// them. The event system delivers each event to every enabled component on the target
// object that implements the handler; the target is the object hit, or the nearest
// object above it whose components handle that event.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {

class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;  // the interface graphic hit; null for a 3D hit
  float distance = 0;          // 0 for interface hits; along the camera ray for 3D hits
  Vec2 screenPosition{0};
  Vec3 worldPosition{0};
  bool isValid() const { return gameObject.get() != nullptr; }
};

// One pointer's state, handed to every handler. Positions are screen pixels, origin at
// the bottom left.
class PointerEventData {
 public:
  // -1 the mouse's left button (-2 right, -3 middle); 0 and up a touch by finger id.
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vec2 position{0};
  Vec2 delta{0};  // since the last event of this pointer
  Vec2 pressPosition{0};
  float clickTime = 0;  // unscaled time of the last press
  int clickCount = 0;

  Ref<GameObject> pointerEnter;     // what the pointer is over now
  Ref<GameObject> pointerPress;     // the object that received the press
  Ref<GameObject> rawPointerPress;  // the object hit by the press
  Ref<GameObject> pointerDrag;      // the object that receives drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a handler of the potential drag may clear it
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent with the press to the object that would receive drags, before any drag.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng::ui
