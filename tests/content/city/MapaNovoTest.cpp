/*
 * Loads the MapaNovo scene once with a prepared save and checks that the saved look, the links
 * between objects and the resting pose come out as expected. The save is written to an in-memory
 * preference store before the load, so that start-up finds it there. All the tests share that one
 * running world, reached through the Instance() accessors, and time that one test runs stays
 * elapsed for those after it. The spawn positions are recorded right after loading as the
 * reference for the later pose check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/player/PlayerTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/CameraRig.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"
#include "TestWorld.h"

namespace {

using eng::Vec3;

// The city scene loaded headless with a saved look: motorbike 2 chosen, its body painted
// blue with a metallic finish, its wheel variant 2, helmet 1 with a green shell.
class MapaNovoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tw = new testsupport::TestWorld();
    // Must come before the first Set call: the choices below then land in memory and not in a
    // store kept on disk.
    eng::PrefStore::OpenInMemory();
    SaveControllerMoto save;
    save.SetMotoEscolhida(2);
    save.SetCor("2", save.coresPeca.moto, eng::Color(0.1f, 0.2f, 0.9f));
    save.SetMetalic("2", save.coresPeca.moto, 0.8f);
    save.SetSmoothnes("2", save.coresPeca.moto, 0.6f);
    save.SetPecaMoto("2", save.pecaMoto.roda, 2);
    save.SetCapaceteEscolhido(1);
    save.SetCorCapacete("0", 1, save.coresPeca.capacete, eng::Color(0.1f, 0.8f, 0.2f));
    ASSERT_TRUE(tw->Load("MapaNovo"));
    // Two frames let the start-up code run before the tests look at its results.
    tw->Frames(2);
    spawnPos = tw->FindAny("SpawnPointMoto")->transform().position();
    playerSpawnPos = tw->FindAny("SpawnPointPlayer")->transform().position();
  }
  static void TearDownTestSuite() {
    delete tw;
    tw = nullptr;
  }
  void SetUp() override { tw->world().MakeCurrent(); }

  static inline testsupport::TestWorld* tw = nullptr;
  static inline Vec3 spawnPos{0}, playerSpawnPos{0};
};

TEST_F(MapaNovoTest, SpawnsThePlayerAndTheChosenMotorbikeWithItsSavedLook) {
  Moto* moto = Moto::Instance();
  ASSERT_NE(moto, nullptr);
  EXPECT_EQ(moto->idMoto, 2);
  EXPECT_EQ(moto->gameObject().name, "Trilha");
  // The paint is looked for on the material with the "(Instance)" suffix, which in Unity's manner
  // marks a renderer's own copy, so colouring it leaves the shared material alone.
  eng::Material* body = moto->motoMesh.skinnedMeshMoto->FindMaterial("CorMoto (Instance)");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->color(), eng::Color(0.1f, 0.2f, 0.9f));
  EXPECT_FLOAT_EQ(body->GetFloat("_Metallic"), 0.8f);
  // The smoothness saved as 0.6 arrives in the material under the name _Glossiness.
  EXPECT_FLOAT_EQ(body->GetFloat("_Glossiness"), 0.6f);
  EXPECT_EQ(moto->rodas.rodaSelecionada, 2);
  // The wheel variants are children of rodaFrente, and the saved number is the child index: with 2
  // saved, child 2 is on and child 0 is off.
  EXPECT_TRUE(moto->rodas.rodaFrente->transform().GetChild(2)->gameObject().activeSelf());
  EXPECT_FALSE(moto->rodas.rodaFrente->transform().GetChild(0)->gameObject().activeSelf());

  PersonagemController* holder = PersonagemController::Instance();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->gameObject().name, content::player::kPlayerName);
  EXPECT_EQ(holder->capacetes.capaceteSelecionado, 1);
  Capacete* helmet = Capacete::Instance();
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(helmet->gameObject().name, "Capacete1");
  eng::Material* shell = helmet->skinnedCapacete->FindMaterial("CorCapacete (Instance)");
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->color(), eng::Color(0.1f, 0.8f, 0.2f));
}

TEST_F(MapaNovoTest, TheStartUpWiresTheRidingAndOnFootObjects) {
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  ASSERT_NE(gc, nullptr);
  Moto* moto = Moto::Instance();
  PersonagemController* holder = PersonagemController::Instance();
  // The controller's references must lead to the objects of this run: the player it holds is the
  // very object that carries PersonagemController, and the first-person camera and the left hand's
  // IK target hang under the motorbike's own anchors, so that they move with it.
  EXPECT_EQ(gc->playerComponentes.player.get(), &holder->gameObject());
  EXPECT_EQ(gc->playerComponentes.audioListner->transform().parent(), &holder->transform());
  EXPECT_EQ(gc->camerasMoto.camPrimeiraPessoa->transform().parent(),
            &moto->cameras.camPrimeiraPessoa->transform());
  EXPECT_EQ(gc->ik.HandIKL->transform().parent(), &moto->ik.HandIKL->transform());
  EXPECT_EQ(gc->bikeControl.get(), moto->bikeControlScript.get());
  auto* rig = gc->playerComponentes.VisaoCam01->GetComponent<eng::FreeLookRig>();
  EXPECT_EQ(rig->follow.get(), holder->cameraAux.seguir01.get());
  // The game starts on foot, so the riding canvas is off.
  EXPECT_FALSE(gc->canvasMoto->activeSelf());
  EXPECT_EQ(moto->player.cameraPlayer->gameObject().name, "CameraPersonagem");
  // The day lighting is on top of the city.
  EXPECT_NE(tw->world().GetSceneByName("Manha"), nullptr);
}

TEST_F(MapaNovoTest, TheMotorbikeStandsOnItsWheelsAtTheSpawnPointWithTheRiderBesideIt) {
  // Five seconds give the suspension time to settle and also outlast the fade checked below.
  tw->Run(5.0);
  Moto* moto = Moto::Instance();
  const Vec3 p = moto->transform().position();
  // Drift is measured across the ground only, since the height may change as the motorbike
  // settles; it has its own window, from 2 cm below the spawn point to 20 cm above it.
  EXPECT_LT(std::hypot(p.x - spawnPos.x, p.z - spawnPos.z), 0.1f) << "drifted";
  EXPECT_GT(p.y, spawnPos.y - 0.02f) << "sank";
  EXPECT_LT(p.y, spawnPos.y + 0.2f) << "floats";
  // An up vector with a dot product of 0.99 leans about 8 degrees, so a motorbike that is tipping
  // over fails.
  EXPECT_GT(glm::dot(moto->transform().up(), Vec3(0, 1, 0)), 0.99f);
  auto* bike = moto->bikeControlScript.get();
  for (const auto& w : bike->wheelStates) EXPECT_TRUE(w.collider->isGrounded());
  // The fade is gone after 3 s.
  EXPECT_FALSE(GameController_Tarvesk::Instance()->fade->activeSelf());

  const Vec3 rider = PersonagemController::Instance()->transform().position();
  // The rider is held to the spawn point recorded at load, which also catches a character that
  // slid or fell during the five seconds.
  EXPECT_LT(glm::length(rider - playerSpawnPos), 0.5f);
  EXPECT_LT(glm::length(rider - p), 6.0f);
}

}  // namespace
