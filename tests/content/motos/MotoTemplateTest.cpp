/*
 * Spawns motorbike templates in a headless test world and checks that model, simulation, sounds,
 * lights and rider anchors are wired to one another. The fixture puts one template on a flat
 * street and keeps pointers to its root, its Moto and its BikeControl; expected values come from
 * the MotoSpec that the test parameter selects. Some tests read the wiring straight after the
 * spawn, others first run frames or seconds because start-up, springs or a skid must take effect.
 * The MotoSetUp tests register altered builds of the first spec under paths of their own and look
 * at what waking makes of the changed settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "content/motos/MotoSpecs.h"
#include "content/motos/MotoTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/bike/BikeControl.h"
#include "game/custom/Moto.h"
#include "game/save/SaveControllerMoto.h"
#include "TestWorld.h"

namespace {

using content::motos::MotoSpec;
using content::motos::MotoSpecs;
using eng::GameObject;
using eng::Vec3;

// One template spawned on a flat street.
class MotoTemplateTest : public ::testing::TestWithParam<size_t> {
 protected:
  // Order matters: the world is made current first, and the street and the save controller exist
  // before the template wakes. A fatal failure here makes GoogleTest skip the test body, so the
  // tests use root, moto and bike without checking them again.
  void SetUp() override {
    tw.world().MakeCurrent();
    GameObject* ground = tw.world().CreateObject("Chao");
    ground->tag = "street";
    // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, the height at
    // which the motorbike is spawned. The height limits in the standing test are measured from
    // that surface.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});
    tw.world().CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
    // Spawned at the origin without rotation. Later tests rely on it when they read a world
    // position as an offset from the motorbike.
    root = tw.world().Instantiate(content::motos::MotoPath(Spec()), {0, 0, 0}, eng::Quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    moto = root->GetComponent<Moto>();
    bike = root->GetComponent<BikeControl>();
    ASSERT_NE(moto, nullptr);
    ASSERT_NE(bike, nullptr);
  }
  // The parameter is an index into MotoSpecs(), not an idMoto.
  const MotoSpec& Spec() const { return MotoSpecs()[GetParam()]; }

  // Owns the spawned objects, so the raw pointers below hold only as long as this world does.
  // GoogleTest builds a new fixture for each test, so no state passes from one template to the
  // next through these fields.
  testsupport::TestWorld tw;
  GameObject* root = nullptr;
  Moto* moto = nullptr;
  BikeControl* bike = nullptr;
};

// Compares pointers, not values: the model script and the simulation must share one Rigidbody, or
// they would act on different bodies.
TEST_P(MotoTemplateTest, RootCarriesTheModelTheSimulationAndTheBody) {
  EXPECT_EQ(moto->idMoto, Spec().idMoto);
  EXPECT_EQ(moto->bikeControlScript.get(), bike);
  EXPECT_EQ(moto->motoMesh.rigidbodyMoto.get(), root->GetComponent<eng::Rigidbody>());
  EXPECT_EQ(bike->rigidbodyMoto.get(), root->GetComponent<eng::Rigidbody>());
  EXPECT_NEAR(root->GetComponent<eng::Rigidbody>()->mass(), Spec().mass, 1e-3);
  ASSERT_EQ(moto->motoMesh.coliderMoto.size(), 1u);
  EXPECT_NE(moto->motoMesh.coliderMoto[0]->GetComponent<eng::BoxCollider>(), nullptr);
  EXPECT_EQ(Moto::Instance(), moto);
}

// Wheel order is part of the contract: index 0 is the front wheel and index 1 the rear, and the
// braking test depends on it too. The front wheel steers up to the spec's angle and is not driven;
// the rear is driven and has a steering limit of 0.
TEST_P(MotoTemplateTest, WheelCollidersAreBuiltFromTheTuning) {
  ASSERT_EQ(bike->wheelStates.size(), 2u);
  const struct {
    const char* name;
    float radius;
    bool driven;
    float maxSteer;
  } cases[] = {{"RodaFrenteWheelCollider", Spec().radiusFront, false, Spec().maxSteerAngle},
               {"RodaTrasWheelCollider", Spec().radiusBack, true, 0}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].name);
    const BikeControl::WheelState& w = bike->wheelStates[i];
    ASSERT_TRUE(w.collider);
    GameObject& go = w.collider->gameObject();
    EXPECT_EQ(go.name, cases[i].name);
    EXPECT_EQ(go.transform().parent(), &root->transform());
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f);
    // The collider takes its place along the motorbike from the visible wheel, while its x stays
    // on the centre line.
    EXPECT_NEAR(go.transform().position().z, w.wheel->transform().position().z, 1e-4);
    EXPECT_FLOAT_EQ(w.collider->radius, cases[i].radius);
    EXPECT_EQ(w.driven, cases[i].driven);
    EXPECT_FLOAT_EQ(w.maxSteer, cases[i].maxSteer);
    EXPECT_FLOAT_EQ(w.collider->suspensionDistance, Spec().suspensionDistance);
    EXPECT_FLOAT_EQ(w.collider->suspensionSpring.spring, Spec().springs);
    EXPECT_FLOAT_EQ(w.collider->suspensionSpring.damper, Spec().dampers);
    EXPECT_FLOAT_EQ(w.collider->mass, Spec().wheelWeight);
    // These friction figures are the same for both wheels and for each template, unlike the values
    // above, which follow the spec.
    EXPECT_FLOAT_EQ(w.collider->forwardFriction.asymptoteValue, 0.5f);
    EXPECT_FLOAT_EQ(w.collider->forwardFriction.extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(w.collider->forwardFriction.asymptoteSlip, 0.8f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction.asymptoteValue, 0.75f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction.extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(w.collider->sidewaysFriction.asymptoteSlip, 0.5f);
  }
}

// Every swappable part is a parent whose children are its variants, one shown.
TEST_P(MotoTemplateTest, PartsAreVariantParentsWithOneShownChild) {
  // These eight parents are required of each template. The four added below are expected only
  // where the spec says that the part can be removed.
  std::vector<std::pair<const char*, GameObject*>> parts = {
      {"front wheels", moto->rodas.rodaFrente.get()},      {"rear wheels", moto->rodas.rodaTras.get()},
      {"mudguards", moto->paralama.paralamas.get()},      {"exhausts", moto->escapamento.escapamentos.get()},
      {"grips", moto->punho.punhos.get()},                 {"left mirrors", moto->retrovisores.retrovisoresEsquerdo.get()},
      {"right mirrors", moto->retrovisores.retrovisoresDireto.get()}, {"engine sounds", moto->ronco.roncosMoto.get()}};
  if (Spec().removeAsa) parts.push_back({"wings", moto->asa.asas.get()});
  if (Spec().removeFrente) parts.push_back({"fronts", moto->frente.frentes.get()});
  if (Spec().removeRabeta) parts.push_back({"tails", moto->rabeta.rabetas.get()});
  if (Spec().removeBagageiro) parts.push_back({"racks", moto->bagageiro.bagageiros.get()});
  tw.Frames(1);  // the model applies the (empty) saved look at its start
  for (auto [what, parent] : parts) {
    SCOPED_TRACE(what);
    ASSERT_NE(parent, nullptr);
    const int n = parent->transform().childCount();
    // Two variants are the least that leaves something to swap. The count below uses activeSelf, a
    // child's own flag, so a hidden parent would not make its chosen variant count as hidden.
    EXPECT_GE(n, 2);
    int shown = 0;
    for (int i = 0; i < n; ++i) shown += parent->transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  // Front and rear wheels need equally many variants, or some front wheel would have no rear one
  // at the same index.
  EXPECT_EQ(moto->rodas.rodaFrente->transform().childCount(), moto->rodas.rodaTras->transform().childCount());
}

// The lookups use the whole string, with the "(Instance)" ending, so renaming a material in a
// template breaks this test even if the motorbike looks the same. One frame runs first so that the
// start-up look has been applied.
TEST_P(MotoTemplateTest, PaintableMaterialsCarryTheirExactNames) {
  tw.Frames(1);
  EXPECT_NE(moto->motoMesh.skinnedMeshMoto->FindMaterial("CorMoto (Instance)"), nullptr);
  for (auto& r : moto->rodas.meshRederRoda) {
    ASSERT_TRUE(r);
    // Slots count from 0, so the wheel paint must be the second material; the right name in
    // another slot still fails.
    EXPECT_EQ(r->FindMaterialSlot("CorRoda (Instance)"), 1);
  }
  ASSERT_TRUE(moto->paralama.meshRender);
  EXPECT_NE(moto->paralama.meshRender->FindMaterial("CorParalama (Instance)"), nullptr);
  ASSERT_TRUE(moto->escapamento.meshRender);
  EXPECT_NE(moto->escapamento.meshRender->FindMaterial("CorEscapamento (Instance)"), nullptr);
  if (Spec().removeFrente) {
    ASSERT_TRUE(moto->frente.meshRender);
    EXPECT_NE(moto->frente.meshRender->FindMaterial("CorMoto (Instance)"), nullptr);
  }
  // A template whose asaInit is 0 is left out here, even if its wings can be swapped.
  if (Spec().removeAsa && Spec().asaInit != 0) {
    ASSERT_TRUE(moto->asa.meshRender);
    EXPECT_NE(moto->asa.meshRender->FindMaterial("CorAsa (Instance)"), nullptr);
  }
  // Working mirrors carry the glass at the same slot on both sides.
  ASSERT_TRUE(moto->retrovisores.retrovisorDireitoMeshRender);
  ASSERT_TRUE(moto->retrovisores.retrovisorEsquerdoMeshRender);
  EXPECT_EQ(moto->retrovisores.retrovisorDireitoMeshRender->FindMaterialSlot("RetrovisorFuncional (Instance)"),
            moto->retrovisores.retrovisorEsquerdoMeshRender->FindMaterialSlot("RetrovisorFuncional (Instance)"));
}

TEST_P(MotoTemplateTest, LightsIndicatorsMirrorCameraAndAnchorsAreWired) {
  const Moto::SinalizadoresMoto& s = moto->sinalizadoresMoto;
  EXPECT_TRUE(s.temPisca);
  ASSERT_TRUE(s.piscasAnimator);
  // Parameter names are matched as text, so a name changed in the animator must be changed here as
  // well.
  for (const char* t : {"piscaesquerdo", "piscadireito", "piscaalerta", "desligado"})
    EXPECT_TRUE(s.piscasAnimator->HasParameter(t)) << t;
  ASSERT_TRUE(s.farolLight);
  ASSERT_TRUE(s.farolLensflare);
  EXPECT_FALSE(s.farolLight->enabled());  // the headlight starts off
  EXPECT_FALSE(s.farolLensflare->enabled());
  EXPECT_TRUE(s.farol && s.piscasDianteiro && s.piscasTraseiro);
  EXPECT_TRUE(s.PiscaDireitoDianteiro && s.PiscaEsquerdoDianteiro && s.PiscaDireitoTraseiro && s.PiscaEsqueroTraseiro);
  ASSERT_TRUE(s.freioTraseiro);
  // Both scripts must hold the same brake light object, so that switching it through one is seen
  // through the other.
  EXPECT_EQ(bike->bikeLights.freioTraseiro.get(), s.freioTraseiro.get());
  ASSERT_TRUE(moto->retrovisores.camRetrovisores);
  auto* cam = moto->retrovisores.camRetrovisores->GetComponent<eng::Camera>();
  ASSERT_NE(cam, nullptr);
  // The mirror camera must have a texture to draw into; without one it would have no image to give
  // the mirror glass.
  EXPECT_NE(cam->targetTexture, nullptr);

  const Moto::IK& ik = moto->ik;
  for (const auto& a : {ik.HandIKL, ik.HandPoleL, ik.HandIKR, ik.HandPoleR, ik.LegIKL, ik.LegPoleL, ik.LegIKR, ik.LegPoleR})
    EXPECT_TRUE(a);
  EXPECT_TRUE(moto->player.posPlayerFora && moto->player.posPlayerDentro);
  EXPECT_TRUE(moto->cameras.camPrimeiraPessoa && moto->cameras.camDeLado && moto->cameras.focoCamera);
  EXPECT_TRUE(bike->bikeSetting.MainBody && bike->bikeSetting.bikeSteer);
  EXPECT_TRUE(moto->hiter && moto->crashSound && bike->bikeSounds.lowCrash);
  // The rider's seat is on the leaning body, the standing point beside the motorbike.
  EXPECT_TRUE(moto->player.posPlayerDentro->transform().IsChildOf(&bike->bikeSetting.MainBody->transform()));
  // With the motorbike at the origin, world x is the sideways distance: the standing point must
  // lie more than half a unit out on the negative side.
  EXPECT_LT(moto->player.posPlayerFora->transform().position().x, -0.5f);
}

TEST_P(MotoTemplateTest, StandsStillOnItsWheels) {
  tw.Run(1.0);  // settles on its springs
  // Taken after the first second, so that settling on the springs does not count as drift.
  const Vec3 start = root->transform().position();
  tw.Run(3.0);
  const Vec3 p = root->transform().position();
  // Horizontal distance only; height has its own limits below. A shift of 0.03 in x and 0.04 in z
  // gives exactly 0.05, which is already too much.
  EXPECT_LT(std::hypot(p.x - start.x, p.z - start.z), 0.05f) << "drifted";
  EXPECT_GT(p.y, -0.02f) << "sank";
  EXPECT_LT(p.y, 0.2f) << "floats";
  for (const auto& w : bike->wheelStates) EXPECT_TRUE(w.collider->isGrounded());
  // Upright and level.
  EXPECT_GT(glm::dot(root->transform().up(), Vec3(0, 1, 0)), 0.995f);
  // The body's collider stays clear of the street.
  const auto* box = moto->motoMesh.coliderMoto[0]->GetComponent<eng::BoxCollider>();
  // Centre height less half the box height: a centre at 0.7 with a height of 0.8 gives a bottom at
  // 0.3. This holds for an upright motorbike whose box is centred on its object.
  const float bottom = moto->motoMesh.coliderMoto[0]->transform().position().y - box->size().y * 0.5f;
  EXPECT_GT(bottom, 0.1f);
}

TEST_P(MotoTemplateTest, EngineSoundsSitAtTheSilencerOnce) {
  GameObject* roncos = moto->ronco.roncosMoto.get();
  ASSERT_NE(roncos, nullptr);
  ASSERT_GT(roncos->transform().childCount(), 0);
  // The silencer is a short way behind and beside the rear axle, never farther out
  // than the motorbike itself.
  const Vec3 silencer = roncos->transform().position();
  // Distance from the world origin, which is also where the motorbike was spawned.
  EXPECT_LT(glm::length(silencer), 1.0f);
  // The offset belongs to the parent alone. A child that applied it again would sit as far from
  // the parent as the parent sits from the origin.
  for (eng::Transform* child : roncos->transform().children())
    EXPECT_LT(glm::length(child->position() - silencer), 1e-4f) << child->gameObject().name;
}

TEST_P(MotoTemplateTest, CrashImpactAndEverySurfaceHaveTheirClips) {
  ASSERT_TRUE(moto->crashSound);
  EXPECT_NE(moto->crashSound->clip(), nullptr);
  ASSERT_TRUE(bike->bikeSounds.lowCrash);
  EXPECT_NE(bike->bikeSounds.lowCrash->clip(), nullptr);
  ASSERT_FALSE(bike->bikeSetting.hitGround.empty());
  for (const BikeControl::HitGround& g : bike->bikeSetting.hitGround) {
    EXPECT_NE(g.brakeSound, nullptr) << g.tag;
    EXPECT_NE(g.groundSound, nullptr) << g.tag;
  }
}

TEST_P(MotoTemplateTest, AHardBrakeAtSpeedSmokesAndSoundsAtTheRearWheel) {
  ASSERT_FALSE(bike->bikeParticles.brakeParticlePrefab.empty());
  tw.Run(0.5, 0.02);
  auto* rb = root->GetComponent<eng::Rigidbody>();
  bike->activeControl = true;
  // The speed is set directly after the motorbike has settled, so the test needs no run-up. At 15
  // units per second the loop below covers at most about 9 units, well within the street.
  rb->SetVelocity(root->transform().forward() * 15.0f);
  // The touch controls write the hand brake straight into the simulation.
  bike->controlMode = ControlMode::touch;
  bike->brake = true;
  bool smoking = false, sounding = false;
  // At most 30 runs of 0.02 s, or 0.6 s. Each flag stays set once seen, so smoke and sound need
  // not occur in the same step. The rear effect object is fetched anew each time because it may
  // not be there yet.
  for (int i = 0; i < 30 && !(smoking && sounding); ++i) {
    tw.Run(0.02, 0.02);
    if (GameObject* rear = bike->wheelParticles[1].get()) {
      auto* ps = rear->GetComponent<eng::ParticleSystem>();
      auto* src = rear->GetComponent<eng::AudioSource>();
      smoking = smoking || (ps && ps->emission.enabled);
      sounding = sounding || (src && src->isPlaying() && src->clip() != nullptr);
    }
  }
  EXPECT_TRUE(smoking) << "the rear wheel's smoke is on";
  EXPECT_TRUE(sounding) << "the skid clip plays";
}

TEST_P(MotoTemplateTest, TheOutsideMountingPointCarriesItsTrigger) {
  GameObject* fora = moto->player.posPlayerFora.get();
  ASSERT_NE(fora, nullptr);
  EXPECT_EQ(fora->name, "Pos_Player_Fora");
  auto* box = fora->GetComponent<eng::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // A trigger reports overlaps without pushing back, so the mounting point cannot block the rider
  // or the motorbike.
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(fora->layer(), eng::Layers::kIgnoreRaycast) << "the crash ray and the camera arm pass through it";
}

// Range leaves out its end, so this covers indices 0 to 3; a fifth spec is tested only once the
// bound is raised. The spec name becomes part of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllTemplates, MotoTemplateTest, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& i) { return MotoSpecs()[i.param].name; });

TEST(MotoTemplates, FourTemplatesAreRegisteredWithDistinctNumbers) {
  testsupport::TestWorld tw;
  std::set<int> ids;
  for (const MotoSpec& s : MotoSpecs()) {
    EXPECT_TRUE(eng::Resources::Exists("Motos/" + s.name)) << s.name;
    ids.insert(s.idMoto);
  }
  // At least four, because the suite above indexes the first four specs. More are allowed.
  EXPECT_GE(MotoSpecs().size(), 4u);
  // A set drops duplicates: numbers 1, 2, 2 would leave two ids for three specs and fail.
  EXPECT_EQ(ids.size(), MotoSpecs().size());
  EXPECT_EQ(content::motos::MotoNames().front(), MotoSpecs().front().name);
}

}  // namespace

namespace {

// A template changed before it wakes (the resource factory runs inside a build scope).
void RegisterVariant(const std::string& path, std::function<void(BikeControl&)> change) {
  // The change is captured by value because the factory runs later, at Instantiate, when the
  // arguments of this call are gone.
  eng::Resources::Register(path, [change](eng::World& w) {
    eng::GameObject* root = content::motos::BuildMoto(w, MotoSpecs()[0]);
    change(*root->GetComponent<BikeControl>());
    return root;
  });
}

// The missing handlebar must not cut the set-up short: both colliders still appear, and the rest
// rotation falls back to no rotation at all.
TEST(MotoSetUp, WithoutAHandlebarTheWheelsAreStillBuiltAndTheRestRotationIsIdentity) {
  testsupport::TestWorld tw;
  RegisterVariant("Teste/SemGuidao", [](BikeControl& b) { b.bikeSetting.bikeSteer = nullptr; });
  eng::GameObject* root = tw.world().Instantiate("Teste/SemGuidao");
  ASSERT_NE(root, nullptr);
  auto* bike = root->GetComponent<BikeControl>();
  ASSERT_EQ(bike->wheelStates.size(), 2u);
  EXPECT_TRUE(bike->wheelStates[0].collider && bike->wheelStates[1].collider);
  EXPECT_LT(eng::Angle(bike->steerRestRotation, eng::Quat(1, 0, 0, 0)), 1e-4f);
}

// Gear 0 is the start in both modes, so currentGear alone does not tell neutral from engaged;
// NeutralGear does.
TEST(MotoSetUp, TheGearboxStartsInGearZeroEngagedOrInNeutral) {
  testsupport::TestWorld tw;
  RegisterVariant("Teste/Manual", [](BikeControl& b) { b.bikeSetting.automaticGear = false; });
  auto* manual = tw.world().Instantiate("Teste/Manual")->GetComponent<BikeControl>();
  EXPECT_TRUE(manual->NeutralGear);
  EXPECT_EQ(manual->currentGear, 0);
  auto* automatic = tw.world().Instantiate("Motos/" + MotoSpecs()[0].name)->GetComponent<BikeControl>();
  EXPECT_FALSE(automatic->NeutralGear);
  EXPECT_EQ(automatic->currentGear, 0);
}

// The front wheel is moved 0.3 sideways, yet its collider must stay at x = 0. The three radii
// differ on purpose: the wheels get 0.25 and 0.35, and a collider showing 0.5 would mean that the
// common radius had won.
TEST(MotoSetUp, WheelsOffTheCentreLineGetCollidersOnItAndRadiiOverrideTheCommonOne) {
  testsupport::TestWorld tw;
  RegisterVariant("Teste/Torta", [](BikeControl& b) {
    b.bikeWheels.wheels.wheelFront->transform().SetPosition(b.bikeWheels.wheels.wheelFront->transform().position() +
                                                            Vec3(0.3f, 0, 0));
    b.bikeWheels.setting.Radius = 0.5f;
    b.bikeWheels.setting.radiusFront = 0.25f;
    b.bikeWheels.setting.radiusBack = 0.35f;
  });
  auto* bike = tw.world().Instantiate("Teste/Torta")->GetComponent<BikeControl>();
  EXPECT_FLOAT_EQ(bike->wheelStates[0].collider->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(bike->wheelStates[0].collider->radius, 0.25f);
  EXPECT_FLOAT_EQ(bike->wheelStates[1].collider->radius, 0.35f);
  EXPECT_FLOAT_EQ(bike->bikeWheels.setting.radiusColider, 0.5f);
  EXPECT_FLOAT_EQ(bike->bikeWheels.setting.radiusColiderFront, 0.25f);
  EXPECT_FLOAT_EQ(bike->bikeWheels.setting.radiusColiderBack, 0.35f);
}

}  // namespace
