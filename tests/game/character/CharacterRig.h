/*
 * Assembles a playable on-foot scene in a world supplied by the caller and returns handles to its
 * parts. MakeCharacter lays the floor first and then creates and links the rest inside one build
 * scope, so components wake with their references filled in. Input is left to the caller, who
 * attaches a source to the world. The returned rig refers to that world and must not outlive it.
 */
#pragma once
// The on-foot character on a floor, as the player template builds it: the capsule, the
// movement component, the player's controller and input reader, the animator feeder and
// the animator, a camera rig (rig, pivot, spring arm, socket, camera), and the game
// controller with the on-foot camera and the dance button.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/character/Character.h"
#include "game/character/CharacterAnimator.h"
#include "game/character/PlayerCamera.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerInput.h"
#include "game/character/SpringArm.h"
#include "game/flow/GameController_Tarvesk.h"

namespace chartest {

// Parents without keeping the world position and then sets the local one, so the offset is
// relative to the parent. Without a parent it is a world position.
inline eng::GameObject* Node(eng::World& w, eng::GameObject* parent, const char* name, eng::Vec3 local = eng::Vec3(0)) {
  eng::GameObject* g = w.CreateObject(name);
  if (parent) g->transform().SetParent(&parent->transform(), false);
  g->transform().SetLocalPosition(local);
  return g;
}

// Takes the full size, not half extents: a height of 1 centred at -0.5 has its top at 0.
inline eng::BoxCollider* Box(eng::World& w, const char* name, eng::Vec3 centre, eng::Vec3 size) {
  auto* b = Node(w, nullptr, name, centre)->AddComponent<eng::BoxCollider>();
  b->SetSize(size);
  return b;
}

// A bundle of non-owning pointers. It can be copied, but the reference member means that it can't
// be assigned to later.
struct CharacterRig {
  eng::World& world;
  eng::GameObject* player = nullptr;
  OstrikCharacter::Character* character = nullptr;
  eng::CharacterController* capsule = nullptr;
  OstrikCharacter::PlayerController* controller = nullptr;
  OstrikCharacter::PlayerInput* input = nullptr;
  eng::Animator* animator = nullptr;
  OstrikCharacter::PlayerCamera* camera = nullptr;
  OstrikCharacter::SpringArm* arm = nullptr;
  eng::GameObject* rig = nullptr;
  eng::GameObject* pivot = nullptr;
  eng::GameObject* socket = nullptr;
  eng::Camera* cam = nullptr;
  GameController_Tarvesk* hub = nullptr;
  eng::GameObject* danceButton = nullptr;

  // At the default 0.02 s, 50 frames make one second; the expected numbers in the tests count on
  // this step.
  void Frames(int n, double dt = 0.02) { world.RunFrames(n, dt); }
  float y() const { return player->transform().position().y; }
};

// A floor whose top is y = 0 and the character standing at `at`.
inline CharacterRig MakeCharacter(eng::World& w, eng::Vec3 at = {0, 0, 0}) {
  CharacterRig r{w};
  Box(w, "floor", {0, -0.5f, 0}, {200, 1, 200});
  // Stays open until the return, so fields assigned after AddComponent, such as CollisionSocket,
  // Pivot and PlayerCamera, are set before their components wake.
  eng::World::BuildScope scope(w);
  r.hub = Node(w, nullptr, "hub")->AddComponent<GameController_Tarvesk>();
  // Created without a parent because the hub needs it now; it moves under the socket once that
  // exists.
  eng::GameObject* camObject = Node(w, nullptr, "cameraPersonagem");
  r.hub->playerComponentes.cameraPersonagem = camObject;
  r.danceButton = Node(w, nullptr, "DanceButton");
  r.hub->playerComponentes.DanceButton = r.danceButton;

  r.player = Node(w, nullptr, "Player", at);
  r.capsule = r.player->AddComponent<eng::CharacterController>();
  r.capsule->height = 1.8f;
  r.capsule->radius = 0.3f;
  // Half the height, so the player's origin is at its feet and `at` is a point on the floor.
  r.capsule->center = {0, 0.9f, 0};
  r.animator = r.player->AddComponent<eng::Animator>();
  auto ctrl = std::make_shared<eng::AnimatorController>("onFoot");
  // The animator component writes to these names and the tests read them back, so they must match
  // exactly.
  ctrl->AddFloat("HorizontalSpeed").AddFloat("VerticalSpeed").AddBool("IsGrounded");
  ctrl->AddLayer("Base");
  r.animator->SetController(ctrl);
  r.character = r.player->AddComponent<OstrikCharacter::Character>();
  r.input = r.player->AddComponent<OstrikCharacter::PlayerInput>();
  r.controller = r.player->AddComponent<OstrikCharacter::PlayerController>();
  r.player->AddComponent<OstrikCharacter::CharacterAnimator>();

  // Camera rig: rig (yaw) / pivot (pitch, 1.6 m up) / arm / socket / camera.
  r.rig = Node(w, nullptr, "CameraRig", at);
  r.camera = r.rig->AddComponent<OstrikCharacter::PlayerCamera>();
  r.pivot = Node(w, r.rig, "Pivot", {0, 1.6f, 0});
  eng::GameObject* armObject = Node(w, r.pivot, "SpringArm");
  r.arm = armObject->AddComponent<OstrikCharacter::SpringArm>();
  r.socket = Node(w, armObject, "Socket");
  r.arm->CollisionSocket = r.socket;
  // Every layer bit is set, so a box on any layer can stop the arm.
  r.arm->CollisionMask = ~0u;
  camObject->transform().SetParent(&r.socket->transform(), false);
  r.cam = camObject->AddComponent<eng::Camera>();
  r.camera->Rig = r.rig;
  r.camera->Pivot = r.pivot;
  r.controller->PlayerCamera = r.camera;
  return r;
}

}  // namespace chartest
