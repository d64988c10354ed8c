/*
 * Turns a pitch and yaw pair into the local rotations of two nested objects, so the two angles
 * stay separate, and moves the outer one to a given point. Start has to run before Camera is read.
 */
#include "game/character/PlayerCamera.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController_Tarvesk.h"

namespace OstrikCharacter {

void PlayerCamera::Start() {
  GameController_Tarvesk* hub = GameController_Tarvesk::Instance();
  if (!hub) throw eng::MissingReference("player camera: no game controller with the on-foot camera");
  Camera = hub->playerComponentes.cameraPersonagem->GetComponent<eng::Camera>();
}

void PlayerCamera::SetControlRotation(const eng::Vec2& pitchYaw) {
  _rigTargetRotation = eng::AngleAxis(pitchYaw.y, eng::kUp);
  _pivotTargetRotation = eng::AngleAxis(pitchYaw.x, eng::kRight);
  eng::Transform& pivot = Pivot->transform();
  eng::Transform& rig = Rig->transform();
  if (RotationSpeed > 0) {
    // At speed 10 and a 0.02 s frame t is 0.2, so a call covers a fifth of the angle still left.
    const float t = RotationSpeed * world().time.deltaTime();
    pivot.SetLocalRotation(eng::Slerp(pivot.localRotation(), _pivotTargetRotation, t));
    rig.SetLocalRotation(eng::Slerp(rig.localRotation(), _rigTargetRotation, t));
  } else {
    pivot.SetLocalRotation(_pivotTargetRotation);
    rig.SetLocalRotation(_rigTargetRotation);
  }
}

void PlayerCamera::SetPosition(const eng::Vec3& position) { Rig->transform().SetPosition(position); }

}  // namespace OstrikCharacter
