#include "content/player/PlayerTemplate.h"

#include <array>
#include <string>
#include <vector>

#include "content/rider/Rider.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"

namespace content::player {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

GameObject* Child(eng::World& w, GameObject* parent, const std::string& name, const Vec3& local = Vec3(0)) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition(local);
  return go;
}

// --- A stand-in rig ------------------------------------------------------------------------
// The rider's skeleton with the bone names of the full rig, a blocky body per skin and
// one plain outfit colour per skin and outfit, until the full rider takes its place.

constexpr float kHip = 0.95f;

eng::MeshPtr BlockBody(int skin) {
  // Slightly different builds per skin, so a skin change shows.
  const float bulk = 1.0f + 0.06f * static_cast<float>(skin % 3) - 0.04f * static_cast<float>(skin / 3);
  const float tall = 1.0f + 0.02f * static_cast<float>(skin);
  eng::MeshBuilder b;
  auto box = [&](Vec3 c, Vec3 s) { b.Box(s, eng::TRS(c * Vec3(1, tall, 1))); };
  // 0: the outfit (torso, arms, legs).
  box({0, 1.22f, 0}, {0.36f * bulk, 0.55f, 0.22f * bulk});
  box({0, 0.9f, 0}, {0.34f * bulk, 0.16f, 0.2f * bulk});
  for (float sx : {-1.0f, 1.0f}) {
    box({sx * 0.24f * bulk, 1.24f, 0}, {0.1f, 0.32f, 0.1f});
    box({sx * 0.25f * bulk, 0.96f, 0}, {0.09f, 0.26f, 0.09f});
    box({sx * 0.1f, 0.66f, 0}, {0.14f, 0.42f, 0.15f});
    box({sx * 0.1f, 0.26f, 0}, {0.12f, 0.42f, 0.13f});
  }
  // 1: skin and shoes.
  b.NextSubMesh();
  box({0, 1.6f, 0}, {0.18f, 0.22f, 0.2f});
  box({0, 1.48f, 0}, {0.08f, 0.06f, 0.08f});
  for (float sx : {-1.0f, 1.0f}) {
    box({sx * 0.25f * bulk, 0.78f, 0}, {0.07f, 0.1f, 0.05f});
    box({sx * 0.1f, 0.04f, 0.04f}, {0.12f, 0.08f, 0.26f});
  }
  return b.Build("Corpo" + std::to_string(skin));
}

// Outfit j of skin k: one colour of a small palette.
eng::TexturePtr Outfit(int skin, int outfit) {
  static const std::array<Color, kRiderOutfits> palette = {
      Color(0.12f, 0.12f, 0.14f), Color(0.15f, 0.25f, 0.55f), Color(0.6f, 0.1f, 0.1f), Color(0.2f, 0.45f, 0.2f),
      Color(0.85f, 0.85f, 0.82f), Color(0.8f, 0.5f, 0.1f),   Color(0.35f, 0.2f, 0.45f)};
  Color c = palette[static_cast<size_t>(outfit)];
  const float tint = 0.9f + 0.05f * static_cast<float>(skin);
  c = Color(c.r * tint, c.g * tint, c.b * tint);
  return eng::Texture::Solid(c, 4, 4, "Roupa_" + std::to_string(skin) + "_" + std::to_string(outfit));
}

RiderRig BuildStandInRig(eng::World& w, GameObject* root) {
  RiderRig rig;
  rig.player = root;

  // Bones (bind pose: arms and legs straight down, facing +z).
  struct B {
    const char* name;
    const char* parent;
    Vec3 offset;
  };
  static const B bones[] = {
      {"playerHips", nullptr, {0, kHip, 0}},          {"Spine", "playerHips", {0, 0.1f, 0}},
      {"Chest", "Spine", {0, 0.2f, 0}},               {"Neck", "Chest", {0, 0.22f, 0}},
      {"Head", "Neck", {0, 0.1f, 0}},                 {"LeftUpperArm", "Chest", {-0.2f, 0.18f, 0}},
      {"LeftLowerArm", "LeftUpperArm", {0, -0.3f, 0}}, {"LeftHand", "LeftLowerArm", {0, -0.26f, 0}},
      {"RightUpperArm", "Chest", {0.2f, 0.18f, 0}},   {"RightLowerArm", "RightUpperArm", {0, -0.3f, 0}},
      {"RightHand", "RightLowerArm", {0, -0.26f, 0}}, {"LeftUpperLeg", "playerHips", {-0.1f, -0.08f, 0}},
      {"LeftLowerLeg", "LeftUpperLeg", {0, -0.42f, 0}}, {"LeftFoot", "LeftLowerLeg", {0, -0.4f, 0}},
      {"RightUpperLeg", "playerHips", {0.1f, -0.08f, 0}}, {"RightLowerLeg", "RightUpperLeg", {0, -0.42f, 0}},
      {"RightFoot", "RightLowerLeg", {0, -0.4f, 0}}};
  for (const B& b : bones) {
    GameObject* parent = b.parent ? rig.bones.at(b.parent).get() : root;
    rig.bones[b.name] = Child(w, parent, b.name, b.offset);
  }
  rig.hips = rig.bones.at("playerHips");
  rig.pivotPlayerAux = Child(w, rig.hips.get(), "pivotPlayerAux");
  rig.helmetHolder = Child(w, rig.bones.at("Head").get(), "Capacetes", {0, 0.08f, 0});

  // Body, its skins and outfits.
  GameObject* body = Child(w, root, "Body");
  auto* r = body->AddComponent<eng::SkinnedMeshRenderer>();
  for (int k = 0; k < kRiderSkins; ++k) {
    rig.skinMeshes.push_back(BlockBody(k));
    for (int j = 0; j < kRiderOutfits; ++j) rig.outfitTextures[static_cast<size_t>(k)].push_back(Outfit(k, j));
  }
  auto roupa = eng::Material::Create("Roupa");
  roupa->SetFloat("_Glossiness", 0.25f);
  auto pele = eng::Material::Create("Pele");
  pele->SetColor(Color(0.78f, 0.6f, 0.48f));
  pele->SetFloat("_Glossiness", 0.3f);
  r->sharedMesh = rig.skinMeshes[0];
  r->SetSharedMaterials({roupa, pele});
  rig.body = r;

  // Limb targets and poles, at the standing pose's hands, elbows, feet and knees.
  GameObject* iks = Child(w, root, "playerIKs");
  rig.playerIKs = iks;
  auto target = [&](const char* name, Vec3 at) { return eng::Ref<GameObject>(Child(w, iks, name, at)); };
  rig.ik.HandIKL = target("HandIKL", {-0.2f, 0.83f, 0});
  rig.ik.HandPoleL = target("HandPoleL", {-0.3f, 1.15f, -0.4f});
  rig.ik.HandIKR = target("HandIKR", {0.2f, 0.83f, 0});
  rig.ik.HandPoleR = target("HandPoleR", {0.3f, 1.15f, -0.4f});
  rig.ik.LegIKL = target("LegIKL", {-0.1f, 0.05f, 0});
  rig.ik.LegPoleL = target("LegPoleL", {-0.1f, 0.5f, 0.5f});
  rig.ik.LegIKR = target("LegIKR", {0.1f, 0.05f, 0});
  rig.ik.LegPoleR = target("LegPoleR", {0.1f, 0.5f, 0.5f});

  // The four constraints, weighted in only while riding.
  GameObject* ikRig = Child(w, root, "IKRig");
  auto chain = [&](const char* upper, const char* lower, const char* tip, const eng::Ref<GameObject>& t,
                   const eng::Ref<GameObject>& pole) {
    auto* c = Child(w, ikRig, std::string(tip) + "IK")->AddComponent<eng::TwoBoneIK>();
    c->root = rig.bones.at(upper);
    c->mid = rig.bones.at(lower);
    c->tip = rig.bones.at(tip);
    c->target = t;
    c->hint = pole;
    c->SetWeight(0);
    return eng::Ref<eng::TwoBoneIK>(c);
  };
  rig.ikRig.HandIKL = chain("LeftUpperArm", "LeftLowerArm", "LeftHand", rig.ik.HandIKL, rig.ik.HandPoleL);
  rig.ikRig.HandIKR = chain("RightUpperArm", "RightLowerArm", "RightHand", rig.ik.HandIKR, rig.ik.HandPoleR);
  rig.ikRig.LegIKL = chain("LeftUpperLeg", "LeftLowerLeg", "LeftFoot", rig.ik.LegIKL, rig.ik.LegPoleL);
  rig.ikRig.LegIKR = chain("RightUpperLeg", "RightLowerLeg", "RightFoot", rig.ik.LegIKR, rig.ik.LegPoleR);

  auto* anim = root->AddComponent<eng::Animator>();
  static const auto ctrl = [] {
    auto c = std::make_shared<eng::AnimatorController>("PilotoProvisorio");
    c->AddLayer("Base").AddState("Parado");
    return c;
  }();
  anim->SetController(ctrl);
  rig.animator = anim;
  return rig;
}

// --- Helmets -------------------------------------------------------------------------------------

// Skin s of helmet h: two-colour stripes.
eng::TexturePtr HelmetSkin(int h, int s) {
  static const std::array<Color, 4> colours = {Color(0.95f, 0.8f, 0.1f), Color(0.1f, 0.5f, 0.9f),
                                               Color(0.95f, 0.95f, 0.95f), Color(0.1f, 0.75f, 0.3f)};
  const Color a = colours[static_cast<size_t>((h + s) % 4)], b = Color(0.05f, 0.05f, 0.06f);
  const int n = 32;
  std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool stripe = ((x + y * s) / (4 + 2 * s)) % 2 == 0;
      const Color c = stripe ? a : b;
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = 255;
    }
  return eng::Texture::FromPixels(n, n, px, "Capacete" + std::to_string(h) + "_Skin" + std::to_string(s));
}

// The visor's animator: "viseira" true opens it.
std::shared_ptr<eng::AnimatorController> VisorController() {
  static const auto ctrl = [] {
    auto c = std::make_shared<eng::AnimatorController>("Viseira");
    c->AddBool("viseira");
    eng::AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("Fechada").AddTransition("Aberta").When(eng::ConditionMode::If, "viseira").Duration(0.15f);
    l.AddState("Aberta").AddTransition("Fechada").When(eng::ConditionMode::IfNot, "viseira").Duration(0.15f);
    return c;
  }();
  return ctrl;
}

// Helmet model h: the shell in slot 0 ("CorCapacete"), the visor in slot 1 ("CorViseira").
void BuildHelmet(eng::World& w, GameObject* holder, int h) {
  GameObject* go = Child(w, holder, "Capacete" + std::to_string(h));
  eng::MeshBuilder b;
  const float radius = 0.155f;
  b.Sphere(radius, 20, 14, eng::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), {1, 1.05f, 1.12f}));
  if (h == 1 || h == 3) b.Box({0.2f, 0.07f, 0.1f}, eng::TRS({0, -0.11f, 0.12f}));        // chin bar
  if (h == 3) b.Box({0.2f, 0.015f, 0.12f}, eng::TRS({0, 0.1f, 0.2f}, eng::Euler(-15, 0, 0)));  // peak
  b.NextSubMesh();
  if (h == 2) b.Box({0.22f, 0.1f, 0.01f}, eng::TRS({0, 0.0f, 0.17f}, eng::Euler(-10, 0, 0)));  // open face: a short shield
  else b.Box({0.24f, 0.1f, 0.02f}, eng::TRS({0, 0.0f, 0.165f}));
  auto* r = go->AddComponent<eng::SkinnedMeshRenderer>();
  r->sharedMesh = b.Build(go->name);
  auto shell = eng::Material::Create("CorCapacete");
  shell->SetColor(Color::Red());
  auto visor = eng::Material::Create("CorViseira");
  visor->SetColor(Color(0, 0, 0, 0.5f));
  visor->SetRenderMode(eng::RenderMode::Transparent);
  visor->SetFloat("_Glossiness", 0.95f);
  r->SetSharedMaterials({shell, visor});
  r->castShadows = true;

  auto* anim = go->AddComponent<eng::Animator>();
  anim->SetController(VisorController());
  auto* c = go->AddComponent<Capacete>();
  c->animator = anim;
  c->skinnedCapacete = r;
  c->skinsTextura.push_back(nullptr);  // skin 0 is the plain paint
  for (int s = 1; s < kHelmetSkins; ++s) c->skinsTextura.push_back(HelmetSkin(h, s));
  go->SetActive(h == 0);
}

}  // namespace

GameObject* BuildPlayer(eng::World& w) {
  GameObject* root = w.CreateObject(kPlayerName);
  root->tag = "Player";
  // The holder first: it is created (and stored) before anything of the rig starts.
  auto* holder = root->AddComponent<PersonagemController>();
  auto* cc = root->AddComponent<eng::CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.28f;
  cc->center = {0, 0.9f, 0};
  cc->stepOffset = 0.3f;
  root->AddComponent<OstrikCharacter::Character>();

  RiderRig rig = BuildStandInRig(w, root);

  holder->idPlayer = 0;
  holder->playerIKs = rig.playerIKs;
  holder->ik = {rig.ik.HandIKL, rig.ik.HandPoleL, rig.ik.HandIKR, rig.ik.HandPoleR,
                rig.ik.LegIKL,  rig.ik.LegPoleL,  rig.ik.LegIKR,  rig.ik.LegPoleR};
  holder->ikRig = {rig.ikRig.HandIKL, rig.ikRig.HandIKR, rig.ikRig.LegIKL, rig.ikRig.LegIKR};
  holder->personagem.player = root;
  holder->personagem.playerAnimator = rig.animator;
  holder->personagem.personagemSkined = rig.body;
  holder->meshSkins.skinPadrao = rig.skinMeshes;
  PersonagemController::TexturaSkin& t = holder->texturaSkin;
  t.SkinPadrao0 = rig.outfitTextures[0];
  t.SkinPadrao1 = rig.outfitTextures[1];
  t.SkinPadrao2 = rig.outfitTextures[2];
  t.SkinPadrao3 = rig.outfitTextures[3];
  t.SkinPadrao4 = rig.outfitTextures[4];

  for (int h = 0; h < kHelmetCount; ++h) BuildHelmet(w, rig.helmetHolder.get(), h);
  holder->capacetes.capacetes = rig.helmetHolder;

  // On-foot camera points: view 1 orbits the body and looks at the head; view 2 sits
  // over the right shoulder and looks ahead.
  holder->cameraAux.seguir01 = Child(w, root, "Seguir01", {0, 1.1f, 0});
  holder->cameraAux.focus01 = Child(w, root, "Focus01", {0, 1.55f, 0});
  holder->cameraAux.seguir02 = Child(w, root, "Seguir02", {0.35f, 1.5f, 0});
  holder->cameraAux.focus02 = Child(w, root, "Focus02", {0.35f, 1.55f, 0.8f});

  // The blob shadow looks straight down from above the head; it is detached at start
  // and follows no one by itself.
  GameObject* sombra = Child(w, root, "Sombra", {0, 2.2f, 0});
  sombra->transform().SetLocalRotation(eng::Euler(90, 0, 0));
  auto* projector = sombra->AddComponent<eng::Projector>();
  projector->orthographicSize = 0.5f;
  projector->farClipPlane = 4.0f;
  holder->sombra.sombraPlayer = sombra;
  holder->sombra.projetorSombra = projector;
  return root;
}

void RegisterPlayer() {
  eng::Resources::Register(std::string("Player/") + kPlayerName, [](eng::World& w) { return BuildPlayer(w); });
}

}  // namespace content::player
