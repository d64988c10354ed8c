/*
 * Moves a camera rig to follow a target vehicle. SetTarget stores the vehicle, and FindTarget
 * reads its settings and rigid body, then resets the pose. Update switches the camera object on or
 * off, samples the target's velocity and eases the field of view; LateUpdate then uses that
 * velocity to pose the rig for the current mode. ResetView clears tilt, shake and orbit when the
 * target or the mode changes. Collision only sets shake targets, which the third-person view
 * passes to the pivot while they fade.
 */
#include "game/camera/Vexor_Camera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventHandlers.h"
#include "game/camera/Vexor_CameraConfig.h"
#include "game/custom/Moto.h"

using eng::Quat;
using eng::Vec3;

namespace {
const Quat kIdentity{1, 0, 0, 0};

// The engine's approximate vector equality: closer than 1e-5 m.
bool ApproxEqual(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-5f; }
}  // namespace

void Vexor_Camera::RegisterOps(eng::OpTable<Vexor_Camera>& t) {
  // The cast picks the overload without arguments; the bare name would be ambiguous with
  // ChangeCamera(CameraMode).
  t.Add("ChangeCamera", static_cast<void (Vexor_Camera::*)()>(&Vexor_Camera::ChangeCamera));
  t.Add("ToggleCamera", &Vexor_Camera::ToggleCamera);
  t.Add("RemoveTarget", &Vexor_Camera::RemoveTarget);
}

void Vexor_Camera::Awake() {
  if (!thisCam) thisCam = gameObject().GetComponentInChildren<eng::Camera>(true);
}

void Vexor_Camera::OnEnable() {
  // The loaded list is an immutable snapshot, so a handler may subscribe or unsubscribe during the
  // loop without invalidating it.
  const auto handlers = onCameraSpawned_.load();
  for (const Subscription& s : *handlers) s.fn(gameObject());
  pastPosition = pastTargetPosition = transform().position();
}

// Copy-on-write: a new list is built from the current one and swapped in atomically. A failed
// exchange reloads `cur`, so the next pass starts from the newer list and no concurrent change is
// lost. `h` is copied, not moved, because the loop may need it again.
int Vexor_Camera::SubscribeCameraSpawned(CameraSpawnedHandler h) {
  const int id = nextSubscription_++;
  auto cur = onCameraSpawned_.load();
  for (;;) {
    auto next = std::make_shared<HandlerList>(*cur);
    next->push_back({id, h});
    if (onCameraSpawned_.compare_exchange_weak(cur, std::shared_ptr<const HandlerList>(std::move(next)))) return id;
  }
}

void Vexor_Camera::UnsubscribeCameraSpawned(int id) {
  auto cur = onCameraSpawned_.load();
  for (;;) {
    auto next = std::make_shared<HandlerList>(*cur);
    std::erase_if(*next, [id](const Subscription& s) { return s.id == id; });
    if (onCameraSpawned_.compare_exchange_weak(cur, std::shared_ptr<const HandlerList>(std::move(next)))) return;
  }
}

// --- Public operations ----------------------------------------------------------------------

void Vexor_Camera::SetTarget(eng::GameObject* target) {
  playerCar = target;
  if (Moto* m = Moto::Instance()) eng::LogInfo("TA AQUI:MOTO: {}", m->gameObject().name);
  FindTarget();
}

// With both references cleared, LateUpdate leaves the rig where it is, and Update keeps calling
// FindTarget, which returns at once until a new target is set.
void Vexor_Camera::RemoveTarget() {
  transform().SetParent(nullptr, true);
  playerCar.reset();
  targetBody.reset();
}

void Vexor_Camera::ChangeCamera() { ChangeCameraByCycle(); }

// With the top view enabled, counts 1 to 5 all select TOP and the sixth step returns to TPS at 0.
// With it disabled, each step selects TPS and sets the count to 0.
void Vexor_Camera::ChangeCameraByCycle() {
  const int n = cameraSwitchCount + 1;
  if (n >= 1 && n <= 5 && useTopCameraMode) {
    cameraSwitchCount = n;
    cameraMode = CameraMode::TOP;
  } else {
    cameraSwitchCount = 0;
    cameraMode = CameraMode::TPS;
  }
}

void Vexor_Camera::OnDrag(const eng::ui::PointerEventData& e) {
  // Degrees per drag unit: at the default speed 7.5, a drag of 10 turns the orbit by 10 * 7.5 *
  // 0.02 = 1.5 degrees.
  orbitX += e.delta.x * orbitXSpeed * 0.02f;
  orbitY -= e.delta.y * orbitYSpeed * 0.02f;
  orbitResetTimer = 0;
}

void Vexor_Camera::Collision(const eng::Collision& c) {
  if (!enabled() || !isRendering || cameraMode != CameraMode::TPS) return;
  // A record without contact points gives no direction to shake in.
  if (c.contacts.empty()) return;
  const Vec3 n = c.contacts[0].normal;
  // Scales the impact by how far the contact normal leans from the rig's up axis: a normal along
  // that axis gives zero, so a flat landing barely shakes the view, while a wall keeps the full
  // velocity.
  const Vec3 r = c.relativeVelocity * (1 - std::abs(glm::dot(transform().up(), n)));
  const float len = glm::length(r);
  // Must come before the division by `len` below.
  if (len <= 0) return;
  const float cosine = std::abs(glm::dot(n, r / len));
  // `len * cosine` is the part of the scaled velocity along the normal; grazing hits below 5 m/s
  // are ignored.
  if (len * cosine < 5) return;
  collisionDirection = transform().InverseTransformDirection(r) / 30.0f;
  collisionOffset -= collisionDirection * 5.0f;
  collisionRotation = eng::Euler(-10 * collisionDirection.z, -10 * collisionDirection.y, -10 * collisionDirection.x);
  if (eng::Camera* cam = thisCam.get())
    targetFieldOfView = cam->fieldOfView - eng::Clamp(glm::length(c.relativeVelocity), 0.0f, 15.0f);
  // A hit that passes the threshold gives at least 5 * 50 = 250, so the clamp sets the index to
  // 10.
  shakeIndex = eng::Clamp(cosine * len * 50, 0.0f, 10.0f);
}

// --- Frame ------------------------------------------------------------------------------------

void Vexor_Camera::Update() {
  eng::Camera* cam = thisCam.get();
  if (!isRendering) {
    // LateUpdate does not test isRendering, so the rig goes on following its target while the
    // camera object is off.
    if (cam && cam->gameObject().activeInHierarchy()) cam->gameObject().SetActive(false);
    return;
  }
  if (cam && !cam->gameObject().activeSelf()) cam->gameObject().SetActive(true);
  if (!playerCar || !targetBody) {
    FindTarget();
    return;
  }
  localVelocity = playerCar->transform().InverseTransformDirection(targetBody->velocity());
  const float dt = world().time.deltaTime();
  // A full shake of 10 runs out in two seconds of game time.
  if (shakeIndex > 0) shakeIndex -= 5 * dt;
  if (cam) cam->fieldOfView = eng::Lerp(cam->fieldOfView, targetFieldOfView, 5 * dt);
}

void Vexor_Camera::LateUpdate() {
  if (!playerCar || !targetBody || !playerCar->activeSelf()) return;
  switch (cameraMode) {
    case CameraMode::TPS:
      UpdateThirdPersonView();
      if (useOrbitInTPSCameraMode) UpdateOrbit();
      break;
    case CameraMode::FPS:
      UpdateHoodView();
      if (useOrbitInHoodCameraMode) UpdateOrbit();
      break;
    case CameraMode::WHEEL: UpdateWheelView(); break;
    case CameraMode::FIXED:
    case CameraMode::CINEMATIC: break;
    case CameraMode::TOP: UpdateTopView(); break;
  }
  // A mode change shows one frame of the new view from the old pose, then resets.
  if (lastCameraMode != cameraMode) ResetView();
  lastCameraMode = cameraMode;
  // The timer also counts while automatic change is off, so enabling it after more than ten
  // seconds steps the mode at the next LateUpdate.
  autoChangeTimer += world().time.deltaTime();
  if (autoChangeTimer > kAutoChangeSeconds && useAutoChangeCamera) {
    autoChangeTimer = 0;
    ChangeCameraByCycle();
  }
}

// --- Views ------------------------------------------------------------------------------------

void Vexor_Camera::FindTarget() {
  eng::GameObject* car = playerCar.get();
  // A vehicle without this component keeps the distance and height already in use.
  if (!car) return;
  // The target-settings component sits on the vehicle; its two values are read here
  // and only here.
  if (auto* cfg = car->GetComponent<Vexor_CameraConfig>()) {
    TPSDistance = cfg->distance;
    TPSHeight = cfg->height;
  }
  targetBody = car->GetComponent<eng::Rigidbody>();
  ResetView();
}

// Clears the pose at all three levels, then sets the parent and field of view for the current
// mode. The shake values are zeroed first because the pivot is set from them.
void Vexor_Camera::ResetView() {
  tiltAngle = 0;
  collisionOffset = Vec3(0);
  collisionRotation = kIdentity;
  eng::Camera* cam = thisCam.get();
  if (cam) {
    cam->transform().SetLocalPosition(Vec3(0));
    cam->transform().SetLocalRotation(kIdentity);
  }
  if (eng::GameObject* p = pivot.get()) {
    p->transform().SetLocalPosition(collisionOffset);
    p->transform().SetLocalRotation(collisionRotation);
  }
  pastPosition = transform().position();
  pastTargetPosition = targetPosition;
  orbitX = orbitY = 0;
  if (cam) cam->orthographic = false;
  switch (cameraMode) {
    case CameraMode::TPS:
      transform().SetParent(nullptr, true);
      targetFieldOfView = TPSMaximumFOV;
      break;
    // Kept as they are although nothing reaches them: they put the rig on its parent.
    case CameraMode::FPS:
    case CameraMode::WHEEL:
    case CameraMode::FIXED:
    case CameraMode::CINEMATIC: {
      transform().SetLocalPosition(Vec3(0));
      transform().SetLocalRotation(kIdentity);
      // Indexed by the CameraMode value, so its order must match the enum: WHEEL is 2 and
      // CINEMATIC, 4, gives 30. Entry 0 stands for TPS, which has its own case.
      const float fov[] = {0, hoodCameraFOV, wheelCameraFOV, 60, 30};
      targetFieldOfView = fov[static_cast<int>(cameraMode)];
      break;
    }
    case CameraMode::TOP: {
      transform().SetParent(nullptr, true);
      targetFieldOfView = minimumOrtSize;
      if (eng::GameObject* p = pivot.get()) {
        p->transform().SetLocalPosition(Vec3(0));
        p->transform().SetLocalRotation(kIdentity);
      }
      if (eng::GameObject* car = playerCar.get()) {
        const eng::Transform& t = car->transform();
        targetPosition = t.position() + (t.rotation() * eng::kForward) * zDistanceOffset;
        // The follow starts at the vehicle itself; pastPosition is set to match, so SmoothFollow
        // does not ease in from the previous view's position.
        transform().SetPosition(t.position());
        pastPosition = t.position();
      }
      pastTargetPosition = targetPosition;
      break;
    }
  }
}

// Eases a rotation towards the target's, hangs the rig behind and above along it, and then aims
// the rig. Shake, field of view and occlusion follow once the position is known.
void Vexor_Camera::UpdateThirdPersonView() {
  eng::World& w = world();
  const float dt = w.time.deltaTime();
  const eng::Transform& target = playerCar->transform();
  if (pendingOrbitReset) {
    orbitX = orbitY = 0;
    pendingOrbitReset = false;
  }
  const float yaw = useOrbitInTPSCameraMode ? orbitX : 0;
  const float pitch = useOrbitInTPSCameraMode ? orbitY : 0;
  wantedRotation = target.rotation() * eng::AngleAxis(yaw, eng::kUp) * eng::AngleAxis(pitch, eng::kRight);
  if (eng::Input* in = w.FindExt<eng::Input>(); in && in->GetKey(eng::Key::B))
    wantedRotation = wantedRotation * eng::AngleAxis(180, eng::kUp);  // a look back
  // In the game's first second the rotation snaps instead of easing in from nowhere.
  currentRotation = w.time.time() > 1 ? eng::Lerp(currentRotation, wantedRotation, TPSRotationDamping * dt)
                                      : wantedRotation;
  // Sliding right at 5 m/s gives 5 / 50 = 0.1 of -15, that is -1.5, doubled by the default
  // multiplier to -3. The roll below subtracts it; the multiplier can take it past the maximum,
  // hence the clamp there.
  tiltAngle = eng::Lerp(0.0f, TPSTiltMaximum * eng::Clamp(-localVelocity.x, -1.0f, 1.0f),
                        std::abs(localVelocity.x) / 50) *
              TPSTiltMultiplier;
  const float v = glm::length(targetBody->velocity());
  // At 50 km/h k is 0.875, so the default distance 6 and height 2 become 5.25 and 1.75.
  const float k = eng::Lerp(1.0f, 0.75f, v * 3.6f / 100);  // 1 at rest, 0.75 from 100 km/h on
  targetPosition =
      target.position() - (currentRotation * eng::kForward) * TPSDistance * k + eng::kUp * TPSHeight * k;
  transform().SetPosition(targetPosition);
  if (eng::Camera* cam = thisCam.get())
    cam->transform().SetLocalPosition(
        eng::Lerp(cam->transform().localPosition(), Vec3(tiltAngle / 10, 0, 0), 3 * dt));
  // LookAt needs the new position and serves only to find the yaw; the pitch comes from the eased
  // rotation and the roll from the tilt.
  transform().LookAt(target.position());
  const float lookYaw = transform().eulerAngles().y;
  transform().SetEulerAngles({eng::ToEuler(currentRotation).x + TPSPitchAngle * k, lookYaw,
                              TPSYawAngle - eng::Clamp(tiltAngle, -TPSTiltMaximum, TPSTiltMaximum)});
  pastPosition = transform().position();
  pastTargetPosition = targetPosition;
  // The offset fades in unscaled time, the rotation in game time. The pivot chases both at a
  // faster rate, which gives a jolt followed by a return to rest.
  collisionOffset = eng::Lerp(collisionOffset, Vec3(0), 5 * w.time.unscaledDeltaTime());
  if (dt != 0) collisionRotation = eng::Lerp(collisionRotation, kIdentity, 5 * dt);
  if (eng::GameObject* p = pivot.get()) {
    p->transform().SetLocalPosition(eng::Lerp(p->transform().localPosition(), collisionOffset, 10 * dt));
    p->transform().SetLocalRotation(eng::Lerp(p->transform().localRotation(), collisionRotation, 10 * dt));
  }
  targetFieldOfView =
      eng::Lerp(TPSMinimumFOV, TPSMaximumFOV, std::abs(targetSpeed) / 150) + 5 * std::cos(shakeIndex);
  if (useOcclusion) AvoidOcclusion(target.position());
}

// Pulls the rig in front of whatever blocks the line from the target. Triggers, the vehicle and
// its children leave the position unchanged, and the rotation stays as already computed.
void Vexor_Camera::AvoidOcclusion(const Vec3& from) {
  eng::RaycastHit hit;
  auto* physics = world().FindExt<eng::PhysicsWorld>();
  if (!physics || !physics->Linecast(from, transform().position(), hit, occlusionLayerMask)) return;
  if (!hit.collider || hit.collider->isTrigger()) return;
  eng::GameObject* go = hit.gameObject();
  if (!go || go == playerCar.get() || go->transform().IsChildOf(&playerCar->transform())) return;
  // The 0.2 along the normal keeps the rig off the surface it hit.
  transform().SetPosition(hit.point + hit.normal * 0.2f);
}

void Vexor_Camera::UpdateHoodView() {
  const float dt = world().time.deltaTime();
  // LateUpdate calls UpdateOrbit after this, so orbitRotation here dates from the previous frame.
  transform().SetRotation(eng::Lerp(transform().rotation(), playerCar->transform().rotation() * orbitRotation, 5 * dt));
  if (eng::Camera* cam = thisCam.get())
    cam->transform().SetLocalRotation(eng::Lerp(cam->transform().localRotation(),
                                                eng::Euler(0, eng::Clamp(localVelocity.x, -25.0f, 25.0f), 0), 3 * dt));
}

void Vexor_Camera::UpdateWheelView() {}

void Vexor_Camera::UpdateTopView() {
  if (!playerCar || !targetBody) return;
  const eng::Transform& target = playerCar->transform();
  // Uses the offset from the previous call; the new one is computed just below.
  targetPosition = target.position() + (target.rotation() * eng::kForward) * zDistanceOffset;
  eng::Camera* cam = thisCam.get();
  if (cam) cam->orthographic = useOrthoForTopCamera;
  zDistanceOffset = eng::Lerp(0.0f, maximumZDistanceOffset, std::abs(targetSpeed) / 100);
  const float size = eng::Lerp(minimumOrtSize, maximumOrtSize, std::abs(targetSpeed) / 100);
  targetFieldOfView = size;
  if (cam) cam->orthographicSize = size;
  transform().SetPosition(
      SmoothFollow(pastPosition, pastTargetPosition, targetPosition, std::max(0.1f, std::abs(targetSpeed) * 0.5f)));
  transform().SetRotation(eng::Euler(topCameraAngle));
  pastPosition = transform().position();
  pastTargetPosition = targetPosition;
  // The rig stays at the followed point, and the pivot moves the camera back along the rig's own
  // viewing axis.
  if (eng::GameObject* p = pivot.get()) p->transform().SetLocalPosition({0, 0, -topCameraDistance});
}

// Exponential follow of a target assumed to move evenly during the frame. With a still target v is
// zero and the gap shrinks by exp(-s): a dt of 0.02 and a rate of 5 make s about 0.1, leaving
// about 90 percent. Behind a steadily moving target the lag settles at v.
Vec3 Vexor_Camera::SmoothFollow(const Vec3& past, const Vec3& pastTarget, const Vec3& target, float rate) {
  const Vec3 here = transform().position();
  const eng::World& w = world();
  // Zero vectors, the starting value of these fields, also hold the rig in place, as does a
  // stopped time scale.
  if (w.time.timeScale == 0 || std::isnan(rate) || rate == 0 || std::isinf(rate) || ApproxEqual(past, Vec3(0)) ||
      ApproxEqual(pastTarget, Vec3(0)) || ApproxEqual(target, Vec3(0)))
    return here;
  // The small constant keeps the division below finite when dt is zero.
  const float s = w.time.deltaTime() * rate + 0.00001f;
  const Vec3 v = (target - pastTarget) / s;
  const Vec3 f = past - pastTarget + v;
  const Vec3 result = target - v + f * std::exp(-s);
  const float inf = std::numeric_limits<float>::infinity();
  if (result == Vec3(-inf) || result == Vec3(inf) || ApproxEqual(result, Vec3(0))) return here;
  return result;
}

void Vexor_Camera::UpdateOrbit() {
  // Runs after the view has been posed, so the limits and the reset below show from the next
  // frame.
  orbitY = eng::Clamp(orbitY, minOrbitY, maxOrbitY);
  orbitRotation = eng::Euler(orbitY, orbitX, 0);
  const float dt = world().time.deltaTime();
  // Needs a targetSpeed above 10 and a yaw beyond 1 degree to count; OnDrag restarts the two
  // seconds.
  if (targetSpeed > 10 && std::abs(orbitX) > 1) orbitResetTimer += dt;
  if (targetSpeed > 10 && orbitResetTimer >= 2) {
    orbitX = orbitY = 0;
    orbitResetTimer = 0;
  }
}
