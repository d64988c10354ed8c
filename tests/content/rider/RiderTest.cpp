/*
 * Tests the rider that content::BuildRiderRig assembles: skeleton, skins, limb constraints,
 * animator controller and ragdoll. Parameters set on the animator drive its layers, animation
 * events come out through a component on the player, and the tests read the outcome from states,
 * bone positions and constraint weights after stepping the world at a fixed rate. RiderTest runs
 * the bare rig with a recorder for the events, RagdollTest puts ground under it, and
 * RiderWithGameTest uses the game's own holder and event receiver instead of the recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/rider/Rider.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/EventosAnimacaoPlayer.h"
#include "game/character/PersonagemController.h"

namespace {

using eng::Vec3;

// The frame counts in the tests become seconds through this step: 240 frames are 4 s, 30 frames
// half a second.
constexpr double kDt = 1.0 / 60.0;

// Records the rider's animation events in the order they arrive.
class EventRecorder : public eng::Component {
 public:
  std::vector<std::string> calls;
// The macro turns the method's name into the recorded string, so the two cannot drift apart. It
// defines the method only and registers nothing.
#define RIDER_EVENT(N) \
  void N() { calls.push_back(#N); }
  RIDER_EVENT(EntrarMoto)
  RIDER_EVENT(EntrouMoto)
  RIDER_EVENT(SairMoto)
  RIDER_EVENT(SaiuMoto)
  RIDER_EVENT(SetHandIKL)
  RIDER_EVENT(SetHandIKR)
  RIDER_EVENT(SetLegIKL)
  RIDER_EVENT(SetLegIKR)
  RIDER_EVENT(RemoveHandIKL)
  RIDER_EVENT(RemoveHandIKR)
  RIDER_EVENT(RemoveLegIKL)
  RIDER_EVENT(RemoveLegIKR)
  RIDER_EVENT(RemoveAll)
#undef RIDER_EVENT
  static void RegisterOps(eng::OpTable<EventRecorder>& t) {
    // Event names are paired with their methods by hand here; an event added with RIDER_EVENT
    // needs its own entry in this list as well.
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (EventRecorder::*)()>>{
             {"EntrarMoto", &EventRecorder::EntrarMoto},       {"EntrouMoto", &EventRecorder::EntrouMoto},
             {"SairMoto", &EventRecorder::SairMoto},           {"SaiuMoto", &EventRecorder::SaiuMoto},
             {"SetHandIKL", &EventRecorder::SetHandIKL},       {"SetHandIKR", &EventRecorder::SetHandIKR},
             {"SetLegIKL", &EventRecorder::SetLegIKL},         {"SetLegIKR", &EventRecorder::SetLegIKR},
             {"RemoveHandIKL", &EventRecorder::RemoveHandIKL}, {"RemoveHandIKR", &EventRecorder::RemoveHandIKR},
             {"RemoveLegIKL", &EventRecorder::RemoveLegIKL},   {"RemoveLegIKR", &EventRecorder::RemoveLegIKR},
             {"RemoveAll", &EventRecorder::RemoveAll}})
      t.Add(name, fn);
  }
  // Hands the list over and leaves an empty one behind, so a second call returns only what arrived
  // since the first. The mount test uses this to check mounting and dismounting separately.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class RiderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeCurrent();
    player = w.CreateObject("Player");
    rig = content::BuildRiderRig(*player);
    recorder = player->AddComponent<EventRecorder>();
    // One frame runs before the test body, so the tests meet a rider that has already been through
    // an update.
    w.Step(kDt);
  }
  eng::Animator& Anim() { return *rig.animator; }
  std::string State(int layer) { return Anim().GetCurrentStateInfo(layer).name; }
  // World position of a bone. Bone() returns null for a name it does not know, as the skeleton
  // test shows with "Tail", so only names of existing bones may be passed.
  Vec3 Pos(const char* bone) { return rig.Bone(bone)->transform().position(); }

  eng::World w;
  eng::GameObject* player = nullptr;
  content::RiderRig rig;
  EventRecorder* recorder = nullptr;
};

TEST_F(RiderTest, SkeletonHasTheHumanoidBonesUnderPlayerHips) {
  const auto& names = content::RiderBoneNames();
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names.front(), "playerHips");
  EXPECT_EQ(player->transform().Find("playerHips"), &rig.hips->transform());
  for (const std::string& n : names) {
    eng::GameObject* bone = rig.Bone(n);
    ASSERT_NE(bone, nullptr) << n;
    EXPECT_EQ(player->transform().FindDeep(n), &bone->transform()) << n;
    // The hips are the top of the tree and are let through by name; the other sixteen bones must
    // descend from them.
    EXPECT_TRUE(n == "playerHips" || bone->transform().IsChildOf(&rig.hips->transform())) << n;
  }
  EXPECT_EQ(rig.Bone("Tail"), nullptr);
  // The animator knows its humanoid bones, and the helper objects sit where the game
  // looks for them.
  EXPECT_EQ(Anim().GetBoneTransform(eng::HumanBone::LeftHand), &rig.Bone("LeftHand")->transform());
  EXPECT_EQ(Anim().GetBoneTransform(eng::HumanBone::Head), &rig.Bone("Head")->transform());
  EXPECT_EQ(rig.pivotPlayerAux->transform().parent(), &rig.hips->transform());
  EXPECT_EQ(rig.helmetHolder->transform().parent(), &rig.Bone("Head")->transform());
  // Standing: head top near 1.8 m, feet on the ground.
  EXPECT_NEAR(Pos("Head").y, 1.55f, 0.08f);
  // These heights are those of bones, not of the skin: the foot bone lies about 8 cm above the
  // soles and the head bone well below the crown. The skin test measures the surface itself, from
  // 0 to 1.8 m.
  EXPECT_NEAR(Pos("LeftFoot").y, 0.08f, 0.04f);
}

TEST_F(RiderTest, LimbTargetsAndConstraintsAreWiredAndOffAtStart) {
  const struct {
    eng::Ref<eng::TwoBoneIK> c;
    const char* root;
    const char* tip;
    eng::Ref<eng::GameObject> target, pole;
    const char* targetName;
  } cases[] = {
      {rig.ikRig.HandIKL, "LeftUpperArm", "LeftHand", rig.ik.HandIKL, rig.ik.HandPoleL, "HandIKL"},
      {rig.ikRig.HandIKR, "RightUpperArm", "RightHand", rig.ik.HandIKR, rig.ik.HandPoleR, "HandIKR"},
      {rig.ikRig.LegIKL, "LeftUpperLeg", "LeftFoot", rig.ik.LegIKL, rig.ik.LegPoleL, "LegIKL"},
      {rig.ikRig.LegIKR, "RightUpperLeg", "RightFoot", rig.ik.LegIKR, rig.ik.LegPoleR, "LegIKR"},
  };
  for (const auto& k : cases) {
    ASSERT_TRUE(k.c) << k.targetName;
    // At weight 0 a constraint leaves its limb to the clips; the limb events raise it later,
    // during the mount.
    EXPECT_EQ(k.c->weight, 0.0f) << k.targetName;
    EXPECT_EQ(k.c->root.get(), rig.Bone(k.root)) << k.targetName;
    EXPECT_EQ(k.c->tip.get(), rig.Bone(k.tip)) << k.targetName;
    EXPECT_EQ(k.c->target.get(), k.target.get()) << k.targetName;
    // What the rig's records call a pole is the constraint's hint.
    EXPECT_EQ(k.c->hint.get(), k.pole.get()) << k.targetName;
    EXPECT_EQ(k.target->name, k.targetName);
    EXPECT_EQ(k.target->transform().parent(), &rig.playerIKs->transform());
  }
}

TEST_F(RiderTest, FiveSkinsOnOneSkeletonAndSevenOutfitsEach) {
  ASSERT_EQ(rig.skinMeshes.size(), 5u);
  // Collects the textures of all skins by address. Five skins with seven outfits give 35 entries;
  // a texture used for two outfits would be stored once and bring the count below that.
  std::set<const eng::Texture*> textures;
  for (int s = 0; s < content::kRiderSkins; ++s) {
    const eng::Mesh& m = *rig.skinMeshes[static_cast<size_t>(s)];
    ASSERT_FALSE(m.vertices.empty());
    // Weights run parallel to the vertices, one entry for each, and the bind poses parallel to the
    // bones.
    ASSERT_EQ(m.boneWeights.size(), m.vertices.size()) << s;
    EXPECT_EQ(m.bindposes.size(), 17u);
    for (const auto& bw : m.boneWeights) {
      float sum = 0;
      for (int i = 0; i < 4; ++i) {
        // An index of 17 or more would point past the last bind pose. The weights must add up to
        // 1, or skinning would scale the vertex as well as move it.
        EXPECT_LT(bw.index[static_cast<size_t>(i)], 17);
        sum += bw.weight[static_cast<size_t>(i)];
      }
      ASSERT_NEAR(sum, 1.0f, 1e-5f);
    }
    ASSERT_EQ(rig.outfitTextures[static_cast<size_t>(s)].size(), 7u);
    for (const auto& t : rig.outfitTextures[static_cast<size_t>(s)]) textures.insert(t.get());
  }
  EXPECT_EQ(textures.size(), 35u);
  EXPECT_EQ(rig.body->sharedMesh, rig.skinMeshes[0]);
  EXPECT_EQ(rig.body->boneCount(), 17);
  // Skinned at rest, the body stands on the ground about 1.8 m tall.
  std::vector<Vec3> skinned;
  rig.body->Skin(skinned, nullptr);
  float lo = 1e9f, hi = -1e9f;
  for (const Vec3& p : skinned) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  EXPECT_NEAR(lo, 0.0f, 0.05f);
  EXPECT_NEAR(hi, 1.8f, 0.08f);
}

TEST_F(RiderTest, ControllerHasTheParametersAndStatesTheGameUses) {
  const struct {
    const char* name;
    eng::ParameterType type;
  } params[] = {
      {"HorizontalSpeed", eng::ParameterType::Float}, {"VerticalSpeed", eng::ParameterType::Float},
      {"IsGrounded", eng::ParameterType::Bool},       {"EntrarMoto", eng::ParameterType::Bool},
      {"speed", eng::ParameterType::Float},           {"right", eng::ParameterType::Float},
      {"grounded", eng::ParameterType::Bool},         {"semCabecaMoto", eng::ParameterType::Bool},
      {"grau", eng::ParameterType::Bool},             {"manobrajoelho", eng::ParameterType::Bool},
      {"manobrabracos", eng::ParameterType::Bool},    {"capacete", eng::ParameterType::Bool},
      {"viseira", eng::ParameterType::Bool},          {"dance", eng::ParameterType::Trigger},
      {"danceOnOff", eng::ParameterType::Trigger},
  };
  const auto& ctrl = *content::RiderController();
  for (const auto& p : params) {
    const eng::AnimatorParameter* found = ctrl.FindParameter(p.name);
    ASSERT_NE(found, nullptr) << p.name;
    EXPECT_EQ(found->type, p.type) << p.name;
  }
  // The states the fall recovery replays, on their layers.
  ASSERT_GE(Anim().layerCount(), 7);
  EXPECT_TRUE(Anim().HasState(0, "BT_Idle_Running"));
  EXPECT_TRUE(Anim().HasState(1, "BaseState"));
  EXPECT_TRUE(Anim().HasState(2, "BaseState"));
  // Index 6 is why at least seven layers are asserted above. The resting state is called "Base" on
  // this layer but "BaseState" on layers 1 and 2, and replaying it needs the exact name.
  EXPECT_TRUE(Anim().HasState(6, "Base"));
  for (int l = 0; l < Anim().layerCount(); ++l) EXPECT_FALSE(State(l).empty()) << l;
  EXPECT_EQ(State(0), "BT_Idle_Running");
}

TEST_F(RiderTest, MountAndDismountRaiseTheirEventsInOrder) {
  Anim().SetBool("EntrarMoto", true);
  // 4 s outlast the mount, so its closing event falls into the same batch as the others.
  w.RunFrames(240, kDt);
  // The whole list is compared, so a repeated or extra event fails the test just like a missing
  // one. The hands take hold before the feet.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"EntrarMoto", "SetHandIKL", "SetHandIKR", "SetLegIKL",
                                                        "SetLegIKR", "EntrouMoto"}));
  EXPECT_EQ(State(0), "Riding");
  // Seated: the hips sit just above the root, which marks the seat.
  EXPECT_NEAR(rig.hips->transform().localPosition().y, 0.12f, 0.03f);

  Anim().SetBool("EntrarMoto", false);
  w.RunFrames(200, kDt);
  // RemoveAll comes first: the limbs are released before the rider starts to leave the bike.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"RemoveAll", "SairMoto", "SaiuMoto"}));
  EXPECT_EQ(State(0), "BT_Idle_Running");
  // Back at standing height, against about 0.12 when seated.
  EXPECT_NEAR(rig.hips->transform().localPosition().y, 0.95f, 0.04f);
}

TEST_F(RiderTest, HandsAndFeetReachTheirTargetsWhenTheConstraintsAreOn) {
  // Goes straight to the riding state, and the weights are set by hand below because the recorder
  // only notes limb events and switches no constraint.
  Anim().Play("Riding", 0);
  for (auto* c : {rig.ikRig.HandIKL.get(), rig.ikRig.HandIKR.get(), rig.ikRig.LegIKL.get(), rig.ikRig.LegIKR.get()})
    c->SetWeight(1);
  w.RunFrames(3, kDt);
  const struct {
    const char* tip;
    eng::GameObject* target;
  } limbs[] = {{"LeftHand", rig.ik.HandIKL.get()}, {"RightHand", rig.ik.HandIKR.get()},
               {"LeftFoot", rig.ik.LegIKL.get()}, {"RightFoot", rig.ik.LegIKR.get()}};
  for (const auto& l : limbs)
    EXPECT_LT(glm::distance(Pos(l.tip), l.target->transform().position()), 0.01f) << l.tip;
}

TEST_F(RiderTest, LocomotionWalksRunsAndJumps) {
  // Speed moves the feet; a faster gait moves them further.
  auto footTravel = [&](float speed) {
    Anim().SetFloat("HorizontalSpeed", speed);
    // Half a second lets the gait settle at the new speed, so the change itself is not measured.
    w.RunFrames(30, kDt);
    float lo = 1e9f, hi = -1e9f;
    // The travel is the span of the foot's z over the next second. Only the parameter changes here
    // and the test does not move the player, so the span comes from the gait.
    for (int i = 0; i < 60; ++i) {
      w.Step(kDt);
      const float z = Pos("LeftFoot").z;
      lo = std::min(lo, z), hi = std::max(hi, z);
    }
    return hi - lo;
  };
  // The three calls run in this order on one animator, each starting from the gait the previous
  // one left.
  const float idle = footTravel(0), walk = footTravel(0.15f), run = footTravel(1);
  // Idle may sway by up to 2 cm; walking has to cover more than 25 cm.
  EXPECT_LT(idle, 0.02f);
  EXPECT_GT(walk, 0.25f);
  EXPECT_GT(run, walk);

  Anim().SetBool("IsGrounded", false);
  Anim().SetFloat("VerticalSpeed", 1);
  w.RunFrames(20, kDt);
  EXPECT_EQ(State(0), "Airborne");
  Anim().SetBool("IsGrounded", true);
  // "Land" is a passing state. Ten frames are enough to reach it and few enough to catch it still
  // active; the forty after that see it return to locomotion.
  w.RunFrames(10, kDt);
  EXPECT_EQ(State(0), "Land");
  w.RunFrames(40, kDt);
  EXPECT_EQ(State(0), "BT_Idle_Running");
}

TEST_F(RiderTest, UpperLayersFollowTheirParameters) {
  struct Step {
    const char* param;
    bool value;
    int layer;
    const char* state;
  };
  // The order matters, since parameters keep their values from step to step. The visor opens and
  // closes while the helmet set in the third step is still on, and the helmet comes off only
  // afterwards.
  const Step steps[] = {
      {"manobrabracos", true, 1, "ManobraBracos"}, {"manobrabracos", false, 1, "BaseState"},
      {"capacete", true, 2, "CapaceteColocado"},   {"viseira", true, 3, "ViseiraAberta"},
      {"viseira", false, 3, "BaseState"},          {"capacete", false, 2, "BaseState"},
      {"grau", true, 4, "Grau"},                   {"grau", false, 4, "BaseState"},
      {"semCabecaMoto", true, 6, "SemCabeca"},     {"semCabecaMoto", false, 6, "Base"},
  };
  for (const Step& s : steps) {
    Anim().SetBool(s.param, s.value);
    // About 3.3 s for each step, so the layer is read after its transitions have finished.
    w.RunFrames(200, kDt);
    EXPECT_EQ(State(s.layer), s.state) << s.param << " = " << s.value;
  }
  // The hands leave the bars for the hands-free stunt and go back when it ends.
  const std::vector<std::string> calls = recorder->Take();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "RemoveHandIKL");
  EXPECT_EQ(calls[1], "RemoveHandIKR");
  // Read from the end of the list, so the steps after the hands-free stunt must raise no events of
  // their own.
  EXPECT_EQ(calls[calls.size() - 2], "SetHandIKL");
  EXPECT_EQ(calls.back(), "SetHandIKR");
}

TEST_F(RiderTest, HeadShrinksForTheFirstPersonViewAndComesBack) {
  Anim().SetBool("semCabecaMoto", true);
  // A single frame has to be enough both ways: the head changes size at once, without a blend that
  // would show in the first-person view.
  w.Step(kDt);
  EXPECT_LT(rig.Bone("Head")->transform().localScale().x, 0.05f);
  Anim().SetBool("semCabecaMoto", false);
  w.Step(kDt);
  EXPECT_FLOAT_EQ(rig.Bone("Head")->transform().localScale().x, 1.0f);
}

TEST_F(RiderTest, DanceTriggersStartStepAndStopTheDances) {
  // Each row continues from the state the previous one reached. "danceOnOff" both starts and stops
  // the dancing, and "dance" moves on to the next one, wrapping from Dance3 to Dance1.
  const struct {
    const char* trigger;
    const char* state;
  } steps[] = {{"danceOnOff", "Dance1"}, {"dance", "Dance2"}, {"dance", "Dance3"},
               {"dance", "Dance1"},      {"danceOnOff", "BaseState"}};
  for (const auto& s : steps) {
    Anim().SetTrigger(s.trigger);
    w.RunFrames(30, kDt);
    EXPECT_EQ(State(5), s.state) << s.trigger;
  }
}

// --- Ragdoll -------------------------------------------------------------------------------

class RagdollTest : public RiderTest {
 protected:
  void SetUp() override {
    // Repeated in RiderTest::SetUp, but the ground is created before that runs and needs the world
    // to be current already.
    w.MakeCurrent();
    auto* ground = w.CreateObject("Ground");
    // The box is 1 m thick, so centred at -0.5 it spans y from -1 to 0 and its top is level with
    // the rider's soles.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({2000, 1, 2000});
    RiderTest::SetUp();
  }
};

TEST_F(RagdollTest, IsOffAtStartOnMakesItFallJoinedOffRestoresTheAnimation) {
  // Both lists are gathered once and used again after each switch, so turning the ragdoll on and
  // off has to keep these components and not replace them.
  const auto bodies = rig.hips->GetComponentsInChildren<eng::Rigidbody>(true);
  const auto colliders = rig.hips->GetComponentsInChildren<eng::Collider>(true);
  EXPECT_EQ(bodies.size(), 11u);
  EXPECT_GE(colliders.size(), 11u);
  // Eleven bodies linked into one tree take ten joints, one for each body except the root.
  EXPECT_EQ(rig.hips->GetComponentsInChildren<eng::Joint>(true).size(), 10u);
  for (auto* b : bodies) EXPECT_TRUE(b->isKinematic()) << b->gameObject().name;
  for (auto* c : colliders) EXPECT_FALSE(c->enabled()) << c->gameObject().name;

  // Animated, the bodies follow the bones.
  w.RunFrames(30, kDt);
  // Still at standing height after half a second, so the kinematic bodies do not drag the skeleton
  // down.
  EXPECT_NEAR(Pos("playerHips").y, 0.95f, 0.04f);

  // On: the bodies fall under gravity and the animation lets go of them.
  content::SetRiderRagdoll(*rig.hips, true);
  // Switching the ragdoll and stopping the animator are two separate calls, and bringing the rider
  // back takes both in reverse.
  Anim().SetEnabled(false);
  for (auto* b : bodies) EXPECT_FALSE(b->isKinematic());
  for (auto* c : colliders) EXPECT_TRUE(c->enabled());
  // 3 s for the fall to play out. Hips that stood at 0.95 must end below 0.4, so a rider left
  // standing fails.
  w.RunFrames(180, kDt);
  EXPECT_LT(Pos("playerHips").y, 0.4f);
  EXPECT_GT(Pos("Head").y, -0.05f);  // on the ground, not through it
  // The joints hold every bone at its own distance from its parent.
  for (const std::string& n : content::RiderBoneNames()) {
    // The hips have no parent bone to keep a distance from.
    if (n == "playerHips") continue;
    const eng::Transform& t = rig.Bone(n)->transform();
    const float bind = glm::length(t.localPosition());
    const float now = glm::distance(t.position(), t.parent()->position());
    EXPECT_NEAR(now, bind, 0.05f) << n;
  }

  // Off: kinematic again and the animation puts the rider back in its pose.
  content::SetRiderRagdoll(*rig.hips, false);
  Anim().SetEnabled(true);
  // Names the state and its start time, so the rider does not resume from wherever the animator
  // was stopped.
  Anim().Play("BT_Idle_Running", 0, 0);
  w.RunFrames(3, kDt);
  for (auto* b : bodies) EXPECT_TRUE(b->isKinematic());
  for (auto* c : colliders) EXPECT_FALSE(c->enabled());
  EXPECT_NEAR(Pos("playerHips").y, 0.95f, 0.04f);
  EXPECT_NEAR(Pos("Head").y, 1.55f, 0.08f);
  w.RunFrames(30, kDt);
  EXPECT_NEAR(Pos("playerHips").y, 0.95f, 0.04f);  // and the bodies stay with it
}

}  // namespace

// --- With the game's components ------------------------------------------------------------

// The rider as the player template carries it: the character holder and the event
// receiver on the rig's object. No game controller here: the mount relays end with a
// log line, the limb events still switch the constraints.
class RiderWithGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeCurrent();
    {
      eng::World::BuildScope scope(w);
      player = w.CreateObject("Player");
      // The holder is added empty, before the rig exists, and filled record by record below. The
      // first step comes only after the scope has closed, when the wiring is complete.
      holder = player->AddComponent<PersonagemController>();
      rig = content::BuildRiderRig(*player);
      holder->personagem.player = player;
      holder->personagem.playerAnimator = rig.animator;
      holder->personagem.personagemSkined = rig.body;
      holder->meshSkins.skinPadrao = rig.skinMeshes;
      holder->texturaSkin.SkinPadrao0 = rig.outfitTextures[0];
      holder->texturaSkin.SkinPadrao1 = rig.outfitTextures[1];
      holder->texturaSkin.SkinPadrao2 = rig.outfitTextures[2];
      holder->texturaSkin.SkinPadrao3 = rig.outfitTextures[3];
      holder->texturaSkin.SkinPadrao4 = rig.outfitTextures[4];
      // Filled by position: hands before legs, left before right. All four have the same type, so
      // a swapped pair would still compile and move the wrong limb.
      holder->ikRig = {rig.ikRig.HandIKL, rig.ikRig.HandIKR, rig.ikRig.LegIKL, rig.ikRig.LegIKR};
      holder->capacetes.capacetes = rig.helmetHolder;
      // One bare object as the only helmet under the holder; it carries no Capacete component.
      w.CreateObject("Capacete")->transform().SetParent(&rig.helmetHolder->transform(), false);
      events = player->AddComponent<EventosAnimacaoPlayer>();
      events->playerHips = rig.hips;
    }
    w.Step(kDt);
  }
  float Weight(const eng::Ref<eng::TwoBoneIK>& c) { return c->weight; }

  eng::World w;
  eng::GameObject* player = nullptr;
  PersonagemController* holder = nullptr;
  EventosAnimacaoPlayer* events = nullptr;
  content::RiderRig rig;
};

TEST_F(RiderWithGameTest, MountClipPutsHandsAndFeetOnTheirTargetsAndTheDismountReleasesThem) {
  const eng::Ref<eng::TwoBoneIK> all[] = {rig.ikRig.HandIKL, rig.ikRig.HandIKR, rig.ikRig.LegIKL, rig.ikRig.LegIKR};
  for (const auto& c : all) EXPECT_EQ(Weight(c), 0.0f);
  rig.animator->SetBool("EntrarMoto", true);
  w.RunFrames(135, kDt);  // 2.25 s: the hands are on, the feet not yet
  EXPECT_EQ(Weight(rig.ikRig.HandIKL), 1.0f);
  EXPECT_EQ(Weight(rig.ikRig.HandIKR), 1.0f);
  EXPECT_EQ(Weight(rig.ikRig.LegIKL), 0.0f);
  // 235 frames in all, about 3.9 s, by which time the feet have been placed too.
  w.RunFrames(100, kDt);
  for (const auto& c : all) EXPECT_EQ(Weight(c), 1.0f);
  EXPECT_LT(glm::distance(rig.Bone("RightFoot")->transform().position(), rig.ik.LegIKR->transform().position()), 0.01f);

  rig.animator->SetBool("EntrarMoto", false);
  // A third of a second is enough because the dismount raises RemoveAll before its other events.
  w.RunFrames(20, kDt);
  for (const auto& c : all) EXPECT_EQ(Weight(c), 0.0f);
}

TEST_F(RiderWithGameTest, SkinsSwapOnTheOneSkeletonAndTheRagdollIsOffAfterStart) {
  holder->TrocarSkinPersonagem(3);
  EXPECT_EQ(rig.body->sharedMesh, rig.skinMeshes[3]);
  EXPECT_EQ(rig.body->boneCount(), 17);
  // Outfits belong to a skin, so number 5 is taken from the set of skin 3 chosen above, not from
  // that of skin 0.
  holder->TrocarRoupaPersonagem(5);
  EXPECT_EQ(rig.body->material()->mainTexture(), rig.outfitTextures[3][5]);
  // Nothing in this test switches the ragdoll, so this is the state that building and starting the
  // rider leaves behind.
  for (auto* b : rig.hips->GetComponentsInChildren<eng::Rigidbody>(true)) EXPECT_TRUE(b->isKinematic());
  for (auto* c : rig.hips->GetComponentsInChildren<eng::Collider>(true)) EXPECT_FALSE(c->enabled());
}

TEST_F(RagdollTest, TurnedOnWhileMovingTheBodiesCarryOnWithTheRidersMotion) {
  // Carried at 10 m/s (on a motorbike, say), then thrown.
  for (int i = 0; i < 30; ++i) {
    // 10 m/s at 60 frames a second is about 0.17 m a frame, some 5 m over the half second.
    player->transform().Translate({0, 0, 10 * static_cast<float>(kDt)}, eng::Space::World);
    w.Step(kDt);
  }
  const float z0 = Pos("playerHips").z;
  content::SetRiderRagdoll(*rig.hips, true);
  Anim().SetEnabled(false);
  w.RunFrames(12, kDt);  // 0.2 s
  // At 10 m/s the hips would cover 2 m in 0.2 s; 1.2 m asks for an average of 6 m/s. Bodies
  // released without the carried speed would drop close to z0.
  EXPECT_GT(Pos("playerHips").z - z0, 1.2f);
}
TEST_F(RagdollTest, KneesAndElbowsBendOnlyTheirOwnWay) {
  // Flexion of a limb's lower segment in its upper segment's axes, degrees: positive
  // when a shin goes back (sign -1) or a forearm comes forward (sign 1).
  auto flex = [&](const char* upper, const char* lower, const char* end, float sign) {
    const eng::Transform& u = rig.Bone(upper)->transform();
    // The rotation is undone so that the angle does not depend on how the whole limb lies in the
    // world after the fall.
    const Vec3 d = glm::inverse(u.rotation()) *
                   (rig.Bone(end)->transform().position() - rig.Bone(lower)->transform().position());
    // A straight limb gives d along -y and so 0 degrees. A shin with d = (0, -1, -1) and sign -1
    // gives atan2(1, 1), which is 45 degrees; the same shin swung forward gives -45.
    return std::atan2(sign * d.z, -d.y) * eng::kRad2Deg;
  };
  content::SetRiderRagdoll(*rig.hips, true);
  Anim().SetEnabled(false);
  // Kick every body about its x axis, alternately forward and back.
  float s = 1;
  // The sign flips before each use, so the bodies get -6, 6, -6 and so on in rad/s. Opposite spins
  // push the joints both ways, including the one they must resist.
  for (auto* b : rig.hips->GetComponentsInChildren<eng::Rigidbody>(true)) b->SetAngularVelocity({(s = -s) * 6.0f, 0, 0});
  // Only the lowest angle is kept, starting from 0: proper flexion is positive and leaves these
  // untouched, while bending the wrong way pulls them below 0.
  float knee = 0, elbow = 0;
  for (int i = 0; i < 120; ++i) {
    // Checked on every frame of the 2 s, since a joint could give way briefly and be back in range
    // by the end.
    w.Step(kDt);
    for (const char* side : {"Left", "Right"}) {
      const std::string p(side);
      knee = std::min(knee, flex((p + "UpperLeg").c_str(), (p + "LowerLeg").c_str(), (p + "Foot").c_str(), -1));
      elbow = std::min(elbow, flex((p + "UpperArm").c_str(), (p + "LowerArm").c_str(), (p + "Hand").c_str(), 1));
    }
  }
  // The joints may yield a little under load, up to 12 degrees past straight.
  EXPECT_GT(knee, -12.0f);
  EXPECT_GT(elbow, -12.0f);
}
