/*
 * Builds the whole player from its template in a test world and checks that the holder's records
 * point at the right parts, then that the blob shadow and the helmet visor behave once frames run.
 * The fixture only instantiates and steps nothing, so each test decides how far the components
 * have got: the wiring test reads the player straight after instantiation, the other two run two
 * frames first.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/player/PlayerTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/Character.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"
#include "game/save/SaveControllerMoto.h"
#include "TestWorld.h"

namespace {

using eng::GameObject;

class PlayerTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw.world().MakeCurrent();
    // Made before the player, so the save controller already exists when the player's own
    // components come up.
    tw.world().CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
    player = tw.world().Instantiate(std::string("Player/") + content::player::kPlayerName);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use player
    // and holder without checking them again.
    ASSERT_NE(player, nullptr);
    holder = player->GetComponent<PersonagemController>();
    ASSERT_NE(holder, nullptr);
  }
  testsupport::TestWorld tw;
  GameObject* player = nullptr;
  PersonagemController* holder = nullptr;
};

TEST_F(PlayerTemplateTest, TheHolderSitsOnTheCharacterWithEveryRecordFilled) {
  EXPECT_EQ(PersonagemController::Instance(), holder);
  EXPECT_EQ(holder->personagem.player.get(), player);
  EXPECT_NE(player->GetComponent<eng::CharacterController>(), nullptr);
  EXPECT_NE(player->GetComponent<OstrikCharacter::Character>(), nullptr);
  EXPECT_EQ(holder->personagem.playerAnimator.get(), player->GetComponent<eng::Animator>());
  ASSERT_TRUE(holder->personagem.personagemSkined);
  EXPECT_EQ(holder->meshSkins.skinPadrao.size(), 5u);
  for (const auto* set : {&holder->texturaSkin.SkinPadrao0, &holder->texturaSkin.SkinPadrao1, &holder->texturaSkin.SkinPadrao2,
                          &holder->texturaSkin.SkinPadrao3, &holder->texturaSkin.SkinPadrao4})
    EXPECT_EQ(set->size(), 7u);
  const PersonagemController::IK& ik = holder->ik;
  for (const auto& t : {ik.HandIKL, ik.HandPoleL, ik.HandIKR, ik.HandPoleR, ik.LegIKL, ik.LegPoleL, ik.LegIKR, ik.LegPoleR}) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->transform().parent(), &holder->playerIKs->transform());
  }
  for (const auto& c : {holder->ikRig.HandIKL, holder->ikRig.HandIKR, holder->ikRig.LegIKL, holder->ikRig.LegIKR}) EXPECT_TRUE(c);
  EXPECT_TRUE(holder->cameraAux.seguir01 && holder->cameraAux.focus01 && holder->cameraAux.seguir02 &&
              holder->cameraAux.focus02);
  EXPECT_TRUE(holder->sombra.sombraPlayer && holder->sombra.projetorSombra);
  EXPECT_TRUE(holder->bikeAnimation);
  // Helmet models, each with its helmet component and both paintable materials.
  ASSERT_TRUE(holder->capacetes.capacetes);
  // The loop below asserts a helmet component on each child, so no other kind of object may be
  // parented here.
  const eng::Transform& helmets = holder->capacetes.capacetes->transform();
  EXPECT_EQ(helmets.childCount(), content::player::kHelmetCount);
  for (int h = 0; h < helmets.childCount(); ++h) {
    auto* c = helmets.GetChild(h)->gameObject().GetComponent<Capacete>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->skinnedCapacete->FindMaterial("CorCapacete (Instance)"), nullptr);
    EXPECT_NE(c->skinnedCapacete->FindMaterial("CorViseira (Instance)"), nullptr);
    EXPECT_EQ(static_cast<int>(c->skinsTextura.size()), content::player::kHelmetSkins);
    // Slot 0 holds no texture but counts towards the size, so code that walks the list has to
    // accept a null entry.
    EXPECT_EQ(c->skinsTextura[0], nullptr);
  }
}

TEST_F(PlayerTemplateTest, TheBlobShadowWalksWithTheCharacter) {
  tw.Frames(2);
  EXPECT_EQ(holder->sombra.sombraPlayer->transform().parent(), nullptr);  // taken out at start
  eng::Projector* shadow = holder->sombra.projetorSombra.get();
  ASSERT_NE(shadow, nullptr);
  // No frame runs between this move and the read, so the projector has to follow at once. Only x
  // and z are compared; the height is left open.
  player->transform().SetPosition({12, 0, -7});
  const eng::Vec3 p = shadow->transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, -7, 1e-4);
  // For unit vectors a dot product of 0.99 is about 8 degrees off straight down.
  EXPECT_GT(glm::dot(shadow->transform().forward(), eng::Vec3(0, -1, 0)), 0.99f);  // looking down
}

TEST_F(PlayerTemplateTest, TheVisorSwingsUpWhenItsAnimatorOpensIt) {
  tw.Frames(2);
  Capacete* c = Capacete::Instance();
  ASSERT_NE(c, nullptr);
  eng::Transform* hinge = c->transform().Find("Viseira");
  ASSERT_NE(hinge, nullptr);
  // Both later angles are measured from this pose, so the test needs no knowledge of the hinge's
  // rest rotation.
  const eng::Quat closed = hinge->localRotation();
  c->animator->SetBool("viseira", true);
  tw.Run(0.5);
  EXPECT_GT(eng::Angle(hinge->localRotation(), closed), 60.0f);
  c->animator->SetBool("viseira", false);
  tw.Run(0.5);
  EXPECT_LT(eng::Angle(hinge->localRotation(), closed), 1.0f);
}

}  // namespace
