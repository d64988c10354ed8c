/*
 * Builds the walking character of the car side, from its skeleton and controller to a wardrobe of
 * clothing meshes generated in code. Each category function returns a list of shape recipes;
 * Categoria runs each recipe through a fresh Peca, which bakes it into one skinned mesh, and hangs
 * the result on the body's own bones. The body rig therefore has to exist before any clothing.
 * BuildCarSideCharacter ties it together: it hands the pieces, materials and textures to the
 * dressing component, adds cameras, shadow, collision and control, and returns pointers to the
 * parts.
 */
#include "content/carside/CarSideCharacter.h"

#include <functional>
#include <string>
#include <vector>

#include "content/rider/Rider.h"
#include "content/rider/RiderSkeleton.h"
#include "engine/core/Layers.h"
#include "engine/kits/ThirdPersonCharacter.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/custom/CustomizacaoPersonagem.h"
#include "game/character/ThirdPersonInput.h"

namespace content::carside {

using eng::Color;
using eng::GameObject;
using eng::Vec3;
namespace rider = content::rider;

namespace {

// A clothing piece: shapes on bones, each shape rigid on its bone, in the bone's bind
// frame. The mesh is skinned to the whole skeleton, so it follows the body's pose.
class Peca {
 public:
  // Builds the shape in a scratch mesh, then appends it to the piece, shifted by the bone's bind
  // position. Shapes are thus written relative to their bone: a centre of y 0.165 on the head sits
  // 0.165 above the head bone. Only translation is applied, so shape axes are the model's axes.
  // Returns itself so calls can be chained.
  Peca& On(int bone, const std::function<void(eng::MeshBuilder&)>& shape) {
    eng::MeshBuilder b;
    shape(b);
    eng::MeshPtr m = b.Build("peca");
    const Vec3 origin = rider::BindPosition(bone);
    // Taken before this shape's vertices are appended, because its triangles count from zero. If
    // the piece already holds 100 vertices, index 2 of the new shape becomes 102.
    const auto base = static_cast<uint32_t>(mesh_->vertices.size());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      mesh_->vertices.push_back(origin + m->vertices[i]);
      // Missing normals or UVs get a filler value so these arrays stay the same length as the
      // vertices.
      mesh_->normals.push_back(i < m->normals.size() ? m->normals[i] : Vec3(0, 1, 0));
      mesh_->uv.push_back(i < m->uv.size() ? m->uv[i] : eng::Vec2(0));
      eng::BoneWeight wgt;
      // One bone index per vertex keeps the shape rigid; a shape that must bend at a joint has to
      // be split into one shape per bone.
      wgt.index = {static_cast<uint16_t>(bone), 0, 0, 0};
      mesh_->boneWeights.push_back(wgt);
    }
    // Only submesh 0 is copied, so a shape must keep all its triangles there.
    for (uint32_t idx : m->GetTriangles(0)) indices_.push_back(base + idx);
    return *this;
  }
  // Call once, after the last On: the index list is moved out, and the returned mesh is the same
  // object this Peca still points to.
  eng::MeshPtr Finish() {
    // Every bone gets a bind pose, even those the piece does not use, since vertices store
    // skeleton-wide bone numbers. Each is the inverse of the bone's bind translation, which undoes
    // the shift made in On before the live bone transform is applied.
    mesh_->bindposes.resize(rider::kBoneCount);
    for (int b = 0; b < rider::kBoneCount; ++b)
      mesh_->bindposes[static_cast<size_t>(b)] = glm::inverse(eng::TRS(rider::BindPosition(b)));
    mesh_->SetTriangles(std::move(indices_));
    // Comes last because tangents are derived from the finished vertices, normals, UVs and
    // triangles.
    mesh_->RecalculateTangents();
    return mesh_;
  }

 private:
  eng::MeshPtr mesh_ = std::make_shared<eng::Mesh>("Roupa");
  std::vector<uint32_t> indices_;
};

using Forma = std::function<void(Peca&)>;

// Horizontal bands alternating between the two colours. Integer division picks the band: with 6
// stripes, rows 0 to 5 give 0 (first colour), rows 6 to 10 give 1 (second), and row 31 gives 5.
eng::TexturePtr Listrada(const char* name, Color a, Color b, int stripes) {
  std::vector<uint8_t> px(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Color c = ((y * stripes) / 32) % 2 == 0 ? a : b;
      const size_t i = static_cast<size_t>(y * 32 + x) * 4;
      // Channels must lie between 0 and 1 to fit a byte; the fraction is cut off, so 0.95 becomes
      // 242.
      px[i] = static_cast<uint8_t>(c.r * 255);
      px[i + 1] = static_cast<uint8_t>(c.g * 255);
      px[i + 2] = static_cast<uint8_t>(c.b * 255);
      px[i + 3] = 255;
    }
  return eng::Texture::FromPixels(32, 32, px, name);
}

// The four textures the textured categories share.
std::vector<eng::TexturePtr> Texturas() {
  return {eng::Texture::Solid(Color(0.85f, 0.15f, 0.15f), 4, 4, "TexturaVermelha"),
          eng::Texture::Solid(Color(0.15f, 0.3f, 0.75f), 4, 4, "TexturaAzul"),
          eng::Texture::Solid(Color(0.12f, 0.12f, 0.13f), 4, 4, "TexturaPreta"),
          Listrada("TexturaListrada", Color(0.95f, 0.8f, 0.2f), Color(0.1f, 0.1f, 0.1f), 6)};
}

// Each call creates a separate material, so tinting one category leaves the others alone.
eng::MaterialPtr Mat(const char* name, Color c) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", 0.25f);
  return m;
}

auto Caixa(Vec3 size, Vec3 centre, float round = 0.03f) {
  // Captures by copy, because the recipe runs after this function has returned.
  return [=](eng::MeshBuilder& b) { b.RoundedBox(size, round, 3, eng::TRS(centre)); };
}
auto Esfera(Vec3 scale, Vec3 centre) {
  // The base sphere has radius 0.5, hence diameter 1, so the scale reads directly as the full
  // width, height and depth of the ellipsoid.
  return [=](eng::MeshBuilder& b) { b.Sphere(0.5f, 16, 10, eng::TRS(centre, eng::Quat(1, 0, 0, 0), scale)); };
}

// The pieces of each category, three each; a piece may be empty (no glasses).
std::vector<Forma> Cabelos() {
  // Position in the list matters here and in the other categories: it becomes the object's number,
  // and entry 0 is the piece worn at the start.
  return {
      [](Peca& p) { p.On(rider::kHead, Esfera({0.215f, 0.17f, 0.23f}, {0, 0.165f, -0.015f})); },  // short hair
      [](Peca& p) {  // cap with a peak
        p.On(rider::kHead, Esfera({0.225f, 0.15f, 0.235f}, {0, 0.18f, -0.005f}));
        p.On(rider::kHead, Caixa({0.18f, 0.02f, 0.12f}, {0, 0.185f, 0.135f}, 0.008f));
      },
      [](Peca& p) {  // beanie
        p.On(rider::kHead, Esfera({0.23f, 0.2f, 0.24f}, {0, 0.19f, -0.01f}));
        p.On(rider::kHead, Esfera({0.05f, 0.05f, 0.05f}, {0, 0.3f, -0.01f}));
      },
  };
}

std::vector<Forma> Camisas() {
  return {
      [](Peca& p) {  // t-shirt with short sleeves
        p.On(rider::kChest, Caixa({0.39f, 0.3f, 0.235f}, {0, 0.1f, 0}, 0.07f));
        p.On(rider::kSpine, Caixa({0.33f, 0.2f, 0.225f}, {0, 0.08f, 0.005f}, 0.06f));
        p.On(rider::kLeftUpperArm, Caixa({0.13f, 0.14f, 0.13f}, {0, -0.05f, 0}, 0.04f));
        p.On(rider::kRightUpperArm, Caixa({0.13f, 0.14f, 0.13f}, {0, -0.05f, 0}, 0.04f));
      },
      [](Peca& p) {  // vest
        p.On(rider::kChest, Caixa({0.4f, 0.3f, 0.24f}, {0, 0.1f, 0}, 0.06f));
        p.On(rider::kSpine, Caixa({0.34f, 0.22f, 0.23f}, {0, 0.07f, 0.005f}, 0.05f));
      },
      [](Peca& p) {  // hoodie with its hood and long sleeves
        p.On(rider::kChest, Caixa({0.41f, 0.32f, 0.25f}, {0, 0.1f, 0}, 0.08f));
        p.On(rider::kSpine, Caixa({0.35f, 0.24f, 0.24f}, {0, 0.07f, 0.005f}, 0.07f));
        p.On(rider::kChest, Esfera({0.24f, 0.14f, 0.12f}, {0, 0.27f, -0.1f}));
        // Each sleeve is two capsules, one per arm bone, so it can follow the elbow.
        for (int b : {rider::kLeftUpperArm, rider::kRightUpperArm})
          p.On(b, [](eng::MeshBuilder& m) { m.Capsule(0.068f, 0.34f, 12, 4, eng::TRS({0, -0.14f, 0})); });
        for (int b : {rider::kLeftLowerArm, rider::kRightLowerArm})
          p.On(b, [](eng::MeshBuilder& m) { m.Capsule(0.056f, 0.27f, 12, 4, eng::TRS({0, -0.12f, 0})); });
      },
  };
}

std::vector<Forma> Calcas() {
  // Shared trouser builder: topo and baixo are the capsule lengths for upper and lower leg, and a
  // baixo of 0 leaves the lower leg bare. The centre drops in proportion to the length, 0.2 for a
  // topo of 0.5 and 0.136 for 0.34, which keeps the upper end near the joint.
  auto pernas = [](Peca& p, float topo, float baixo) {
    p.On(rider::kHips, Caixa({0.35f, 0.21f, 0.225f}, {0, -0.03f, 0}, 0.06f));
    for (int b : {rider::kLeftUpperLeg, rider::kRightUpperLeg})
      p.On(b, [topo](eng::MeshBuilder& m) { m.Capsule(0.09f, topo, 12, 4, eng::TRS({0, -topo * 0.4f, 0})); });
    if (baixo > 0)
      for (int b : {rider::kLeftLowerLeg, rider::kRightLowerLeg})
        p.On(b, [baixo](eng::MeshBuilder& m) { m.Capsule(0.07f, baixo, 12, 4, eng::TRS({0, -baixo * 0.42f, 0})); });
  };
  // The recipes copy pernas, a local that is gone by the time they run.
  return {
      [=](Peca& p) { pernas(p, 0.5f, 0.46f); },  // long trousers
      [=](Peca& p) { pernas(p, 0.34f, 0); },     // shorts
      [=](Peca& p) {                             // cargo trousers with side pockets
        pernas(p, 0.5f, 0.42f);
        p.On(rider::kLeftUpperLeg, Caixa({0.05f, 0.12f, 0.1f}, {-0.09f, -0.22f, 0}, 0.01f));
        p.On(rider::kRightUpperLeg, Caixa({0.05f, 0.12f, 0.1f}, {0.09f, -0.22f, 0}, 0.01f));
      },
  };
}

std::vector<Forma> Oculos() {
  // The empty recipe still yields an object with an empty mesh, so "none" is an ordinary choice
  // and the later indices do not shift.
  return {
      [](Peca&) {},  // none
      [](Peca& p) {  // sunglasses
        p.On(rider::kHead, Caixa({0.075f, 0.035f, 0.015f}, {-0.04f, 0.125f, 0.112f}, 0.008f));
        p.On(rider::kHead, Caixa({0.075f, 0.035f, 0.015f}, {0.04f, 0.125f, 0.112f}, 0.008f));
        p.On(rider::kHead, Caixa({0.2f, 0.01f, 0.01f}, {0, 0.135f, 0.11f}, 0.002f));
      },
      [](Peca& p) {  // round glasses
        p.On(rider::kHead, Esfera({0.05f, 0.045f, 0.012f}, {-0.037f, 0.125f, 0.112f}));
        p.On(rider::kHead, Esfera({0.05f, 0.045f, 0.012f}, {0.037f, 0.125f, 0.112f}));
        p.On(rider::kHead, Caixa({0.2f, 0.008f, 0.008f}, {0, 0.13f, 0.11f}, 0.002f));
      },
  };
}

std::vector<Forma> Luvas() {
  auto par = [](Peca& p, Vec3 size) {
    for (int b : {rider::kLeftHand, rider::kRightHand}) p.On(b, Caixa(size, {0, -0.06f, 0.005f}, 0.02f));
  };
  // Both versions share the centre at -0.06, so height alone sets the coverage: the full glove
  // spans 0.02 to -0.14 along y, the fingerless one -0.025 to -0.095.
  return {
      [](Peca&) {},                                            // bare hands
      [=](Peca& p) { par(p, {0.062f, 0.16f, 0.095f}); },       // gloves
      [=](Peca& p) { par(p, {0.07f, 0.07f, 0.1f}); },          // fingerless
  };
}

std::vector<Forma> Sapatos() {
  auto par = [](Peca& p, Vec3 size, Vec3 centre) {
    for (int b : {rider::kLeftFoot, rider::kRightFoot}) p.On(b, Caixa(size, centre, 0.04f));
  };
  // Size and centre go together to place the sole: its underside lies 0.08 below the foot bone for
  // trainers, 0.1 for boots and 0.085 for sandals.
  return {
      [=](Peca& p) { par(p, {0.115f, 0.09f, 0.28f}, {0, -0.035f, 0.055f}); },  // trainers
      [=](Peca& p) { par(p, {0.12f, 0.2f, 0.285f}, {0, 0.0f, 0.05f}); },        // boots
      [=](Peca& p) { par(p, {0.11f, 0.05f, 0.27f}, {0, -0.06f, 0.05f}); },      // sandals
  };
}

// The objects of a category: one skinned piece each, under `parent`, all on `mat`.
std::vector<eng::Ref<GameObject>> Categoria(eng::World& w, GameObject* parent, const char* nome,
                                            const std::vector<Forma>& formas, const eng::MaterialPtr& mat,
                                            const std::vector<eng::Transform*>& bones) {
  GameObject* grupo = w.CreateObject(nome);
  grupo->transform().SetParent(&parent->transform(), false);
  std::vector<eng::Ref<GameObject>> out;
  for (size_t i = 0; i < formas.size(); ++i) {
    GameObject* go = w.CreateObject(std::string(nome) + std::to_string(i));
    go->transform().SetParent(&grupo->transform(), false);
    Peca p;
    formas[i](p);
    auto* r = go->AddComponent<eng::SkinnedMeshRenderer>();
    r->sharedMesh = p.Finish();
    r->SetSharedMaterials({mat});
    // The order of these bones must match the rider's bone numbering, since both the vertex
    // indices and the bind poses use it.
    r->SetBones(bones);
    // Exactly one piece per category starts visible; the rest exist but stay inactive until
    // chosen.
    go->SetActive(i == 0);
    out.emplace_back(go);
  }
  return out;
}

}  // namespace

CarSideCharacter BuildCarSideCharacter(eng::World& w, Vec3 position, GameObject* personCamera) {
  CarSideCharacter c;
  c.root = w.CreateObject("PersonagemCarro");
  c.root->tag = "Player";
  c.root->SetLayer(eng::Layers::kIgnoreRaycast);
  c.root->transform().SetPosition(position);

  c.visual = w.CreateObject("Visual");
  c.visual->transform().SetParent(&c.root->transform(), false);
  content::RiderRigOptions opt;
  opt.ragdoll = false;
  opt.clipEvents = false;  // the car side's character never mounts the motorbike
  // The rig is a local, so the hand IK pointers the caller needs are copied into the result below.
  const content::RiderRig rig = content::BuildRiderRig(*c.visual, opt);
  c.handIKL = rig.ik.HandIKL.get();
  c.handIKR = rig.ik.HandIKR.get();
  c.handConstraintL = rig.ikRig.HandIKL.get();
  c.handConstraintR = rig.ikRig.HandIKR.get();

  // Materials: 0 trousers, 1 shirt, 2 hair or cap, 3 glasses; gloves and shoes keep theirs.
  const std::vector<eng::MaterialPtr> mats = {Mat("RoupaCalca", Color::White()), Mat("RoupaCamisa", Color::White()),
                                              Mat("RoupaCabelo", Color::White()), Mat("RoupaOculos", Color::White())};
  const eng::MaterialPtr luvas = Mat("RoupaLuvas", Color(0.15f, 0.12f, 0.1f));
  const eng::MaterialPtr sapatos = Mat("RoupaSapatos", Color(0.92f, 0.92f, 0.9f));
  // These are the body's live transforms, so clothing follows its pose without any animation of
  // its own.
  const std::vector<eng::Transform*> bones = rig.body->bones();

  c.dress = c.root->AddComponent<CustomizacaoPersonagem>();
  // The same material objects go to the renderers below, so a change to mats[1] shows on every
  // shirt. The slot numbers do not follow the order of the calls.
  c.dress->matPlayer = mats;
  c.dress->Texturas = Texturas();
  c.dress->Cabelos = Categoria(w, c.visual, "Cabelos", Cabelos(), mats[2], bones);
  c.dress->Camisas = Categoria(w, c.visual, "Camisas", Camisas(), mats[1], bones);
  c.dress->Calcas = Categoria(w, c.visual, "Calcas", Calcas(), mats[0], bones);
  c.dress->Oculos = Categoria(w, c.visual, "Oculos", Oculos(), mats[3], bones);
  c.dress->Luvas = Categoria(w, c.visual, "Luvas", Luvas(), luvas, bones);
  c.dress->Sapatos = Categoria(w, c.visual, "Sapatos", Sapatos(), sapatos, bones);

  c.camPlayer01 = w.CreateObject("CamPlayer01");
  c.camPlayer01->transform().SetParent(&c.root->transform(), false);
  c.camPlayer02 = w.CreateObject("CamPlayer02");
  c.camPlayer02->transform().SetParent(&c.root->transform(), false);
  // The two camera objects start with the first active and the second off.
  c.camPlayer02->SetActive(false);

  // The character's blob shadow, looking down from above its head.
  c.shadow = w.CreateObject("CastShadowCharacter");
  c.shadow->transform().SetParent(&c.root->transform(), false);
  c.shadow->transform().SetLocalPosition({0, 2.2f, 0});
  c.shadow->transform().SetLocalRotation(eng::Euler(90, 0, 0));
  auto* proj = c.shadow->AddComponent<eng::Projector>();
  proj->orthographicSize = 0.5f;
  // From 2.2 above the root the projection reaches 0.8 below it, so the shadow still lands when
  // the ground dips slightly under the feet.
  proj->farClipPlane = 3.0f;
  // Leaves out the layer given to the root above, so the shadow is not cast on that layer.
  proj->ignoreLayers = 1u << eng::Layers::kIgnoreRaycast;

  auto* cc = c.root->AddComponent<eng::CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.32f;
  // Half the height, which makes the capsule span 0 to 1.8 and puts the root's origin at the feet.
  cc->center = {0, 0.9f, 0};
  // The rider's walk and run blend reads the speed as a share of 8 m/s.
  c.root->AddComponent<eng::thirdperson::ThirdPersonCharacter>()->forwardFullSpeed = 8;
  c.control = c.root->AddComponent<eng::thirdperson::ThirdPersonUserControl>();
  c.control->m_Cam = personCamera;
  c.input = c.root->AddComponent<ThirdPersonInput>();
  return c;
}

}  // namespace content::carside
