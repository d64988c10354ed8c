#pragma once
// Small companions of the vehicle camera. Vexor_CameraConfig sits on a vehicle the
// camera may frame and says how far behind and how high above it the third-person view
// stands, either as set or sized from the vehicle's visible extent each time it is
// enabled. Vexor_UIDrag is a screen area that passes the player's drags to the camera's
// orbit. Vexor_FOVForCinematicCamera holds a field of view nothing reads.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

class Vexor_Camera;

class Vexor_CameraConfig : public eng::Component {
 public:
  bool automatic = true;
  float distance = 10;  // metres
  float height = 5;     // metres

  // Factors of the sizing from the largest half-extent.
  static constexpr float kDistanceFactor = 2.75f;
  static constexpr float kHeightFactor = 0.6f;
  static constexpr float kMinimumHeight = 1;

  void OnEnable() override;
  // The largest half-extent of the visible box of `go` and its active descendants
  // (trail and particle renderers skipped); 0 with no renderer.
  static float MaxBoundsExtent(const eng::GameObject& go);
  void SetCameraSettings() {}
};

class Vexor_UIDrag : public eng::Component, public eng::ui::IDragHandler, public eng::ui::IEndDragHandler {
 public:
  eng::Ref<Vexor_Camera> cam;

  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData&) override {}
};

class Vexor_FOVForCinematicCamera : public eng::Component {
 public:
  float FOV = 30;
};
