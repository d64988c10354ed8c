/*
 * Keeps the rider's bone table and derives bind positions and slash-separated paths from it by way
 * of the parent indices; table and paths are built on first use, then shared.
 */
#include "content/rider/RiderSkeleton.h"

#include <string>

namespace content::rider {

// Rows are looked up by position, so they must follow the order of the Bone enum, with every
// parent ahead of its children.
const std::array<BoneDef, kBoneCount>& Skeleton() {
  // About 1.78 m tall standing: hips 0.95, shoulders 1.41, top of the head 1.77.
  static const std::array<BoneDef, kBoneCount> bones = {{
      {"playerHips", -1, {0, kHipHeight, 0}},
      {"Spine", kHips, {0, 0.10f, 0}},
      {"Chest", kSpine, {0, 0.18f, 0}},
      {"Neck", kChest, {0, 0.22f, 0}},
      {"Head", kNeck, {0, 0.10f, 0}},
      {"LeftUpperArm", kChest, {-0.19f, 0.18f, 0}},
      {"LeftLowerArm", kLeftUpperArm, {0, -0.28f, 0}},
      {"LeftHand", kLeftLowerArm, {0, -0.25f, 0}},
      {"RightUpperArm", kChest, {0.19f, 0.18f, 0}},
      {"RightLowerArm", kRightUpperArm, {0, -0.28f, 0}},
      {"RightHand", kRightLowerArm, {0, -0.25f, 0}},
      {"LeftUpperLeg", kHips, {-0.10f, -0.05f, 0}},
      {"LeftLowerLeg", kLeftUpperLeg, {0, -0.42f, 0}},
      {"LeftFoot", kLeftLowerLeg, {0, -0.40f, 0}},
      {"RightUpperLeg", kHips, {0.10f, -0.05f, 0}},
      {"RightLowerLeg", kRightUpperLeg, {0, -0.42f, 0}},
      {"RightFoot", kRightLowerLeg, {0, -0.40f, 0}},
  }};
  return bones;
}

eng::Vec3 BindPosition(int bone) {
  eng::Vec3 p(0);
  // Plain addition is enough because no bone is rotated in the bind pose. For kLeftFoot, y sums to
  // -0.40 - 0.42 - 0.05 + 0.95 = 0.08.
  for (int b = bone; b >= 0; b = Skeleton()[static_cast<size_t>(b)].parent) p += Skeleton()[static_cast<size_t>(b)].offset;
  return p;
}

const std::string& BonePath(int bone) {
  static const std::array<std::string, kBoneCount> paths = [] {
    std::array<std::string, kBoneCount> out;
    for (int b = 0; b < kBoneCount; ++b) {
      const BoneDef& d = Skeleton()[static_cast<size_t>(b)];
      // The parent's path is already complete here, since parents have lower indices.
      out[static_cast<size_t>(b)] = d.parent < 0 ? std::string(d.name)
                                                 : out[static_cast<size_t>(d.parent)] + "/" + std::string(d.name);
    }
    return out;
  }();
  // The index is unchecked and must lie in 0..kBoneCount-1.
  return paths[static_cast<size_t>(bone)];
}

}  // namespace content::rider
