#pragma once
// The rider's ragdoll: rigid bodies, colliders and joints on the skeleton's bones.
#include <array>

#include "content/rider/RiderSkeleton.h"
#include "engine/core/GameObject.h"

namespace content::rider {

// Adds the ragdoll to the bones (indexed by Bone) and leaves it off: bodies kinematic,
// colliders disabled.
void BuildRagdoll(const std::array<eng::GameObject*, kBoneCount>& bones);

}  // namespace content::rider
