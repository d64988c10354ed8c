/*
 * Runs the car showcase menu through paging, unlocking by rewarded video and choosing a car, with
 * saved values kept in memory. Load builds the scene and runs its first frame, so a test that
 * needs a saved value must store it before calling Load. An unlock then takes a fixed path: the
 * test completes the pending load, the menu asks for the video, WatchVideo plays it out, and the
 * result shows in the buttons, the price lists and the store.
 */
#include "game/ui/MenuController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobAds.h"
#include "game/save/SaveController.h"

namespace {

// Three cars (car 1 free in the editor list), three skins, on a scripted advert service
// whose loads complete only when the test says so.
class CarMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    eng::ResetLogOnce();
    // Opened before any test body runs, because tests may store values ahead of Load. Nothing
    // reaches the disk, and TearDown closes the store so that no value carries over to the next
    // test.
    eng::PrefStore::OpenInMemory();
    eng::LocalAdvertService::Config c;
    // A negative delay leaves each load pending until CompleteLoads is called.
    c.loadDelay = -1;
    auto s = std::make_unique<eng::LocalAdvertService>(c);
    // The raw pointer is taken before the move; afterwards the world owns the service and the
    // tests only borrow it.
    service = s.get();
    world.Ext<eng::Adverts>().SetService(std::move(s));
  }
  void TearDown() override { eng::PrefStore::Close(); }

  void Load() {
    eng::SceneRegistry::Register("CarMenu", [this](eng::World& w) {
      w.CreateObject("SaveController")->AddComponent<SaveController>();
      eng::GameObject* canvas = eng::ui::CreateCanvas(w, "Canvas");
      menu = w.CreateObject("MenuController")->AddComponent<MenuController>();
      menu->bntSelecionar = eng::ui::CreateElement(w, "Selecionar", canvas);
      menu->bntLiberarCarro = &eng::ui::CreateButton(w, "Liberar", canvas, "Liberar")->gameObject();
      menu->LiberarSkin = eng::ui::CreateButton(w, "LiberarSkin", canvas, "Liberar");
      menu->carrosObj = w.CreateObject("Carros");
      menu->carroSkinObj = w.CreateObject("Skins");
      menu->carroSkinObj->SetActive(false);
      for (int i = 0; i < 3; ++i) {
        menu->carros.emplace_back(w.CreateObject("Carro" + std::to_string(i)));
        eng::GameObject* s = w.CreateObject("Skin" + std::to_string(i));
        s->transform().SetParent(&menu->carroSkinObj->transform(), false);
        // Only skin 0 starts active, while the cars are left as created; hiding all but one of
        // those is up to the menu.
        s->SetActive(i == 0);
        menu->carrosSkin.emplace_back(s);
      }
      menu->skin0 = w.CreateObject("S0");
      menu->skin1 = w.CreateObject("S1");
      menu->skin2 = w.CreateObject("S2");
      // A price of 0 means unlocked. Car 0 is listed at 1 on purpose, so that finding it free
      // proves the saved default overrides the list.
      menu->precoCarro = {1, 0, 1};
      menu->precoCarroSkin = {0, 1, 1};
    });
    ASSERT_TRUE(world.LoadScene("CarMenu"));
    AdmobAds::Instance();
    world.Step(1.0 / 60);
  }
  // Gives the index of the active car, or -1 unless exactly one is active, so two cars left
  // showing fail a check just as none would.
  int Shown() const {
    int at = -1, n = 0;
    for (size_t i = 0; i < menu->carros.size(); ++i)
      if (menu->carros[i]->activeSelf()) at = static_cast<int>(i), ++n;
    return n == 1 ? at : -1;
  }
  // Both buttons are checked, since the select and unlock buttons must never show together.
  bool Selectable() const { return menu->bntSelecionar->activeSelf() && !menu->bntLiberarCarro->activeSelf(); }
  // Watches the local rewarded video to the end and closes it.
  void WatchVideo() {
    // One frame passes before the video ends and another after it closes, so the menu has had an
    // update by the time the caller checks the unlock.
    world.Step(0.02);
    service->FinishVideo();
    service->CloseRewarded();
    world.Step(0.02);
  }
  bool VideoLoaded() const {
    AdmobAds* a = AdmobAds::Instance();
    return a->mRewardedAd && a->mRewardedAd->IsLoaded();
  }

  eng::World world;
  eng::LocalAdvertService* service = nullptr;
  // Null until Load has built the scene.
  MenuController* menu = nullptr;
};

TEST_F(CarMenuTest, AFreshInstallShowsCarZeroFreeAndPagesWithWrapAround) {
  Load();
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Selectable()) << "car 0 is free by its saved default";
  // Each pair holds the direction, true for next, and the index expected after it: 0 goes to 1, 2
  // and round to 0, then back to 2 and 1.
  const std::vector<std::pair<bool, int>> steps = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}};
  const std::vector<bool> selectable = {true, false, true, false, true};  // car 1 free in the list
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].first ? menu->Proximo() : menu->Anterior();
    EXPECT_EQ(menu->indiceAtual, steps[i].second);
    EXPECT_EQ(Shown(), steps[i].second);
    EXPECT_EQ(Selectable(), selectable[i]) << "step " << i;
    EXPECT_FALSE(menu->skin0->activeSelf());
  }
}

TEST_F(CarMenuTest, ASavedCarOutsideTheShowcaseShowsCarZeroAndKeepsTheValue) {
  // Only indexes 0 to 2 exist here. The menu falls back to car 0 for display, and paging does not
  // write the stored choice.
  eng::PrefStore::SetInt("carro", 7);
  Load();
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(menu->indiceAtual, 0);
  menu->Proximo();
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(eng::PrefStore::GetInt("carro", -1), 7);
}

TEST_F(CarMenuTest, TheRewardForCarUnlocksAndSavesTheCarShown) {
  Load();
  menu->Proximo();
  menu->Proximo();  // car 2, locked
  EXPECT_FALSE(Selectable());
  // Without this no video would be ready for Liberar to show.
  service->CompleteLoads();
  ASSERT_TRUE(VideoLoaded());
  menu->Liberar();
  EXPECT_EQ(eng::PrefStore::GetString("tipoAds", ""), "carro");
  WatchVideo();
  EXPECT_TRUE(Selectable());
  // The default of -1 tells a missing key from a stored 0, which is the unlocked price.
  EXPECT_EQ(eng::PrefStore::GetInt("carro_2", -1), 0);
  menu->SelecionarOCarro();
  EXPECT_EQ(eng::PrefStore::GetInt("carro", -1), 2);
}

TEST_F(CarMenuTest, TheRewardForSkinUnlocksTheSkinShownInMemoryOnly) {
  Load();
  menu->DesativarTodosOsCarros();
  EXPECT_FALSE(menu->carrosObj->activeSelf());
  EXPECT_TRUE(menu->carroSkinObj->activeSelf());
  menu->ProximoSkin();
  // The skin button is usable while the skin is locked even though no video has loaded yet; the
  // car's unlock button does wait for one.
  EXPECT_TRUE(menu->LiberarSkin->interactable) << "skin 1 is locked";
  service->CompleteLoads();
  menu->LiberarSkinCarro();
  EXPECT_EQ(eng::PrefStore::GetString("tipoAds", ""), "skin");
  WatchVideo();
  EXPECT_EQ(menu->precoCarroSkin[1], 0);
  EXPECT_FALSE(menu->LiberarSkin->interactable);
  // The key would join car 0 and skin 1, the pair on show. Its absence means the unlock lives only
  // in precoCarroSkin and is gone once the menu is rebuilt.
  EXPECT_FALSE(eng::PrefStore::HasKey("carro_0_Skin_1"));
}

TEST_F(CarMenuTest, TheUnlockButtonWaitsForALoadedVideoAndTheMenuAsksFromFortySeconds) {
  Load();
  eng::ui::Button* liberar = menu->bntLiberarCarro->GetComponent<eng::ui::Button>();
  eng::RewardedVideo& video = *AdmobAds::Instance()->mRewardedAd;
  // Start-up may already have asked for a video, so later counts are compared with this one.
  const int startRequests = video.loadRequests();
  world.RunFrames(60 * 20);  // 20 s: no video, no asking yet
  EXPECT_FALSE(liberar->interactable);
  EXPECT_EQ(video.loadRequests(), startRequests);
  // 20 s and 21 s make 41 s, about 60 frames past the mark. At one request a frame, expecting more
  // than 30 leaves room for rounding in the timer.
  world.RunFrames(60 * 21);  // past 40 s: one request a frame while none is loaded
  EXPECT_GT(video.loadRequests(), startRequests + 30);
  service->CompleteLoads();
  world.Step(1.0 / 60);
  EXPECT_TRUE(liberar->interactable);
  // Counted after the frame in which the menu saw the loaded video, so a request made before that
  // does not matter.
  const int loaded = video.loadRequests();
  world.RunFrames(30);
  EXPECT_EQ(video.loadRequests(), loaded) << "a loaded video stops the requests";
}

}  // namespace
