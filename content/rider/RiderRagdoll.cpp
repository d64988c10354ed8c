#include "content/rider/RiderRagdoll.h"

#include "content/rider/Rider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace content::rider {

using eng::Vec3;

namespace {

// One body of the ragdoll: its bone, mass (kg) and the bone it hangs from.
struct BodyDef {
  int bone;
  float mass;
  int parent;  // -1 for the hips
};

// About 71 kg in all; the hands ride on the forearms, the feet on the shins, the
// chest and neck on the spine.
constexpr BodyDef kBodies[] = {
    {kHips, 11, -1},           {kSpine, 20, kHips},         {kHead, 5, kSpine},
    {kLeftUpperArm, 2.5f, kSpine}, {kLeftLowerArm, 2, kLeftUpperArm},
    {kRightUpperArm, 2.5f, kSpine}, {kRightLowerArm, 2, kRightUpperArm},
    {kLeftUpperLeg, 8, kHips},  {kLeftLowerLeg, 5, kLeftUpperLeg},
    {kRightUpperLeg, 8, kHips}, {kRightLowerLeg, 5, kRightUpperLeg},
};

eng::CapsuleCollider* Capsule(eng::GameObject& go, float radius, float height, float centreY) {
  auto* c = go.AddComponent<eng::CapsuleCollider>();
  c->SetRadius(radius);
  c->SetHeight(height);
  c->SetDirection(1);
  c->SetCenter({0, centreY, 0});
  return c;
}

eng::BoxCollider* Box(eng::GameObject& go, Vec3 size, Vec3 centre) {
  auto* c = go.AddComponent<eng::BoxCollider>();
  c->SetSize(size);
  c->SetCenter(centre);
  return c;
}

void Cone(eng::CharacterJoint& j, Vec3 axis, float twist, float swing1, float swing2) {
  j.axis = axis;
  j.swingAxis = {1, 0, 0};
  j.lowTwistLimit = {-twist, 0};
  j.highTwistLimit = {twist, 0};
  j.swing1Limit = {swing1, 0};
  j.swing2Limit = {swing2, 0};
}

}  // namespace

void BuildRagdoll(const std::array<eng::GameObject*, kBoneCount>& bones) {
  auto bone = [&](int b) -> eng::GameObject& { return *bones[static_cast<size_t>(b)]; };
  // Shapes sized so that limbs hanging at rest do not touch bodies they are not joined
  // to (the forearms clear the pelvis, the thighs clear each other).
  Box(bone(kHips), {0.26f, 0.20f, 0.20f}, {0, -0.02f, 0});
  Box(bone(kSpine), {0.32f, 0.44f, 0.20f}, {0, 0.21f, 0});
  Capsule(bone(kHead), 0.10f, 0.25f, 0.11f);
  for (int side = 0; side < 2; ++side) {
    Capsule(bone(side == 0 ? kLeftUpperArm : kRightUpperArm), 0.05f, 0.32f, -0.14f);
    Capsule(bone(side == 0 ? kLeftLowerArm : kRightLowerArm), 0.04f, 0.40f, -0.19f);
    Capsule(bone(side == 0 ? kLeftUpperLeg : kRightUpperLeg), 0.065f, 0.46f, -0.21f);
    Capsule(bone(side == 0 ? kLeftLowerLeg : kRightLowerLeg), 0.05f, 0.42f, -0.20f);
    Box(bone(side == 0 ? kLeftFoot : kRightFoot), {0.09f, 0.08f, 0.24f}, {0, -0.04f, 0.05f});
  }

  for (eng::GameObject* b : bones)
    if (b && b->GetComponent<eng::Collider>()) b->SetLayer(kRagdollLayer);
  for (const BodyDef& d : kBodies) {
    auto* rb = bone(d.bone).AddComponent<eng::Rigidbody>();
    rb->SetMass(d.mass);
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0.5f);
    rb->SetKinematic(true);
  }
  for (const BodyDef& d : kBodies) {
    if (d.parent < 0) continue;
    eng::GameObject& go = bone(d.bone);
    eng::Rigidbody* parent = bone(d.parent).GetComponent<eng::Rigidbody>();
    const bool elbow = d.bone == kLeftLowerArm || d.bone == kRightLowerArm;
    const bool knee = d.bone == kLeftLowerLeg || d.bone == kRightLowerLeg;
    if (elbow || knee) {
      // Hinges about the limb's x axis, limited from the pose the joint is first built
      // in: the straight bind pose, at the first physics step after the rig is made.
      // The hinge angle grows as this segment turns about +x relative to the upper
      // one: a knee bends that way (the shin goes back), an elbow the other (the
      // forearm comes forward).
      auto* j = go.AddComponent<eng::HingeJoint>();
      j->connectedBody = parent;
      j->axis = {1, 0, 0};
      j->useLimits = true;
      j->limits = elbow ? eng::JointLimits{-145, 5, 0} : eng::JointLimits{-5, 145, 0};
      continue;
    }
    auto* j = go.AddComponent<eng::CharacterJoint>();
    j->connectedBody = parent;
    switch (d.bone) {
      case kSpine: Cone(*j, {0, 1, 0}, 20, 35, 20); break;
      case kHead: Cone(*j, {0, 1, 0}, 45, 40, 30); break;
      case kLeftUpperArm:
      case kRightUpperArm: Cone(*j, {0, -1, 0}, 40, 90, 80); break;
      default: Cone(*j, {0, -1, 0}, 20, 80, 40); break;  // thighs
    }
  }
  // Off until a fall: the colliders go off last so the bodies are built without shapes.
  SetRiderRagdoll(bone(kHips), false);
}

}  // namespace content::rider
