#include "content/city/Lighting.h"

#include <string>

#include "content/city/City.h"
#include "content/city/CityMaterials.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneLighting.h"

namespace content {

using eng::Color;

namespace {

struct LightingLook {
  const char* sunName;
  Color sunColor;
  float sunIntensity;
  eng::Vec3 sunEuler;  // degrees: pitch below the horizon, then heading
  eng::LightShadows shadows;
  Color ambient;
  Color fogColor;
  float fogStart, fogEnd;  // metres (linear fog)
  bool lampsOn;
};

// Mid-morning: a warm sun from the east-south-east, high enough to light the streets between
// the blocks and low enough that a motorbike's shadow reaches out beside it; light haze over
// the far blocks.
const LightingLook kDay{"Sol",
                        Color(1.0f, 0.95f, 0.86f),
                        1.15f,
                        {42, -62, 0},
                        eng::LightShadows::Soft,
                        Color(0.46f, 0.5f, 0.58f),
                        Color(0.74f, 0.81f, 0.89f),
                        180,
                        1100,
                        false};
// Night: a faint bluish moon, dark ambient, close dark-blue fog; the street lights do the work.
const LightingLook kNight{"Lua",
                          Color(0.55f, 0.63f, 0.85f),
                          0.22f,
                          {62, 150, 0},
                          eng::LightShadows::None,
                          Color(0.1f, 0.12f, 0.2f),
                          Color(0.04f, 0.05f, 0.09f),
                          40,
                          520,
                          true};

constexpr float kStreetLightRange = 18.0f;  // metres: reaches the far lane of a 12 m street
constexpr float kStreetLightIntensity = 1.6f;

eng::MaterialPtr MakeSky(const char* name, Color zenith, Color horizon, Color ground, float sunSize, float exposure,
                         float stars) {
  auto m = eng::Material::Create(name, "Skybox/Procedural");
  m->SetColor("_SkyTint", zenith);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_GroundColor", ground);
  m->SetFloat("_SunSize", sunSize);
  m->SetFloat("_Exposure", exposure);
  m->SetFloat("_Stars", stars);
  return m;
}

// The city's lamp heads share one material; light or darken it. Over another scene (the
// handling bench) there are no street lamps to set.
void SetLamps(eng::World& w, bool on) {
  const eng::Scene* cityScene = w.GetSceneByName(kCityScene);
  if (!cityScene || !cityScene->isLoaded()) return;
  eng::GameObject* city = w.Find("Cidade");
  if (!city) {
    eng::LogOnce("lighting:no-city", "lighting scene: no city ('Cidade') loaded; street lamps left as they are");
    return;
  }
  for (eng::MeshRenderer* r : city->GetComponentsInChildren<eng::MeshRenderer>(true))
    for (const eng::MaterialPtr& m : r->sharedMaterials())
      if (m && m->name == city::kLampMaterialName) {
        m->SetColor(on ? city::kLampOn : city::kLampOff);
        return;  // shared by every chunk
      }
}

void BuildLighting(eng::World& w, const LightingLook& look, const eng::MaterialPtr& sky) {
  eng::GameObject* sunObj = w.CreateObject(look.sunName);
  sunObj->transform().SetRotation(eng::Euler(look.sunEuler));
  auto* sun = sunObj->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  sun->color = look.sunColor;
  sun->intensity = look.sunIntensity;
  sun->shadows = look.shadows;
  sun->shadowStrength = 0.75f;

  eng::GameObject* settings = w.CreateObject("Iluminacao");
  auto* lit = settings->AddComponent<eng::SceneLighting>();
  lit->ambientLight = look.ambient;
  lit->fog = true;
  lit->fogMode = eng::FogMode::Linear;
  lit->fogColor = look.fogColor;
  lit->fogStartDistance = look.fogStart;
  lit->fogEndDistance = look.fogEnd;
  lit->skybox = sky;
  lit->sun = sun;

  SetLamps(w, look.lampsOn);
  if (!look.lampsOn) return;
  eng::GameObject* group = w.CreateObject("LuzesDaRua");
  int i = 0;
  for (const eng::Vec3& p : CityStreetLights()) {
    eng::GameObject* go = w.CreateObject("Luz_" + std::to_string(i++));
    go->transform().SetParent(&group->transform(), false);
    go->transform().SetPosition(p - eng::Vec3(0, 0.3f, 0));  // just under the head
    auto* l = go->AddComponent<eng::Light>();
    l->type = eng::LightType::Point;
    l->color = city::kLampOn;
    l->intensity = kStreetLightIntensity;
    l->range = kStreetLightRange;
  }
}

}  // namespace

eng::MaterialPtr DaySkybox() {
  static const eng::MaterialPtr sky = MakeSky("CeuDia", Color(0.32f, 0.53f, 0.88f), Color(0.78f, 0.85f, 0.92f),
                                              Color(0.42f, 0.4f, 0.37f), 0.045f, 1.2f, 0.0f);
  return sky;
}

eng::MaterialPtr NightSkybox() {
  static const eng::MaterialPtr sky = MakeSky("CeuNoite", Color(0.01f, 0.015f, 0.05f), Color(0.07f, 0.08f, 0.14f),
                                              Color(0.02f, 0.02f, 0.025f), 0.02f, 0.6f, 0.6f);
  return sky;
}

void RegisterLightingScenes() {
  eng::SceneRegistry::Register("Manha", [](eng::World& w) { BuildLighting(w, kDay, DaySkybox()); });
  eng::SceneRegistry::Register("Noite", [](eng::World& w) { BuildLighting(w, kNight, NightSkybox()); });
}

}  // namespace content
