/*
 * Builds the set the menu looks at: a lit room, one stand with a motorbike for each template name,
 * and a camera. BuildShowroom lays the room first, then gives each name a showcase object that
 * parents the stand, its rim and the instantiated motorbike, which SoParaExibir switches from
 * riding to display. The showcases share the world origin and are returned active, so showing one
 * at a time is left to the holder of the list. The templates must be registered under "Motos/"
 * before this runs.
 */
#include "content/menu/Showroom.h"

#include <string>

#include "content/motos/MotoTemplate.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneLighting.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/flow/EntrarSairCarro.h"
#include "game/sound/Sonavel_mobile.h"
#include "game/sound/TrelkToSNV_Mobile.h"

namespace content::menu {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kAlturaPalco = 0.12f;  // metres: top of the stand the motorbike stands on
// Wide enough for the longest motorbike: Trilha's front tyre reaches 0.74 + 0.36 = 1.10 m from the
// centre, which leaves 0.45 m of stand.
constexpr float kRaioPalco = 1.55f;

eng::MaterialPtr Material(const char* name, Color c, float metallic, float gloss) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Metallic", metallic);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

// The piece sits at its parent's origin, or the world's without one; any offset is already in the
// mesh, through the matrix given to the builder. One builder can serve several pieces, as the
// stand and rim do.
GameObject* Peca(eng::World& w, const char* name, eng::MeshBuilder& b, const eng::MaterialPtr& m,
                 GameObject* parent = nullptr) {
  GameObject* go = w.CreateObject(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  auto* r = go->AddComponent<eng::MeshRenderer>(b.Build(name), std::vector<eng::MaterialPtr>{m});
  r->isStatic = true;
  return go;
}

void Sala(eng::World& w) {
  eng::MeshBuilder piso;
  piso.Plane({40, 40});
  Peca(w, "Piso", piso, Material("PisoShowroom", Color(0.16f, 0.17f, 0.2f), 0.0f, 0.55f));
  eng::MeshBuilder parede;
  parede.Box({40, 12, 0.3f}, eng::TRS({0, 6, -6}));
  Peca(w, "Parede", parede, Material("ParedeShowroom", Color(0.24f, 0.26f, 0.31f), 0.0f, 0.2f));

  // Key light from the front right with soft shadows and a cool fill from the left. One
  // point light only: the lowest quality lights each spot with a single one, and two
  // would meet in a visible seam across the stand.
  GameObject* sol = w.CreateObject("LuzPrincipal");
  sol->transform().SetRotation(eng::Euler({48, -140, 0}));
  auto* key = sol->AddComponent<eng::Light>();
  key->type = eng::LightType::Directional;
  key->color = Color(1.0f, 0.96f, 0.9f);
  key->intensity = 1.1f;
  key->shadows = eng::LightShadows::Soft;
  key->shadowStrength = 0.7f;
  struct Ponto {
    const char* name;
    Vec3 pos;
    Color color;
    float intensity, range;
  };
  for (const Ponto& p : {Ponto{"LuzPreenchimento", {-3.5f, 2.6f, 2.5f}, Color(0.65f, 0.75f, 1.0f), 1.3f, 9}}) {
    GameObject* go = w.CreateObject(p.name);
    go->transform().SetPosition(p.pos);
    auto* l = go->AddComponent<eng::Light>();
    l->type = eng::LightType::Point;
    l->color = p.color;
    l->intensity = p.intensity;
    l->range = p.range;
  }

  GameObject* ambiente = w.CreateObject("Iluminacao");
  auto* lit = ambiente->AddComponent<eng::SceneLighting>();
  lit->ambientLight = Color(0.36f, 0.38f, 0.44f);
  lit->fog = false;
  lit->sun = key;
}

// Leaves the template as a model to look at: the simulation off, the body held by its
// transform, the engine-sound voices silent.
void SoParaExibir(GameObject* moto) {
  if (auto* m = moto->GetComponent<Moto>()) m->motoMenu = true;
  if (auto* rb = moto->GetComponent<eng::Rigidbody>()) {
    // Peca gives the floor and stand a renderer but no collider, so a body left to gravity would
    // have nothing here to rest on.
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
  }
  if (auto* bike = moto->GetComponent<BikeControl>()) bike->SetEnabled(false);
  // `true` takes in inactive children too: the template switches off every exhaust note but its
  // default, and those voices must stay silent if their note is shown later.
  for (auto* s : moto->GetComponentsInChildren<Sonavel_mobile>(true)) s->SetEnabled(false);
  for (auto* f : moto->GetComponentsInChildren<TrelkToSNV_Mobile>(true)) f->SetEnabled(false);
  for (auto* z : moto->GetComponentsInChildren<EntrarSairCarro>(true)) z->SetEnabled(false);  // no one mounts here
}

}  // namespace

Showroom BuildShowroom(eng::World& w) {
  Showroom out;
  Sala(w);

  eng::MeshBuilder palco;
  // Centred at half its height, 0.06 m, the cylinder spans 0 to 0.12 m, so its top meets the
  // height the motorbike is placed at.
  palco.Cylinder(kRaioPalco, kAlturaPalco, 48, eng::TRS({0, kAlturaPalco / 2, 0}));
  const eng::MaterialPtr palcoMat = Material("PalcoShowroom", Color(0.62f, 0.64f, 0.68f), 0.3f, 0.6f);
  eng::MeshBuilder aro;
  aro.Torus(kRaioPalco, 0.025f, 64, 8, eng::TRS({0, kAlturaPalco, 0}));
  const eng::MaterialPtr aroMat = eng::Material::Create("AroPalco", "Unlit");
  aroMat->SetColor(Color(0.35f, 0.75f, 1.0f));

  const std::vector<std::string> nomes = motos::MotoNames();
  for (size_t i = 0; i < nomes.size(); ++i) {
    GameObject* vitrine = w.CreateObject("Vitrine_" + nomes[i]);
    Peca(w, "Palco", palco, palcoMat, vitrine);
    Peca(w, "Aro", aro, aroMat, vitrine);
    // Turned a little toward the camera, front wheel to the right of the picture.
    GameObject* moto = w.Instantiate("Motos/" + nomes[i], {0, kAlturaPalco, 0}, eng::Euler({0, 60, 0}),
                                     &vitrine->transform());
    if (moto)
      SoParaExibir(moto);
    else
      eng::LogError("menu: motorbike template 'Motos/{}' is missing; its showcase stands empty", nomes[i]);
    // Added even when the template is missing, to keep index and motorbike number equal: without
    // Trilha, slot 2 is an empty stand and Classica stays at 3.
    out.vitrines.push_back(vitrine);
  }

  out.camera = w.CreateObject("CameraMenu");
  out.camera->tag = "MainCamera";
  out.camera->transform().SetPosition({0.35f, 1.25f, 3.5f});
  out.camera->transform().LookAt({0.2f, 0.5f, 0});
  auto* cam = out.camera->AddComponent<eng::Camera>();
  cam->fieldOfView = 45;
  cam->nearClipPlane = 0.1f;
  // Covers the whole room: the farthest floor corner is about 31 m from the camera.
  cam->farClipPlane = 60;
  cam->clearFlags = eng::CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.1f, 0.11f, 0.14f);
  return out;
}

}  // namespace content::menu
