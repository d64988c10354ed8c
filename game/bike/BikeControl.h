#pragma once
// The motorbike simulation: one on the root object of every motorbike template, beside
// the motorbike's rigid body. This file holds its settings, its shared fields and what
// it does when it is created (the two wheel colliders with their suspension and
// friction) and when the scene starts. The physics step, the per-frame control and the
// collision reaction are added to the same class.
//
// Axes are the motorbike's own: forward +z, up +y, right +x. Angles are degrees.
// `speed` is the rigid body's speed in m/s times 2.7, shown unconverted.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class LensFlare;
struct Collision;
namespace ui {
class Slider;
}
}  // namespace eng

// Input path of the physics step.
enum class ControlMode : int32_t {
  simple = 1,  // desktop keys and axes
  touch = 2,   // fields written by the touch controls
};

class BikeControl : public eng::Component {
 public:
  // The motorbike of the loaded scenes: the cached one, else the first active one found
  // (cached); nullptr when there is none, and the next call searches again.
  static BikeControl* Instance();

  // --- Nested records ------------------------------------------------------------------
  // The visible wheel objects (spun, and carrying a collider of their own for the fallen
  // motorbike) and the suspension objects moved up and down.
  struct ConnectWheel {
    eng::Ref<eng::GameObject> wheelFront;
    eng::Ref<eng::GameObject> wheelBack;
    eng::Ref<eng::GameObject> AxleFront;
    eng::Ref<eng::GameObject> AxleBack;
  };
  // Metres and kilograms. The three radiusColider values are filled at creation: the
  // rest radii the colliders return to after a wheelie or a stoppie.
  struct WheelSetting {
    float radiusFront = 0.3f;
    float radiusBack = 0.3f;
    float Radius = 0.3f;
    float Weight = 1000.0f;
    float Distance = 0.2f;  // suspension travel each way
    float radiusColider = 0;
    float radiusColiderFront = 0;
    float radiusColiderBack = 0;
  };
  struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
  };
  struct BikeLights {
    eng::Ref<eng::LensFlare> freioTraseiro;  // brake-light flare; replaced at scene start
  };
  struct BikeSounds {
    eng::Ref<eng::AudioSource> lowCrash;  // played on every collision
  };
  struct BikeParticles {
    // Resource path of the skid-smoke template (an object with a particle system);
    // empty when the motorbike has none.
    std::string brakeParticlePrefab;
  };
  // One ground surface, selected by the tag of the collider a wheel stands on.
  struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // rolling noise and smoke above speed 5
    eng::AudioClipPtr brakeSound;
    eng::AudioClipPtr groundSound;
    eng::Color brakeColor;
  };
  struct BikeSetting {
    bool showNormalGizmos = false;
    std::vector<HitGround> hitGround;
    eng::Ref<eng::GameObject> MainBody;  // the visible body that leans, pitches and carries the rider
    eng::Ref<eng::GameObject> bikeSteer;  // the handlebar; optional
    float maxWheelie = 40;    // degrees
    float speedWheelie = 30;
    float slipBrake = 3;
    float springs = 35000;    // N/m
    float dampers = 4000;     // N s/m
    float bikePower = 120;
    float shiftPower = 150;
    float brakePower = 8000;  // N m
    eng::Vec3 shiftCentre{0, -0.6f, 0};  // centre-of-mass offset, motorbike axes
    float maxSteerAngle = 30;  // degrees
    float maxTurn = 1.5f;      // degrees of lean per degree of handlebar at speed 100 and above
    float shiftDownRPM = 1500;
    float shiftUpRPM = 4000;
    float idleRPM = 700;
    float stiffness = 1;
    bool automaticGear = true;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};  // ratio per gear; 0 is reverse
    float LimitBackwardSpeed = 60;
    float LimitForwardSpeed = 220;
  };
  // Run-time record of one wheel, built at creation.
  struct WheelState {
    eng::Ref<eng::GameObject> wheel;
    eng::Ref<eng::GameObject> axle;
    eng::Ref<eng::WheelCollider> collider;
    eng::Vec3 axleRestPosition{0};  // local position of `axle` at creation
    float spinAngle = 0;            // 0..360
    // Drawn spin held while this wheel is braked. Kept per wheel: one value shared by
    // both wheels would snap the front wheel to the rear wheel's angle.
    float savedSpinAngle = 0;
    float maxSteer = 0;
    bool driven = false;
  };

  // --- Runtime state, read and written by the game controller, the riding animation and the
  // --- motorbike-to-sound bridges -----------------------------------------------------------
  ControlMode controlMode = ControlMode::simple;
  bool activeControl = false;
  BikeWheels bikeWheels;
  BikeLights bikeLights;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;
  std::array<eng::Ref<eng::GameObject>, 2> wheelParticles;  // front, rear; made on first contact
  BikeSetting bikeSetting;
  eng::Quat steerRestRotation{1, 0, 0, 0};
  bool grounded = true;
  float leanAngle = 0;
  bool crash = false;
  float steer = 0;
  bool brake = false;
  float slipFactor = 0;
  bool Backward = false;
  float steer2 = 0;
  float accel = 0;
  bool grauDisponivel = false;
  float curTorque = 100;
  float powerShift = 100;
  float veloRecuperarGrau = 0;  // wheelie power regained per second; set on the template
  float veloGastarGrau = 0;     // wheelie power spent per second; set on the template
  bool babalu = false;
  bool shift = false;
  float uprightAngle = 0;
  float speed = 0;
  std::vector<float> torqueEfficiency{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
                                      0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
  float rpmPerEfficiencyStep = 250;
  float shiftDelay = 0;
  int currentGear = 0;
  bool NeutralGear = true;
  float motorRPM = 0;
  float targetWheelRpm = 0;
  float savedWheelSpin = 0;  // the rear wheel's held spin (each wheel keeps its own in WheelState)
  eng::Ref<eng::Rigidbody> rigidbodyMoto;
  bool shifting = false;
  float Wheelie = 0;
  eng::Quat bodyRotation{1, 0, 0, 0};
  eng::Quat uprightCorrection{1, 0, 0, 0};
  float accelFwd = 0;
  float accelBack = 0;
  float steerAmount = 0;
  std::vector<WheelState> wheelStates;  // front (0), rear (1)

  // --- Lifecycle ----------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  // The physics step (BikeControlStep.cpp): input, gearbox, brakes, wheelie power,
  // suspension, revolutions and torque.
  void FixedUpdate() override;
  // The per-frame control (BikeControlFrame.cpp): keys, handlebar, lean, upright hold,
  // wheelie pitch, stoppie and the stunt reset.
  void Update() override;
  // Every new contact of the motorbike's colliders plays the impact sound from its start.
  void OnCollisionEnter(const eng::Collision& collision) override;

  // Gearbox. Each accepted change locks further changes until `shiftDelay` (scene time):
  // 1.0 s after a shift up, 0.1 s after a shift down; refused changes leave the lock.
  void ShiftUp();
  void ShiftDown();
  // Bound to an interface slider: the largest wheelie pitch becomes its value. A
  // missing slider ends the call with one log line.
  void Empinar(eng::ui::Slider* slider);

 private:
  WheelState CreateWheel(eng::GameObject& wheel, eng::GameObject& axle, bool driven, float maxSteer);
  // Called from the physics step.
  void ReadInput();
  void AutomaticGearbox();
  void WheelPass(WheelState& w, int index, float dt, float& rpmSum, int& rpmCount);
  float GearRatio() const;  // ratio of `currentGear`; 0 (logged once) outside the table
  void BrakeLight();
  void SurfaceEffects(int index, const eng::WheelHit& hit);
  // Per-frame pieces.
  void DesktopKeys();
  void ReleaseStoppie(float dt);
  void StuntReset();
  // What the control writes on the scene's hub (kept in BikeControl.cpp, so that the
  // step and frame files do not rebuild when the hub changes), and the rider's
  // animators. Each throws eng::MissingReference when its object is absent, which ends
  // the current step with one log line.
  // The stunts end: the stunt buttons shown again with their cover hidden, and the
  // hub's two stunt flags off.
  static void EndHubStunts();
  // The hub's wheelie toggle off (the one its wheelie button flips).
  static void ClearHubShift();
  // The character's own animator (`character`), or the motorbike's rider slot.
  static eng::Animator& RiderAnimator(bool character);
};
