/*
 * Assembles a rider below a given object and switches its ragdoll on and off. BuildRiderRig makes
 * the bones first, and the array it fills, indexed by bone number, then feeds the skinned body,
 * the limb constraints, the ragdoll and the animator. That shared numbering must agree with the
 * mesh's weights and bind poses and with the engine's human bone list. References to what was
 * built go into the returned RiderRig.
 */
#include "content/rider/Rider.h"

#include "content/rider/RiderBody.h"
#include "content/rider/RiderRagdoll.h"
#include "content/rider/RiderSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

using eng::GameObject;
using eng::Vec3;
using namespace content::rider;

namespace {

// The position is set after parenting, so it counts in the parent's frame.
GameObject* Child(GameObject& parent, const std::string& name, const Vec3& localPosition) {
  GameObject* go = parent.world().CreateObject(name);
  go->transform().SetParent(&parent.transform(), false);
  go->transform().SetLocalPosition(localPosition);
  return go;
}

// Where the limb targets rest before the game puts them on the motorbike's anchors: on
// the riding pose's hands and feet (root frame, the root on the seat).
struct TargetDef {
  const char* name;
  Vec3 position;
};
// Order matters twice: it is the field order of RiderRig::Targets, filled by position below, and
// the constraints take an even entry as target and the odd one after it as pole. The left side has
// negative x. Elbow poles lie outward, knee poles ahead of the rider.
constexpr TargetDef kTargets[8] = {
    {"HandIKL", {-0.30f, 0.12f, 0.48f}}, {"HandPoleL", {-0.60f, 0.30f, 0.15f}},
    {"HandIKR", {0.30f, 0.12f, 0.48f}},  {"HandPoleR", {0.60f, 0.30f, 0.15f}},
    {"LegIKL", {-0.24f, -0.47f, 0.08f}}, {"LegPoleL", {-0.30f, 0.10f, 0.90f}},
    {"LegIKR", {0.24f, -0.47f, 0.08f}},  {"LegPoleR", {0.30f, 0.10f, 0.90f}},
};

}  // namespace

// The list is made on the first call and kept for the program's life, so callers may hold the
// reference. Index k names bone k.
const std::vector<std::string>& RiderBoneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const BoneDef& b : Skeleton()) out.emplace_back(b.name);
    return out;
  }();
  return names;
}

// Uses find rather than operator[], so asking for an unknown name does not add an entry to the
// map.
GameObject* RiderRig::Bone(std::string_view name) const {
  auto it = bones.find(std::string(name));
  return it == bones.end() ? nullptr : it->second.get();
}

void SetRiderRagdoll(GameObject& hips, bool on) {
  // Kinematic is the opposite of simulated, hence the negation. The helmet holder hangs from the
  // head and so lies below the hips: a collider on a helmet placed there is switched along with
  // the bones' own.
  for (eng::Rigidbody* rb : hips.GetComponentsInChildren<eng::Rigidbody>(true)) rb->SetKinematic(!on);
  for (eng::Collider* c : hips.GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(on);
}

RiderRig BuildRiderRig(GameObject& root, const RiderRigOptions& options) {
  eng::World::BuildScope scope(root.world());
  RiderRig rig;
  rig.player = &root;

  // Skeleton.
  std::array<GameObject*, kBoneCount> bones{};
  for (int b = 0; b < kBoneCount; ++b) {
    const BoneDef& d = Skeleton()[static_cast<size_t>(b)];
    // A parent's object must already exist when its child is made, so the skeleton table has to
    // list parents before children. A negative parent index means the rig's root.
    GameObject& parent = d.parent < 0 ? root : *bones[static_cast<size_t>(d.parent)];
    bones[static_cast<size_t>(b)] = Child(parent, std::string(d.name), d.offset);
    rig.bones[std::string(d.name)] = bones[static_cast<size_t>(b)];
  }
  rig.hips = bones[kHips];
  rig.pivotPlayerAux = Child(*bones[kHips], "pivotPlayerAux", Vec3(0));
  rig.helmetHolder = Child(*bones[kHead], "Capacetes", Vec3(0, 0.12f, 0.01f));

  // Body: five skins on the one skeleton, seven outfits each.
  for (int s = 0; s < kRiderSkins; ++s) {
    // Every skin and outfit is made up front, whatever the options ask for: 5 meshes and 35
    // textures for each rig built. Changing clothes later then needs just another entry of these
    // lists.
    rig.skinMeshes.push_back(BuildBodyMesh(s));
    for (int o = 0; o < kRiderOutfits; ++o) rig.outfitTextures[static_cast<size_t>(s)].push_back(BuildOutfitTexture(s, o));
  }
  // An index out of range falls back to 0, so the lookups below stay inside the lists; outfit 7,
  // for example, shows outfit 0.
  const int skin = options.skin >= 0 && options.skin < kRiderSkins ? options.skin : 0;
  const int outfit = options.outfit >= 0 && options.outfit < kRiderOutfits ? options.outfit : 0;
  GameObject* bodyObject = Child(root, "Body", Vec3(0));
  auto* body = bodyObject->AddComponent<eng::SkinnedMeshRenderer>();
  body->sharedMesh = rig.skinMeshes[static_cast<size_t>(skin)];
  std::vector<eng::Transform*> boneTransforms;
  for (GameObject* b : bones) boneTransforms.push_back(&b->transform());
  // Transforms go in by bone number, the order in which the mesh's weights and bind poses refer to
  // them.
  body->SetBones(boneTransforms);
  body->SetRootBone(&bones[kHips]->transform());
  auto material = eng::Material::Create("Personagem");
  material->SetFloat("_Glossiness", 0.25f);
  material->SetMainTexture(rig.outfitTextures[static_cast<size_t>(skin)][static_cast<size_t>(outfit)]);
  body->SetSharedMaterial(material);
  rig.body = body;

  // Limb targets and the four constraints, all at weight 0 until the mount's events.
  rig.playerIKs = Child(root, "playerIKs", Vec3(0));
  GameObject* targets[8];
  for (int i = 0; i < 8; ++i) targets[i] = Child(*rig.playerIKs, kTargets[i].name, kTargets[i].position);
  rig.ik = {targets[0], targets[1], targets[2], targets[3], targets[4], targets[5], targets[6], targets[7]};
  GameObject* ikRig = Child(root, "IKRig", Vec3(0));
  auto constraint = [&](const char* name, int upper, int lower, int end, GameObject* target, GameObject* pole) {
    auto* c = Child(*ikRig, name, Vec3(0))->AddComponent<eng::TwoBoneIK>();
    // The three joints of one limb from the body outward, for example upper arm, lower arm and
    // hand.
    c->root = bones[static_cast<size_t>(upper)];
    c->mid = bones[static_cast<size_t>(lower)];
    c->tip = bones[static_cast<size_t>(end)];
    c->target = target;
    c->hint = pole;
    c->weight = 0;
    // Hands and feet keep their animated rotation: the anchors on the motorbike give
    // a place to reach, not an orientation.
    c->targetRotationWeight = 0;
    return c;
  };
  rig.ikRig.HandIKL = constraint("RigHandIKL", kLeftUpperArm, kLeftLowerArm, kLeftHand, targets[0], targets[1]);
  rig.ikRig.HandIKR = constraint("RigHandIKR", kRightUpperArm, kRightLowerArm, kRightHand, targets[2], targets[3]);
  rig.ikRig.LegIKL = constraint("RigLegIKL", kLeftUpperLeg, kLeftLowerLeg, kLeftFoot, targets[4], targets[5]);
  rig.ikRig.LegIKR = constraint("RigLegIKR", kRightUpperLeg, kRightLowerLeg, kRightFoot, targets[6], targets[7]);

  // The bodies and colliders go onto the bones made above, so this has to follow the skeleton
  // loop.
  if (options.ragdoll) BuildRagdoll(bones);

  // The animator last: it binds its clips to the finished skeleton at its first pass.
  auto* animator = root.AddComponent<eng::Animator>();
  animator->SetController(RiderController());
  animator->fireEvents = options.clipEvents;
  // The cast takes bone b of the skeleton as human bone b, so both enums must keep the same order.
  for (int b = 0; b < kBoneCount; ++b) animator->SetHumanBone(static_cast<eng::HumanBone>(b), bones[static_cast<size_t>(b)]);
  rig.animator = animator;
  return rig;
}

}  // namespace content
