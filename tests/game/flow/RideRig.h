#pragma once
// A small city-scene rig for the game-flow and rider tests: the game controller with
// every reference it holds, the photo-mode controller, the advert controller on a
// scripted advert service, the character holder with its character (animator, capsule,
// movement, riding animation and a one-bone ragdoll) and one motorbike (model,
// simulation, rigid body on a ground plane), with the anchors they meet at.
//
// The rig is a registered scene, so the components start as they do in the game:
// `Load()` builds it and runs one frame.
#include <string>

#include "engine/core/World.h"
#include "engine/kits/Adverts.h"

class GameController_Tarvesk;
class CameraPrint;
class AdmobAds;
class PersonagemController;
class Moto;
class BikeControl;
class BikeAnimation;
namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace riderig {

struct Rig {
  GameController_Tarvesk* gc = nullptr;
  CameraPrint* foto = nullptr;
  PersonagemController* holder = nullptr;
  eng::GameObject* player = nullptr;  // the character object
  eng::Animator* anim = nullptr;      // the character's animator
  BikeAnimation* bikeAnim = nullptr;
  eng::GameObject* hips = nullptr;
  eng::GameObject* pivot = nullptr;
  Moto* moto = nullptr;
  BikeControl* bike = nullptr;
  eng::GameObject* bikeCollider = nullptr;  // coliderMoto[0]
  eng::GameObject* hiter = nullptr;
};

class RideRigTest {
 public:
  RideRigTest();
  ~RideRigTest();
  // Builds the rig scene and runs one frame (every component has started).
  Rig& Load();
  eng::World& world() { return world_; }
  eng::LocalAdvertService& adverts() { return *adverts_; }
  AdmobAds& ads();
  // Frames of 1/60 s.
  void Frames(int n) { world_.RunFrames(n, 1.0 / 60.0); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  Rig rig;

 private:
  eng::World world_;
  eng::LocalAdvertService* adverts_ = nullptr;
};

// A static wall (box) of the default layer at `z` metres ahead of the world origin.
eng::GameObject* AddWall(eng::World& w, float z);

}  // namespace riderig
