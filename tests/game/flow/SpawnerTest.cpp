/*
 * Runs the spawner for one frame in a small scene and checks which rider and motorbike appear, at
 * which pose, and what goes to analytics. The fixture registers test templates, opens an in-memory
 * preference store and builds a world with two spawn points. A test then changes the save or the
 * scene and calls `Start()`; changes must come first, because the results are read after that
 * single frame. The table tests call `SetUp()` and `TearDown()` themselves to get a fresh world
 * for each row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/SpawnController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// Templates of the test: a character holder and two motorbikes whose templates stand
// at a pose of their own (the spawner must replace it).
void RegisterTemplates() {
  // The static initialiser runs once per process, so repeated `SetUp()` calls do not register the
  // same names again.
  static const bool once = [] {
    eng::Resources::Register("Player/TestePiloto", [](eng::World& w) {
      GameObject* go = w.CreateObject("TestePiloto");
      go->AddComponent<PersonagemController>();
      return go;
    });
    for (int id : {0, 1}) {
      // `id` is captured by value because the template function runs after the loop variable is
      // gone.
      eng::Resources::Register("Motos/TesteMoto" + std::to_string(id), [id](eng::World& w) {
        GameObject* go = w.CreateObject("TesteMoto" + std::to_string(id));
        go->transform().SetPositionAndRotation({9, 9, 9}, eng::Euler(0, 45, 0));
        go->AddComponent<Moto>()->idMoto = id;
        return go;
      });
    }
    return true;
  }();
  (void)once;
}

class SpawnerTest : public ::testing::Test {
 protected:
  // May run again while a world is still alive: the assignment builds the new world before
  // destroying the old one, so `MakeCurrent()` has to follow it. `TearDown()` can repeat too,
  // since resetting an empty pointer does nothing.
  void SetUp() override {
    RegisterTemplates();
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    auto rec = std::make_unique<eng::RecordingAnalytics>();
    // The raw pointer is taken before ownership moves to the world, so the recorded events can be
    // read only until `TearDown()`.
    analytics = rec.get();
    world->services.analytics = std::move(rec);
    save = world->CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
    GameObject* p = world->CreateObject("SpawnPointPlayer");
    p->transform().SetPositionAndRotation({1, 0, 2}, eng::Euler(0, 90, 0));
    GameObject* m = world->CreateObject("SpawnPointMoto");
    m->transform().SetPositionAndRotation({3, 0.5f, -4}, eng::Euler(0, -30, 0));
    GameObject* s = world->CreateObject("SpawnController");
    spawner = s->AddComponent<SpawnController_Tarvesk>();
    spawner->nomePlayer = "TestePiloto";
    spawner->nomeMotos = {"TesteMoto0", "TesteMoto1", "Falta"};
    spawner->SpawnPointPlayer = p;
    spawner->SpawnPoint = m;
    s->AddComponent<SpawnController>();
  }
  void TearDown() override { world.reset(); }
  void Start() { world->Step(1.0 / 60); }

  std::unique_ptr<eng::World> world;
  eng::RecordingAnalytics* analytics = nullptr;
  SaveControllerMoto* save = nullptr;
  SpawnController_Tarvesk* spawner = nullptr;
};

TEST_F(SpawnerTest, OnlyWhatTheSceneLacksIsCreatedAndProgressIsReportedOnce) {
  const struct {
    bool hasPlayer, hasMoto;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasPlayer << c.hasMoto);
    SetUp();
    if (c.hasPlayer) world->CreateObject("PilotoDaCena")->AddComponent<PersonagemController>();
    if (c.hasMoto) world->CreateObject("MotoDaCena")->AddComponent<Moto>();
    Start();
    EXPECT_EQ(world->Find("TestePiloto") != nullptr, !c.hasPlayer);
    EXPECT_EQ(world->Find("TesteMoto0") != nullptr, !c.hasMoto);
    // One event is expected in all four rows, even when the scene already has both objects and
    // nothing is spawned.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "custom_progress_event");
    const auto& percent = analytics->events[0].params.at("percent");
    // The parameter holds a float widened to double: 0.4f becomes 0.4000000059604645, so an exact
    // comparison with the double 0.4 would fail.
    EXPECT_EQ(std::get<double>(percent), static_cast<double>(0.4f));
    EXPECT_EQ(std::get<double>(percent), 0.4000000059604645);
    TearDown();
  }
}

TEST_F(SpawnerTest, TheChosenMotorbikeAndThePlayerStandExactlyOnTheirSpawnPoints) {
  save->SetMotoEscolhida(1);
  Start();
  GameObject* moto = world->Find("TesteMoto1");
  ASSERT_NE(moto, nullptr);
  EXPECT_EQ(Moto::Instance(), moto->GetComponent<Moto>());
  EXPECT_EQ(spawner->motoEscolhida, 1);
  const eng::Transform& point = spawner->SpawnPoint->transform();
  // The template stands at (9, 9, 9) and the point at (3, 0.5, -4), so a motorbike left at its
  // template pose fails clearly.
  EXPECT_LT(glm::length(moto->transform().position() - point.position()), 1e-5f);
  EXPECT_LT(eng::Angle(moto->transform().rotation(), point.rotation()), 0.01f);
  GameObject* player = world->Find("TestePiloto");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(glm::length(player->transform().position() - Vec3(1, 0, 2)), 1e-5f);
  EXPECT_LT(eng::Angle(player->transform().rotation(), eng::Euler(0, 90, 0)), 0.01f);
}

TEST_F(SpawnerTest, AnUnusableSavedChoiceFallsBackToTheFirstMotorbikeAndKeepsTheKey) {
  const struct {
    bool saved;
    // With three names, 7 lies past the end and -1 before the start, while the first row saves
    // nothing at all.
    int choice;
  } cases[] = {{false, 0}, {true, 7}, {true, -1}, {true, 2}};  // 2 names a missing template
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    SetUp();
    if (c.saved) save->SetMotoEscolhida(c.choice);
    Start();
    EXPECT_NE(world->Find("TesteMoto0"), nullptr);
    // The fallback changes what is spawned, not the recorded choice: for 7, `TesteMoto0` appears
    // while `motoEscolhida` and the stored key both stay 7.
    EXPECT_EQ(spawner->motoEscolhida, c.choice);
    EXPECT_EQ(eng::PrefStore::HasKey("motoSelecionada"), c.saved);
    if (c.saved) {
      EXPECT_EQ(save->GetMotoEscolhida(), c.choice);
    }
    TearDown();
  }
}

}  // namespace
