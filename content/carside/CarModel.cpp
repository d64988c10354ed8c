#include "content/carside/CarModel.h"

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content::carside {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

// Proportions of a model, metres: the body (length, width, height above the wheels'
// centre line), the cabin (length, height, how far back its centre sits), wheel radius.
struct Model {
  float length, width, bodyHeight;
  float cabinLength, cabinHeight, cabinBack;
  float wheel;
  bool openBed;  // a pickup's load bed behind the cabin
};

const Model kModels[kCarModels] = {
    {3.9f, 1.75f, 0.62f, 2.2f, 0.62f, 0.35f, 0.32f, false},  // hatchback
    {4.6f, 1.8f, 0.6f, 2.3f, 0.58f, 0.1f, 0.33f, false},     // sedan
    {5.1f, 1.9f, 0.75f, 1.9f, 0.7f, -0.6f, 0.38f, true},     // pickup
};

const Color kPaints[kCarPaints] = {Color(0.75f, 0.08f, 0.08f), Color(0.1f, 0.25f, 0.7f), Color(0.92f, 0.92f, 0.9f)};

eng::MaterialPtr Mat(const std::string& name, Color c, float metallic, float gloss) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

GameObject* Part(eng::World& w, GameObject* parent, const std::string& name, const eng::MeshBuilder& b,
                 std::vector<eng::MaterialPtr> mats) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  go->AddComponent<eng::MeshRenderer>(b.Build(name), std::move(mats));
  return go;
}

GameObject* Marker(eng::World& w, GameObject* parent, const char* name, Vec3 pos, eng::Quat rot = eng::Quat(1, 0, 0, 0)) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalRotation(rot);
  return go;
}

}  // namespace

eng::Color CarPaint(int paint) { return kPaints[paint >= 0 && paint < kCarPaints ? paint : 0]; }

Car BuildCar(eng::World& w, const char* name, int model, int paint, bool colliders) {
  const Model& m = kModels[model >= 0 && model < kCarModels ? model : 0];
  const eng::MaterialPtr tinta = Mat(std::string("CorCarro_") + name, CarPaint(paint), 0.6f, 0.8f);
  const eng::MaterialPtr vidro = Mat("VidroCarro", Color(0.08f, 0.1f, 0.13f), 0.2f, 0.95f);
  const eng::MaterialPtr pneu = Mat("PneuCarro", Color(0.05f, 0.05f, 0.05f), 0.0f, 0.2f);
  const eng::MaterialPtr aro = Mat("AroCarro", Color(0.7f, 0.72f, 0.75f), 0.9f, 0.7f);
  const eng::MaterialPtr interior = Mat("InteriorCarro", Color(0.12f, 0.12f, 0.13f), 0.0f, 0.3f);
  const eng::MaterialPtr farol = Mat("FarolCarro", Color(1.0f, 0.97f, 0.85f), 0.0f, 0.9f);

  Car car;
  car.root = w.CreateObject(name);
  const float baseY = m.wheel;  // the body's floor sits at the wheels' centre line
  const float halfL = m.length * 0.5f, halfW = m.width * 0.5f;

  // Body and cabin with its glass (slot 0 paint, slot 1 glass, slot 2 lights).
  eng::MeshBuilder corpo;
  corpo.RoundedBox({m.width, m.bodyHeight, m.length}, 0.12f, 3, eng::TRS({0, baseY + m.bodyHeight * 0.5f, 0}));
  const float cabinY = baseY + m.bodyHeight + m.cabinHeight * 0.5f;
  corpo.RoundedBox({m.width * 0.9f, m.cabinHeight, m.cabinLength}, 0.14f, 3, eng::TRS({0, cabinY, -m.cabinBack}));
  if (m.openBed) corpo.Box({m.width * 0.9f, 0.05f, 1.6f}, eng::TRS({0, baseY + m.bodyHeight + 0.01f, -halfL + 0.9f}));
  corpo.NextSubMesh();
  corpo.Box({m.width * 0.92f, m.cabinHeight * 0.7f, m.cabinLength * 0.94f},
            eng::TRS({0, cabinY + 0.02f, -m.cabinBack}));
  corpo.NextSubMesh();
  for (float x : {-halfW + 0.3f, halfW - 0.3f}) corpo.Box({0.34f, 0.14f, 0.04f}, eng::TRS({x, baseY + m.bodyHeight * 0.6f, halfL}));
  car.body = Part(w, car.root, "Carroceria", corpo, {tinta, vidro, farol});
  if (colliders) {
    car.collider = w.CreateObject("ColisorCarro");
    car.collider->transform().SetParent(&car.root->transform(), false);
    auto* box = car.collider->AddComponent<eng::BoxCollider>();
    box->SetCenter({0, baseY + (m.bodyHeight + m.cabinHeight) * 0.5f, 0});
    box->SetSize({m.width, m.bodyHeight + m.cabinHeight, m.length});
  }

  // Wheels.
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (halfW - 0.12f);
    const float z = (i < 2 ? 1.0f : -1.0f) * (halfL - m.wheel - 0.25f);
    eng::MeshBuilder roda;
    roda.Cylinder(m.wheel, 0.24f, 20, eng::TRS({0, 0, 0}, eng::Euler(0, 0, 90)));
    roda.NextSubMesh();
    roda.Cylinder(m.wheel * 0.6f, 0.26f, 16, eng::TRS({0, 0, 0}, eng::Euler(0, 0, 90)));
    GameObject* r = Part(w, car.root, "Roda" + std::to_string(i), roda, {pneu, aro});
    r->transform().SetLocalPosition({x, m.wheel, z});
    car.wheels[i] = r;
  }

  // The boot: behind the cabin a lid over the rear deck, hinged at the cabin; on the
  // pickup a tailgate at the end of the bed, hinged at its foot. Under it a sound box,
  // shown only while the boot is open, in four models of box (one child each).
  const float top = baseY + m.bodyHeight;
  const float cabinRear = -m.cabinBack - m.cabinLength * 0.5f;
  const float deck = cabinRear + halfL;  // length of the rear deck or bed
  if (m.openBed) {
    car.boot = Marker(w, car.root, "PortaMala", {0, top, -halfL + 0.03f});
    car.bootLiftsUp = false;
    eng::MeshBuilder tampa;
    tampa.Box({m.width * 0.9f, 0.36f, 0.05f}, eng::TRS({0, 0.18f, 0}));
    Part(w, car.boot, "Tampa", tampa, {tinta});
  } else {
    car.boot = Marker(w, car.root, "PortaMala", {0, top + 0.015f, cabinRear});
    eng::MeshBuilder tampa;
    tampa.Box({m.width * 0.86f, 0.03f, deck - 0.06f}, eng::TRS({0, 0, -(deck - 0.06f) * 0.5f}));
    Part(w, car.boot, "Tampa", tampa, {tinta});
  }
  car.soundBox = Marker(w, car.root, "CaixaSom", {0, top + 0.01f, cabinRear - deck * 0.5f});
  const Color caixas[4] = {Color(0.1f, 0.1f, 0.11f), Color(0.55f, 0.1f, 0.1f), Color(0.12f, 0.2f, 0.5f),
                           Color(0.75f, 0.6f, 0.15f)};
  for (int k = 0; k < 4; ++k) {
    // A box with two speaker cones facing back; each model a little wider than the last.
    const float largura = m.width * (0.45f + 0.08f * static_cast<float>(k));
    eng::MeshBuilder caixa;
    caixa.Box({largura, 0.3f, 0.32f}, eng::TRS({0, 0.15f, 0}));
    caixa.NextSubMesh();
    for (float sx : {-0.25f, 0.25f})
      caixa.Cylinder(0.1f, 0.02f, 16, eng::TRS({sx * largura, 0.15f, -0.165f}, eng::Euler(90, 0, 0)));
    GameObject* c = Part(w, car.soundBox, "Caixa" + std::to_string(k), caixa,
                         {Mat("CaixaSom" + std::to_string(k), caixas[k], 0.1f, 0.4f), pneu});
    c->SetActive(k == 0);
  }
  car.soundBox->SetActive(false);

  // The front doors, hinged at their front edge (nothing opens them).
  const float doorZ = -m.cabinBack + m.cabinLength * 0.5f - 0.1f;
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f;
    GameObject* dobradica = Marker(w, car.root, side == 0 ? "PortaEsquerda" : "PortaDireita", {sx * (halfW + 0.01f), baseY, doorZ});
    eng::MeshBuilder porta;
    porta.Box({0.05f, m.bodyHeight * 0.9f, 1.05f}, eng::TRS({0, m.bodyHeight * 0.5f, -0.55f}));
    Part(w, dobradica, "Porta", porta, {tinta});
    (side == 0 ? car.doorLeft : car.doorRight) = dobradica;
  }

  // Inside: the driver's seat on the left and the steering wheel before it.
  const float seatX = -halfW * 0.45f, seatZ = doorZ - 0.75f;
  eng::MeshBuilder banco;
  banco.Box({0.5f, 0.12f, 0.5f}, eng::TRS({0, 0.06f, 0}));
  banco.Box({0.5f, 0.6f, 0.12f}, eng::TRS({0, 0.4f, -0.25f}));
  GameObject* bancoObj = Part(w, car.root, "Banco", banco, {interior});
  bancoObj->transform().SetLocalPosition({seatX, baseY + 0.1f, seatZ});
  car.seat = Marker(w, car.root, "PosPlayerDentro", {seatX, baseY + 0.05f, seatZ});
  GameObject* volante = Marker(w, car.root, "Volante", {seatX, baseY + m.bodyHeight + 0.05f, seatZ + 0.55f},
                               eng::Euler(-60, 0, 0));
  eng::MeshBuilder aroVolante;
  aroVolante.Cylinder(0.19f, 0.03f, 20);
  Part(w, volante, "AroVolante", aroVolante, {interior});
  car.gripLeft = Marker(w, volante, "volante_IKL", {-0.17f, 0, 0});
  car.gripRight = Marker(w, volante, "volante_IKR", {0.17f, 0, 0});

  // Beside the driver's door, facing along the car; the camera behind and above.
  car.door = Marker(w, car.root, "PosPlayer", {-halfW - 0.7f, 0, seatZ});
  car.camera = Marker(w, car.root, "CameraCarro", {0, 2.6f, -halfL - 4.2f}, eng::Euler(14, 0, 0));
  return car;
}

}  // namespace content::carside
