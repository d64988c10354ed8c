#include "game/bike/BikeCamera.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bike/BikeControl.h"
#include "game/bike/GearDisplay.h"
#include "game/bike/PoliceLights.h"

namespace {
// Seconds between two resets by the G key.
constexpr float kRestCoolDown = 2.0f;
// Upward speed a reset gives the motorbike, m/s, whatever its mass: it lifts the body
// clear of the ground to turn it upright, and it lands on its wheels within a second.
constexpr float kRestLift = 4.0f;
}  // namespace

BikeCamera* BikeCamera::Instance() { return eng::SingleInstance<BikeCamera>::Get(); }

void BikeCamera::RegisterOps(eng::OpTable<BikeCamera>& t) {
  t.Add("BikeSteer", &BikeCamera::BikeSteer);
  t.Add("BikeAccelForward", &BikeCamera::BikeAccelForward);
  t.Add("BikeAccelBack", &BikeCamera::BikeAccelBack);
  t.Add("BikeHandBrake", &BikeCamera::BikeHandBrake);
  t.Add("BikeShift", &BikeCamera::BikeShift);
  t.Add("BikeBabalu", &BikeCamera::BikeBabalu);
  t.Add("CameraSwitch", &BikeCamera::CameraSwitch);
  t.Add("RestBike", &BikeCamera::RestBike);
  t.Add("PoliceLightSwitch", &BikeCamera::PoliceLightSwitch);
  t.Add("ShowBikeUI", &BikeCamera::ShowBikeUI);
}

void BikeCamera::TakeTargetParts() {
  bikeControl = target->GetComponent<BikeControl>();
  rigidbodyMoto = target->GetComponent<eng::Rigidbody>();
}

void BikeCamera::Start() {
  if (target) TakeTargetParts();
}

void BikeCamera::LateUpdate() {
  if (!target) return;
  TakeTargetParts();

  const eng::Input& in = world().Ext<eng::Input>();
  if (in.GetKeyDown(eng::Key::G)) RestBike();
  if (in.GetKeyDown(eng::Key::R)) {
    if (eng::Scene* s = world().activeScene()) world().LoadSceneAsync(s->name());
  }
  if (in.GetKeyDown(eng::Key::E)) PoliceLightSwitch();

  // The cool-down runs on scaled time, like every other wait of the game.
  if (tempoRestBike != 0) tempoRestBike = eng::MoveTowards(tempoRestBike, 0, world().time.deltaTime());

  ShowBikeUI();

  if (in.GetKeyDown(eng::Key::C)) CameraSwitch();

  // A crashed motorbike is watched from where the camera stands.
  if (bikeControl->crash) return;

  eng::Transform& cam = transform();
  const float dt = world().time.deltaTime();
  if (Switch != 0) {
    const eng::Transform& view = cameraSwitchView.at(static_cast<size_t>(Switch - 1))->transform();
    cam.SetPosition(view.position());
    cam.SetRotation(eng::Lerp(cam.rotation(), view.rotation(), dt * 5));
    return;
  }
  const eng::Transform& t = target->transform();
  const float yaw = eng::SmoothDampAngle(cam.eulerAngles().y, t.eulerAngles().y, yawVelocity, smooth, dt);
  cam.SetRotation(eng::Euler(Angle, yaw, 0));
  const eng::Vec3 dir = cam.rotation() * eng::Vec3(0, 0, -1);
  const eng::Vec3 pivot = t.position() + eng::Vec3(0, height, 0);
  cam.SetPosition(pivot + dir * AdjustLineOfSight(pivot, dir));
}

float BikeCamera::AdjustLineOfSight(const eng::Vec3& origin, const eng::Vec3& direction) const {
  if (lineOfSightMask == 0) return distance;
  eng::RaycastHit hit;
  if (world().Ext<eng::PhysicsWorld>().Raycast(origin, direction, hit, distance, lineOfSightMask,
                                               eng::QueryTriggerInteraction::Ignore))
    return hit.distance;
  return distance;
}

void BikeCamera::BikeSteer(float v) { bikeControl->steerAmount = v; }
void BikeCamera::BikeAccelForward(float v) { bikeControl->accelFwd = v; }
void BikeCamera::BikeAccelBack(float v) { bikeControl->accelBack = v; }
void BikeCamera::BikeHandBrake(bool v) { bikeControl->brake = v; }
void BikeCamera::BikeShift(bool v) { bikeControl->shift = v; }
void BikeCamera::BikeBabalu(bool v) { bikeControl->babalu = v; }

void BikeCamera::CameraSwitch() {
  ++Switch;
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::RestBike() {
  if (tempoRestBike != 0) return;
  eng::Rigidbody& rb = *rigidbodyMoto;
  // A velocity change rather than a fixed force: the same hop for a light or a heavy
  // motorbike (a fixed push of 500 kN for one step would throw a 185 kg motorbike
  // tens of metres up).
  const float vy = rb.velocity().y;
  if (vy < kRestLift) rb.AddForce(eng::Vec3(0, kRestLift - vy, 0), eng::ForceMode::VelocityChange);
  rb.MoveRotation(eng::Euler(0, transform().eulerAngles().y, 0));
  tempoRestBike = kRestCoolDown;
}

void BikeCamera::PoliceLightSwitch() {
  PoliceLights* lights = target->GetComponent<PoliceLights>();
  if (!lights) return;
  policeLightState = policeLightState + 1 > 1 ? 0 : policeLightState + 1;
  lights->activeLight = policeLightState == 1;
}

void BikeCamera::ShowBikeUI() {
  const BikeControl& bc = *bikeControl;
  marchaAtual = bc.currentGear;
  BikeUI.speedText->text = std::to_string(static_cast<int>(std::trunc(bc.speed)));
  const GearDisplay gear = ShownGear(bc);
  eng::ui::Text& gearText = *BikeUI.GearText;
  gearText.text = gear.text;
  gearText.color = gear.color;
  // 0 rpm puts the needle at +175 degrees; 5300 rpm and up at -90.
  anguloPonteiro = eng::Clamp(bc.motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
  BikeUI.tachometerNeedle->transform().SetRotation(eng::Euler(0, 0, -anguloPonteiro));
  BikeUI.barShiftGUI->transform().SetLocalScale(eng::Vec3(bc.powerShift / 100.0f, 1, 1));
}
