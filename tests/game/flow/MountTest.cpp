/*
 * Plays a whole ride through the flow controller, from mounting to dismounting or falling, and
 * checks who holds the interface, the cameras, the control and the rider's body at each point. The
 * tests call the controller directly, taking the place of the buttons and the animation clip
 * events, so the order of calls stands for the order of a real ride: EntrarMoto, SetEntrarMoto,
 * DentroMoto, SairMoto, SetSairMoto, ForaMoto. Some checks follow a call at once and so demand
 * that the call itself makes the change; others run frames first, for effects that take time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RideRig.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Projector.h"
#include "engine/ui/Button.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/CameraPrint.h"

namespace {

using riderig::RideRigTest;

// GoogleTest constructs a new fixture for each test, so no ride state carries over from one test
// to the next.
class MountTest : public ::testing::Test, public RideRigTest {
 protected:
  // Load builds the scene and runs one frame; the pointers in rig may be used only after it.
  void SetUp() override { Load(); }

  // What a player sees and what holds control, at one point of the road.
  struct State {
    bool canvasMoto, canvasPlayer, camerasMoto, cameraPersonagem, riderInterface;
    bool naMoto, control, ridingAnims, animEntrar, capsule, shadows;
    int colliderLayer;
    bool operator==(const State&) const = default;
  };
  // The values are matched to the State fields by position, and neighbouring bools can be swapped
  // without a compile error. Each one reads an object's own flag: the dashboard sits under
  // canvasMoto, yet riderInterface is true at the start while that canvas is off. capsule and
  // shadows each join two components, so one disabled half is enough to make them false.
  State Now() {
    GameController_Tarvesk& gc = *rig.gc;
    return {gc.canvasMoto->activeSelf(),
            gc.playerComponentes.canvasPlayer->activeSelf(),
            gc.sistemaCameraMoto->activeSelf(),
            gc.playerComponentes.cameraPersonagem->activeSelf(),
            rig.foto->moto.dashboard->activeSelf(),
            rig.moto->player.playerNaMoto,
            rig.bike->activeControl,
            rig.bikeAnim->ativarAnimasNaMoto,
            rig.anim->GetBool("EntrarMoto"),
            gc.playerComponentes.playerCharacterController->enabled() && gc.playerComponentes.playerCharacter->enabled(),
            gc.sombraPlayer->enabled() && gc.playerComponentes.ShadowPlayer->enabled(),
            rig.bikeCollider->layer()};
  }
  // Measures between world positions, so the result holds whether or not the rider is parented to
  // the motorbike.
  float DistanceTo(const eng::Ref<eng::GameObject>& anchor) {
    return glm::length(rig.player->transform().position() - anchor->transform().position());
  }
};

std::string Describe(const char* step) { return std::string("after ") + step; }

TEST_F(MountTest, MountRideDismountSequence) {
  GameController_Tarvesk& gc = *rig.gc;
  // The fields after act repeat those of State in the same order, which lets a table row be read
  // against Now().
  struct Step {
    const char* name;
    std::function<void()> act;
    bool canvasMoto, canvasPlayer, camerasMoto, cameraPersonagem, riderInterface;
    bool naMoto, control, ridingAnims, animEntrar, capsule, shadows;
    int colliderLayer;
  };
  // Each row starts from what the row before left behind, so rows can't be reordered or run alone.
  // The early dismount row expects exactly the values of the row above it, which is how an ignored
  // press shows. From the dismount button until ForaMoto neither canvas is active and naMoto stays
  // true, although control is already gone. The collider layer is 15 from the mount button on and
  // returns to 0 only with the last row.
  const std::vector<Step> steps = {
      {"start", [] {}, false, true, false, true, true, false, false, false, false, true, true, 0},
      {"mount button", [&] { gc.EntrarMoto(); }, true, false, true, false, false, false, false, false, true, false,
       false, 15},
      {"clip event EntrarMoto", [&] { gc.SetEntrarMoto(); }, true, false, true, false, false, false, false, false,
       true, false, false, 15},
      {"dismount pressed during the glide", [&] { gc.SairMoto(); }, true, false, true, false, false, false, false,
       false, true, false, false, 15},
      {"clip event EntrouMoto", [&] { gc.DentroMoto(); }, true, false, true, false, true, true, true, true, true, false,
       false, 15},
      {"dismount button", [&] { gc.SairMoto(); }, false, false, true, false, false, true, false, false, false, false,
       false, 15},
      {"clip event SairMoto", [&] { gc.SetSairMoto(); }, false, false, true, false, false, true, false, false, false,
       false, false, 15},
      {"clip event SaiuMoto", [&] { gc.ForaMoto(); }, false, true, false, true, true, false, false, false, false, true,
       true, 0},
  };
  for (const Step& s : steps) {
    s.act();
    // Frames run before the reading, so the expected values must survive the components' own
    // updates and not just the call.
    Frames(2);
    const State want{s.canvasMoto, s.canvasPlayer, s.camerasMoto, s.cameraPersonagem, s.riderInterface, s.naMoto,
                     s.control, s.ridingAnims, s.animEntrar, s.capsule, s.shadows, s.colliderLayer};
    const State got = Now();
    // Fields are compared one by one so that a failure names both the field and the step. Since
    // the steps build on each other, the first failing step is the one to look at.
    EXPECT_EQ(got.canvasMoto, want.canvasMoto) << Describe(s.name);
    EXPECT_EQ(got.canvasPlayer, want.canvasPlayer) << Describe(s.name);
    EXPECT_EQ(got.camerasMoto, want.camerasMoto) << Describe(s.name);
    EXPECT_EQ(got.cameraPersonagem, want.cameraPersonagem) << Describe(s.name);
    EXPECT_EQ(got.riderInterface, want.riderInterface) << Describe(s.name);
    EXPECT_EQ(got.naMoto, want.naMoto) << Describe(s.name);
    EXPECT_EQ(got.control, want.control) << Describe(s.name);
    EXPECT_EQ(got.ridingAnims, want.ridingAnims) << Describe(s.name);
    EXPECT_EQ(got.animEntrar, want.animEntrar) << Describe(s.name);
    EXPECT_EQ(got.capsule, want.capsule) << Describe(s.name);
    EXPECT_EQ(got.shadows, want.shadows) << Describe(s.name);
    EXPECT_EQ(got.colliderLayer, want.colliderLayer) << Describe(s.name);
  }
}

TEST_F(MountTest, TheRiderGlidesOntoTheSeatAndOffAgain) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.EntrarMoto();
  // No frame has run since EntrarMoto, so the call itself must place the rider at the anchor.
  EXPECT_LT(DistanceTo(gc.posPlayerFora), 1e-4f) << "the mount starts at the outside anchor";
  gc.SetEntrarMoto();
  // Five samples, ten frames apart, must each be strictly nearer to the seat than the last. A
  // glide that arrived and stood still before the fiftieth frame would fail here.
  float last = DistanceTo(gc.posPlayerDentro);
  for (int i = 0; i < 5; ++i) {
    Frames(10);
    const float d = DistanceTo(gc.posPlayerDentro);
    EXPECT_LT(d, last);
    last = d;
  }
  gc.DentroMoto();
  // Once seated, the rider hangs under MainBody and is carried along by it.
  EXPECT_TRUE(rig.player->transform().IsChildOf(&rig.bike->bikeSetting.MainBody->transform()));
  gc.SairMoto();
  // SairMoto must detach the rider without moving it: the parent is gone, but the world position
  // is still the seat's.
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
  EXPECT_LT(DistanceTo(gc.posPlayerDentro), 1e-3f) << "the dismount starts at the seat";
  gc.SetSairMoto();
  Frames(60);
  // This asks only that the rider has come nearer than the full distance between the anchors,
  // about 1.25 units as the rig places them. Reaching the outside anchor is left to ForaMoto,
  // which the next check holds to 1e-4.
  EXPECT_LT(DistanceTo(gc.posPlayerFora), glm::length(gc.posPlayerFora->transform().position() -
                                                       gc.posPlayerDentro->transform().position()));
  gc.ForaMoto();
  EXPECT_LT(DistanceTo(gc.posPlayerFora), 1e-4f);
  EXPECT_FALSE(gc.moverParaFora);
}

TEST_F(MountTest, ALateMountEventCannotUndoAnIgnoredDismount) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.EntrarMoto();
  gc.SetEntrarMoto();
  gc.SairMoto();  // too early: ignored
  // The glide towards the seat is still on, so the early press neither stopped nor reversed it.
  EXPECT_TRUE(gc.moverParaDentro);
  gc.DentroMoto();
  EXPECT_TRUE(rig.moto->player.playerNaMoto);
  EXPECT_TRUE(rig.bike->activeControl);
  EXPECT_TRUE(rig.anim->GetBool("EntrarMoto")) << "still mounted, clip and state agree";
}

TEST_F(MountTest, MountAlwaysStartsInViewZeroWithTheHeadShown) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.EntrarMoto();
  gc.DentroMoto();
  // Cam2 is the first-person view, the one that sets semCabecaMoto; it gives the dismount
  // something to undo.
  gc.Cam2();
  ASSERT_TRUE(rig.anim->GetBool("semCabecaMoto"));
  gc.SairMoto();
  EXPECT_FALSE(rig.anim->GetBool("semCabecaMoto")) << "the head shows at once on the way off";
  EXPECT_TRUE(gc.camerasMoto.camPrimeiraPessoa->activeSelf()) << "the first-person camera stays until the clip ends";
  // Switch is 0 here while the first-person camera is still active, so until ForaMoto the index
  // does not tell which camera is on.
  EXPECT_EQ(gc.Switch, 0);
  gc.ForaMoto();
  EXPECT_FALSE(gc.camerasMoto.camPrimeiraPessoa->activeSelf());
  // The second mount shows that nothing of the first-person view chosen on the earlier ride comes
  // back.
  gc.EntrarMoto();
  EXPECT_TRUE(gc.camerasMoto.camNormal->activeSelf());
  EXPECT_TRUE(gc.camerasMoto.visao1FreeLook->activeSelf());
  EXPECT_FALSE(gc.camerasMoto.camPrimeiraPessoa->activeSelf());
  EXPECT_FALSE(rig.anim->GetBool("semCabecaMoto"));
}

TEST_F(MountTest, CameraCycle) {
  GameController_Tarvesk& gc = *rig.gc;
  auto& c = gc.camerasMoto;
  // Turns five camera flags into one view number. Views 0 and 1 share camNormal and differ in the
  // free look rig. A mixture, such as two cameras left on together, gives -1 and matches no
  // expected view.
  auto view = [&] {
    const bool normal = c.camNormal->activeSelf(), v1 = c.visao1FreeLook->activeSelf(),
               v2 = c.visao2FreeLook->activeSelf(), fp = c.camPrimeiraPessoa->activeSelf(),
               side = c.camDeLado->activeSelf();
    if (normal && v1 && !v2 && !fp && !side) return 0;
    if (normal && !v1 && v2 && !fp && !side) return 1;
    if (!normal && !v1 && !v2 && fp && !side) return 2;
    if (!normal && !v1 && !v2 && !fp && side) return 3;
    return -1;
  };
  struct Case {
    int qtdCameras;
    std::vector<int> views;  // after each press, from view 0
  };
  // Switch wraps to 0 when it reaches qtdCameras: with 2 it runs 1, 0, 1, 0 and views 2 and 3 are
  // never shown; with 6 it runs 1, 2, 3, 4, 5, 0.
  const std::vector<Case> cases = {
      {4, {1, 2, 3, 0, 1}},
      {2, {1, 0, 1, 0}},
      {6, {1, 2, 3, 3, 3, 0}},  // values 4 and 5 leave the view as it was
  };
  for (const Case& k : cases) {
    c.qtdCameras = k.qtdCameras;
    // The index and the cameras are reset separately, since writing Switch moves no camera. The
    // first case ends in view 1 and would otherwise leak into the second.
    gc.Switch = 0;
    gc.Cam0();
    for (size_t i = 0; i < k.views.size(); ++i) {
      gc.CameraSwitch();
      EXPECT_EQ(view(), k.views[i]) << "qtdCameras " << k.qtdCameras << ", press " << i + 1;
      // The head may be hidden in the first-person view alone, so the flag is checked after every
      // press.
      EXPECT_EQ(rig.anim->GetBool("semCabecaMoto"), view() == 2);
    }
  }
}

TEST_F(MountTest, CKeyCyclesTheViews) {
  rig.gc->Cam0();
  auto& in = world().Ext<eng::Input>();
  auto script = std::make_shared<eng::ScriptedInput>();
  // From here on key states come from the script and not from a device.
  in.SetSource(script);
  script->next.Set(eng::Key::C, true);
  Frames(1);
  // One frame down and one frame up make a single press, which must advance Switch by exactly one.
  script->next.Set(eng::Key::C, false);
  Frames(1);
  EXPECT_EQ(rig.gc->Switch, 1);
  EXPECT_TRUE(rig.gc->camerasMoto.visao2FreeLook->activeSelf());
}

TEST_F(MountTest, FallGivesTheOnFootInterfaceBackAndHidesTheMountButton) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.EntrarMoto();
  gc.DentroMoto();
  gc.Cam2();
  // The button is shown and dancecontrol cleared on purpose, so the checks below prove that
  // CaiuDaMoto changes them.
  gc.auxMoto.bntEntrarMoto->gameObject().SetActive(true);
  rig.player->GetComponent<OstrikCharacter::Character>()->dancecontrol = false;
  gc.CaiuDaMoto();
  EXPECT_FALSE(gc.canvasMoto->activeSelf());
  EXPECT_TRUE(gc.playerComponentes.canvasPlayer->activeSelf());
  EXPECT_FALSE(gc.sistemaCameraMoto->activeSelf());
  EXPECT_TRUE(gc.playerComponentes.cameraPersonagem->activeSelf());
  EXPECT_TRUE(gc.playerComponentes.VisaoCam01->activeSelf());
  EXPECT_FALSE(gc.playerComponentes.VisaoCam02->activeSelf());
  EXPECT_FALSE(gc.auxMoto.bntEntrarMoto->gameObject().activeSelf());
  EXPECT_FALSE(gc.camerasMoto.camPrimeiraPessoa->activeSelf());
  EXPECT_FALSE(rig.anim->GetBool("semCabecaMoto"));
  EXPECT_EQ(gc.Switch, 0);
  EXPECT_FALSE(rig.moto->player.playerNaMoto);
  EXPECT_TRUE(rig.player->GetComponent<OstrikCharacter::Character>()->dancecontrol);
  EXPECT_TRUE(gc.sombraPlayer->enabled());
  EXPECT_TRUE(gc.playerComponentes.ShadowPlayer->enabled()) << "the blob shadow comes back on foot";
  // Control, collider layer and capsule are the recovery's.
  EXPECT_TRUE(rig.bike->activeControl);
  // Still the riding layer: CaiuDaMoto hands back the interface but not the physics, unlike
  // ForaMoto, which ends with layer 0 and control off.
  EXPECT_EQ(rig.bikeCollider->layer(), 15);
}

TEST_F(MountTest, DismountAlignsTheRiderWithTheOutsideAnchorAfterATenthOfASecond) {
  GameController_Tarvesk& gc = *rig.gc;
  gc.EntrarMoto();
  gc.DentroMoto();
  gc.SairMoto();
  gc.ForaMoto();
  // The turn is made after ForaMoto has returned, so the alignment checked below must come from a
  // later frame and not from the call.
  rig.player->transform().SetRotation(eng::Euler(0, 77, 0));  // the capsule turned it
  Frames(12);
  EXPECT_LT(eng::Angle(rig.player->transform().rotation(), gc.posPlayerFora->transform().rotation()), 0.5f);
}

}  // namespace
