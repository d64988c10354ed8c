#include "content/player/PlayerTemplate.h"

#include <array>
#include <string>
#include <vector>

#include "content/rider/Rider.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/bike/BikeAnimation.h"
#include "game/character/Character.h"
#include "game/character/CharacterAnimator.h"
#include "game/character/EventosAnimacaoPlayer.h"
#include "game/character/PersonagemController.h"
#include "game/character/PlayerCamera.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerInput.h"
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

// The visor hinges about this point of the helmet (the top of the face opening), and
// swings up this far when open (degrees about the helmet's x axis).
const Vec3 kVisorHinge{0, 0.07f, 0.12f};
constexpr float kVisorOpen = -75.0f;

// The visor's animator: "viseira" true opens it, turning the "Viseira" bone.
std::shared_ptr<eng::AnimatorController> VisorController() {
  static const auto ctrl = [] {
    auto pose = [](const char* name, float angle) {
      auto clip = std::make_shared<eng::AnimationClip>(name);
      clip->AddPositionKey("Viseira", 0, kVisorHinge);
      clip->AddEulerKey("Viseira", 0, {angle, 0, 0});
      clip->SetLength(0.1f);
      return clip;
    };
    auto c = std::make_shared<eng::AnimatorController>("Viseira");
    c->AddBool("viseira");
    eng::AnimatorLayer& l = c->AddLayer("Base");
    l.AddState("Fechada", pose("Fechada", 0)).AddTransition("Aberta").When(eng::ConditionMode::If, "viseira").Duration(0.2f);
    l.AddState("Aberta", pose("Aberta", kVisorOpen)).AddTransition("Fechada").When(eng::ConditionMode::IfNot, "viseira").Duration(0.2f);
    return c;
  }();
  return ctrl;
}

// Helmet model h: the shell in slot 0 ("CorCapacete"), the visor in slot 1 ("CorViseira").
// The visor's vertices follow the "Viseira" bone, the shell's the helmet object itself.
void BuildHelmet(eng::World& w, GameObject* holder, int h) {
  GameObject* go = Child(w, holder, "Capacete" + std::to_string(h));
  GameObject* hinge = Child(w, go, "Viseira", kVisorHinge);
  eng::MeshBuilder b;
  const float radius = 0.155f;
  b.Sphere(radius, 20, 14, eng::TRS({0, 0, 0}, eng::Quat(1, 0, 0, 0), {1, 1.05f, 1.12f}));
  if (h == 1 || h == 3) b.Box({0.2f, 0.07f, 0.1f}, eng::TRS({0, -0.11f, 0.12f}));        // chin bar
  if (h == 3) b.Box({0.2f, 0.015f, 0.12f}, eng::TRS({0, 0.1f, 0.2f}, eng::Euler(-15, 0, 0)));  // peak
  const size_t shellVertices = b.vertexCount();
  b.NextSubMesh();
  if (h == 2) b.Box({0.22f, 0.1f, 0.01f}, eng::TRS({0, 0.0f, 0.17f}, eng::Euler(-10, 0, 0)));  // open face: a short shield
  else b.Box({0.24f, 0.1f, 0.02f}, eng::TRS({0, 0.0f, 0.165f}));
  eng::MeshPtr mesh = b.Build(go->name);
  mesh->boneWeights.resize(mesh->vertices.size());
  for (size_t i = shellVertices; i < mesh->boneWeights.size(); ++i) mesh->boneWeights[i].index[0] = 1;
  mesh->bindposes = {eng::Mat4(1), glm::inverse(eng::TRS(kVisorHinge))};
  mesh->MarkModified();
  auto* r = go->AddComponent<eng::SkinnedMeshRenderer>();
  r->sharedMesh = mesh;
  r->SetBones({&go->transform(), &hinge->transform()});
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

  RiderRig rig = BuildRiderRig(*root);

  // On-foot movement: input, the player's controller, the character's movement and the
  // feed of its animator. The camera rig is only the frame the control rotation turns
  // (the on-foot camera itself is driven by the game controller's free-look rigs).
  root->AddComponent<OstrikCharacter::PlayerInput>();
  GameObject* cameraRig = Child(w, root, "PlayerCameraRig");
  GameObject* pivot = Child(w, cameraRig, "Pivot", {0, 1.5f, 0});
  auto* playerCamera = cameraRig->AddComponent<OstrikCharacter::PlayerCamera>();
  playerCamera->Rig = cameraRig;
  playerCamera->Pivot = pivot;
  root->AddComponent<OstrikCharacter::PlayerController>()->PlayerCamera = playerCamera;
  root->AddComponent<OstrikCharacter::Character>();
  root->AddComponent<OstrikCharacter::CharacterAnimator>();

  // The rider's animation events and its riding animation with the ragdoll.
  root->AddComponent<EventosAnimacaoPlayer>()->playerHips = rig.hips;
  auto* riding = root->AddComponent<BikeAnimation>();
  riding->playerHips = rig.hips;
  riding->pivotPlayerAux = rig.pivotPlayerAux;
  holder->bikeAnimation = riding;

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
  riding->focus1 = holder->cameraAux.focus01;
  holder->cameraAux.seguir02 = Child(w, root, "Seguir02", {0.35f, 1.5f, 0});
  holder->cameraAux.focus02 = Child(w, root, "Focus02", {0.35f, 1.55f, 0.8f});

  // The blob shadow: a projector looking straight down from above the head, which walks
  // with the character. The shadow object beside it is the one taken out of the
  // character's hierarchy at start, so it stays in the world where it was placed.
  GameObject* sombra = Child(w, root, "Sombra", {0, 2.2f, 0});
  sombra->transform().SetLocalRotation(eng::Euler(90, 0, 0));
  auto* projector = sombra->AddComponent<eng::Projector>();
  projector->orthographicSize = 0.5f;
  projector->farClipPlane = 4.0f;
  holder->sombra.sombraPlayer = Child(w, root, "SombraPlayer");
  holder->sombra.projetorSombra = projector;
  return root;
}

void RegisterPlayer() {
  eng::Resources::Register(std::string("Player/") + kPlayerName, [](eng::World& w) { return BuildPlayer(w); });
}

}  // namespace content::player
