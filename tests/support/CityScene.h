#pragma once
// The city scene ("MapaNovo") loaded headless for the tests that play in it: the scene
// loads and settles, the game's single instances are found, and the rider mounts on
// demand through the game controller's own mount (the mount clip's events seat the
// rider). A fixture derives from ::testing::Test and this, and calls LoadCity() in SetUp:
//
//   class RevsTest : public ::testing::Test, protected testsupport::CityScene {
//    protected:
//     RevsTest() : CityScene({.frame = 0.04}) {}
//     void SetUp() override { LoadCity(); }
//   };
#include "TestWorld.h"

class BikeControl;
class GameController_Tarvesk;
class Moto;
class PersonagemController;

namespace testsupport {

struct CitySceneOptions {
  double frame = 1.0 / 60.0;  // s per frame of Run and of the waits
  double settle = 1.0;        // s run after loading, before the test starts
  // A fresh in-memory preferences store for this test (closed when it ends), and the
  // test's world made current before loading.
  bool freshPrefs = false;
};

class CityScene {
 public:
  explicit CityScene(CitySceneOptions options = {});
  ~CityScene();
  CityScene(const CityScene&) = delete;
  CityScene& operator=(const CityScene&) = delete;

  // Loads the city and settles; fails the test (fatally) when the scene or one of the
  // single instances is missing.
  void LoadCity();
  // Mounts through the game controller and waits up to `seconds` for the rider to take
  // control; fails the test (fatally) when the rider never does.
  void Mount(double seconds = 10.0);
  // Runs frames of the fixture's length for `seconds`.
  void Run(double seconds) { tw.Run(seconds, options_.frame); }
  double frame() const { return options_.frame; }

  TestWorld tw;
  GameController_Tarvesk* gc = nullptr;
  BikeControl* bike = nullptr;
  Moto* moto = nullptr;
  PersonagemController* holder = nullptr;

 private:
  CitySceneOptions options_;
};

}  // namespace testsupport
