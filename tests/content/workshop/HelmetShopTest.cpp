/*
 * Plays visits to the helmet shop in the loaded city and checks that what the save holds, what the
 * shop shows and what the rider wears agree afterwards. Each test starts from an in-memory
 * preference store filled before the scene loads, then enters, tries helmets, skins or colours,
 * and leaves. A price of 0 in the save means unlocked. Showing an item already changes the current
 * choice, so leaving is the step that has to put locked ones back. Leaving takes time, so tests
 * let seconds pass before and after the exit click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "content/player/PlayerTemplate.h"
#include "engine/kits/Adverts.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdmobAds.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"
#include "game/custom/ColorPicker.h"
#include "game/custom/LojaDeCapacete.h"
#include "game/custom/ScrollSnapRect.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/save/SaveControllerMoto.h"

namespace {

using eng::Color;

// The city with helmet 1 unlocked and chosen; helmets 2 and 3 locked, as are the skins
// above 0.
class HelmetShop : public ::testing::Test {
 protected:
  // The order matters: the store is replaced and filled first, so that the scene finds the chosen
  // helmet when it loads. Opening it in memory gives each test the same start and keeps earlier
  // saves out.
  void SetUp() override {
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    // This local object only writes the starting values. It hides the member of the same name,
    // which is why the scene's own instance is assigned through this->save further down.
    SaveControllerMoto save;
    save.SetPrecoCapacete(1, 0);
    save.SetCapaceteEscolhido(1);
    tw = std::make_unique<testsupport::TestWorld>();
    ASSERT_TRUE(tw->Load("MapaNovo"));
    AdmobAds::Instance();  // as the menu made it
    tw->Run(1.5);          // the adverts load
    loja = LojaDeCapacete::Instance();
    this->save = SaveControllerMoto::Instance();
    ASSERT_TRUE(loja && this->save);
  }
  // Destroying the world ends the scene, so loja and save must not be used after this point.
  void TearDown() override { tw.reset(); }
  void Click(const std::string& name) {
    eng::GameObject* go = tw->FindAny(name);
    ASSERT_NE(go, nullptr) << name;
    auto* b = go->GetComponent<eng::ui::Button>();
    // Fires the three events in the order a real pointer causes them, then runs a frame. No
    // raycast is involved, so a passing click does not show that the button can be reached on
    // screen.
    b->onPress.Invoke();
    b->onRelease.Invoke();
    b->onClick.Invoke();
    tw->Frames(1);
  }
  void Enter() {
    Click("BntEntrarLojaCapacete");
    tw->Frames(2);
  }
  void WatchVideo() {
    eng::LocalAdvertService* ads = tw->world().Ext<eng::Adverts>().local();
    ASSERT_NE(ads, nullptr);
    // The video must already be showing when this is called, so click the unlock button first.
    ASSERT_NE(ads->showingVideo(), nullptr) << "a rewarded video shows";
    ads->FinishVideo();
    ads->CloseRewarded();
    tw->Frames(2);
  }

  std::unique_ptr<testsupport::TestWorld> tw;
  LojaDeCapacete* loja = nullptr;
  SaveControllerMoto* save = nullptr;
};

TEST_F(HelmetShop, UnlockingAHelmetByVideoMakesItTheChosenOne) {
  Enter();
  Click("BntCapacete2");  // locked
  EXPECT_TRUE(tw->FindAny("BntLiberarCapacete")->activeSelf());
  Click("BntLiberarCapacete");
  // Read while the video is up: the preference names what the reward will unlock. The skin test
  // expects a different value at the same point.
  EXPECT_EQ(eng::PrefStore::GetString("tipoAds"), "capacete");
  WatchVideo();
  EXPECT_EQ(save->GetPrecoCapacete(2), 0);
  EXPECT_EQ(save->GetCapaceteEscolhido(), 2);
  EXPECT_FALSE(tw->FindAny("BntLiberarCapacete")->activeSelf());
  tw->Run(3.2);  // the exit button unlocks
  Click("BntSairLoja");
  EXPECT_EQ(save->GetCapaceteEscolhido(), 2);
  // The saved choice is correct right after the click, but the helmet on the rider is only
  // compared after this wait.
  tw->Run(3.5);
  EXPECT_EQ(PersonagemController::Instance()->capacetes.capaceteSelecionado, 2);
}

TEST_F(HelmetShop, LeavingOnALockedHelmetOrSkinPutsBackTheLastUnlockedOne) {
  Enter();
  Click("BntCapacete0");
  EXPECT_EQ(save->GetCapaceteEscolhido(), 0) << "a locked helmet is chosen while it is shown";
  Click("BntCapacete1");  // unlocked
  // Helmet 1 was the last unlocked one shown, so it is the one to return to. The choice runs from
  // 1 to 0, back to 1, on to 3, and leaving must give 1.
  Click("BntCapacete3");  // locked
  Click("AbaSkins");
  loja->MostrarSkin(2);  // locked skin of helmet 3
  EXPECT_EQ(Capacete::Instance()->numSkin, 2);
  tw->Run(3.2);
  Click("BntSairLoja");
  EXPECT_EQ(save->GetCapaceteEscolhido(), 1);
  // The skin is stored per helmet. Helmet 3 must lose its locked skin even though the rider leaves
  // with helmet 1.
  EXPECT_EQ(save->GetSkinCapacete(3), 0) << "the locked skin is not kept";
  tw->Run(3.5);
  EXPECT_EQ(PersonagemController::Instance()->capacetes.capaceteSelecionado, 1);
  // The shop's view and the on-foot controls are back.
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  EXPECT_TRUE(gc->playerComponentes.canvasPlayer->activeSelf());
  EXPECT_TRUE(gc->playerComponentes.VisaoCam01->activeSelf());
  EXPECT_FALSE(tw->FindAny("VisaoLojaCapacete")->activeSelf());
}

// A locked skin shown on one helmet, then another helmet tried, then the first again:
// leaving wears no locked skin, whichever way the shop was walked through.
TEST_F(HelmetShop, NoWayThroughTheShopLeavesALockedSkinWorn) {
  struct Caso {
    const char* nome;
    bool skin1Liberada;  // helmet 1's skin 1 unlocked and shown before the locked one
    std::vector<int> depois;  // helmets tried after the locked skin was shown
    int skinFinal;            // helmet 1's skin after leaving
  };
  const std::vector<Caso> casos = {
      {"back to the first helmet through an unlocked one", false, {2, 1}, 0},
      {"back to the first helmet through a locked one", false, {3, 1}, 0},
      {"leaving on a locked helmet", false, {3}, 0},
      {"an unlocked skin seen first is the one kept", true, {2, 1}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one world, so each sets its starting point again. Helmet 2 becomes the
    // unlocked stop on the way, while helmet 3 stays locked. The price of 1 below locks skin 1 for
    // the cases that do not want it.
    save->SetPrecoCapacete(2, 0);
    save->SetCapaceteEscolhido(1);
    save->SetSkinCapacete(1, 0);
    save->SetPrecoSkinCapacete(1, 1, c.skin1Liberada ? 0 : 1);
    Enter();
    Click("AbaSkins");
    if (c.skin1Liberada) loja->MostrarSkin(1);
    // In the last case skin 1 was shown just before, so leaving must fall back to 1. In the others
    // no unlocked skin but the starting one was seen, and the result is 0.
    loja->MostrarSkin(2);  // locked
    ASSERT_EQ(Capacete::Instance()->numSkin, 2);
    for (int h : c.depois) Click("BntCapacete" + std::to_string(h));
    // The third case ends on helmet 3, where helmet 1's skin is not on show, so this check applies
    // only to walks that come back to helmet 1.
    if (c.depois.back() == 1) {
      EXPECT_EQ(Capacete::Instance()->numSkin, 2) << "the first helmet shows its locked skin again";
      EXPECT_TRUE(tw->FindAny("BntLiberarSkin")->activeSelf()) << "and offers its unlock";
    }
    tw->Run(3.2);
    Click("BntSairLoja");
    tw->Run(3.5);
    // This holds for the third case too: helmet 3 is locked, so the choice returns to helmet 1.
    EXPECT_EQ(save->GetCapaceteEscolhido(), 1);
    EXPECT_EQ(PersonagemController::Instance()->capacetes.capaceteSelecionado, 1);
    Capacete* worn = Capacete::Instance();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->numSkin, c.skinFinal) << "the worn helmet wears an unlocked skin";
    EXPECT_EQ(save->GetSkinCapacete(1), c.skinFinal);
    // Looks at each helmet's saved skin, not just the worn one's, because a locked skin left on
    // another helmet would only appear the next time that helmet is put on.
    for (int h = 0; h < content::player::kHelmetCount; ++h)
      EXPECT_EQ(save->GetPrecoSkinCapacete(h, save->GetSkinCapacete(h)), 0) << "no helmet keeps a locked skin: " << h;
  }
}

TEST_F(HelmetShop, EnteringAndLeavingWithoutAChoiceKeepsTheChosenHelmet) {
  Enter();
  EXPECT_FALSE(tw->FindAny("CanvasPersonagem")->activeSelf()) << "the on-foot controls hide in the shop";
  EXPECT_TRUE(tw->FindAny("VisaoLojaCapacete")->activeSelf());
  tw->Run(3.2);
  Click("BntSairLoja");
  EXPECT_EQ(save->GetCapaceteEscolhido(), 1);
}

TEST_F(HelmetShop, EachSkinShowsItsOwnVisorTransparency) {
  save->SetPrecoSkinCapacete(1, 1, 0);
  Enter();
  Click("AbaSkins");
  loja->MostrarSkin(1);
  // Moving the slider must do two things: change the visor on show and save the value for helmet
  // 1, skin 1. Going to skin 0 and back then shows that the value is read per skin, with the
  // slider and the visor both following: 0.2, 0.5, 0.2.
  loja->alfaViseira->SetValue(0.2f);
  EXPECT_NEAR(Capacete::Instance()->corViseira.a, 0.2f, 1e-6f) << "the visor changes at once";
  EXPECT_FLOAT_EQ(save->GetAlfaViseira(1, 1), 0.2f);
  loja->MostrarSkin(0);
  EXPECT_FLOAT_EQ(loja->alfaViseira->value(), 0.5f) << "skin 0 keeps the default";
  EXPECT_NEAR(Capacete::Instance()->corViseira.a, 0.5f, 1e-6f);
  loja->MostrarSkin(1);
  EXPECT_FLOAT_EQ(loja->alfaViseira->value(), 0.2f);
  EXPECT_NEAR(Capacete::Instance()->corViseira.a, 0.2f, 1e-6f);
}

TEST_F(HelmetShop, UnlockingASkinByVideoKeepsItThroughTheBackStep) {
  Enter();
  Click("AbaSkins");
  auto* lista = tw->FindAny("ListaSkins")->GetComponentInChildren<ScrollSnapRect>(true);
  // The page number is the skin number: page 3 shows skin 3 and, as it is locked, the unlock
  // button.
  lista->IrParaPagina(3);
  EXPECT_TRUE(tw->FindAny("BntLiberarSkin")->activeSelf());
  Click("BntLiberarSkin");
  EXPECT_EQ(eng::PrefStore::GetString("tipoAds"), "skinCapacete");
  WatchVideo();
  EXPECT_EQ(save->GetPrecoSkinCapacete(1, 3), 0);
  // Stepping back drops a skin that is still locked, so this shows that the skin just unlocked
  // counts as owned, both on the helmet and in the save.
  loja->VoltarSkins();
  EXPECT_EQ(Capacete::Instance()->numSkin, 3);
  EXPECT_EQ(save->GetSkinCapacete(1), 3);
}

// Each picker saves its own part's colour under that part's slot and leaves the other
// slot as it was: checked on red, green and blue, since the default visor (black) and
// shell share their alpha.
TEST_F(HelmetShop, ThePickersPaintAndSaveTheShellAndVisor) {
  const std::string player = std::to_string(PersonagemController::Instance()->idPlayer);
  // Allows one step of an 8-bit channel, 1/255, as rounding. Alpha is left out because the visor's
  // is meant to differ between the screen and the save, and it is checked separately.
  const auto expectRgb = [](const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1.0f / 255) << what;
    EXPECT_NEAR(got.g, want.g, 1.0f / 255) << what;
    EXPECT_NEAR(got.b, want.b, 1.0f / 255) << what;
  };
  Enter();
  // Taken before anything is painted, so that the later comparison can show that the shell's
  // picker left the visor alone.
  const Color visorBefore = save->GetCorCapacete(player, 1, save->coresPeca.viseira);
  Click("AbaCorCasco");
  tw->Frames(2);
  auto* casco = tw->FindAny("SeletorCasco")->GetComponent<ColorPicker>();
  const Color verde(0.1f, 0.7f, 0.2f, 1);
  casco->SetCurrentColor(verde);
  casco->brilho->SetValue(0.3f);
  casco->metalico->SetValue(0.6f);
  EXPECT_EQ(Capacete::Instance()->corCapacete, verde);
  expectRgb(save->GetCorCapacete(player, 1, save->coresPeca.capacete), verde, "the shell's slot holds the shell");
  expectRgb(save->GetCorCapacete(player, 1, save->coresPeca.viseira), visorBefore, "the visor's slot is untouched");
  // Smoothness and metallic are looked up by player and part only, without the helmet number that
  // the colours need.
  EXPECT_FLOAT_EQ(save->GetSmoothnesCapacete(player, save->coresPeca.capacete), 0.3f);
  EXPECT_FLOAT_EQ(save->GetMetalicCapacete(player, save->coresPeca.capacete), 0.6f);

  // Set before the visor is painted, so that two alphas are in play: the picker's colour has 1,
  // the shop's slider 0.3. The visor and its material must show 0.3, while the save keeps 1.
  loja->alfaViseira->SetValue(0.3f);
  Click("AbaCorViseira");
  tw->Frames(2);
  auto* viseira = tw->FindAny("SeletorViseira")->GetComponent<ColorPicker>();
  const Color vermelho(0.9f, 0.1f, 0.1f, 1);
  viseira->SetCurrentColor(vermelho);
  Capacete& worn = *Capacete::Instance();
  expectRgb(worn.corViseira, vermelho, "the visor is painted");
  EXPECT_NEAR(worn.corViseira.a, 0.3f, 1e-6f) << "painted with the shop's transparency";
  eng::Material* glass = worn.skinnedCapacete->FindMaterial("CorViseira (Instance)");
  ASSERT_NE(glass, nullptr);
  expectRgb(glass->color(), vermelho, "the visor's material");
  EXPECT_NEAR(glass->color().a, 0.3f, 1e-6f);
  const Color salvo = save->GetCorCapacete(player, 1, save->coresPeca.viseira);
  expectRgb(salvo, vermelho, "the visor's slot holds the visor");
  EXPECT_NEAR(salvo.a, 1.0f, 1.0f / 255) << "saved with the picker's own alpha";
  // The check in the other direction: painting the visor must not have written to the shell's
  // slot.
  expectRgb(save->GetCorCapacete(player, 1, save->coresPeca.capacete), verde, "the shell's slot keeps the shell");
  EXPECT_EQ(worn.corCapacete, verde);
}

// Both screens hide the banner inside and show it again on leaving, unless a rewarded
// video removed it.
TEST_F(HelmetShop, LeavingEitherScreenShowsTheBannerOnlyWhileItIsNotRemoved) {
  struct Case {
    const char *enter, *leave;
    bool removed;
  };
  const Case cases[] = {{"BntEntrarOficina", "BntSairOficina", false},
                        {"BntEntrarOficina", "BntSairOficina", true},
                        {"BntEntrarLojaCapacete", "BntSairLoja", false},
                        {"BntEntrarLojaCapacete", "BntSairLoja", true}};
  eng::LocalAdvertService* ads = tw->world().Ext<eng::Adverts>().local();
  ASSERT_NE(ads, nullptr);
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  for (const Case& c : cases) {
    // Set on every pass, because the same game controller serves all four cases and would
    // otherwise carry the flag over from the case before.
    gc->removerBanner = c.removed;
    Click(c.enter);
    tw->Frames(2);
    EXPECT_EQ(ads->visibleBanner(), nullptr) << c.enter;
    tw->Run(3.2);  // the helmet shop's exit button unlocks
    Click(c.leave);
    tw->Frames(2);
    // The two sides must be opposite: with the flag false a banner has to be visible again, with
    // it true there must be none.
    EXPECT_EQ(ads->visibleBanner() != nullptr, !c.removed) << c.leave << (c.removed ? ", removed" : "");
    tw->Run(3.5);  // the chosen helmet is back on
  }
}

TEST_F(HelmetShop, TheArrowsServeTheShopWhileTheRiderStandsAndWalkAgainAfterLeaving) {
  eng::GameObject* rider = PersonagemController::Instance()->personagem.player.get();
  Enter();
  // Measured after entering, so a move made by entering the shop does not count. The 0.05 leaves
  // room for slight settling, not for walking.
  const eng::Vec3 at = rider->transform().position();
  tw->Hold(eng::Key::UpArrow);
  tw->Run(1.0);
  tw->ReleaseAll();
  tw->Frames(2);
  EXPECT_LT(glm::length(rider->transform().position() - at), 0.05f) << "the rider stays in the shop";
  EXPECT_TRUE(tw->FindAny("CanvasLojaCapacete")->activeSelf());
  tw->Run(3.2);
  Click("BntSairLoja");
  tw->Run(0.5);
  // The position is read again half a second after leaving, so a move caused by the exit is not
  // taken for walking. One second on the arrow must then cover more than 0.5 units.
  const eng::Vec3 before = rider->transform().position();
  tw->Hold(eng::Key::UpArrow);
  tw->Run(1.0);
  tw->ReleaseAll();
  EXPECT_GT(glm::length(rider->transform().position() - before), 0.5f) << "outside, the arrows walk again";
}

}  // namespace
