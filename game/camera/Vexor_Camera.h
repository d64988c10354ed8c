#pragma once
// The follow-and-orbit camera rig that frames one vehicle (the workshop points it at
// the motorbike). Three levels: the rig object carrying this component, which moves
// and turns each frame; its child `pivot`, which carries the collision shake and the
// top view's distance; and the camera `thisCam` below, which carries the sideways tilt
// offset and the hood view's yaw.
//
// Six view modes; only the third-person view (TPS) and the top view (TOP) take part in
// the mode cycle. The other four are reached by a direct mode change and mostly only
// reset the pose and the field of view. Speed-dependent terms read `targetSpeed`, which
// nothing writes: at 0 the third-person field of view rests at TPSMinimumFOV + 5.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
class Rigidbody;
struct Collision;
}  // namespace eng
namespace eng::ui {
class PointerEventData;
}

class Vexor_Camera : public eng::Component {
 public:
  enum class CameraMode : int32_t { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };
  using CameraSpawnedHandler = std::function<void(eng::GameObject&)>;

  bool isRendering = true;
  eng::Ref<eng::GameObject> playerCar;
  eng::Ref<eng::Rigidbody> targetBody;  // taken from playerCar
  float targetSpeed = 0;  // read by the speed-dependent terms; nothing writes it
  eng::Vec3 localVelocity{0};  // the target's velocity in its own axes
  eng::Ref<eng::Camera> thisCam;
  eng::Ref<eng::GameObject> pivot;
  CameraMode cameraMode = CameraMode::TPS;
  CameraMode lastCameraMode = CameraMode::TPS;
  bool useTopCameraMode = false;
  bool useOrbitInTPSCameraMode = false;
  bool useOrbitInHoodCameraMode = false;
  bool useOrthoForTopCamera = false;
  bool useOcclusion = true;
  uint32_t occlusionLayerMask = ~0u;
  bool useAutoChangeCamera = false;
  float autoChangeTimer = 0;
  eng::Vec3 topCameraAngle{45, 45, 0};
  float zDistanceOffset = 0;
  float maximumZDistanceOffset = 10;
  float topCameraDistance = 100;
  eng::Vec3 targetPosition{0};
  eng::Vec3 pastPosition{0};
  eng::Vec3 pastTargetPosition{0};
  bool pendingOrbitReset = true;
  float TPSDistance = 6;
  float TPSHeight = 2;
  float TPSRotationDamping = 5;
  float TPSTiltMaximum = 15;  // degrees
  float TPSTiltMultiplier = 2;
  float tiltAngle = 0;
  float TPSYawAngle = 0;
  float TPSPitchAngle = 7;
  float targetFieldOfView = 60;  // the top view's orthographic size while in TOP
  float TPSMinimumFOV = 50;
  float TPSMaximumFOV = 70;
  float hoodCameraFOV = 60;
  float wheelCameraFOV = 60;
  float minimumOrtSize = 10;
  float maximumOrtSize = 20;
  int cameraSwitchCount = 0;
  eng::Vec3 collisionDirection{0};
  eng::Vec3 collisionOffset{0};
  eng::Quat collisionRotation{1, 0, 0, 0};
  float shakeIndex = 0;
  eng::Quat orbitRotation{1, 0, 0, 0};
  float orbitX = 0;
  float orbitY = 0;
  float minOrbitY = -20;
  float maxOrbitY = 80;
  float orbitXSpeed = 7.5f;
  float orbitYSpeed = 5;
  float orbitResetTimer = 0;
  eng::Quat currentRotation{1, 0, 0, 0};
  eng::Quat wantedRotation{1, 0, 0, 0};

  // Seconds between automatic steps of the mode cycle.
  static constexpr float kAutoChangeSeconds = 10;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  void SetTarget(eng::GameObject* target);
  void RemoveTarget();
  // One step of the mode cycle.
  void ChangeCamera();
  void ChangeCamera(CameraMode mode) { cameraMode = mode; }
  void ToggleCamera(bool state) { isRendering = state; }
  void OnDrag(const eng::ui::PointerEventData& e);
  void Collision(const eng::Collision& c);

  // Shared by every rig; nothing in the game subscribes. Handlers are called with the
  // rig's object each time a rig is enabled.
  static int SubscribeCameraSpawned(CameraSpawnedHandler h);
  static void UnsubscribeCameraSpawned(int id);

  static void RegisterOps(eng::OpTable<Vexor_Camera>& t);

 private:
  void FindTarget();
  void ResetView();
  void UpdateThirdPersonView();
  void UpdateHoodView();
  void UpdateWheelView();
  void UpdateTopView();
  void UpdateOrbit();
  void AvoidOcclusion(const eng::Vec3& from);
  eng::Vec3 SmoothFollow(const eng::Vec3& past, const eng::Vec3& pastTarget, const eng::Vec3& target, float rate);
  void ChangeCameraByCycle();

  struct Subscription {
    int id;
    CameraSpawnedHandler fn;
  };
  using HandlerList = std::vector<Subscription>;
  static inline std::atomic<std::shared_ptr<const HandlerList>> onCameraSpawned_{std::make_shared<const HandlerList>()};
  static inline std::atomic<int> nextSubscription_{1};
};
