#include "game/bike/BikeControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Required.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/UiObjects.h"

namespace {
// Share of the tyre's grip the drive may use. The engine's torque at the rear wheel (some
// 1000 N m a step in first gear, built up to ten times that by the drive's smoothing) is
// many times what a tyre carrying about 950 N can pass to the road (some 550 N m), so
// unlimited it spins the wheel up to the throttle's ceiling within half a second and the
// motorbike crawls on a sliding tyre with the engine at the limiter. Held below the grip,
// the tyre works on the rising side of its curve: it grips, the slip stays small and the
// wheel's revolutions, and with them the engine's, follow the road speed.
constexpr float kTractionControl = 0.8f;
}  // namespace

BikeControl* BikeControl::Instance() { return eng::SingleInstance<BikeControl>::Get(); }

BikeControl::WheelState BikeControl::CreateWheel(eng::GameObject& wheel, eng::GameObject& axle, bool driven,
                                                 float maxSteer) {
  eng::GameObject* go = world().CreateObject(wheel.name + "WheelCollider");
  go->transform().SetParent(&transform(), true);
  go->transform().SetPosition(wheel.transform().position());
  go->transform().SetRotation(transform().rotation());
  WheelState w;
  w.wheel = &wheel;
  w.axle = &axle;
  w.driven = driven;
  w.maxSteer = maxSteer;
  w.collider = go->AddComponent<eng::WheelCollider>();
  w.axleRestPosition = axle.transform().localPosition();
  w.spinAngle = 0;
  return w;
}

void BikeControl::Awake() {
  if (bikeSetting.automaticGear) NeutralGear = false;
  rigidbodyMoto = gameObject().GetComponent<eng::Rigidbody>();
  // The handlebar is optional: without one the rest rotation is the identity and the
  // wheels are still built.
  if (eng::GameObject* steerObj = bikeSetting.bikeSteer.get())
    steerRestRotation = steerObj->transform().localRotation();
  else
    steerRestRotation = eng::Quat(1, 0, 0, 0);

  const ConnectWheel& cw = bikeWheels.wheels;
  wheelStates.clear();
  wheelStates.push_back(CreateWheel(*cw.wheelFront, *cw.AxleFront, false, bikeSetting.maxSteerAngle));
  wheelStates.push_back(CreateWheel(*cw.wheelBack, *cw.AxleBack, true, 0));

  // The colliders sit on the motorbike's centre line whatever the wheels' sideways offset.
  for (WheelState& w : wheelStates) {
    eng::Transform& t = w.collider->transform();
    const eng::Vec3 p = t.localPosition();
    t.SetLocalPosition({0, p.y, p.z});
  }

  const WheelSetting& ws = bikeWheels.setting;
  for (WheelState& w : wheelStates) {
    eng::WheelCollider& c = *w.collider;
    c.suspensionDistance = ws.Distance;
    c.suspensionSpring.spring = bikeSetting.springs;
    c.suspensionSpring.damper = bikeSetting.dampers;
    c.radius = ws.Radius;
    c.mass = ws.Weight;
    c.forwardFriction.asymptoteValue = 0.5f;
    c.forwardFriction.extremumSlip = 0.4f;
    c.forwardFriction.asymptoteSlip = 0.8f;
    c.forwardFriction.stiffness = bikeSetting.stiffness;
    c.tractionControl = kTractionControl;
    c.sidewaysFriction.asymptoteValue = 0.75f;
    c.sidewaysFriction.extremumSlip = 0.2f;
    c.sidewaysFriction.asymptoteSlip = 0.5f;
    c.sidewaysFriction.stiffness = bikeSetting.stiffness;
  }

  bikeWheels.setting.radiusColider = ws.Radius;
  bikeWheels.setting.radiusColiderFront = ws.radiusFront;
  bikeWheels.setting.radiusColiderBack = ws.radiusBack;
  wheelStates[1].collider->radius = ws.radiusBack;
  wheelStates[0].collider->radius = ws.radiusFront;
}

void BikeControl::Start() {
  controlMode = ControlMode::touch;
  if (Moto* moto = Moto::Instance())
    bikeLights.freioTraseiro = moto->sinalizadoresMoto.freioTraseiro;
  else
    eng::LogWarn("motorbike '{}': no motorbike model in the scene; the brake-light flare stays as set",
                 gameObject().name);
}

namespace {

GameController_Tarvesk& Hub() {
  return eng::Required(GameController_Tarvesk::Instance(), "motorbike: no game controller in the scene");
}

void ShowStuntButtons(GameController_Tarvesk& hub) {
  // A scene without stunt buttons (the handling bench) has nothing to show; a riding
  // screen that lacks some of them skips those with one log line each. The rest of the
  // frame's control runs either way.
  GameController_Tarvesk::Botoes& b = hub.botoes;
  if (!b.bntManobraSemMaos && !b.bntManobraJoelho && !b.bntGrau && !b.bntBabalu && !b.blockBotoes) return;
  const auto show = [](const eng::Ref<eng::ui::Button>& button, const char* what) {
    ui_objects::SetActive(button ? eng::Ref<eng::GameObject>(&button->gameObject()) : eng::Ref<eng::GameObject>(),
                          true, what);
  };
  show(b.bntManobraSemMaos, "bntManobraSemMaos");
  show(b.bntManobraJoelho, "bntManobraJoelho");
  show(b.bntGrau, "bntGrau");
  show(b.bntBabalu, "bntBabalu");
  ui_objects::SetActive(b.blockBotoes, false, "blockBotoes");
}

}  // namespace

void BikeControl::EndHubStunts() {
  GameController_Tarvesk& hub = Hub();
  ShowStuntButtons(hub);
  hub.manobraJoelho = false;
  hub.manobraSemMaos = false;
}

void BikeControl::ClearHubShift() { Hub().shift = false; }

eng::Animator& BikeControl::RiderAnimator(bool character) {
  if (character) {
    PersonagemController* holder = PersonagemController::Instance();
    if (!holder) throw eng::MissingReference("motorbike: no character in the scene");
    return *holder->personagem.playerAnimator;
  }
  Moto* moto = Moto::Instance();
  if (!moto) throw eng::MissingReference("motorbike: no motorbike model in the scene");
  return *moto->player.playerAnimator;
}

void BikeControl::Empinar(eng::ui::Slider* slider) {
  if (!slider) {
    eng::LogOnce("BikeControl.Empinar", "motorbike: the wheelie slider is missing");
    return;
  }
  bikeSetting.maxWheelie = slider->value();
}
