#include "content/motos/MotoTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/sounds/EngineSounds.h"
#include "content/ui/RideInteraction.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/bike/BikeControl.h"
#include "game/camera/Vexor_CameraConfig.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace content::motos {

using eng::Color;
using eng::GameObject;
using eng::MaterialPtr;
using eng::MeshBuilder;
using eng::Quat;
using eng::Vec3;

namespace {

// --- Materials ---------------------------------------------------------------------------

MaterialPtr MakeMaterial(const char* name, Color c, float metallic, float gloss) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

MaterialPtr MakeGlow(const char* name, Color c) {
  auto m = eng::Material::Create(name, "Unlit");
  m->SetColor(c);
  return m;
}

// Finishes shared by every motorbike (never painted).
struct Fixed {
  MaterialPtr plastico = MakeMaterial("Plastico", Color(0.07f, 0.07f, 0.08f), 0.0f, 0.35f);
  MaterialPtr banco = MakeMaterial("Banco", Color(0.04f, 0.04f, 0.04f), 0.0f, 0.2f);
  MaterialPtr cromado = MakeMaterial("Cromado", Color(0.78f, 0.79f, 0.8f), 1.0f, 0.85f);
  MaterialPtr motor = MakeMaterial("Motor", Color(0.25f, 0.25f, 0.27f), 0.7f, 0.5f);
  MaterialPtr pneu = MakeMaterial("Pneu", Color(0.05f, 0.05f, 0.05f), 0.0f, 0.08f);
  // The mirror glass; its "_MainTex" is the live mirror image or the plain mirror picture.
  MaterialPtr espelho = MakeMaterial("RetrovisorFuncional", Color(0.85f, 0.88f, 0.92f), 1.0f, 0.95f);
  MaterialPtr lente = MakeGlow("LenteFarol", Color(1.0f, 0.97f, 0.85f));
  MaterialPtr lanterna = MakeGlow("LanternaFreio", Color(0.75f, 0.05f, 0.04f));
  MaterialPtr ambar = MakeGlow("PiscaAmbar", Color(1.0f, 0.55f, 0.05f));
  // An indicator lens while off: amber glass, dim, so the lit glow stands out from it.
  MaterialPtr ambarApagado = MakeMaterial("PiscaApagado", Color(0.5f, 0.26f, 0.03f), 0.0f, 0.9f);
};

const Fixed& FixedMaterials() {
  static const Fixed f;
  return f;
}

// The paintable materials of one motorbike, named as the paint operations look for them
// (their renderers' copies are "<name> (Instance)"). Their colours are the model's own,
// shown until the saved paint is applied.
struct Paintables {
  MaterialPtr corMoto, corRoda, corAsa, corParalama, corEscapamento, rabeta;
};

Paintables MakePaintables(const MotoSpec& s) {
  Paintables p;
  p.corMoto = MakeMaterial("CorMoto", s.modelColor, 0.3f, 0.7f);
  p.corRoda = MakeMaterial("CorRoda", Color(0.12f, 0.12f, 0.13f), 0.6f, 0.6f);
  p.corAsa = MakeMaterial("CorAsa", s.modelColor, 0.3f, 0.7f);
  p.corParalama = MakeMaterial("CorParalama", s.modelColor, 0.3f, 0.7f);
  p.corEscapamento = MakeMaterial("CorEscapamento", Color::FromBytes(68, 68, 68), 0.9f, 0.6f);
  p.rabeta = MakeMaterial("Rabeta", s.modelColor, 0.3f, 0.7f);
  return p;
}

// --- Objects -------------------------------------------------------------------------------

// A child of `parent` at `rootPos`, a point in the template root's frame (the root stands
// at the origin while the template is built, so that is also the world position).
GameObject* Node(eng::World& w, GameObject* parent, const std::string& name, const Vec3& rootPos = Vec3(0),
                 const Vec3& euler = Vec3(0)) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetPositionAndRotation(rootPos, eng::Euler(euler));
  return go;
}

// Shapes written in the template root's frame into a mesh local to an object standing at
// `origin` (unturned), so every part can be laid out in one set of coordinates.
class Shapes {
 public:
  explicit Shapes(const Vec3& origin) : origin_(origin) {}
  Shapes& Next() {
    b_.NextSubMesh();
    return *this;
  }
  Shapes& Box(const Vec3& c, const Vec3& size, const Vec3& euler = Vec3(0)) {
    b_.Box(size, At(c, euler));
    return *this;
  }
  Shapes& Rounded(const Vec3& c, const Vec3& size, float r, const Vec3& euler = Vec3(0)) {
    b_.RoundedBox(size, r, 3, At(c, euler));
    return *this;
  }
  // A cylinder between two points.
  Shapes& Tube(const Vec3& a, const Vec3& b, float radius, int segments = 10) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return *this;
    const Quat q = eng::FromToRotation(eng::kUp, d / len);
    b_.Cylinder(radius, len, segments, eng::TRS((a + b) * 0.5f - origin_, q));
    return *this;
  }
  // A cylinder whose axis runs along x (wheels, hubs, lamp bodies pointing sideways).
  Shapes& Disc(const Vec3& c, float radius, float width, int segments = 24) {
    b_.Cylinder(radius, width, segments, At(c, {0, 0, 90}));
    return *this;
  }
  // A cylinder along z (exhausts, lamp bodies pointing forward).
  Shapes& Can(const Vec3& c, float radius, float length, int segments = 16, float pitch = 0) {
    b_.Cylinder(radius, length, segments, At(c, {90 + pitch, 0, 0}));
    return *this;
  }
  Shapes& Ring(const Vec3& c, float radius, float tube) {
    b_.Torus(radius, tube, 32, 10, At(c, {0, 0, 90}));
    return *this;
  }
  Shapes& Ball(const Vec3& c, float radius) {
    b_.Sphere(radius, 16, 10, At(c, Vec3(0)));
    return *this;
  }
  Shapes& Glass(const Vec3& c, const eng::Vec2& size, float yaw) {
    b_.Quad(size, At(c, {0, yaw, 0}));
    return *this;
  }
  eng::MeshPtr Build(const std::string& name) const { return b_.Build(name); }

 private:
  eng::Mat4 At(const Vec3& c, const Vec3& euler) const { return eng::TRS(c - origin_, eng::Euler(euler)); }
  MeshBuilder b_;
  Vec3 origin_;
};

// A wheel's sphere collider only rolls the crashed motorbike, whose body collider is
// then on the ridden motorbike's layer: the wheel joins it there, so that whatever
// looks past the motorbike being ridden (the cameras) looks past all of it.
void CaidaNaCamadaPilotada(GameObject& roda) { roda.SetLayer(GameController_Tarvesk::kLayerMotoPilotada); }

eng::MeshRenderer* Render(GameObject* go, const Shapes& s, std::vector<MaterialPtr> mats) {
  return go->AddComponent<eng::MeshRenderer>(s.Build(go->name), std::move(mats));
}

// Key points of one motorbike in the root's frame.
struct Frame {
  float zf, zr;        // front and rear axle
  float rf, rb;        // tyre radii
  float seatY, seatZ;  // top of the seat, its middle
  float headY, headZ;  // steering head (the handlebar's pivot)
  float barY, barX;    // grips: height and distance from the centre line
  float tyre;          // tyre width
};

Frame MakeFrame(const MotoSpec& s) {
  Frame f;
  f.zf = s.wheelBase * 0.5f;
  f.zr = -s.wheelBase * 0.5f;
  f.rf = s.radiusFront;
  f.rb = s.radiusBack;
  f.seatY = s.seatHeight;
  f.seatZ = -0.2f;
  f.headY = s.barHeight - 0.12f;
  f.headZ = f.zf - 0.3f;
  f.barY = s.barHeight;
  f.barX = s.barHalfWidth;
  f.tyre = s.tyreWidth;
  return f;
}

// --- Parts -------------------------------------------------------------------------------------

void BuildBody(eng::World& w, GameObject* mainBody, const MotoSpec& s, const Frame& f, const Paintables& p,
               Moto& moto) {
  const Fixed& m = FixedMaterials();
  GameObject* corpo = Node(w, mainBody, "Corpo");
  Shapes sh(Vec3(0));
  // 0 "CorMoto": tank, side covers and, by style, the fairing or the fixed tail.
  const float tankY = f.seatY + 0.04f;
  sh.Rounded({0, tankY, f.headZ - 0.32f}, {0.34f, 0.24f, 0.5f}, 0.09f);
  sh.Rounded({0, f.seatY - 0.16f, f.seatZ + 0.05f}, {0.3f, 0.18f, 0.42f}, 0.05f);
  switch (s.estilo) {
    case Estilo::Esportiva:
      sh.Rounded({0, f.headY - 0.18f, f.headZ + 0.05f}, {0.44f, 0.5f, 0.45f}, 0.12f, {-20, 0, 0});
      sh.Rounded({0, 0.48f, 0.05f}, {0.42f, 0.32f, 0.7f}, 0.1f);
      break;
    case Estilo::Trilha:
      sh.Rounded({0, f.seatY - 0.1f, f.headZ - 0.1f}, {0.38f, 0.16f, 0.3f}, 0.05f, {-15, 0, 0});
      break;
    case Estilo::Naked:
    case Estilo::Classica:
      break;
  }
  if (!s.removeRabeta) sh.Rounded({0, f.seatY - 0.02f, f.zr + 0.12f}, {0.22f, 0.14f, 0.5f}, 0.05f, {8, 0, 0});
  // 1 "Plastico": frame rails, swingarm, footpegs.
  sh.Next();
  sh.Tube({0, f.headY - 0.05f, f.headZ}, {0, f.seatY - 0.1f, f.seatZ}, 0.035f);
  sh.Tube({0, f.headY - 0.2f, f.headZ}, {0, 0.34f, -0.05f}, 0.035f);
  sh.Tube({-0.1f, 0.36f, -0.05f}, {-0.09f, f.rb, f.zr}, 0.03f);
  sh.Tube({0.1f, 0.36f, -0.05f}, {0.09f, f.rb, f.zr}, 0.03f);
  sh.Tube({-0.26f, 0.34f, -0.12f}, {0.26f, 0.34f, -0.12f}, 0.018f);
  // 2 "Banco": the seat.
  sh.Next();
  sh.Rounded({0, f.seatY - 0.04f, f.seatZ}, {0.28f, 0.08f, 0.62f}, 0.035f);
  // 3 "Motor": the engine block and cylinders.
  sh.Next();
  const float engY = 0.45f;
  if (s.estilo == Estilo::Classica) {
    sh.Rounded({0, engY, 0.05f}, {0.34f, 0.3f, 0.42f}, 0.05f);
    sh.Box({-0.12f, engY + 0.22f, 0.12f}, {0.12f, 0.22f, 0.16f}, {-20, 0, 0});
    sh.Box({0.12f, engY + 0.22f, 0.12f}, {0.12f, 0.22f, 0.16f}, {-20, 0, 0});
  } else {
    sh.Rounded({0, engY, 0.05f}, {0.3f, 0.28f, 0.4f}, 0.05f);
    sh.Rounded({0, engY + 0.2f, 0.14f}, {0.26f, 0.2f, 0.2f}, 0.03f, {-25, 0, 0});
  }
  auto* r = corpo->AddComponent<eng::SkinnedMeshRenderer>();
  r->sharedMesh = sh.Build("Corpo" + s.name);
  r->SetSharedMaterials({p.corMoto, m.plastico, m.banco, m.motor});
  moto.motoMesh.skinnedMeshMoto = r;
}

// The visible wheel: tyre in slot 0 ("Pneu"), rim in slot 1 ("CorRoda"), its axis along x.
void BuildWheelVariants(eng::World& w, GameObject* parent, float radius, float width, int shown,
                        const Paintables& p, const std::string& prefix) {
  const Fixed& m = FixedMaterials();
  const float tube = width * 0.5f;
  for (int k = 0; k < 3; ++k) {
    GameObject* v = Node(w, parent, prefix + std::to_string(k), parent->transform().position());
    Shapes sh(parent->transform().position());
    const Vec3 c = parent->transform().position();
    sh.Ring(c, radius - tube, tube);
    sh.Next();
    const float rim = radius - width * 0.85f;
    sh.Disc(c, 0.05f, width * 0.9f, 12);  // hub
    switch (k) {
      case 0:  // a solid disc wheel
        sh.Disc(c, rim, width * 0.35f, 28);
        break;
      case 1:  // five flat spokes and a rim band
        sh.Ring(c, rim, 0.018f);
        for (int i = 0; i < 5; ++i) {
          const float a = static_cast<float>(i) * 72.0f;
          const float rad = a * eng::kDeg2Rad;
          sh.Box(c + Vec3(0, std::cos(rad), std::sin(rad)) * (rim * 0.5f), {0.025f, rim, 0.045f}, {a, 0, 0});
        }
        break;
      default:  // wire spokes
        sh.Ring(c, rim, 0.012f);
        for (int i = 0; i < 18; ++i) {
          const float a = static_cast<float>(i) * 20.0f;
          const float rad = a * eng::kDeg2Rad;
          const Vec3 out = c + Vec3(0, std::cos(rad), std::sin(rad)) * rim;
          const float side = (i % 2 == 0 ? 1.0f : -1.0f) * width * 0.3f;
          sh.Tube(c + Vec3(side, 0, 0), out, 0.004f, 4);
        }
        break;
    }
    Render(v, sh, {m.pneu, p.corRoda});
    v->SetActive(k == shown);
  }
}

// Variant children built by `shape(k, shapes)`; `k` runs 0..count-1. A variant whose shape
// adds nothing is an empty object (the part left off).
template <class F>
void Variants(eng::World& w, GameObject* parent, const std::string& prefix, int count, int shown,
              std::vector<MaterialPtr> mats, F&& shape) {
  const Vec3 at = parent->transform().position();
  for (int k = 0; k < count; ++k) {
    GameObject* v = Node(w, parent, prefix + std::to_string(k), at);
    Shapes sh(at);
    if (shape(k, sh)) Render(v, sh, mats);
    v->SetActive(k == shown);
  }
}

// An indicator lamp: a dark housing on a stalk with a dim amber lens at its end, and
// the glow "Luz" (shown by the indicator animator) that lights the lens up. `facing` is
// +1 for a lamp that looks forward, -1 for one that looks back.
eng::LensFlare* Indicator(eng::World& w, GameObject* parent, const std::string& name, const Vec3& at, float outward,
                          float facing) {
  const Fixed& m = FixedMaterials();
  GameObject* lamp = Node(w, parent, name, at);
  const Vec3 lensAt = at + Vec3(0, 0, facing * 0.026f);
  Shapes body(at);
  body.Tube(at - Vec3(outward * 0.06f, 0, 0), at, 0.012f, 6).Can(at, 0.024f, 0.05f, 10);
  body.Next().Ball(lensAt, 0.024f);
  Render(lamp, body, {m.plastico, m.ambarApagado});
  GameObject* luz = Node(w, lamp, "Luz", lensAt);
  Shapes glow(lensAt);
  glow.Ball(lensAt, 0.028f);
  Render(luz, glow, {m.ambar});
  auto* flare = luz->AddComponent<eng::LensFlare>();
  flare->color = Color(1.0f, 0.62f, 0.12f);
  flare->brightness = 0.6f;
  flare->size = 0.12f;
  luz->SetActive(false);
  return flare;
}

// The indicator animator's controller: any state jumps on its trigger; the flashing
// states blink their lamps' glows (on for 0.4 s of every 0.8 s).
std::shared_ptr<eng::AnimatorController> IndicatorController() {
  static const std::shared_ptr<eng::AnimatorController> ctrl = [] {
    const std::string fl = "Guidao/PiscasDianteiro/PiscaEsquerdoDianteiro/Luz";
    const std::string fr = "Guidao/PiscasDianteiro/PiscaDireitoDianteiro/Luz";
    const std::string rl = "PiscasTraseiro/PiscaEsquerdoTraseiro/Luz";
    const std::string rr = "PiscasTraseiro/PiscaDireitoTraseiro/Luz";
    auto blink = [&](const std::string& name, std::vector<std::string> on) {
      auto clip = std::make_shared<eng::AnimationClip>(name);
      clip->loop = true;
      for (const std::string& path : {fl, fr, rl, rr}) {
        const bool lit = std::find(on.begin(), on.end(), path) != on.end();
        clip->AddActiveKey(path, 0.0f, lit);
        clip->AddActiveKey(path, 0.4f, false);
      }
      clip->SetLength(0.8f);
      return clip;
    };
    auto c = std::make_shared<eng::AnimatorController>("Piscas");
    for (const char* t : {"piscaesquerdo", "piscadireito", "piscaalerta", "desligado"}) c->AddTrigger(t);
    eng::AnimatorLayer& layer = c->AddLayer("Base");
    layer.AddState("Desligado", blink("Desligado", {}));
    layer.AddState("Esquerdo", blink("Esquerdo", {fl, rl}));
    layer.AddState("Direito", blink("Direito", {fr, rr}));
    layer.AddState("Alerta", blink("Alerta", {fl, fr, rl, rr}));
    layer.defaultState = "Desligado";
    const std::pair<const char*, const char*> jumps[] = {
        {"piscaesquerdo", "Esquerdo"}, {"piscadireito", "Direito"}, {"piscaalerta", "Alerta"}, {"desligado", "Desligado"}};
    for (const auto& [trigger, state] : jumps)
      layer.AddAnyStateTransition(state).When(eng::ConditionMode::If, trigger).Duration(0);
    return c;
  }();
  return ctrl;
}

void BuildSteering(eng::World& w, GameObject* mainBody, const MotoSpec& s, const Frame& f, const Paintables& p,
                   Moto& moto, BikeControl& bike) {
  const Fixed& m = FixedMaterials();
  GameObject* guidao = Node(w, mainBody, "Guidao", {0, f.headY, f.headZ});
  bike.bikeSetting.bikeSteer = guidao;

  // Fork and bar (fixed on the handlebar).
  GameObject* garfo = Node(w, guidao, "Garfo", {0, f.headY, f.headZ});
  Shapes fork(guidao->transform().position());
  for (float x : {-0.1f, 0.1f}) fork.Tube({x, f.headY + 0.05f, f.headZ - 0.02f}, {x, f.rf + 0.05f, f.zf}, 0.028f);
  fork.Box({0, f.headY + 0.02f, f.headZ}, {0.26f, 0.04f, 0.08f});
  fork.Tube({-f.barX + 0.1f, f.barY, f.headZ - 0.1f}, {0, f.headY + 0.06f, f.headZ}, 0.016f);
  fork.Tube({f.barX - 0.1f, f.barY, f.headZ - 0.1f}, {0, f.headY + 0.06f, f.headZ}, 0.016f);
  Render(garfo, fork, {m.cromado});

  // Front axle (moved by the suspension) and the spun front wheel.
  GameObject* eixo = Node(w, guidao, "EixoFrente", {0, f.rf, f.zf});
  GameObject* roda = Node(w, eixo, "RodaFrente", {0, f.rf, f.zf});
  BuildWheelVariants(w, roda, f.rf, f.tyre, s.rodaInit, p, "RodaFrente");
  auto* caida = roda->AddComponent<eng::SphereCollider>();  // for the fallen motorbike only
  caida->SetRadius(f.rf);
  caida->SetEnabled(false);
  CaidaNaCamadaPilotada(*roda);
  moto.rodas.rodaFrente = roda;
  bike.bikeWheels.wheels.AxleFront = eixo;
  bike.bikeWheels.wheels.wheelFront = roda;

  // Front mudguard on the axle, so it rides the suspension without spinning.
  GameObject* paralamas = Node(w, eixo, "Paralamas", {0, f.rf, f.zf});
  Variants(w, paralamas, "Paralama", 3, s.paralamaInit, {p.corParalama}, [&](int k, Shapes& sh) {
    // Segments over the tyre, at angles from the top (positive toward the front).
    const float from = k == 1 ? -70.0f : -20.0f, to = k == 1 ? 60.0f : 45.0f;
    const float r = f.rf + 0.04f + (k == 2 ? 0.09f : 0.0f);  // a raised mudguard stands off the tyre
    const int pieces = 6;
    const float step = (to - from) / pieces;
    for (int i = 0; i < pieces; ++i) {
      const float a = from + step * (static_cast<float>(i) + 0.5f);
      const Vec3 c = Vec3(0, f.rf, f.zf) + Vec3(0, std::cos(a * eng::kDeg2Rad), std::sin(a * eng::kDeg2Rad)) * r;
      sh.Box(c, {f.tyre + 0.05f, 0.012f, r * step * eng::kDeg2Rad + 0.01f}, {a, 0, 0});
    }
    return true;
  });
  moto.paralama.paralamas = paralamas;
  moto.paralama.removeParalama = s.removeParalama;
  moto.paralama.paralamaInit = s.paralamaInit;

  // Grips.
  GameObject* punhos = Node(w, guidao, "Punhos", {0, f.barY, f.headZ - 0.12f});
  Variants(w, punhos, "Punho", 3, s.punhoInit, {m.plastico, p.corMoto}, [&](int k, Shapes& sh) {
    const float rad = k == 1 ? 0.024f : 0.018f;
    for (float sx : {-1.0f, 1.0f}) {
      const Vec3 a{sx * (f.barX - 0.12f), f.barY, f.headZ - 0.11f}, b{sx * f.barX, f.barY, f.headZ - 0.12f};
      sh.Tube(a, b, rad, 10);
    }
    if (k == 2) {
      sh.Next();
      for (float sx : {-1.0f, 1.0f}) sh.Ball({sx * (f.barX + 0.005f), f.barY, f.headZ - 0.12f}, 0.022f);
    }
    return true;
  });
  moto.punho.punhos = punhos;
  moto.punho.punhoInit = s.punhoInit;

  // Mirrors: variant 0 is a bare stub without glass; 1 round, 2 rectangular, both with
  // the glass in slot 1.
  auto mirrors = [&](const char* name, float sx, int shown) {
    const Vec3 base{sx * (f.barX - 0.08f), f.barY + 0.02f, f.headZ - 0.1f};
    const Vec3 head = base + Vec3(sx * 0.1f, 0.19f, 0.02f);
    GameObject* parent = Node(w, guidao, name, base);
    for (int k = 0; k < 3; ++k) {
      GameObject* v = Node(w, parent, std::string(name) + std::to_string(k), base);
      Shapes sh(base);
      if (k == 0) {
        sh.Tube(base, base + Vec3(0, 0.04f, 0), 0.012f, 6);
        Render(v, sh, {m.plastico});
      } else {
        sh.Tube(base, head, 0.008f, 6);
        if (k == 1) sh.Can(head, 0.055f, 0.03f, 20);
        else sh.Box(head, {0.16f, 0.085f, 0.035f});
        sh.Next();
        sh.Glass(head - Vec3(0, 0, 0.017f), k == 1 ? eng::Vec2(0.09f, 0.09f) : eng::Vec2(0.14f, 0.07f), 0);
        Render(v, sh, {m.plastico, m.espelho});
      }
      v->SetActive(k == shown);
    }
    return parent;
  };
  moto.retrovisores.retrovisoresEsquerdo = mirrors("RetrovisoresEsquerdo", -1, s.retrovisorEsquerdoInit);
  moto.retrovisores.retrovisoresDireto = mirrors("RetrovisoresDireito", 1, s.retrovisorDireitoInit);
  moto.retrovisores.retrovisorEsquerdoInit = s.retrovisorEsquerdoInit;
  moto.retrovisores.retrovisorDireitoInit = s.retrovisorDireitoInit;

  // The mirror camera looks back from the bar; a small target keeps its cost low.
  GameObject* camMirror = Node(w, guidao, "CameraRetrovisor", {0, f.barY + 0.25f, f.headZ - 0.05f}, {0, 180, 0});
  auto* cam = camMirror->AddComponent<eng::Camera>();
  cam->targetTexture = eng::RenderTexture::Create(192, 96, true, "Retrovisor" + s.name);
  cam->fieldOfView = 35;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 60;
  cam->depth = -5;
  moto.retrovisores.camRetrovisores = camMirror;

  // Headlight: the lamp, its spot light and flare (both off until the headlight is switched on).
  const Vec3 farolAt{0, f.headY - 0.1f, f.headZ + 0.24f};
  GameObject* farol = Node(w, guidao, "Farol", farolAt);
  Shapes lens(farolAt);
  lens.Can(farolAt, s.estilo == Estilo::Classica ? 0.09f : 0.07f, 0.03f, 20);
  Render(farol, lens, {m.lente});
  GameObject* feixe = Node(w, farol, "Luz", farolAt, {8, 0, 0});
  auto* light = feixe->AddComponent<eng::Light>();
  light->type = eng::LightType::Spot;
  light->color = Color::FromBytes(255, 246, 206);
  light->intensity = 2.5f;
  light->range = 45;
  light->spotAngle = 55;
  light->SetEnabled(false);
  auto* flare = farol->AddComponent<eng::LensFlare>();
  flare->color = Color::FromBytes(255, 246, 206);
  flare->brightness = 0.47f;
  flare->size = 0.3f;
  flare->SetEnabled(false);
  moto.sinalizadoresMoto.farol = farol;
  moto.sinalizadoresMoto.farolLight = light;
  moto.sinalizadoresMoto.farolLensflare = flare;

  // Front indicators.
  GameObject* piscasD = Node(w, guidao, "PiscasDianteiro", farolAt);
  const float ix = 0.17f, iy = f.headY - 0.12f, iz = f.headZ + 0.16f;
  moto.sinalizadoresMoto.PiscaEsquerdoDianteiro = Indicator(w, piscasD, "PiscaEsquerdoDianteiro", {-ix, iy, iz}, -1, 1);
  moto.sinalizadoresMoto.PiscaDireitoDianteiro = Indicator(w, piscasD, "PiscaDireitoDianteiro", {ix, iy, iz}, 1, 1);
  moto.sinalizadoresMoto.piscasDianteiro = piscasD;

  // Front piece: on a motorbike where it is swappable, variant 0 is the bare bracket.
  if (s.removeFrente) {
    GameObject* frentes = Node(w, guidao, "Frentes", farolAt);
    Variants(w, frentes, "Frente", 3, s.frenteInit, {p.corMoto}, [&](int k, Shapes& sh) {
      if (k == 0) {
        sh.Box(farolAt - Vec3(0, 0.02f, 0.06f), {0.16f, 0.03f, 0.05f});
      } else if (k == 1) {
        sh.Rounded(farolAt - Vec3(0, 0, 0.06f), {0.22f, 0.2f, 0.14f}, 0.07f);
      } else {
        sh.Rounded(farolAt - Vec3(0, -0.04f, 0.05f), {0.26f, 0.26f, 0.12f}, 0.05f);
        sh.Box(farolAt + Vec3(0, 0.2f, -0.06f), {0.24f, 0.16f, 0.01f}, {-25, 0, 0});
      }
      return true;
    });
    moto.frente.frentes = frentes;
  }
  moto.frente.removeFrente = s.removeFrente;
  moto.frente.removerPiscas = s.frenteRemoverPiscas;
  moto.frente.frenteInit = s.frenteInit;
}

void BuildRear(eng::World& w, GameObject* mainBody, const MotoSpec& s, const Frame& f, const Paintables& p, Moto& moto,
               BikeControl& bike) {
  const Fixed& m = FixedMaterials();
  GameObject* eixo = Node(w, mainBody, "EixoTras", {0, f.rb, f.zr});
  GameObject* roda = Node(w, eixo, "RodaTras", {0, f.rb, f.zr});
  BuildWheelVariants(w, roda, f.rb, f.tyre * 1.15f, s.rodaInit, p, "RodaTras");
  auto* caida = roda->AddComponent<eng::SphereCollider>();
  caida->SetRadius(f.rb);
  caida->SetEnabled(false);
  CaidaNaCamadaPilotada(*roda);
  moto.rodas.rodaTras = roda;
  bike.bikeWheels.wheels.AxleBack = eixo;
  bike.bikeWheels.wheels.wheelBack = roda;

  // Exhausts: low side can, high under-tail can, twin cans.
  GameObject* escapamentos = Node(w, mainBody, "Escapamentos", {0.16f, 0.4f, -0.3f});
  Variants(w, escapamentos, "Escapamento", 3, s.escapamentoInit, {p.corEscapamento, m.cromado}, [&](int k, Shapes& sh) {
    const Vec3 header{0.08f, 0.36f, 0.12f};
    if (k == 0) {
      sh.Can({0.17f, 0.38f, -0.4f}, 0.06f, 0.46f, 16, -8);
      sh.Next().Tube(header, {0.17f, 0.36f, -0.15f}, 0.022f);
    } else if (k == 1) {
      sh.Can({0.14f, f.seatY - 0.12f, f.zr + 0.25f}, 0.055f, 0.4f, 16, -25);
      sh.Next().Tube(header, {0.14f, f.seatY - 0.22f, f.zr + 0.45f}, 0.022f);
    } else {
      for (float sx : {-1.0f, 1.0f}) sh.Can({sx * 0.17f, 0.4f, -0.42f}, 0.05f, 0.4f, 16, -10);
      sh.Next();
      for (float sx : {-1.0f, 1.0f}) sh.Tube({sx * 0.08f, 0.36f, 0.12f}, {sx * 0.17f, 0.37f, -0.2f}, 0.02f);
    }
    return true;
  });
  moto.escapamento.escapamentos = escapamentos;
  moto.escapamento.escapamentoInit = s.escapamentoInit;

  // Luggage rack (0: none, 1: rack, 2: rack with a top box).
  if (s.removeBagageiro) {
    GameObject* bagageiros = Node(w, mainBody, "Bagageiros", {0, f.seatY + 0.02f, f.zr + 0.05f});
    Variants(w, bagageiros, "Bagageiro", 3, s.bagageiroInit, {m.plastico}, [&](int k, Shapes& sh) {
      if (k == 0) return false;
      const float y = f.seatY + 0.02f;
      for (float sx : {-1.0f, 1.0f}) sh.Tube({sx * 0.12f, y, f.zr + 0.3f}, {sx * 0.12f, y, f.zr - 0.15f}, 0.012f, 6);
      sh.Box({0, y, f.zr - 0.05f}, {0.26f, 0.015f, 0.25f});
      if (k == 2) sh.Rounded({0, y + 0.16f, f.zr - 0.05f}, {0.42f, 0.3f, 0.36f}, 0.06f);
      return true;
    });
    moto.bagageiro.bagageiros = bagageiros;
  }
  moto.bagageiro.removeBagageiro = s.removeBagageiro;
  moto.bagageiro.bagageiroInit = s.bagageiroInit;

  // Tail (0: a stub, 1: the standard cowl, 2: a long cowl), painted in the model's colour.
  if (s.removeRabeta) {
    GameObject* rabetas = Node(w, mainBody, "Rabetas", {0, f.seatY - 0.02f, f.zr + 0.12f});
    Variants(w, rabetas, "Rabeta", 3, s.rabetaInit, {p.rabeta}, [&](int k, Shapes& sh) {
      const float len = k == 0 ? 0.22f : (k == 1 ? 0.45f : 0.6f);
      sh.Rounded({0, f.seatY - 0.03f, f.zr + 0.36f - len * 0.5f}, {0.22f, 0.14f, len}, 0.05f, {10, 0, 0});
      return true;
    });
    moto.rabeta.rabetas = rabetas;
  }
  moto.rabeta.removeRabeta = s.removeRabeta;
  moto.rabeta.removerPiscas = s.rabetaRemoverPiscas;
  moto.rabeta.rabetaInit = s.rabetaInit;

  // Brake light, with the flare the simulation brightens while braking.
  const Vec3 freioAt{0, f.seatY - 0.04f, f.zr - 0.12f};
  GameObject* luzFreio = Node(w, mainBody, "LuzFreio", freioAt);
  Shapes lamp(freioAt);
  lamp.Box(freioAt, {0.12f, 0.04f, 0.03f});
  Render(luzFreio, lamp, {m.lanterna});
  auto* freio = luzFreio->AddComponent<eng::LensFlare>();
  freio->color = Color(1.0f, 0.08f, 0.05f);
  freio->brightness = 0.2f;
  freio->size = 0.18f;
  moto.sinalizadoresMoto.freioTraseiro = freio;
  bike.bikeLights.freioTraseiro = freio;

  // Rear indicators.
  GameObject* piscasT = Node(w, mainBody, "PiscasTraseiro", freioAt);
  const Vec3 il{-0.15f, f.seatY - 0.1f, f.zr - 0.08f}, ir{0.15f, f.seatY - 0.1f, f.zr - 0.08f};
  moto.sinalizadoresMoto.PiscaEsqueroTraseiro = Indicator(w, piscasT, "PiscaEsquerdoTraseiro", il, -1, -1);
  moto.sinalizadoresMoto.PiscaDireitoTraseiro = Indicator(w, piscasT, "PiscaDireitoTraseiro", ir, 1, -1);
  moto.sinalizadoresMoto.piscasTraseiro = piscasT;
}

void BuildWing(eng::World& w, GameObject* mainBody, const MotoSpec& s, const Frame& f, const Paintables& p, Moto& moto) {
  moto.asa.removeAsa = s.removeAsa;
  moto.asa.asaInit = s.asaInit;
  if (!s.removeAsa) return;
  // Winglets on the fairing's sides: 0 none, 1 small, 2 large.
  const Vec3 at{0, f.headY - 0.2f, f.headZ + 0.02f};
  GameObject* asas = Node(w, mainBody, "Asas", at);
  Variants(w, asas, "Asa", 3, s.asaInit, {p.corAsa}, [&](int k, Shapes& sh) {
    if (k == 0) return false;
    const float span = k == 1 ? 0.09f : 0.16f;
    for (float sx : {-1.0f, 1.0f})
      sh.Box(at + Vec3(sx * (0.22f + span * 0.5f), 0, 0), {span, 0.012f, 0.14f}, {0, 0, sx * -12.0f});
    return true;
  });
  moto.asa.asas = asas;
}

// --- The template --------------------------------------------------------------------------------

void TuneSimulation(BikeControl& b, const MotoSpec& s) {
  BikeControl::BikeSetting& set = b.bikeSetting;
  set.bikePower = s.bikePower;
  set.shiftPower = s.shiftPower;
  set.maxSteerAngle = s.maxSteerAngle;
  set.maxTurn = s.maxTurn;
  set.maxWheelie = s.maxWheelie;
  set.LimitForwardSpeed = s.LimitForwardSpeed;
  set.springs = s.springs;
  set.dampers = s.dampers;
  set.stiffness = s.stiffness;
  b.veloRecuperarGrau = s.veloRecuperarGrau;
  b.veloGastarGrau = s.veloGastarGrau;

  BikeControl::WheelSetting& ws = b.bikeWheels.setting;
  ws.radiusFront = s.radiusFront;
  ws.radiusBack = s.radiusBack;
  ws.Radius = (s.radiusFront + s.radiusBack) * 0.5f;
  ws.Weight = s.wheelWeight;
  ws.Distance = s.suspensionDistance;

  // Surfaces of the city, by collider tag: asphalt and pavements roll clean; grass and
  // dirt throw dust when ridden above speed 5.
  auto surface = [](const char* tag, bool dusty, Color smoke) {
    BikeControl::HitGround h;
    h.tag = tag;
    h.grounded = dusty;
    h.brakeColor = smoke;
    return h;
  };
  set.hitGround = {surface("street", false, Color(0.8f, 0.8f, 0.8f, 0.6f)),
                   surface("calcada", false, Color(0.85f, 0.85f, 0.82f, 0.6f)),
                   surface("grama", true, Color(0.42f, 0.4f, 0.25f, 0.6f)),
                   surface("terra", true, Color(0.55f, 0.42f, 0.28f, 0.7f))};
}

void Anchors(eng::World& w, GameObject* root, GameObject* mainBody, const MotoSpec& s, const Frame& f, Moto& moto) {
  GameObject* guidao = &mainBody->transform().Find("Guidao")->gameObject();
  // Rider: beside the motorbike on its left, and on the seat.
  // The outside point carries a trigger of its own name, which the walking character
  // knows: no dancing right beside the motorbike.
  GameObject* fora = Node(w, root, "Pos_Player_Fora", {-0.85f, 0, 0.05f});
  fora->SetLayer(eng::Layers::kIgnoreRaycast);
  auto* foraZone = fora->AddComponent<eng::BoxCollider>();
  foraZone->SetTrigger(true);
  foraZone->SetCenter({0, 1.0f, 0});
  foraZone->SetSize({1.0f, 2.0f, 1.4f});
  moto.player.posPlayerFora = fora;
  moto.player.posPlayerDentro = Node(w, mainBody, "PosPlayerDentro", {0, f.seatY, f.seatZ});

  // Riding cameras: the first-person eye above the seat, the side view and the point
  // the orbiting rigs look at.
  moto.cameras.camPrimeiraPessoa = Node(w, mainBody, "CamPrimeiraPessoa", {0, f.seatY + 0.72f, f.seatZ + 0.22f});
  moto.cameras.camDeLado = Node(w, mainBody, "CamDeLado", {1.8f, 0.8f, 0.1f}, {5, -90, 0});
  moto.cameras.focoCamera = Node(w, root, "FocoCamera", {0, 0.9f, 0.1f});

  // Limb anchors: hands on the grips (they steer with the bar), elbows out and back,
  // feet on the pegs, knees forward and out.
  Moto::IK& ik = moto.ik;
  ik.HandIKL = Node(w, guidao, "HandIKL", {-(f.barX - 0.05f), f.barY, f.headZ - 0.12f}, {0, 0, 90});
  ik.HandIKR = Node(w, guidao, "HandIKR", {f.barX - 0.05f, f.barY, f.headZ - 0.12f}, {0, 0, -90});
  ik.HandPoleL = Node(w, mainBody, "HandPoleL", {-(f.barX + 0.25f), f.barY - 0.15f, f.seatZ + 0.2f});
  ik.HandPoleR = Node(w, mainBody, "HandPoleR", {f.barX + 0.25f, f.barY - 0.15f, f.seatZ + 0.2f});
  ik.LegIKL = Node(w, mainBody, "LegIKL", {-0.24f, 0.36f, -0.12f});
  ik.LegIKR = Node(w, mainBody, "LegIKR", {0.24f, 0.36f, -0.12f});
  ik.LegPoleL = Node(w, mainBody, "LegPoleL", {-0.32f, f.seatY - 0.1f, 0.45f});
  ik.LegPoleR = Node(w, mainBody, "LegPoleR", {0.32f, f.seatY - 0.1f, 0.45f});

  moto.hiter = Node(w, root, "Hiter", {0, 0.6f, f.zf + f.rf + 0.05f});
  (void)s;
}

}  // namespace

std::string MotoPath(const MotoSpec& spec) { return "Motos/" + spec.name; }

std::vector<std::string> MotoNames() {
  std::vector<std::string> names;
  for (const MotoSpec& s : MotoSpecs()) names.push_back(s.name);
  return names;
}

GameObject* BuildMoto(eng::World& w, const MotoSpec& s) {
  const Frame f = MakeFrame(s);
  const Paintables paint = MakePaintables(s);

  GameObject* root = w.CreateObject(s.name);
  auto* rb = root->AddComponent<eng::Rigidbody>();
  rb->SetMass(s.mass);
  // The simulation holds the roll at zero while riding; a parked motorbike stands the same way.
  rb->SetConstraints(eng::kFreezeRotationZ);
  auto* moto = root->AddComponent<Moto>();
  auto* bike = root->AddComponent<BikeControl>();
  // The workshop's orbit camera sizes its view from the motorbike's extent.
  root->AddComponent<Vexor_CameraConfig>();
  moto->idMoto = s.idMoto;
  moto->bikeControlScript = bike;
  moto->motoMesh.rigidbodyMoto = rb;

  // The body's collider: clear of the ground and of the wheels' rays (a wheel never
  // sees its own motorbike's colliders).
  GameObject* colisor = Node(w, root, "ColisorMoto", {0, (0.3f + f.seatY) * 0.5f, -0.05f});
  auto* box = colisor->AddComponent<eng::BoxCollider>();
  box->SetSize({0.4f, f.seatY - 0.3f, s.wheelBase - 0.2f});
  moto->motoMesh.coliderMoto = {colisor};
  // The tyres stand out past the body's box, and the wheels' rays touch only the ground:
  // a bumper over each tyre's part beyond the box keeps the tyres out of walls. The
  // bumpers add no mass (the handling was tuned on the body's box alone), carry no tag
  // (the city's zones meet the body's collider once) and lie on the ridden motorbike's
  // layer, as the wheels' colliders do, so the cameras look past them. They cover only
  // what the box does not: at a crash into a wall the box takes the blow as before.
  GameObject* parachoque = Node(w, root, "ParachoqueMoto", {0, (0.3f + f.seatY) * 0.5f, 0});
  const float boxFront = -0.05f + (s.wheelBase - 0.2f) * 0.5f, boxBack = -0.05f - (s.wheelBase - 0.2f) * 0.5f;
  for (const auto& [from, to] : {std::pair{boxFront, f.zf + f.rf}, std::pair{f.zr - f.rb, boxBack}}) {
    auto* pneu = parachoque->AddComponent<eng::BoxCollider>();
    pneu->SetCenter({0, 0, (from + to) * 0.5f});
    pneu->SetSize({f.tyre, f.seatY - 0.3f, to - from});
    pneu->SetMassless(true);
  }
  parachoque->SetLayer(GameController_Tarvesk::kLayerMotoPilotada);

  // The visible body pivots about the rear tyre's contact: leaning rolls it about the
  // line through both contacts, a wheelie pitches it about the rear one.
  GameObject* mainBody = Node(w, root, "MainBody", {0, 0, f.zr});
  bike->bikeSetting.MainBody = mainBody;

  BuildBody(w, mainBody, s, f, paint, *moto);
  BuildSteering(w, mainBody, s, f, paint, *moto, *bike);
  BuildRear(w, mainBody, s, f, paint, *moto, *bike);
  BuildWing(w, mainBody, s, f, paint, *moto);

  auto* piscas = mainBody->AddComponent<eng::Animator>();
  piscas->SetController(IndicatorController());
  moto->sinalizadoresMoto.piscasAnimator = piscas;
  moto->sinalizadoresMoto.temPisca = true;
  moto->sinalizadoresMoto.corFarol = Color::FromBytes(255, 246, 206);

  // Engine-sound variants: one child per exhaust note, at the silencer, each with its
  // synthesiser and the bridge that feeds it from the simulation.
  const Vec3 silencer{0.17f, 0.38f, -0.55f};
  GameObject* roncos = Node(w, root, "Roncos", silencer);
  for (size_t k = 0; k < sounds::RoncoNames().size(); ++k)
    Node(w, roncos, "Ronco" + sounds::RoncoNames()[k], silencer)->SetActive(static_cast<int>(k) == s.roncoInit);
  moto->ronco.roncosMoto = roncos;
  moto->ronco.roncoInit = s.roncoInit;
  AddEngineSound(*root, s.name, s.roncoInit);
  moto->rodas.rodaInit = s.rodaInit;

  Anchors(w, root, mainBody, s, f, *moto);
  // The body collider's tag and the mount zone beside the motorbike.
  ui::PrepareMotoForRiding(w, *root, *moto);

  // Sounds: the crash and the impact (their clips come with the sound set-up).
  GameObject* sons = Node(w, root, "Sons", {0, 0.5f, 0});
  auto* crash = sons->AddComponent<eng::AudioSource>();
  crash->SetPlayOnAwake(false);
  crash->SetSpatialBlend(1);
  moto->crashSound = crash;
  auto* impacto = sons->AddComponent<eng::AudioSource>();
  impacto->SetPlayOnAwake(false);
  impacto->SetSpatialBlend(1);
  bike->bikeSounds.lowCrash = impacto;

  TuneSimulation(*bike, s);
  bike->bikeParticles.brakeParticlePrefab = kFumacaPneuPath;
  // The clips of the crash and impact sources and of every ground surface.
  content::AddVehicleSounds(*root);
  return root;
}

eng::GameObject* BuildFumacaPneu(eng::World& w) {
  GameObject* go = w.CreateObject("FumacaPneu");
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  // Off until a wheel skids or rolls on a loose surface: the motorbike switches the
  // emission and sets the colour of the surface.
  ps->emission.enabled = false;
  ps->emission.rateOverTime = 40;
  ps->startLifetime = 1.2f;
  ps->startSpeed = 0.4f;
  ps->startVelocity = {0, 0.5f, 0};  // m/s, drifting up from the tyre
  ps->startSize = 0.3f;
  ps->endSizeMultiplier = 4;
  ps->endAlpha = 0;
  ps->coneAngle = 60;
  ps->shapeRadius = 0.15f;
  ps->gravityModifier = -0.03f;
  ps->startColor = Color(0.8f, 0.8f, 0.8f, 0.6f);
  ps->maxParticles = 96;
  ps->simulationSpace = eng::SimulationSpace::World;  // a trail left on the road
  return go;
}

void RegisterMotos() {
  eng::Resources::Register(kFumacaPneuPath, [](eng::World& w) { return BuildFumacaPneu(w); });
  for (const MotoSpec& s : MotoSpecs()) {
    const MotoSpec copy = s;
    eng::Resources::Register(MotoPath(s), [copy](eng::World& w) { return BuildMoto(w, copy); });
  }
}

}  // namespace content::motos
