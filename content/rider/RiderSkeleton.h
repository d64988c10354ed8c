#pragma once
// The rider's skeleton as data: every bone with its parent and its offset from the
// parent in metres. All bones have the identity rotation in the bind pose (arms and
// legs hanging straight down, facing +z), so a bone's local rotation in a clip reads
// directly: +x bends a limb back (or the spine forward), -x raises a limb forward,
// +z tilts toward -x (to the rider's left), +y turns to the right.
#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace content::rider {

enum Bone : int {
  kHips, kSpine, kChest, kNeck, kHead,
  kLeftUpperArm, kLeftLowerArm, kLeftHand,
  kRightUpperArm, kRightLowerArm, kRightHand,
  kLeftUpperLeg, kLeftLowerLeg, kLeftFoot,
  kRightUpperLeg, kRightLowerLeg, kRightFoot,
  kBoneCount
};

struct BoneDef {
  std::string_view name;
  int parent;          // -1 for the hips (their parent is the rig's root object)
  eng::Vec3 offset;    // bind position in the parent's axes, metres
};

const std::array<BoneDef, kBoneCount>& Skeleton();

// Bind position of a bone in the root object's axes.
eng::Vec3 BindPosition(int bone);

// Path of a bone relative to the rig's root object ("playerHips/Spine/Chest").
const std::string& BonePath(int bone);

// Standing hip height above the feet, metres.
inline constexpr float kHipHeight = 0.95f;

}  // namespace content::rider
