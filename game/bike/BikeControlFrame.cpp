// The motorbike's per-frame control: desktop keys, handlebar and lean smoothing, the
// upright hold, the wheelie pitch, the stoppie and the stunt reset; and, called from the
// physics step, the brake light and each wheel's skid smoke and tyre sounds. The rigid
// body is held at zero roll (or upside down at 180); only the visible body leans.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/bike/BikeControl.h"
#include "game/ui/AtalhosTeclado.h"

namespace {

constexpr float kLiftedWheelRadius = 0.7f;  // m, reached at 0.5 m per second
constexpr float kRadiusRate = 0.5f;
const eng::Vec3 kStoppieCentre{0, 0, 2};
const eng::Vec3 kReleasedCentre{0, 0, 0};
constexpr float kBrakeGlow = 0.6f;
constexpr float kSmokeDrop = 0.2f;  // m below the wheel centre

}  // namespace

void BikeControl::DesktopKeys() {
  // A screen shown over the ride that presses a button with the same key (the fuel
  // pump's P and O) takes the press for itself.
  auto tecla = [&](eng::Key k) { return AtalhosTeclado::TeclaDoJogo(world(), k); };
  if (!bikeSetting.automaticGear) {
    if (tecla(eng::Key::PageUp)) ShiftUp();
    if (tecla(eng::Key::PageDown)) ShiftDown();
  }
  if (tecla(eng::Key::LeftShift)) shift = !shift;
  if (tecla(eng::Key::O)) RiderAnimator(false).SetBool("manobrabracos", true);
  if (tecla(eng::Key::P)) RiderAnimator(false).SetBool("manobrajoelho", true);
}

void BikeControl::ReleaseStoppie(float dt) {
  bikeSetting.shiftCentre = kReleasedCentre;
  eng::WheelCollider& front = *wheelStates.at(0).collider;
  front.radius = eng::MoveTowards(front.radius, bikeWheels.setting.radiusColiderFront, dt * kRadiusRate);
  babalu = false;
}

void BikeControl::StuntReset() {
  eng::Animator& seat = RiderAnimator(false);
  seat.SetBool("manobrabracos", false);
  seat.SetBool("manobrajoelho", false);
  EndHubStunts();
}

void BikeControl::Update() {
  const float dt = world().time.deltaTime();
  if (wheelStates.size() != 2) throw eng::MissingReference("motorbike has no wheel states");
  eng::WheelCollider& front = *wheelStates[0].collider;
  eng::WheelCollider& rear = *wheelStates[1].collider;
  const BikeSetting& set = bikeSetting;

  // 1. The desktop keys, while the rider has control.
  if (activeControl) DesktopKeys();

  // 2-3. Handlebar angle, then the lean it gives: full lean from speed 100 up.
  steer2 = eng::LerpAngle(steer2, -steer * set.maxSteerAngle, dt * 10);
  leanAngle = eng::LerpAngle(leanAngle, steer2 * set.maxTurn * eng::Clamp(speed / 100, 0.0f, 1.0f), dt * 5);

  // 4. The handlebar model turns with the front wheel's steer angle.
  if (eng::GameObject* bar = set.bikeSteer.get())
    bar->transform().SetLocalRotation(steerRestRotation * eng::Euler(0, front.steerAngle, 0));

  // 5. Crashed: the body model sits straight on the frame and no wheelie shows.
  if (crash) {
    set.MainBody->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    Wheelie = 0;
    return;
  }

  // 6. Past 90 degrees of roll the motorbike is held upside down; righting it is the
  // crash recovery's job.
  const float worldRoll = transform().eulerAngles().z;
  uprightAngle = (worldRoll > 90 && worldRoll < 270) ? 180.0f : 0.0f;

  // 7-8. Wheelie pitch: rises faster at low speed, and the rear wheel grows so the
  // body tips back about it.
  Wheelie = eng::Clamp(Wheelie, 0.0f, set.maxWheelie);
  if (shifting) {
    Wheelie += set.speedWheelie * dt / (speed / 50);
    rear.radius = eng::MoveTowards(rear.radius, kLiftedWheelRadius, dt * kRadiusRate);
    RiderAnimator(false).SetBool("grau", true);
  } else {
    Wheelie = eng::MoveTowards(Wheelie, 0, set.speedWheelie * 2 * dt * 1.3f);
    rear.radius = eng::MoveTowards(rear.radius, bikeWheels.setting.radiusColiderBack, dt * kRadiusRate);
    RiderAnimator(false).SetBool("grau", false);
    if (speed < 5) {
      shift = false;
      ClearHubShift();
    }
  }

  // 9. Stoppie: the centre of mass moves forward (the physics step applies it) and the
  // front wheel grows. Released, the centre of mass goes to the origin, not back to the
  // template's value.
  if (babalu) {
    if (!shifting && speed > 20) {
      bikeSetting.shiftCentre = kStoppieCentre;
      front.radius = eng::MoveTowards(front.radius, kLiftedWheelRadius, dt * kRadiusRate);
    }
  } else {
    ReleaseStoppie(dt);
  }
  if (speed <= 10) {
    ReleaseStoppie(dt);  // so a released stoppie settles twice as fast at low speed
    StuntReset();
  }

  // 10. Body and upright hold.
  const float r = transform().localEulerAngles().z;
  bodyRotation = eng::Euler(-Wheelie, 0, leanAngle + (uprightAngle - r));
  uprightCorrection = eng::Euler(0, 0, uprightAngle - r);
  eng::Rigidbody& rb = *rigidbodyMoto;
  rb.MoveRotation(rb.rotation() * uprightCorrection);
  set.MainBody->transform().SetLocalRotation(bodyRotation);
}

void BikeControl::BrakeLight() {
  eng::LensFlare& flare = *bikeLights.freioTraseiro;
  if (accel < 0 || speed < 1 || brake) {
    flare.brightness = eng::Lerp(flare.brightness, kBrakeGlow, 0.1f);
    if (speed == 0) flare.brightness = 0;  // parked: dark even with the brake held
  } else {
    flare.brightness = eng::Lerp(flare.brightness, 0, 0.1f);
  }
}

void BikeControl::SurfaceEffects(int index, const eng::WheelHit& hit) {
  if (bikeParticles.brakeParticlePrefab.empty()) return;
  const WheelState& w = wheelStates.at(static_cast<size_t>(index));
  eng::Ref<eng::GameObject>& slot = wheelParticles.at(static_cast<size_t>(index));
  if (!slot) {
    const eng::Vec3 at = w.wheel->transform().position() - eng::Vec3(0, kSmokeDrop, 0);
    eng::GameObject* smoke = world().Instantiate(bikeParticles.brakeParticlePrefab, at, eng::Quat(1, 0, 0, 0));
    if (!smoke) return;  // the engine logged the unknown template
    smoke->name = "WheelParticle";
    smoke->transform().SetParent(&transform(), true);
    smoke->AddComponent<eng::AudioSource>();
    slot = smoke;
  }
  eng::GameObject& smoke = *slot;
  eng::AudioSource* src = smoke.GetComponent<eng::AudioSource>();
  eng::ParticleSystem* ps = smoke.GetComponentInChildren<eng::ParticleSystem>(true);
  if (!src || !ps) throw eng::MissingReference("motorbike: the wheel smoke lacks its sound or particles");

  const float slip = std::abs(hit.sidewaysSlip);
  const std::string* tag = hit.collider ? &hit.collider->gameObject().tag : nullptr;
  bool surface = false;  // the last matching entry counts
  for (const HitGround& g : bikeSetting.hitGround) {
    if (!tag || g.tag != *tag) continue;
    surface = g.grounded;
    if ((brake || slip > 0.5f) && speed > 1) {
      src->SetClip(g.brakeSound);
    } else if (src->clip() != g.groundSound && !src->isPlaying()) {
      src->SetClip(g.groundSound);
    }
    ps->startColor = g.brakeColor;
  }

  // Rolling noise and dust on loose surfaces.
  if (surface && speed > 5 && !brake) {
    ps->emission.enabled = true;
    src->SetVolume(0.5f);
    if (!src->isPlaying()) src->Play();
    return;
  }

  // Skid.
  const bool skidding = brake || slip > 0.6f;
  const float s = skidding ? speed : 0.0f;
  if (s > 1) {
    if (accel < 0 || (skidding && index == 1)) {
      if (!src->isPlaying()) src->Play();
      ps->emission.enabled = true;
      src->SetVolume(eng::Clamp(speed / 60, 0.0f, 1.0f));
    }
  } else {
    ps->emission.enabled = false;
    src->SetVolume(eng::Lerp(src->volume(), 0, world().time.deltaTime() * 10));
  }
}

void BikeControl::OnCollisionEnter(const eng::Collision&) { bikeSounds.lowCrash->Play(); }
