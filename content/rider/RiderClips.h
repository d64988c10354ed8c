#pragma once
// The rider's animation clips, keyed from whole-body poses: every clip but the head's
// scale sets the hips' position and every bone's rotation, so a state replaces the
// pose completely (the layers' masks pick what an upper layer overrides).
#include <string>

#include "engine/anim/AnimationClip.h"

namespace content::rider {

struct RiderClips {
  // On foot.
  eng::AnimationClipPtr idle, walk, run, jump, fall, land;
  eng::AnimationClipPtr dance[3];
  // Mounting, riding and dismounting. The mount clip raises "EntrarMoto" (start the
  // glide onto the seat), the four "Set...IK" events (hands on the bars, then feet on
  // the pegs) and "EntrouMoto" (seated); the dismount clip raises "RemoveAll",
  // "SairMoto" (start the glide off) and "SaiuMoto" (standing beside the motorbike).
  eng::AnimationClipPtr mount, dismount;
  eng::AnimationClipPtr ride, rideLeanLeft, rideLeanRight, rideAir;
  // Stunts: wheelie, knee-down (right knee out), hands-free, and the returns from the
  // last two, which put the limb back on its target.
  eng::AnimationClipPtr wheelie, kneeDown, kneeDownEnd, handsFree, handsFreeEnd;
  // Helmet on and off, visor open and shut (arms and head only).
  eng::AnimationClipPtr helmetOn, helmetOff, visorOpen, visorShut;
  // The head shrunk away for the first-person camera (head scale only).
  eng::AnimationClipPtr noHead;
};

// Built once, shared.
const RiderClips& Clips();

}  // namespace content::rider
