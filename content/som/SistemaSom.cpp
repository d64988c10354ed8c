#include "content/som/SistemaSom.h"

#include <string>

#include "content/city/City.h"
#include "content/som/Musica.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/sound/AudioSourceGetSpectrumDataExample.h"

namespace content::som {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

namespace {

// Cone travel, metres per unit of band amplitude: the kick of Musica() reads about
// 0.05, so the cone moves by up to a centimetre and a half.
constexpr float kExcursao = 0.3f;
// Spectrum bins of the cones' analysis: 48000 Hz output gives 23 Hz per bin, fine
// enough to tell the kick from the bass line.
constexpr int kBins = 1024;

GameObject* Child(eng::World& w, GameObject* parent, const std::string& name, const Vec3& at) {
  GameObject* go = w.CreateObject(name);
  go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition(at);
  return go;
}

eng::MaterialPtr Mat(const char* name, Color c, float gloss) {
  auto m = eng::Material::Create(name);
  m->SetColor(c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

void Caixa(eng::World& w, GameObject* stand, const std::string& name, float x) {
  static const auto madeira = Mat("CaixaSom", Color(0.09f, 0.09f, 0.1f), 0.3f);
  static const auto borracha = Mat("ConeSom", Color(0.2f, 0.2f, 0.22f), 0.6f);
  static const auto aro = Mat("AroSom", Color(0.7f, 0.7f, 0.74f), 0.9f);
  GameObject* caixa = Child(w, stand, name, {x, 0.8f, 0});
  caixa->AddComponent<eng::MeshRenderer>(eng::MeshBuilder().RoundedBox({0.9f, 1.6f, 0.7f}, 0.04f).Build(name),
                                         std::vector{madeira});
  caixa->AddComponent<eng::BoxCollider>()->SetSize({0.9f, 1.6f, 0.7f});

  // The woofer's rim on the front face, the cone inside it pointing out along +z; the
  // cone's own y axis is the one it pumps along.
  GameObject* rim = Child(w, caixa, "Aro", {0, -0.2f, 0.36f});
  rim->AddComponent<eng::MeshRenderer>(
      eng::MeshBuilder().Torus(0.31f, 0.03f, 32, 8, eng::TRS(Vec3(0), eng::Euler(90, 0, 0))).Build("Aro"),
      std::vector{aro});
  GameObject* cone = Child(w, caixa, "Cone", {0, -0.2f, 0.33f});
  cone->transform().SetLocalRotation(eng::Euler(90, 0, 0));
  cone->AddComponent<eng::MeshRenderer>(eng::MeshBuilder()
                                            .Cone(0.3f, 0.12f, 32, eng::TRS(Vec3(0), eng::Euler(180, 0, 0)))
                                            .Sphere(0.07f, 16, 8, eng::TRS({0, 0.04f, 0}))
                                            .Build("Cone"),
                                        std::vector{borracha});
  auto* pump = cone->AddComponent<AudioSourceGetSpectrumDataExample>();
  pump->nSamples = kBins;
  pump->excursion = kExcursao;

  GameObject* tweeter = Child(w, caixa, "Tweeter", {0, 0.5f, 0.36f});
  tweeter->AddComponent<eng::MeshRenderer>(
      eng::MeshBuilder().Cylinder(0.09f, 0.04f, 24, eng::TRS(Vec3(0), eng::Euler(90, 0, 0))).Build("Tweeter"),
      std::vector{aro});
}

}  // namespace

GameObject* BuildSistemaSom(eng::World& w, const Vec3& position, const eng::Quat& facing) {
  GameObject* stand = w.CreateObject("SistemaSom");
  stand->transform().SetPositionAndRotation(position, facing);

  GameObject* musica = Child(w, stand, "NativeMusicPicker", {0, 1.0f, 0});
  auto* src = musica->AddComponent<eng::AudioSource>();
  src->SetClip(Musica());
  src->SetLoop(true);
  src->SetPlayOnAwake(true);
  src->SetVolume(0.8f);
  src->SetSpatialBlend(1);
  src->SetRolloffMode(eng::AudioRolloffMode::Linear);
  src->SetMinDistance(6);
  src->SetMaxDistance(60);

  Caixa(w, stand, "CaixaEsquerda", -0.8f);
  Caixa(w, stand, "CaixaDireita", 0.8f);
  return stand;
}

void BuildSistemaSomCidade(eng::World& w, const CityInfo& city) {
  // Beside the pump, facing the street the rider comes from.
  const eng::Quat facing = city.gasPumpPose.rotation;
  BuildSistemaSom(w, city.gasPumpPose.position + facing * Vec3(4.5f, 0, 1.5f), facing);
}

}  // namespace content::som
