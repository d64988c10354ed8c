/*
 * Checks what the game controller sets up in its first frame: references, camera targets, mounted
 * objects, the fade and the exhaust distortion. `Build()` creates a character holder, a motorbike
 * and a controller that has its own scene objects but no link to the other two; `Start()` then
 * runs one frame, and the tests read the links the controller made. Preferences must be written
 * before `Start()`, and each `SetUp()` begins with a new in-memory store and world. Objects are
 * built with telling poses and states, so that a step the controller leaves out shows up in a
 * check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/kits/CameraRig.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Projector.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// Creates an object whose `at` is local to `parent`, or a world position when there is no parent.
// The tilted rotation matters to `ExpectMountedOn()`: an object that was reparented without having
// its local pose reset still carries it and fails the check.
GameObject* Node(eng::World& w, const std::string& name, GameObject* parent = nullptr, Vec3 at = Vec3(0)) {
  GameObject* go = w.CreateObject(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalRotation(eng::Euler(10, 20, 30));  // anything but the identity
  return go;
}

// The hub with its scene references, a character holder and a motorbike model with
// the anchors they meet at.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
  }
  void TearDown() override { world.reset(); }

  void Build() {
    eng::World& w = *world;
    // The scope is a named local so that it lasts until `Build()` returns; an unnamed temporary
    // would end on this very line.
    eng::World::BuildScope scope(w);
    w.CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();

    // The character holder, on the character object.
    player = Node(w, "Piloto", nullptr, {5, 0, 5});
    holder = player->AddComponent<PersonagemController>();
    player->AddComponent<eng::CharacterController>();
    player->AddComponent<OstrikCharacter::Character>();
    player->AddComponent<eng::Animator>();
    holder->personagem.player = player;
    holder->playerIKs = Node(w, "playerIKs", player);
    PersonagemController::IK& t = holder->ik;
    // Each pair holds the address of a reference field and the object name for it, so the loop
    // fills the eight fields in place. The objects get a non-zero offset, which a later mount has
    // to clear.
    for (const auto& [ref, name] : std::initializer_list<std::pair<eng::Ref<GameObject>*, const char*>>{
             {&t.HandIKL, "HandIKL"}, {&t.HandPoleL, "HandPoleL"}, {&t.HandIKR, "HandIKR"}, {&t.HandPoleR, "HandPoleR"},
             {&t.LegIKL, "LegIKL"},   {&t.LegPoleL, "LegPoleL"},   {&t.LegIKR, "LegIKR"},   {&t.LegPoleR, "LegPoleR"}})
      *ref = Node(w, name, holder->playerIKs.get(), {0.1f, 1, 0});
    holder->cameraAux.seguir01 = Node(w, "Seguir01", player);
    holder->cameraAux.focus01 = Node(w, "Focus01", player);
    holder->cameraAux.seguir02 = Node(w, "Seguir02", player);
    holder->cameraAux.focus02 = Node(w, "Focus02", player);
    holder->sombra.projetorSombra = Node(w, "Sombra", player)->AddComponent<eng::Projector>();

    // The motorbike: model, simulation and rigid body with their anchors.
    GameObject* root = Node(w, "Moto", nullptr, {0, 0, 10});
    auto* rb = root->AddComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    moto = root->AddComponent<Moto>();
    bike = root->AddComponent<BikeControl>();
    // The id becomes the suffix of the preference key: the distortion test stores this motorbike's
    // value under `RoncoDistocido3`.
    moto->idMoto = 3;
    moto->bikeControlScript = bike;
    moto->motoMesh.rigidbodyMoto = rb;
    BikeControl::ConnectWheel& cw = bike->bikeWheels.wheels;
    cw.AxleFront = Node(w, "EixoFrente", root, {0, 0.3f, 0.7f});
    cw.wheelFront = Node(w, "RodaFrente", cw.AxleFront.get());
    cw.AxleBack = Node(w, "EixoTras", root, {0, 0.3f, -0.7f});
    cw.wheelBack = Node(w, "RodaTras", cw.AxleBack.get());
    moto->player.posPlayerFora = Node(w, "PosPlayerFora", root, {-0.8f, 0, 0});
    moto->player.posPlayerDentro = Node(w, "PosPlayerDentro", root, {0, 0.8f, 0});
    moto->cameras.camPrimeiraPessoa = Node(w, "AncoraPrimeiraPessoa", root, {0, 1.5f, 0});
    moto->cameras.camDeLado = Node(w, "AncoraDeLado", root, {1.5f, 0.8f, 0});
    moto->cameras.focoCamera = Node(w, "FocoCamera", root, {0, 0.9f, 0});
    Moto::IK& a = moto->ik;
    // The anchors have the same field names as the character's limb targets, with an "a" before
    // the object names so that failure traces tell the two sets apart.
    for (const auto& [ref, name] : std::initializer_list<std::pair<eng::Ref<GameObject>*, const char*>>{
             {&a.HandIKL, "aHandIKL"}, {&a.HandPoleL, "aHandPoleL"}, {&a.HandIKR, "aHandIKR"}, {&a.HandPoleR, "aHandPoleR"},
             {&a.LegIKL, "aLegIKL"},   {&a.LegPoleL, "aLegPoleL"},   {&a.LegIKR, "aLegIKR"},   {&a.LegPoleR, "aLegPoleR"}})
      *ref = Node(w, name, root, {0.2f, 0.5f, 0.3f});

    // The hub and what its records point to.
    gc = w.CreateObject("GameController")->AddComponent<GameController_Tarvesk>();
    mixer = eng::AudioMixer::Create("Teste");
    // The controller and the tests reach the effect through this exposed name, so it has to match
    // the string used in the distortion test.
    mixer->ExposeParameter("distorcerRonco", mixer->AddGroup("Ronco"), eng::MixerEffect::Distortion);
    gc->audioMixerRoncoMoto = mixer;
    gc->fade = Node(w, "Fade");
    // Switched off here so that finding the fade active after `Start()` proves that the controller
    // turned it on.
    gc->fade->SetActive(false);
    gc->canvasMoto = Node(w, "CanvasMoto");
    GameObject* camPersonagem = Node(w, "CameraPersonagem");
    gc->playerComponentes.cameraPersonagem = camPersonagem;
    // Placed far from the character at (5, 0, 5), so the listener can only end up there by being
    // moved.
    gc->playerComponentes.audioListner = Node(w, "AudioListener", nullptr, {50, 50, 50});
    // Sets the camera alone. `follow` and `lookAt` stay unset, because the wiring test expects the
    // controller to fill them.
    auto rig = [&](const char* name, GameObject* cam) {
      GameObject* go = Node(w, name);
      go->AddComponent<eng::FreeLookRig>()->camera = cam;
      return go;
    };
    gc->playerComponentes.VisaoCam01 = rig("VisaoCam01", camPersonagem);
    gc->playerComponentes.VisaoCam02 = rig("VisaoCam02", camPersonagem);
    GameObject* camNormal = Node(w, "CamNormal");
    gc->camerasMoto.camNormal = camNormal;
    gc->camerasMoto.visao1FreeLook = rig("Visao1FreeLook", camNormal);
    gc->camerasMoto.visao2FreeLook = rig("Visao2FreeLook", camNormal);
    gc->camerasMoto.camPrimeiraPessoa = Node(w, "CamPrimeiraPessoa");
    gc->camerasMoto.camDeLado = Node(w, "CamDeLado");
  }
  void Start() { world->Step(1.0 / 60); }

  // An item counts as mounted when its parent is the anchor and its local pose is zero offset with
  // the identity rotation. The fatal assertion returns from this helper alone, which guards the
  // dereferences below while the calling test carries on.
  static void ExpectMountedOn(const eng::Ref<GameObject>& item, const eng::Ref<GameObject>& anchor) {
    ASSERT_TRUE(item && anchor);
    SCOPED_TRACE(item->name);
    EXPECT_EQ(item->transform().parent(), &anchor->transform());
    EXPECT_LT(glm::length(item->transform().localPosition()), 1e-6f);
    EXPECT_LT(eng::Angle(item->transform().localRotation(), eng::Quat(1, 0, 0, 0)), 1e-3f);
  }

  std::unique_ptr<eng::World> world;
  GameObject* player = nullptr;
  PersonagemController* holder = nullptr;
  Moto* moto = nullptr;
  BikeControl* bike = nullptr;
  GameController_Tarvesk* gc = nullptr;
  eng::AudioMixerPtr mixer;
};

// Compares the controller's references with the objects `Build()` created. `Build()` assigns none
// of the references checked first, so a match means that the controller looked them up itself.
TEST_F(StartupTest, WiresCamerasLimbTargetsListenerAndTheMotorbikesParts) {
  Build();
  Start();
  // References taken from the two single instances.
  EXPECT_EQ(gc->posPlayerFora.get(), moto->player.posPlayerFora.get());
  EXPECT_EQ(gc->posPlayerDentro.get(), moto->player.posPlayerDentro.get());
  EXPECT_EQ(gc->playerComponentes.player.get(), player);
  EXPECT_EQ(gc->playerComponentes.playerCharacterController.get(), player->GetComponent<eng::CharacterController>());
  EXPECT_EQ(gc->playerComponentes.playerCharacter.get(), player->GetComponent<OstrikCharacter::Character>());
  EXPECT_EQ(gc->playerComponentes.AnimPlayer.get(), player->GetComponent<eng::Animator>());
  EXPECT_EQ(gc->playerComponentes.ShadowPlayer.get(), holder->sombra.projetorSombra.get());
  EXPECT_EQ(gc->bikeControl.get(), bike);
  EXPECT_EQ(gc->rigidbodyMoto.get(), moto->motoMesh.rigidbodyMoto.get());
  EXPECT_NE(gc->saveControllerMoto.get(), nullptr);

  // The rigs' targets.
  const struct {
    // Each row names a rig with the two targets it should have. The character's rigs each use
    // their own numbered pair, while both motorbike rigs follow the motorbike's root and look at
    // the same focus object.
    eng::Ref<GameObject> rig, follow, lookAt;
  } rigs[] = {{gc->playerComponentes.VisaoCam01, holder->cameraAux.seguir01, holder->cameraAux.focus01},
              {gc->playerComponentes.VisaoCam02, holder->cameraAux.seguir02, holder->cameraAux.focus02},
              {gc->camerasMoto.visao1FreeLook, eng::Ref<GameObject>(&moto->gameObject()), moto->cameras.focoCamera},
              {gc->camerasMoto.visao2FreeLook, eng::Ref<GameObject>(&moto->gameObject()), moto->cameras.focoCamera}};
  for (const auto& r : rigs) {
    SCOPED_TRACE(r.rig->name);
    auto* fl = r.rig->GetComponent<eng::FreeLookRig>();
    EXPECT_EQ(fl->follow.get(), r.follow.get());
    EXPECT_EQ(fl->lookAt.get(), r.lookAt.get());
  }

  // The hierarchy after the start-up.
  ExpectMountedOn(gc->playerComponentes.audioListner, eng::Ref<GameObject>(player));
  ExpectMountedOn(gc->camerasMoto.camPrimeiraPessoa, moto->cameras.camPrimeiraPessoa);
  ExpectMountedOn(gc->camerasMoto.camDeLado, moto->cameras.camDeLado);
  const PersonagemController::IK& t = holder->ik;
  const Moto::IK& a = moto->ik;
  // Pairs each limb target of the character with the motorbike anchor of the same name, so a
  // left/right or hand/leg mix-up fails on the parent check.
  const std::pair<eng::Ref<GameObject>, eng::Ref<GameObject>> limbs[] = {
      {t.HandIKL, a.HandIKL}, {t.HandPoleL, a.HandPoleL}, {t.HandIKR, a.HandIKR}, {t.HandPoleR, a.HandPoleR},
      {t.LegIKL, a.LegIKL},   {t.LegPoleL, a.LegPoleL},   {t.LegIKR, a.LegIKR},   {t.LegPoleR, a.LegPoleR}};
  for (const auto& [target, anchor] : limbs) ExpectMountedOn(target, anchor);
  // The controller keeps its own set of limb references; they must point at the same objects,
  // since `RemoveIKMoto()` is later checked through that set.
  EXPECT_EQ(gc->ik.LegPoleR.get(), t.LegPoleR.get());

  // The listener walks with the character; the riding cameras ride with the motorbike.
  player->transform().SetPosition({20, 0, -3});
  // With a zero local offset the listener's world position equals the character's, so moving the
  // parent to (20, 0, -3) must carry it there.
  EXPECT_LT(glm::length(gc->playerComponentes.audioListner->transform().position() - Vec3(20, 0, -3)), 1e-5f);
  moto->transform().SetPosition({0, 0, 40});
  // Compared with the anchor's own world position, because the tilted motorbike root rotates the
  // anchor's offset of (1.5, 0.8, 0).
  EXPECT_LT(glm::length(gc->camerasMoto.camDeLado->transform().position() -
                        moto->cameras.camDeLado->transform().position()), 1e-5f);

  // On foot and riding-ready.
  EXPECT_FALSE(gc->canvasMoto->activeSelf());
  EXPECT_FALSE(gc->moverParaDentro);
  EXPECT_FALSE(gc->moverParaFora);
  EXPECT_EQ(gc->Switch, 0);
}

// The frame run by `Start()` counts as well: 1 + 170 frames make 2.85 s, with the fade still on,
// and 12 more make 183 frames or 3.05 s, just past the limit.
TEST_F(StartupTest, TheFadeShowsForThreeSecondsOfSceneTime) {
  Build();
  Start();
  EXPECT_TRUE(gc->fade->activeSelf());
  world->RunFrames(170, 1.0 / 60);  // 2.85 s
  EXPECT_TRUE(gc->fade->activeSelf());
  world->RunFrames(12, 1.0 / 60);
  EXPECT_FALSE(gc->fade->activeSelf());
}

TEST_F(StartupTest, TheExhaustDistortionIsTheStoredValueOfThisMotorbikeOrZero) {
  // -1 marks the pass in which nothing is stored for this motorbike; the expected distortion is
  // then 0.
  for (float stored : {-1.0f, 0.6f}) {
    SCOPED_TRACE(stored);
    SetUp();
    if (stored >= 0) eng::PrefStore::SetFloat("RoncoDistocido3", stored);
    // Present in both passes, so a lookup that ignores the motorbike's id would give 0.9 instead
    // of 0 or 0.6.
    eng::PrefStore::SetFloat("RoncoDistocido4", 0.9f);  // another motorbike's
    Build();
    // Starts the parameter at a value that neither pass expects. Without it, the pass expecting 0
    // could succeed although the controller never wrote to the mixer.
    mixer->SetFloat("distorcerRonco", 0.33f);
    Start();
    float v = -1;
    ASSERT_TRUE(mixer->GetFloat("distorcerRonco", v));
    EXPECT_FLOAT_EQ(v, stored >= 0 ? stored : 0.0f);
    TearDown();
  }
}

// Start-up has already mounted the targets on the motorbike, so this checks the way back: all
// eight must hang under `playerIKs` with their local pose cleared again.
TEST_F(StartupTest, RemovingTheLimbTargetsPutsThemOnTheCharactersHolder) {
  Build();
  Start();
  gc->RemoveIKMoto();
  for (const auto& t : {gc->ik.HandIKL, gc->ik.HandPoleL, gc->ik.HandIKR, gc->ik.HandPoleR, gc->ik.LegIKL,
                        gc->ik.LegPoleL, gc->ik.LegIKR, gc->ik.LegPoleR})
    ExpectMountedOn(t, holder->playerIKs);
}

TEST_F(StartupTest, TheInstanceIsEmptyOnceTheControllerIsGoneOrTheNextOne) {
  Build();
  Start();
  EXPECT_EQ(GameController_Tarvesk::Instance(), gc);
  world->Destroy(&gc->gameObject());
  // The instance is checked after a further frame, which gives the requested destruction time to
  // take place.
  world->Step(1.0 / 60);
  EXPECT_EQ(GameController_Tarvesk::Instance(), nullptr);
  auto* next = world->CreateObject("OutroGameController")->AddComponent<GameController_Tarvesk>();
  // No frame runs between adding the component and this check, so the new controller has to
  // register itself as soon as it is added.
  EXPECT_EQ(GameController_Tarvesk::Instance(), next);
}

}  // namespace
