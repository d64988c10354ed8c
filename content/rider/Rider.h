#pragma once
// The rider: a procedural humanoid built under a given object (the player's character
// object). BuildRiderRig adds, below that object:
//
//   playerHips                      the skeleton's root bone (and the ragdoll's root)
//     Spine / Chest / Neck / Head   Head carries "Capacetes", the holder for helmet models
//     Chest/LeftUpperArm/LeftLowerArm/LeftHand   (and Right...)
//     LeftUpperLeg/LeftLowerLeg/LeftFoot         (and Right...)
//     pivotPlayerAux                where the rider stands up after a fall
//   Body                            the skinned body mesh (SkinnedMeshRenderer)
//   playerIKs                       the eight limb targets and poles (HandIKL, HandPoleL, ...)
//   IKRig                           four TwoBoneIK constraints, weight 0 at start
//
// and an Animator on the object itself, playing RiderController(). The object's origin
// is the point between the feet on the ground when standing; in the riding poses it is
// the top of the seat under the rider (place the seat anchor there).
//
// The ragdoll is a rigid body with capsule or box colliders on eleven bones (hips,
// spine, head, upper and lower arms and legs; the chest, hands and feet ride on their
// parents), joined by cone-twist joints (hinges at the elbows and knees). It is off at start: bodies kinematic (they follow the animation),
// colliders disabled.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class AnimatorController;
class Mesh;
class SkinnedMeshRenderer;
class Texture;
class TwoBoneIK;
}  // namespace eng

namespace content {

// Layer of the ragdoll's bones: the rider's own body, which the cameras look past (a
// camera kept out of walls must not be pushed into the rider it films).
inline constexpr int kRagdollLayer = 9;

// Number of body meshes (skins) and of outfit textures per skin.
inline constexpr int kRiderSkins = 5;
inline constexpr int kRiderOutfits = 7;

struct RiderRigOptions {
  int skin = 0;     // body mesh shown at first (0..kRiderSkins-1)
  int outfit = 0;   // outfit texture of that skin shown at first
  bool ragdoll = true;  // build the ragdoll bodies, colliders and joints
  // The clips' events (mount, dismount, limb constraints) call their operations; off for
  // a figure that shows the rider without being the player's rider.
  bool clipEvents = true;
};

// What the character holder and the riding components need of the rig.
struct RiderRig {
  eng::Ref<eng::GameObject> player;  // the object the rig was built under
  eng::Ref<eng::Animator> animator;  // on `player`
  eng::Ref<eng::SkinnedMeshRenderer> body;
  eng::Ref<eng::GameObject> hips;            // "playerHips"
  eng::Ref<eng::GameObject> pivotPlayerAux;  // under the hips
  eng::Ref<eng::GameObject> helmetHolder;    // "Capacetes" under the head bone
  eng::Ref<eng::GameObject> playerIKs;       // parent of the limb targets

  // Limb targets and poles (hints), named as their objects are.
  struct Targets {
    eng::Ref<eng::GameObject> HandIKL, HandPoleL, HandIKR, HandPoleR;
    eng::Ref<eng::GameObject> LegIKL, LegPoleL, LegIKR, LegPoleR;
  } ik;
  // The four two-bone constraints (hands and feet onto the targets).
  struct Constraints {
    eng::Ref<eng::TwoBoneIK> HandIKL, HandIKR, LegIKL, LegIKR;
  } ikRig;

  // Body mesh of skin k at index k, all made for this one skeleton.
  std::vector<std::shared_ptr<eng::Mesh>> skinMeshes;
  // Outfit textures of skin k: outfitTextures[k][j] is outfit j.
  std::array<std::vector<std::shared_ptr<eng::Texture>>, kRiderSkins> outfitTextures;

  // Bones by name ("playerHips", "Spine", "LeftHand", ...); nullptr for another name.
  std::unordered_map<std::string, eng::Ref<eng::GameObject>> bones;
  eng::GameObject* Bone(std::string_view name) const;
};

// Builds the rig under `root` (see above) and returns its references.
RiderRig BuildRiderRig(eng::GameObject& root, const RiderRigOptions& options = {});

// The rider's animator controller, built once and shared by every rider.
std::shared_ptr<const eng::AnimatorController> RiderController();

// The bone names of the skeleton, parents before children ("playerHips" first).
const std::vector<std::string>& RiderBoneNames();

// Ragdoll switch over every body and collider at or below `hips` (itself included):
// on makes the bodies simulated and the colliders enabled; off makes them kinematic
// (following the animation) and the colliders disabled.
void SetRiderRagdoll(eng::GameObject& hips, bool on);

}  // namespace content
