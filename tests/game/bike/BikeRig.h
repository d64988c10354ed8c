#pragma once
// A small motorbike on an endless street for the simulation tests and the benchmark: a
// rigid body with BikeControl, its visible body, axles and wheels, plus the few scene
// objects the simulation talks to (the game controller with its stunt buttons, the
// motorbike model with the rider's animator and the brake-light flare).
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LensFlare.h"
#include "engine/ui/Button.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace biketest {

struct BikeRig {
  eng::World& world;
  BikeControl* bike = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::GameObject* root = nullptr;
  eng::GameObject* mainBody = nullptr;
  eng::GameObject* wheelFront = nullptr;
  eng::GameObject* wheelBack = nullptr;
  eng::GameObject* axleFront = nullptr;
  eng::GameObject* axleBack = nullptr;
  GameController_Tarvesk* hub = nullptr;
  Moto* moto = nullptr;
  eng::Animator* seat = nullptr;  // the motorbike's rider slot animator
  eng::LensFlare* flare = nullptr;

  eng::WheelCollider& front() const { return *bike->wheelStates[0].collider; }
  eng::WheelCollider& rear() const { return *bike->wheelStates[1].collider; }
  float forwardSpeed() const { return glm::dot(body->velocity(), root->transform().forward()); }
  // Fixed steps of 0.02 s, one per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
  // Hand the motorbike to the touch fields, as the mount does.
  void Ride() { bike->activeControl = true; }
};

inline eng::GameObject* Child(eng::World& w, eng::GameObject* parent, const char* name, eng::Vec3 local) {
  eng::GameObject* g = w.CreateObject(name);
  if (parent) g->transform().SetParent(&parent->transform(), false);
  g->transform().SetLocalPosition(local);
  return g;
}

// An endless street (the plane form of a wide box) whose surface is y = 0.
inline eng::BoxCollider* Street(eng::World& w, const char* tag = "street") {
  eng::GameObject* g = Child(w, nullptr, "street", {0, -1, 0});
  g->tag = tag;
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->SetSize({4000, 2, 4000});
  return box;
}

struct RigOptions {
  bool automaticGear = true;
  float veloGastarGrau = 20;     // wheelie power spent per second
  float veloRecuperarGrau = 10;  // regained per second
  eng::Vec3 position{0, 0.1f, 0};
  float yaw = 0;
  bool street = true;
  const char* streetTag = "street";
  // Edits the template before it wakes (the editor's values).
  std::function<void(BikeRig&)> configure;
};

// 185 kg, 0.3 m wheels 1.4 m apart, the default tuning of BikeControl otherwise.
inline BikeRig MakeRig(eng::World& w, const RigOptions& o = {}) {
  BikeRig r{w};
  if (o.street) Street(w, o.streetTag);

  eng::World::BuildScope scope(w);
  // The scene objects the simulation reaches through single instances.
  r.hub = Child(w, nullptr, "hub", {0, 0, 0})->AddComponent<GameController_Tarvesk>();
  GameController_Tarvesk::Botoes& b = r.hub->botoes;
  b.blockBotoes = Child(w, nullptr, "blockBotoes", {0, 0, 0});
  b.bntManobraJoelho = Child(w, nullptr, "bntManobraJoelho", {0, 0, 0})->AddComponent<eng::ui::Button>();
  b.bntManobraSemMaos = Child(w, nullptr, "bntManobraSemMaos", {0, 0, 0})->AddComponent<eng::ui::Button>();
  b.bntGrau = Child(w, nullptr, "bntGrau", {0, 0, 0})->AddComponent<eng::ui::Button>();
  b.bntBabalu = Child(w, nullptr, "bntBabalu", {0, 0, 0})->AddComponent<eng::ui::Button>();

  eng::GameObject* rider = Child(w, nullptr, "rider", {0, 0, 0});
  r.seat = rider->AddComponent<eng::Animator>();
  auto ctrl = std::make_shared<eng::AnimatorController>("rider");
  ctrl->AddBool("grau").AddBool("manobrabracos").AddBool("manobrajoelho").AddBool("semCabecaMoto");
  ctrl->AddLayer("Base");
  r.seat->SetController(ctrl);
  r.flare = Child(w, nullptr, "LuzFreio", {0, 0, 0})->AddComponent<eng::LensFlare>();
  r.flare->brightness = 0;

  r.root = Child(w, nullptr, "moto", o.position);
  r.root->transform().SetRotation(eng::Euler(0, o.yaw, 0));
  r.body = r.root->AddComponent<eng::Rigidbody>();
  r.body->SetMass(185);
  r.body->SetConstraints(eng::kFreezeRotationZ);
  Child(w, r.root, "ColisorMoto", {0, 0.75f, 0})->AddComponent<eng::BoxCollider>()->SetSize({0.4f, 0.5f, 1.2f});
  r.mainBody = Child(w, r.root, "MainBody", {0, 0, 0});
  r.axleFront = Child(w, r.mainBody, "EixoFrente", {0, 0.3f, 0.7f});
  r.wheelFront = Child(w, r.axleFront, "RodaFrente", {0, 0, 0});
  r.axleBack = Child(w, r.mainBody, "EixoTras", {0, 0.3f, -0.7f});
  r.wheelBack = Child(w, r.axleBack, "RodaTras", {0, 0, 0});

  r.moto = Child(w, nullptr, "model", {0, 0, 0})->AddComponent<Moto>();
  r.moto->motoMenu = true;  // no rider linking at start; the fields below stand in
  r.moto->player.playerAnimator = r.seat;
  r.moto->sinalizadoresMoto.freioTraseiro = r.flare;

  r.bike = r.root->AddComponent<BikeControl>();
  BikeControl& bc = *r.bike;
  bc.bikeSetting.automaticGear = o.automaticGear;
  bc.bikeSetting.MainBody = r.mainBody;
  bc.bikeWheels.wheels = {r.wheelFront, r.wheelBack, r.axleFront, r.axleBack};
  // The city templates' wheels and tyres (content/motos): the simulation's default
  // 1000 kg wheels would make each wheel a flywheel heavier than the motorbike.
  bc.bikeWheels.setting.Weight = 50;
  bc.bikeSetting.stiffness = 2;
  bc.veloGastarGrau = o.veloGastarGrau;
  bc.veloRecuperarGrau = o.veloRecuperarGrau;
  r.moto->bikeControlScript = r.bike;
  if (o.configure) o.configure(r);
  return r;
}

}  // namespace biketest
