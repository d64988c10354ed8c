// The main road of the city scene, headless, with the keyboard a desktop player uses:
// walk to the motorbike, mount through the button and the mount clip's events, ride,
// crash into a wall above speed 50, lie as a ragdoll, get up after the rest time, mount
// again and dismount through the dismount clip's events. Photo mode and the GPS ride
// along. The states are checked at each step.
#include <gtest/gtest.h>

#include <string>

#include "CityScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/kits/Adverts.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAds.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/EventosCenas.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/flow/MapaGPS.h"
#include "game/ui/BotaoLuzMoto.h"
#include "game/ui/CameraPrint.h"

namespace {

using eng::Key;
using eng::Vec3;

// The fixture mixes two ways of acting on the scene: keys go in through tw and need frames to take
// effect, while positions, velocities and events are set straight on the objects. State is read
// back from gc, moto, bike and holder, so run at least one frame between an action and its check.
class MainRoadTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  MainRoadTest() : CityScene({.settle = 3.0 / 60.0, .freshPrefs = true}) {}
  void SetUp() override {
    // A fatal failure inside a called function only returns from that function, so the wrapper is
    // what stops SetUp here. When SetUp fails fatally, gtest skips the test body, and the pointers
    // below are not used unset.
    ASSERT_NO_FATAL_FAILURE(LoadCity());
    player = holder->personagem.player.get();
    // Tests read the ride through both moto and bike. Riding(), for one, combines a flag from
    // each, so the two must lead to the same motorbike.
    ASSERT_EQ(moto->bikeControlScript.get(), bike);
    ASSERT_TRUE(player);
  }

  // A key pressed for a few frames, then let go.
  void Press(Key k) {
    // Three frames down and two up make a press last five frames, a twelfth of a second. Checks
    // placed right after Press therefore see the state a few frames after the key went down, not
    // on the same frame.
    tw.Hold(k);
    tw.Frames(3);
    tw.Hold(k, false);
    tw.Frames(2);
  }
  // Runs frames until `done` holds or `seconds` pass; true when it held.
  template <class F> bool RunUntil(F done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no time. Seconds
    // become whole frames at 60 a second: 1.5 gives 90, and a fraction of a frame is dropped. The
    // check after the loop covers the last frame run.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      tw.Frames(1);
    }
    return done();
  }
  // The hierarchy is asked, not the button's own flag, so a button left active under a hidden
  // canvas counts as not shown.
  bool MountButtonShown() { return gc->auxMoto.bntEntrarMoto->gameObject().activeInHierarchy(); }
  bool Riding() { return moto->player.playerNaMoto && bike->activeControl; }
  void WalkToTheMotorbike() {
    // The player is placed at the spot beside the motorbike instead of walking there, lifted by
    // 0.05 so as not to start in the ground.
    player->transform().SetPosition(moto->player.posPlayerFora->transform().position() + Vec3(0, 0.05f, 0));
  }
  // Covers the whole way from standing to seated and checks the order: button, canvas swap, glide,
  // seat. The rider must be on foot when it is called. Tests call it first to start riding, and
  // the main test calls it twice.
  void MountWithTheKeyboard() {
    WalkToTheMotorbike();
    ASSERT_TRUE(RunUntil([&] { return MountButtonShown(); }, 1.0)) << "the zone beside the motorbike shows the button";
    Press(Key::Return);
    EXPECT_TRUE(gc->canvasMoto->activeSelf());
    EXPECT_FALSE(gc->playerComponentes.canvasPlayer->activeSelf());
    EXPECT_TRUE(gc->playerComponentes.AnimPlayer->GetBool("EntrarMoto"));
    EXPECT_FALSE(gc->playerComponentes.playerCharacterController->enabled());
    // Waiting for the glide before waiting for the seat shows that the mount went through the
    // clip's events. Waiting for Riding() alone would also accept a rider who was seated at once.
    ASSERT_TRUE(RunUntil([&] { return gc->moverParaDentro; }, 2.0)) << "the clip's first event starts the glide";
    ASSERT_TRUE(RunUntil([&] { return Riding(); }, 5.0)) << "the clip's last event seats the rider";
    // As a child of the motorbike's body the rider moves along with it. The crash and the dismount
    // are later checked by this parent being gone.
    EXPECT_TRUE(player->transform().IsChildOf(&bike->bikeSetting.MainBody->transform()));
    EXPECT_TRUE(holder->bikeAnimation->ativarAnimasNaMoto);
  }

  eng::GameObject* player = nullptr;
};

TEST_F(MainRoadTest, WalkMountRideCrashRecoverMountAndDismount) {
  // On foot.
  EXPECT_FALSE(gc->canvasMoto->activeSelf());
  EXPECT_TRUE(gc->playerComponentes.canvasPlayer->activeSelf());
  EXPECT_FALSE(moto->player.playerNaMoto);
  player->transform().SetPosition(moto->transform().position() + Vec3(8, 0.05f, 0));
  // The condition is negated: the button gets up to 60 frames to go away after the player is moved
  // eight units off.
  EXPECT_TRUE(RunUntil([&] { return !MountButtonShown(); }, 1.0)) << "away from the motorbike: no mount button";

  MountWithTheKeyboard();

  // Ride: the throttle key drives the motorbike and the dashboard shows it.
  tw.Hold(Key::W);
  ASSERT_TRUE(RunUntil([&] { return bike->speed > 5; }, 6.0)) << "the throttle key moves the motorbike";
  // The text is compared with the speed of the same moment, so the dashboard gets two frames to
  // catch up. The cast cuts the fraction: a speed of 5.9 must read "5".
  tw.Frames(2);
  EXPECT_EQ(gc->BikeUI.speedText->text, std::to_string(static_cast<int>(bike->speed)));
  EXPECT_FALSE(gc->bntSairMoto->activeSelf()) << "no dismount while moving";

  // Crash: fast into a wall straight ahead.
  eng::Rigidbody& rb = *moto->motoMesh.rigidbodyMoto;
  const eng::Transform& mt = moto->transform();
  // Dropping the vertical part keeps a pitched motorbike from tilting the wall or the launch.
  // Normalizing makes the factors below true lengths: 6 units to the wall and 24 units a second.
  // The vector is a copy, so it stays fixed while the motorbike moves on.
  const Vec3 fwd = eng::SafeNormalize(eng::ProjectOnPlane(mt.forward(), eng::kUp));
  eng::GameObject* wall = tw.world().CreateObject("ParedeTeste");
  // The distance is measured from the hiter object, not from the motorbike's origin. At 24 units a
  // second the 6 units take about a quarter of a second, some 15 frames, well inside the 1.5
  // seconds allowed below.
  wall->transform().SetPosition(moto->hiter->transform().position() + fwd * 6.0f + Vec3(0, 0.5f, 0));
  wall->transform().SetRotation(eng::LookRotation(fwd));
  wall->AddComponent<eng::BoxCollider>()->SetSize({8, 3, 0.5f});
  rb.SetVelocity(fwd * 24.0f);  // about 65 on the speedometer
  ASSERT_TRUE(RunUntil([&] { return bike->crash; }, 1.5)) << "a wall ahead above speed 50 throws the rider off";
  tw.Frames(1);
  // W has been down since the ride began. This check has to come before ReleaseAll, because
  // afterwards a zero throttle would prove nothing about the crash letting go of it.
  EXPECT_EQ(bike->accelFwd, 0) << "the hidden throttle let go, though its key is still held";
  tw.ReleaseAll();
  EXPECT_EQ(player->transform().parent(), nullptr);
  EXPECT_FALSE(moto->player.playerNaMoto);
  EXPECT_FALSE(gc->canvasMoto->activeSelf());
  EXPECT_TRUE(gc->playerComponentes.canvasPlayer->activeSelf());
  EXPECT_FALSE(MountButtonShown());
  // The animator is not expected to be off on the crash frame itself. Twelve frames give the
  // handover to the ragdoll a fifth of a second.
  tw.Frames(12);
  EXPECT_FALSE(gc->playerComponentes.AnimPlayer->enabled()) << "the ragdoll takes over";

  // Rest, then up on foot.
  ASSERT_TRUE(RunUntil([&] { return !bike->crash; }, holder->bikeAnimation->RestTime + 1.0)) << "recovery";
  EXPECT_FALSE(bike->activeControl);
  EXPECT_FALSE(holder->bikeAnimation->ativarAnimasNaMoto);
  EXPECT_TRUE(gc->playerComponentes.playerCharacterController->enabled());
  EXPECT_TRUE(gc->playerComponentes.AnimPlayer->enabled());
  // Layer 0 for the first collider is checked after both ways off the motorbike, here after the
  // crash and at the end after the dismount.
  EXPECT_EQ(moto->motoMesh.coliderMoto[0]->layer(), 0);
  EXPECT_EQ(bike->accelFwd, 0);
  // The wall would still stand in front of the motorbike on the second mount, so it is removed
  // first, and half a second passes before the player is moved again.
  tw.world().Destroy(wall);
  tw.Frames(30);

  // Mount again, wait for the motorbike to stand still, and get off with the keyboard.
  MountWithTheKeyboard();
  // Zeroing the velocity saves waiting for the motorbike to roll out. Return then gets off with
  // the same key that mounted, so the dismount button must be showing before the press.
  rb.SetVelocity(Vec3(0));
  ASSERT_TRUE(RunUntil([&] { return gc->bntSairMoto->activeInHierarchy(); }, 3.0)) << "the dismount button at rest";
  Press(Key::Return);
  EXPECT_FALSE(bike->activeControl);
  EXPECT_FALSE(gc->canvasMoto->activeSelf());
  EXPECT_EQ(player->transform().parent(), nullptr);
  // Two waits are needed: one for the flag to rise and one for it to fall. Waiting only for false
  // could succeed before the clip's event had set it, and the checks below would run too early.
  ASSERT_TRUE(RunUntil([&] { return gc->moverParaFora; }, 3.0)) << "the dismount clip starts the glide off";
  ASSERT_TRUE(RunUntil([&] { return !gc->moverParaFora; }, 4.0)) << "and ends it beside the motorbike";
  EXPECT_FALSE(moto->player.playerNaMoto);
  EXPECT_TRUE(gc->playerComponentes.canvasPlayer->activeSelf());
  EXPECT_TRUE(gc->playerComponentes.cameraPersonagem->activeSelf());
  EXPECT_FALSE(gc->sistemaCameraMoto->activeSelf());
  EXPECT_TRUE(gc->playerComponentes.playerCharacterController->enabled());
  EXPECT_EQ(moto->motoMesh.coliderMoto[0]->layer(), 0);
}

// Got off at the fuel station: the pump panel stays open while the motorbike stands in
// its zone, and at every window shape it leaves the on-foot controls, the mount button
// first, uncovered: a pointer at each one's middle reaches it, and Enter mounts again.
TEST_F(MainRoadTest, GotOffAtThePumpTheOnFootControlsAreClearOfItsPanel) {
  MountWithTheKeyboard();
  eng::GameObject* zona = tw.FindAny("ZonaPosto");
  ASSERT_TRUE(zona);
  // The zone's enter event is fired by hand, which opens the panel without riding to the station.
  zona->GetComponent<EventosCenas>()->EnterEvent.Invoke();  // ridden in
  eng::GameObject* painel = tw.FindAny("PainelBomba");
  ASSERT_TRUE(painel);
  moto->motoMesh.rigidbodyMoto->SetVelocity(Vec3(0));
  ASSERT_TRUE(RunUntil([&] { return gc->bntSairMoto->activeInHierarchy(); }, 3.0));
  Press(Key::Return);
  ASSERT_TRUE(RunUntil([&] { return gc->moverParaFora; }, 3.0));
  ASSERT_TRUE(RunUntil([&] { return !gc->moverParaFora; }, 4.0));
  ASSERT_TRUE(RunUntil([&] { return MountButtonShown(); }, 1.0)) << "beside the motorbike";
  EXPECT_TRUE(painel->activeInHierarchy()) << "the motorbike is still in the zone";

  struct Janela {
    int largura, altura;
  };
  // The sizes cover three shapes: 800x600 and 1024x768 are both 4:3, 1280x720 is 16:9 and
  // 2560x1080 is about 2.37:1.
  for (const Janela j : {Janela{800, 600}, Janela{1024, 768}, Janela{1280, 720}, Janela{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(j.largura) + "x" + std::to_string(j.altura));
    eng::Screen::SetWindowSize(j.largura, j.altura);
    // The input carries its own screen size, so it is changed together with the window. The two
    // frames after it let the layout follow before rectangles are read.
    tw.input().next.screenSize = {static_cast<float>(j.largura), static_cast<float>(j.altura)};
    tw.Frames(2);
    int vistos = 0;
    for (eng::ui::Selectable* c : tw.world().FindObjectsOfType<eng::ui::Selectable>()) {
      eng::GameObject& go = c->gameObject();
      // Limits the check to controls that are showing and belong to the on-foot canvas. The pump
      // panel's own buttons are not among them and may be hit freely.
      if (!go.activeInHierarchy() || !go.transform().IsChildOf(&gc->playerComponentes.canvasPlayer->transform()))
        continue;
      const eng::ui::Rect r = go.GetComponent<eng::ui::RectTransform>()->worldRect();
      // A control without area has no middle a pointer could hit, so it is neither tested nor
      // counted.
      if (r.width <= 0 || r.height <= 0) continue;
      ++vistos;
      const eng::ui::RaycastResult hit = tw.world().Ext<eng::ui::EventSystem>().Raycast(r.center());
      // The topmost graphic may be a child of the control, such as its label, so a hit below the
      // control in the hierarchy counts too.
      EXPECT_TRUE(hit.isValid() && hit.gameObject->transform().IsChildOf(&go.transform()))
          << go.name << " is under " << (hit.isValid() ? hit.gameObject->name : std::string("nothing"));
    }
    // Without this count the loop would pass with nothing examined, for instance if the canvas
    // were hidden. At least two controls must have been tested at each size.
    EXPECT_GT(vistos, 1);
  }
  // The size is set through a static call and would outlast this test, so it is put back. The
  // final mount is then tried at 1280x720.
  eng::Screen::SetWindowSize(1280, 720);
  tw.input().next.screenSize = {1280, 720};
  tw.Frames(2);
  Press(Key::Return);
  EXPECT_TRUE(gc->canvasMoto->activeSelf()) << "Enter mounts";
}

TEST_F(MainRoadTest, StuntsHelmetAndViewsFromTheKeyboard) {
  MountWithTheKeyboard();
  tw.Hold(Key::W);
  ASSERT_TRUE(RunUntil([&] { return bike->speed > 20; }, 8.0));
  eng::Animator& rider = *moto->player.playerAnimator;

  Press(Key::K);  // knee-down
  EXPECT_TRUE(gc->manobraJoelho);
  EXPECT_TRUE(rider.GetBool("manobrajoelho"));
  // Forty frames are two thirds of a second. The same pause follows each stunt press that has
  // another stunt press after it.
  tw.Frames(40);  // the lock-out passes
  Press(Key::K);
  EXPECT_FALSE(gc->manobraJoelho);
  tw.Frames(40);
  Press(Key::H);  // hands-free blocks the other stunts while it lasts
  EXPECT_TRUE(gc->manobraSemMaos);
  EXPECT_TRUE(gc->botoes.blockBotoes->activeSelf());
  tw.Frames(40);
  Press(Key::H);
  EXPECT_FALSE(gc->botoes.blockBotoes->activeSelf());

  // The starting state is remembered, not assumed. The first X flips it, the second comes while
  // the button is locked and changes nothing, and the third, after 2.6 seconds, flips it back to
  // the remembered value.
  const bool helmet = gc->capacete.colocar;
  Press(Key::X);  // helmet off or on
  EXPECT_NE(gc->capacete.colocar, helmet);
  EXPECT_FALSE(gc->capacete.colocarTirarCapacete->interactable);
  Press(Key::X);  // locked out: ignored
  EXPECT_NE(gc->capacete.colocar, helmet);
  tw.Run(2.6);
  Press(Key::X);
  EXPECT_EQ(gc->capacete.colocar, helmet);
  tw.ReleaseAll();

  Press(Key::C);  // the next riding view
  EXPECT_EQ(gc->Switch, 1);
  EXPECT_TRUE(gc->camerasMoto.visao2FreeLook->activeSelf());
  // The second press goes on from view 1 to first person, which must also set a flag on the
  // rider's animator.
  Press(Key::C);
  EXPECT_TRUE(gc->camerasMoto.camPrimeiraPessoa->activeSelf());
  EXPECT_TRUE(holder->personagem.playerAnimator->GetBool("semCabecaMoto"));
}

TEST_F(MainRoadTest, TheLightButtonsShowWhichLightIsOn) {
  MountWithTheKeyboard();
  // A light counts as lit when its graphic has the button's own on-colour. A missing object or
  // component is reported as a failure and also reads as not lit, so the test goes on without
  // following a null pointer.
  auto lit = [&](const char* name) {
    eng::GameObject* b = tw.Find(name);
    EXPECT_TRUE(b) << name;
    auto* l = b ? b->GetComponent<BotaoLuzMoto>() : nullptr;
    EXPECT_TRUE(l) << name;
    return l && l->grafico && l->grafico->color == l->corLigado;
  };
  struct Step {
    Key key;
    bool farol, esquerda, direita, alerta;
  } steps[] = {
      {Key::L, true, false, false, false}, {Key::Z, true, true, false, false}, {Key::N, true, false, true, false},
      {Key::J, true, false, false, true},  {Key::J, true, false, false, false}, {Key::L, false, false, false, false},
  };
  // Each row builds on the state left by the one before, so the rows cannot be reordered. After L
  // and Z, N moves the signal from left to right, J replaces it with BntAlerta, and a second J
  // clears that. BntFarol stays lit throughout, until the last L.
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(lit("BntFarol"), s.farol) << static_cast<int>(s.key);
    EXPECT_EQ(lit("BntSetaEsquerda"), s.esquerda) << static_cast<int>(s.key);
    EXPECT_EQ(lit("BntSetaDireita"), s.direita) << static_cast<int>(s.key);
    EXPECT_EQ(lit("BntAlerta"), s.alerta) << static_cast<int>(s.key);
  }
}

TEST_F(MainRoadTest, RidingKeysHoldTheTouchInputs) {
  MountWithTheKeyboard();
  struct Case {
    Key key;
    // A pointer to member lets one loop check different fields. A and D share steerAmount with
    // opposite signs, while W and S have a field each.
    float BikeControl::*axis;
    float held;
  };
  for (const Case& c : {Case{Key::W, &BikeControl::accelFwd, 1.0f}, Case{Key::S, &BikeControl::accelBack, -1.0f},
                        Case{Key::A, &BikeControl::steerAmount, -1.0f}, Case{Key::D, &BikeControl::steerAmount, 1.0f}}) {
    tw.Hold(c.key);
    tw.Frames(2);
    // The comparison is exact: the input must be at its full value two frames after the key goes
    // down, and at exactly zero two frames after it comes up.
    EXPECT_EQ(bike->*c.axis, c.held) << "held";
    tw.Hold(c.key, false);
    tw.Frames(2);
    EXPECT_EQ(bike->*c.axis, 0.0f) << "released";
  }
  tw.Hold(Key::Space);
  tw.Frames(2);
  EXPECT_TRUE(bike->brake);
  tw.Hold(Key::Space, false);
  tw.Frames(2);
  EXPECT_FALSE(bike->brake);
}

TEST_F(MainRoadTest, PhotoModeClearsTheInterfaceAndTheBanner) {
  AdmobAds* ads = AdmobAds::Instance();
  tw.Frames(2);
  // The local advert service finishes its loads when told to, so the banner does not depend on
  // real time. The frames before let the requests go out, and the one after lets the result be
  // taken up.
  tw.world().Ext<eng::Adverts>().local()->CompleteLoads();
  tw.Frames(1);
  ASSERT_TRUE(ads->bannerView && ads->bannerView->visible());
  CameraPrint* foto = CameraPrint::Instance();
  ASSERT_NE(foto, nullptr);
  Press(Key::F);
  EXPECT_TRUE(foto->uiHidden);
  EXPECT_FALSE(foto->player.joystickRegion->activeSelf());
  EXPECT_FALSE(foto->player.canvasGeral->activeSelf());
  EXPECT_TRUE(foto->player.bntLogo->activeSelf());
  EXPECT_FALSE(ads->bannerView->visible());
  Press(Key::F);
  EXPECT_FALSE(foto->uiHidden);
  EXPECT_TRUE(foto->player.joystickRegion->activeSelf());
  EXPECT_TRUE(ads->bannerView->visible());
}

TEST_F(MainRoadTest, ARewardedVideoRemovesTheBannerForTheRestOfTheRide) {
  AdmobAds* ads = AdmobAds::Instance();
  tw.Frames(2);
  eng::LocalAdvertService& service = *tw.world().Ext<eng::Adverts>().local();
  service.CompleteLoads();
  tw.Frames(1);
  ASSERT_TRUE(ads->bannerView->visible());
  MountWithTheKeyboard();
  eng::GameObject* bnt = tw.FindAny("BntRemoverBanner");
  ASSERT_NE(bnt, nullptr);
  bnt->GetComponent<eng::ui::Button>()->onClick.Invoke();  // the player's click
  tw.Frames(2);
  // The video is first played to its end and then closed, the course of a player who earns the
  // reward.
  service.FinishVideo();
  service.CloseRewarded();
  tw.Frames(2);
  EXPECT_TRUE(gc->removerBanner);
  EXPECT_FALSE(ads->bannerView->visible());
  // Leaving photo mode normally brings the banner back, so this round trip is the step that could
  // undo the removal. The uiHidden check makes sure that the second press really left the mode.
  Press(Key::F);  // photo mode and back
  Press(Key::F);
  EXPECT_FALSE(CameraPrint::Instance()->uiHidden);
  EXPECT_FALSE(ads->bannerView->visible()) << "the removed banner stays away";
}

TEST_F(MainRoadTest, GpsDestinationShowsARouteOnTheMinimap) {
  MapaGPS* mapa = MapaGPS::Instance();
  ASSERT_NE(mapa, nullptr);
  // Destination 1 is used below, so the list needs at least two entries.
  ASSERT_GE(mapa->targets.size(), 2u);
  mapa->SetDestino(1);
  tw.Frames(2);
  ASSERT_TRUE(mapa->navigator->hasTarget());
  // A straight line would have two points. Three or more show that the route bends along the
  // streets.
  EXPECT_GE(mapa->navigator->route().size(), 3u) << "from the player over the streets to the fuel station";
  EXPECT_GT(mapa->navigator->routeLength(), 0);
  Press(Key::M);
  EXPECT_EQ(mapa->map->mode(), eng::gps::MapMode::FullMap);
  Press(Key::Backspace);
  EXPECT_EQ(mapa->map->mode(), eng::gps::MapMode::Minimap);
}

}  // namespace
