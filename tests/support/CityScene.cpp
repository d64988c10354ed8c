/*
 * Loads the city into the test's world, lets it settle, looks up the game's single instances and
 * mounts the rider on request. LoadCity must succeed before Mount, which uses the pointers it
 * fills in. Both advance the world by the frame length in the options.
 */
#include "CityScene.h"

#include "engine/prefs/PrefStore.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace testsupport {

CityScene::CityScene(CitySceneOptions options) : options_(options) {}

CityScene::~CityScene() {
  if (options_.freshPrefs) eng::PrefStore::Close();
}

void CityScene::LoadCity() {
  if (options_.freshPrefs) {
    eng::PrefStore::OpenInMemory();
    tw.world().MakeCurrent();
  }
  ASSERT_TRUE(tw.Load("MapaNovo")) << "the city scene registers";
  tw.Run(options_.settle, options_.frame);
  gc = GameController_Tarvesk::Instance();
  bike = BikeControl::Instance();
  moto = Moto::Instance();
  holder = PersonagemController::Instance();
  ASSERT_TRUE(gc && bike && moto && holder) << "game controller, motorbike simulation and model, and the player";
}

void CityScene::Mount(double seconds) {
  gc->EntrarMoto();
  // Rounds to whole frames: 10 s at 0.04 s allows 250. The wait stops early once the rider has
  // control.
  const int frames = static_cast<int>(seconds / options_.frame + 0.5);
  for (int i = 0; i < frames && !bike->activeControl; ++i) tw.Run(options_.frame, options_.frame);
  ASSERT_TRUE(bike->activeControl) << "the mount clip's events hand the motorbike to the rider";
}

}  // namespace testsupport
