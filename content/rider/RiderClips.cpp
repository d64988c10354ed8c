#include "content/rider/RiderClips.h"

#include <array>
#include <utility>
#include <vector>

#include "content/rider/RiderSkeleton.h"

namespace content::rider {

using eng::Vec3;

namespace {

enum Side { kLeft = 0, kRight = 1 };

// A whole-body pose: the hips' local position (metres, in the rig root's axes) and
// every bone's local rotation as Euler degrees (see RiderSkeleton.h for the signs).
struct Pose {
  Vec3 hips{0, kHipHeight, 0};
  std::array<Vec3, kBoneCount> e{};

  Pose& Hips(float x, float y, float z) {
    hips = {x, y, z};
    return *this;
  }
  Pose& Rot(int bone, float x, float y = 0, float z = 0) {
    e[static_cast<size_t>(bone)] = {x, y, z};
    return *this;
  }
  // Arm: pitch (negative raises it forward), out (raises it sideways away from the
  // body), twist about its length, elbow (negative bends the forearm forward), wrist.
  Pose& Arm(Side s, float pitch, float out, float elbow, float twist = 0, float wrist = 0) {
    const float m = s == kLeft ? -1.0f : 1.0f;
    Rot(s == kLeft ? kLeftUpperArm : kRightUpperArm, pitch, -m * twist, m * out);
    Rot(s == kLeft ? kLeftLowerArm : kRightLowerArm, elbow, 0, 0);
    Rot(s == kLeft ? kLeftHand : kRightHand, wrist, 0, 0);
    return *this;
  }
  // Leg: pitch (negative swings the thigh forward), out (spreads it), knee (positive
  // bends the shin back), foot (negative lifts the toes).
  Pose& Leg(Side s, float pitch, float out, float knee, float foot, float twist = 0) {
    const float m = s == kLeft ? -1.0f : 1.0f;
    Rot(s == kLeft ? kLeftUpperLeg : kRightUpperLeg, pitch, -m * twist, m * out);
    Rot(s == kLeft ? kLeftLowerLeg : kRightLowerLeg, knee, 0, 0);
    Rot(s == kLeft ? kLeftFoot : kRightFoot, foot, 0, 0);
    return *this;
  }
  // A leg whose foot stays level with the ground: the ankle undoes thigh and knee.
  Pose& LevelLeg(Side s, float pitch, float out, float knee) { return Leg(s, pitch, out, knee, -(pitch + knee)); }
  // Spine (forward bend, turn, sideways tilt), split over spine and chest.
  Pose& Torso(float bend, float turn = 0, float tilt = 0) {
    Rot(kSpine, bend * 0.5f, turn * 0.5f, tilt * 0.5f);
    Rot(kChest, bend * 0.5f, turn * 0.5f, tilt * 0.5f);
    return *this;
  }
  Pose& Head(float nod, float turn = 0, float tilt = 0) {
    Rot(kNeck, nod * 0.4f, turn * 0.4f, tilt * 0.4f);
    Rot(kHead, nod * 0.6f, turn * 0.6f, tilt * 0.6f);
    return *this;
  }
};

Pose Standing() {
  Pose p;
  p.Torso(2).Head(-2).Arm(kLeft, 2, 7, -10).Arm(kRight, 2, 7, -10).LevelLeg(kLeft, 0, 2, 2).LevelLeg(kRight, 0, 2, 2);
  return p;
}

// Seated on the motorbike: the root is the top of the seat. The torso leans far enough
// forward for the hands to reach grips about 0.5 m ahead of the seat's middle. `lean` -1..1 leans the
// whole rider into a left (-1) or right (+1) turn; +z tilts toward the rider's left.
Pose Riding(float lean = 0) {
  Pose p;
  p.Hips(0.02f * lean, 0.12f, 0.05f).Rot(kHips, 0, 0, -16 * lean);
  p.Torso(46, 4 * lean, -6 * lean).Head(-42, 6 * lean, 20 * lean);
  p.Arm(kLeft, -52, 14, -28, 10).Arm(kRight, -52, 14, -28, 10);
  // Thighs along the tank, shins down and back to the pegs; the inner knee opens in a turn.
  p.Leg(kLeft, -78, 12 + (lean < 0 ? -14 * lean : 0), 104, -20);
  p.Leg(kRight, -78, 12 + (lean > 0 ? 14 * lean : 0), 104, -20);
  return p;
}

using Keys = std::vector<std::pair<float, Pose>>;

eng::AnimationClipPtr Make(const std::string& name, const Keys& keys, bool loop) {
  auto clip = std::make_shared<eng::AnimationClip>(name);
  clip->loop = loop;
  for (const auto& [t, pose] : keys) {
    clip->AddPositionKey(BonePath(kHips), t, pose.hips);
    for (int b = 0; b < kBoneCount; ++b) clip->AddEulerKey(BonePath(b), t, pose.e[static_cast<size_t>(b)]);
  }
  return clip;
}

// A looping clip that breathes around one pose: `amount` degrees of torso bend.
eng::AnimationClipPtr Hold(const std::string& name, const Pose& p, float seconds, float amount = 1.5f) {
  Pose in = p;
  in.Torso(in.e[kSpine].x * 2 + amount, in.e[kSpine].y * 2, in.e[kSpine].z * 2);
  return Make(name, {{0, p}, {seconds * 0.5f, in}, {seconds, p}}, true);
}

RiderClips BuildClips() {
  RiderClips c;

  // --- On foot ------------------------------------------------------------------------
  {
    Pose a = Standing(), b = Standing();
    b.Torso(4).Head(0, 3).Arm(kLeft, 0, 9, -12).Arm(kRight, 0, 9, -12);
    c.idle = Make("Idle", {{0, a}, {1.5f, b}, {3.0f, a}}, true);
    // Every bone's rest position is keyed here, so that the animation puts bones back
    // where they belong after the ragdoll has moved them.
    for (int bone = 1; bone < kBoneCount; ++bone) {
      c.idle->AddPositionKey(BonePath(bone), 0, Skeleton()[static_cast<size_t>(bone)].offset);
      c.idle->AddPositionKey(BonePath(bone), 3.0f, Skeleton()[static_cast<size_t>(bone)].offset);
    }
  }
  {
    // Walk, one cycle of 1.1 s: left heel strikes at 0, right heel at half the cycle.
    auto walk = [](float phase) {
      // Per side: thigh pitch, knee, over the cycle (contact, loading, push, swing).
      static const float hip[4] = {-24, 0, 18, -8};
      static const float knee[4] = {4, 12, 14, 56};
      Pose p;
      const int i = static_cast<int>(phase * 4) % 4, j = (i + 2) % 4;
      const float bob = (i % 2 == 0) ? 0.93f : 0.965f;
      p.Hips(0, bob, 0).Rot(kHips, 0, (i < 2 ? -4.0f : 4.0f), 0);
      p.Torso(5, i < 2 ? 5.0f : -5.0f).Head(-4, i < 2 ? -2.0f : 2.0f);
      p.LevelLeg(kLeft, hip[i], 2, knee[i]).LevelLeg(kRight, hip[j], 2, knee[j]);
      p.Arm(kLeft, -hip[i] * 0.8f, 6, -14 + 0.4f * hip[i]).Arm(kRight, -hip[j] * 0.8f, 6, -14 + 0.4f * hip[j]);
      return p;
    };
    constexpr float kCycle = 1.1f;
    c.walk = Make("Walk", {{0, walk(0)}, {kCycle * 0.25f, walk(0.25f)}, {kCycle * 0.5f, walk(0.5f)},
                           {kCycle * 0.75f, walk(0.75f)}, {kCycle, walk(0)}},
                  true);
  }
  {
    auto run = [](float phase) {
      static const float hip[4] = {-50, -8, 36, -30};
      static const float knee[4] = {22, 34, 46, 112};
      Pose p;
      const int i = static_cast<int>(phase * 4) % 4, j = (i + 2) % 4;
      p.Hips(0, (i % 2 == 0) ? 0.90f : 0.96f, 0).Rot(kHips, 0, (i < 2 ? -8.0f : 8.0f), 0);
      p.Torso(14, i < 2 ? 9.0f : -9.0f).Head(-12, i < 2 ? -4.0f : 4.0f);
      p.Leg(kLeft, hip[i], 2, knee[i], -(hip[i] + knee[i]) * 0.6f).Leg(kRight, hip[j], 2, knee[j], -(hip[j] + knee[j]) * 0.6f);
      p.Arm(kLeft, -hip[i] * 1.1f, 10, -85).Arm(kRight, -hip[j] * 1.1f, 10, -85);
      return p;
    };
    constexpr float kCycle = 0.7f;
    c.run = Make("Run", {{0, run(0)}, {kCycle * 0.25f, run(0.25f)}, {kCycle * 0.5f, run(0.5f)},
                         {kCycle * 0.75f, run(0.75f)}, {kCycle, run(0)}},
                 true);
  }
  {
    Pose up;
    up.Hips(0, 0.97f, 0).Torso(6).Head(-6);
    up.Arm(kLeft, -40, 22, -50).Arm(kRight, -40, 22, -50).Leg(kLeft, -38, 4, 60, -10).Leg(kRight, -10, 4, 30, 0);
    Pose up2 = up;
    up2.Leg(kLeft, -42, 4, 66, -10).Arm(kLeft, -46, 24, -54).Arm(kRight, -46, 24, -54);
    c.jump = Make("Jump", {{0, up}, {0.25f, up2}, {0.5f, up}}, true);
    Pose down;
    down.Hips(0, 0.95f, 0).Torso(-4).Head(4);
    down.Arm(kLeft, -20, 60, -30).Arm(kRight, -20, 60, -30).LevelLeg(kLeft, -20, 6, 25).LevelLeg(kRight, -5, 6, 15);
    Pose down2 = down;
    down2.Arm(kLeft, -25, 68, -20).Arm(kRight, -15, 54, -36).LevelLeg(kLeft, -10, 6, 18).LevelLeg(kRight, -18, 6, 26);
    c.fall = Make("Fall", {{0, down}, {0.4f, down2}, {0.8f, down}}, true);
    Pose crouch;
    crouch.Hips(0, 0.78f, -0.04f).Torso(24).Head(-18);
    crouch.Arm(kLeft, -30, 16, -40).Arm(kRight, -30, 16, -40).LevelLeg(kLeft, -55, 6, 95).LevelLeg(kRight, -55, 6, 95);
    c.land = Make("Land", {{0, crouch}, {0.12f, crouch}, {0.4f, Standing()}}, false);
  }
  {
    // Three dances: a hip sway with pumping arms, a side step with a wave, a bounce with
    // a twist.
    Pose a = Standing(), b = Standing();
    a.Hips(-0.05f, 0.93f, 0).Rot(kHips, 0, 0, 8).Torso(4, 0, -12).Head(0, 0, 8);
    a.Arm(kLeft, -70, 20, -90).Arm(kRight, -20, 20, -110).LevelLeg(kLeft, 0, 4, 4).LevelLeg(kRight, -10, 4, 24);
    b.Hips(0.05f, 0.93f, 0).Rot(kHips, 0, 0, -8).Torso(4, 0, 12).Head(0, 0, -8);
    b.Arm(kLeft, -20, 20, -110).Arm(kRight, -70, 20, -90).LevelLeg(kLeft, -10, 4, 24).LevelLeg(kRight, 0, 4, 4);
    c.dance[0] = Make("Dance1", {{0, a}, {0.6f, b}, {1.2f, a}}, true);

    Pose s0 = Standing(), s1 = Standing(), s2 = Standing();
    s0.Hips(0, 0.94f, 0).Arm(kRight, -20, 150, -30).Arm(kLeft, 0, 30, -20).Head(0, 10).LevelLeg(kLeft, 0, 14, 6).LevelLeg(kRight, 0, 14, 6);
    s1.Hips(0.12f, 0.91f, 0).Arm(kRight, -10, 130, -60).Arm(kLeft, 0, 20, -40).Head(0, -6).Torso(0, 0, -6);
    s1.LevelLeg(kLeft, 0, 22, 20).LevelLeg(kRight, 0, 6, 10);
    s2.Hips(-0.12f, 0.91f, 0).Arm(kRight, -20, 160, -10).Arm(kLeft, 0, 40, -30).Head(0, 12).Torso(0, 0, 6);
    s2.LevelLeg(kLeft, 0, 6, 10).LevelLeg(kRight, 0, 22, 20);
    c.dance[1] = Make("Dance2", {{0, s0}, {0.4f, s1}, {0.8f, s0}, {1.2f, s2}, {1.6f, s0}}, true);

    Pose d0 = Standing(), d1 = Standing();
    d0.Hips(0, 0.95f, 0).Torso(0, 25).Head(0, -15).Arm(kLeft, -90, 10, -30, 0).Arm(kRight, 10, 40, -20);
    d1.Hips(0, 0.80f, 0).Torso(18, -25).Head(-10, 15).Arm(kLeft, 10, 40, -20).Arm(kRight, -90, 10, -30);
    d1.LevelLeg(kLeft, -50, 16, 80).LevelLeg(kRight, -50, 16, 80);
    c.dance[2] = Make("Dance3", {{0, d0}, {0.5f, d1}, {1.0f, d0}}, true);
  }

  // --- Riding -------------------------------------------------------------------------
  c.ride = Hold("Riding", Riding(0), 2.0f);
  c.rideLeanLeft = Hold("RidingLeft", Riding(-1), 2.0f);
  c.rideLeanRight = Hold("RidingRight", Riding(1), 2.0f);
  {
    Pose air = Riding(0);
    air.Hips(0, 0.24f, -0.02f).Torso(50).Head(-46).Leg(kLeft, -70, 12, 84, -20).Leg(kRight, -70, 12, 84, -20);
    c.rideAir = Hold("RidingAir", air, 1.0f);
  }
  {
    // Mount from the outside point on the motorbike's left: hands to the bars, right
    // leg up and over the seat, sit. The root glides onto the seat meanwhile, so the
    // hips' local height falls while their height in the world barely changes.
    Pose reach = Standing();
    reach.Hips(0, 0.92f, 0).Torso(18).Arm(kLeft, -50, 10, -30).Arm(kRight, -60, 4, -20).LevelLeg(kRight, -10, 4, 14);
    Pose over = reach;
    over.Hips(0.04f, 0.72f, -0.02f).Torso(26, 0, 8).Leg(kRight, 22, 62, 64, 0).LevelLeg(kLeft, -12, 4, 20);
    Pose down = over;
    down.Hips(0.02f, 0.44f, -0.03f).Torso(28, 0, 4).Leg(kRight, -40, 24, 76, -10).Leg(kLeft, -40, 10, 70, -10);
    Pose seat = Riding(0);
    seat.Hips(0, 0.20f, -0.04f).Torso(26);
    c.mount = Make("EntrarMoto", {{0, Standing()}, {0.5f, reach}, {1.1f, over}, {1.7f, down}, {2.3f, seat},
                                  {2.7f, Riding(0)}, {3.0f, Riding(0)}},
                   false);
    c.mount->AddEvent(0.2f, "EntrarMoto");
    c.mount->AddEvent(2.1f, "SetHandIKL");
    c.mount->AddEvent(2.1f, "SetHandIKR");
    c.mount->AddEvent(2.5f, "SetLegIKL");
    c.mount->AddEvent(2.5f, "SetLegIKR");
    c.mount->AddEvent(2.95f, "EntrouMoto");

    // Dismount: left foot down, right leg back over the seat, stand. The glide off the
    // seat starts at 0.4 s; the hands and feet leave their targets at once.
    Pose lean = Riding(0);
    lean.Hips(-0.03f, 0.26f, -0.04f).Torso(20, 0, 10).Leg(kLeft, -30, 22, 30, -4);
    Pose swing = lean;
    swing.Hips(-0.02f, 0.56f, -0.03f).Torso(22, 0, 8).Leg(kRight, 25, 60, 62, 0).LevelLeg(kLeft, -8, 6, 16);
    swing.Arm(kRight, -40, 6, -30).Arm(kLeft, -30, 10, -20);
    Pose land = Standing();
    land.Hips(0, 0.82f, 0).Torso(10).LevelLeg(kRight, -12, 12, 22).Arm(kRight, -20, 8, -20);
    c.dismount = Make("SairMoto", {{0, Riding(0)}, {0.5f, lean}, {1.1f, swing}, {1.8f, land}, {2.3f, Standing()},
                                   {2.6f, Standing()}},
                      false);
    c.dismount->AddEvent(0.0f, "RemoveAll");
    c.dismount->AddEvent(0.4f, "SairMoto");
    c.dismount->AddEvent(2.5f, "SaiuMoto");
  }

  // --- Stunts ---------------------------------------------------------------------------
  {
    Pose w = Riding(0);
    w.Hips(0, 0.13f, -0.07f).Torso(14).Head(-14).Arm(kLeft, -70, 12, -6).Arm(kRight, -70, 12, -6);
    c.wheelie = Hold("Grau", w, 1.6f, 1.0f);

    Pose knee = Riding(1);
    knee.Hips(0.10f, 0.10f, -0.04f).Rot(kHips, 0, 0, -24).Torso(46, 0, -4).Head(-42, 0, 30);
    knee.Leg(kRight, -60, 58, 96, -10, 10);
    c.kneeDown = Hold("ManobraJoelho", knee, 1.6f);
    c.kneeDown->AddEvent(0.0f, "RemoveLegIKR");
    c.kneeDownEnd = Make("ManobraJoelhoFim", {{0, knee}, {0.5f, Riding(0)}}, false);
    c.kneeDownEnd->AddEvent(0.45f, "SetLegIKR");

    Pose free = Riding(0);
    free.Torso(2).Head(-8).Arm(kLeft, -10, 85, -8, 0).Arm(kRight, -10, 85, -8, 0);
    Pose free2 = free;
    free2.Arm(kLeft, -14, 95, -12).Arm(kRight, -14, 95, -12).Torso(-2);
    c.handsFree = Make("ManobraBracos", {{0, free}, {0.8f, free2}, {1.6f, free}}, true);
    c.handsFree->AddEvent(0.0f, "RemoveHandIKL");
    c.handsFree->AddEvent(0.0f, "RemoveHandIKR");
    c.handsFreeEnd = Make("ManobraBracosFim", {{0, free}, {0.5f, Riding(0)}}, false);
    c.handsFreeEnd->AddEvent(0.45f, "SetHandIKL");
    c.handsFreeEnd->AddEvent(0.45f, "SetHandIKR");
  }

  // --- Helmet and visor gestures (the layer's mask keeps them to arms and head) ---------
  {
    Pose rest = Standing();
    Pose hands = Standing();
    // Hands at the sides of the head, then lifted above it.
    hands.Head(10).Arm(kLeft, -125, 40, -125, 30).Arm(kRight, -125, 40, -125, 30);
    Pose high = hands;
    high.Head(-6).Arm(kLeft, -150, 34, -95, 30).Arm(kRight, -150, 34, -95, 30);
    // On: lift it over the head, pull it down. Off: grip, pull it up and away.
    c.helmetOn = Make("ColocarCapacete", {{0, rest}, {0.6f, high}, {1.3f, hands}, {1.8f, hands}, {2.4f, rest}}, false);
    c.helmetOff = Make("TirarCapacete", {{0, rest}, {0.6f, hands}, {1.2f, high}, {1.8f, high}, {2.4f, rest}}, false);
    Pose visor = Standing();
    visor.Head(-4).Arm(kRight, -140, 18, -110, 10, -20);
    Pose up = visor;
    up.Head(-10).Arm(kRight, -160, 18, -95, 10, -30);
    Pose down = visor;
    down.Head(2).Arm(kRight, -130, 18, -118, 10, -10);
    c.visorOpen = Make("AbrirViseira", {{0, rest}, {0.5f, visor}, {0.9f, up}, {1.3f, up}, {1.8f, rest}}, false);
    c.visorShut = Make("FecharViseira", {{0, rest}, {0.5f, up}, {0.9f, down}, {1.3f, down}, {1.8f, rest}}, false);
  }
  {
    c.noHead = std::make_shared<eng::AnimationClip>("SemCabeca");
    c.noHead->AddScaleKey(BonePath(kHead), 0, Vec3(0.01f));
    c.noHead->AddScaleKey(BonePath(kHead), 1, Vec3(0.01f));
    c.noHead->loop = true;
  }
  return c;
}

}  // namespace

const RiderClips& Clips() {
  static const RiderClips clips = BuildClips();
  return clips;
}

}  // namespace content::rider
