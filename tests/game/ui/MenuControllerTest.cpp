// The showcase controller over a small fixture: showcase objects, the two buttons and
// the save controller, with the local advert service scripted.
#include <gtest/gtest.h>

#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AdmobAds.h"
#include "game/save/SaveControllerMoto.h"
#include "game/ui/MenuController_Tarvesk.h"

namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PrefStore::OpenInMemory();
    eng::LocalAdvertService::Config c;
    // Adverts become ready only when a test calls CompleteLoads.
    c.loadDelay = -1;
    c.videoSeconds = 1;
    auto s = std::make_unique<eng::LocalAdvertService>(c);
    service = s.get();
    world.Ext<eng::Adverts>().SetService(std::move(s));
    world.MakeCurrent();
  }
  void TearDown() override { eng::PrefStore::Close(); }

  // `precos`: the scene's lock entries, one showcase object per entry.
  MenuController_Tarvesk* Build(std::vector<int> precos) {
    world.CreateObject("Save")->AddComponent<SaveControllerMoto>();
    menu = world.CreateObject("Menu")->AddComponent<MenuController_Tarvesk>();
    for (size_t i = 0; i < precos.size(); ++i) menu->motos.emplace_back(world.CreateObject("Vitrine" + std::to_string(i)));
    // Entry i belongs to motos[i], so both lists have the same length here.
    menu->precoMoto = precos;
    selecionar = world.CreateObject("BntSelecionar");
    liberar = world.CreateObject("BntLiberar");
    menu->bntSelecionar = selecionar;
    menu->bntLiberar = liberar;
    // The lists and buttons are wired before this frame because Start reads them to choose what to
    // show.
    world.Step(0.02);  // Start
    return menu;
  }
  // Gives -1 when no showcase object is active and also when several are, so a match with an index
  // also proves that the others are hidden.
  int Shown() const {
    int n = -1, count = 0;
    for (size_t i = 0; i < menu->motos.size(); ++i)
      if (menu->motos[i]->activeSelf()) {
        n = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? n : -1;
  }
  // Both buttons are checked, so if the two are shown or hidden together, neither this nor
  // Unlockable holds.
  bool Selectable() const { return selecionar->activeSelf() && !liberar->activeSelf(); }
  bool Unlockable() const { return !selecionar->activeSelf() && liberar->activeSelf(); }

  // Watches the local rewarded video to the end and closes it.
  void WatchVideo() {
    // The frame before lets the requested video begin, and the one after lets the reward reach the
    // game. FinishVideo must come before CloseRewarded, since a video closed before its end earns
    // nothing.
    world.Step(0.02);
    service->FinishVideo();
    service->CloseRewarded();
    world.Step(0.02);
  }

  eng::World world;
  eng::LocalAdvertService* service = nullptr;
  MenuController_Tarvesk* menu = nullptr;
  eng::GameObject *selecionar = nullptr, *liberar = nullptr;
};

TEST_F(MenuTest, PagingWrapsBothWays) {
  Build({0, 1, 1});
  ASSERT_EQ(Shown(), 0);
  // Each step: next (true) or previous, then the motorbike shown.
  const std::vector<std::pair<bool, int>> steps = {{false, 2}, {true, 0}, {true, 1}, {true, 2}, {true, 0}, {false, 2}};
  // With three entries, previous from 0 lands on 2 and next from 2 lands on 0. The index is
  // checked along with the objects so that the two cannot drift apart.
  for (auto [next, expected] : steps) {
    if (next)
      menu->Proximo();
    else
      menu->Anterior();
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(menu->indiceAtual, expected);
  }
}

TEST_F(MenuTest, OneMotorbikePagesToItself) {
  Build({0});
  // Old and new index are both 0, so hiding the old object after showing the new one would leave
  // nothing on screen.
  menu->Proximo();
  EXPECT_EQ(Shown(), 0);
  menu->Anterior();
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Selectable());
}

TEST_F(MenuTest, FreshInstallShowsMotorbikeZeroAndLocksTheOthers) {
  Build({0, 1, 1});
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Selectable());
  // Nothing is saved for entry 1, so its scene entry of 1 decides and it is locked.
  menu->Proximo();
  EXPECT_TRUE(Unlockable());
  menu->Proximo();
  EXPECT_TRUE(Unlockable());
}

TEST_F(MenuTest, FreeEntryNeverReadsTheSave) {
  // The save says locked and the scene entry says free, so the result shows which of the two is
  // consulted.
  eng::PrefStore::SetInt("precoMoto1", 1);
  Build({0, 0});
  menu->Proximo();
  EXPECT_TRUE(Selectable()) << "a scene entry of 0 is free whatever the save says";
}

TEST_F(MenuTest, SavedUnlockAndChoiceAreShownAtStart) {
  // The values are stored before Build because the controller reads them at its start. The lock
  // key ends in the entry's index, and a stored 0 means unlocked.
  eng::PrefStore::SetInt("motoSelecionada", 2);
  eng::PrefStore::SetInt("precoMoto2", 0);
  Build({0, 1, 1});
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(Selectable());
}

TEST_F(MenuTest, SavedNumberOutsideTheShowcaseShowsEntryZeroAndKeepsTheValue) {
  // With three entries the valid numbers are 0 to 2, so 7 lies above the range and -1 below it.
  // Build runs twice in one world, and the helpers look at the newest menu only.
  for (int saved : {7, -1}) {
    eng::PrefStore::SetInt("motoSelecionada", saved);
    Build({0, 1, 1});
    EXPECT_EQ(Shown(), 0) << saved;
    EXPECT_TRUE(Selectable()) << saved;
    EXPECT_EQ(eng::PrefStore::GetInt("motoSelecionada", 0), saved) << "the stored value is left alone";
  }
}

TEST_F(MenuTest, SelectSavesTheMotorbikeShown) {
  Build({0, 0, 0});
  menu->Proximo();
  menu->Proximo();
  menu->SelecionarMoto();
  EXPECT_EQ(eng::PrefStore::GetInt("motoSelecionada", -1), 2);
}

TEST_F(MenuTest, RewardedVideoUnlocksTheMotorbikeShownWhenTheRewardArrives) {
  Build({0, 1, 1});
  AdmobAds::Instance();
  world.Step(0.02);
  service->CompleteLoads();
  menu->Proximo();
  menu->Liberar();
  EXPECT_EQ(eng::PrefStore::GetString("tipoAds"), "moto");
  // The player pages on while the video plays: the one shown at the reward is unlocked.
  menu->Proximo();
  // Entry 1 was shown when the video was requested and entry 2 when the reward came, so precoMoto2
  // becomes 0 while precoMoto1 keeps its lock.
  WatchVideo();
  EXPECT_EQ(eng::PrefStore::GetInt("precoMoto2", 1), 0);
  EXPECT_EQ(eng::PrefStore::GetInt("precoMoto1", 1), 1);
  EXPECT_TRUE(Selectable()) << "the buttons change without leaving the menu";
}

TEST_F(MenuTest, VideoClosedEarlyOrNotLoadedUnlocksNothing) {
  Build({0, 1});
  menu->Proximo();
  // The advert controller has not been created yet either, so the call must cope with having no
  // video to show.
  menu->Liberar();  // nothing loaded yet: nothing happens
  world.Step(0.02);
  EXPECT_TRUE(Unlockable());
  AdmobAds::Instance();
  world.Step(0.02);
  service->CompleteLoads();
  menu->Liberar();
  world.Step(0.02);
  service->CloseRewarded();  // before the end
  world.Step(0.02);
  EXPECT_TRUE(Unlockable());
  // The fallback is 1, so this fails only if the early close wrote another value, such as the 0 of
  // an unlock.
  EXPECT_EQ(eng::PrefStore::GetInt("precoMoto1", 1), 1);
}

TEST_F(MenuTest, SceneBuiltWithTheChosenShowcaseInactiveKeepsItsButtonsUntilPaging) {
  world.CreateObject("Save")->AddComponent<SaveControllerMoto>();
  menu = world.CreateObject("Menu")->AddComponent<MenuController_Tarvesk>();
  for (int i = 0; i < 2; ++i) {
    menu->motos.emplace_back(world.CreateObject("Vitrine" + std::to_string(i)));
    menu->motos.back()->SetActive(false);
  }
  menu->precoMoto = {0, 1};
  selecionar = world.CreateObject("BntSelecionar");
  liberar = world.CreateObject("BntLiberar");
  // Entry 0 is free, yet the buttons are built as if it were locked. The mismatch shows whether
  // Start refreshed them or left them alone.
  selecionar->SetActive(false);  // as built
  menu->bntSelecionar = selecionar;
  menu->bntLiberar = liberar;
  world.Step(0.02);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Unlockable()) << "kept as the scene had them";
  // One step forward and one back returns to entry 0 and refreshes the buttons on the way, so they
  // now match its free state.
  menu->Proximo();
  menu->Anterior();
  EXPECT_TRUE(Selectable());
}

}  // namespace
