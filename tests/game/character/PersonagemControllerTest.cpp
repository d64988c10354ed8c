/*
 * Checks how a character holder turns stored choices into what is seen: one of five meshes, an
 * outfit texture on the first material, and one active helmet model. A test may write choices to
 * the fresh store first, then builds the character and runs one frame, after which the stored look
 * shows. Later skin and outfit calls change both the look and the store, while a helmet call
 * changes the look alone. Numbers outside the data show entry 0, but the store keeps the number
 * that was asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/PersonagemController.h"
#include "game/save/SaveControllerMoto.h"

namespace {

using eng::GameObject;

// A character holder with five body meshes, seven outfit textures per skin and three
// helmet models, in a fresh store.
class PersonagemControllerTest : public ::testing::Test {
 protected:
  // Closing the store before opening one in memory keeps one test's keys from reaching the next.
  // The save component is made here, ahead of Build, so that a test can store choices before the
  // character exists.
  void SetUp() override {
    eng::PrefStore::Close();
    eng::PrefStore::OpenInMemory();
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    save = world->CreateObject("SaveControllerMoto")->AddComponent<SaveControllerMoto>();
  }
  // Destroying the world takes its objects with it, so the raw pointers below must not be used
  // after this.
  void TearDown() override { world.reset(); }

  void Build() {
    eng::World::BuildScope scope(*world);
    GameObject* player = world->CreateObject("Piloto");
    holder = player->AddComponent<PersonagemController>();
    holder->personagem.player = player;
    GameObject* bodyObj = world->CreateObject("Body");
    bodyObj->transform().SetParent(&player->transform(), false);
    body = bodyObj->AddComponent<eng::SkinnedMeshRenderer>();
    // Two materials, so a test can see that an outfit goes to slot 0 and leaves slot 1 without a
    // texture.
    body->SetSharedMaterials({eng::Material::Create("Roupa"), eng::Material::Create("Pele")});
    holder->personagem.personagemSkined = body;
    for (int k = 0; k < 5; ++k) {
      eng::MeshBuilder b;
      b.Box({1, 1, 1});
      // The mesh name carries its index, which is how Mesh() tells the skins apart.
      holder->meshSkins.skinPadrao.push_back(b.Build("skin" + std::to_string(k)));
    }
    auto* sets = &holder->texturaSkin;
    // Pointers to the five separate lists let one loop fill them. Textures are named skin_outfit,
    // so skin 2 with outfit 5 reads "2_5".
    std::vector<eng::TexturePtr>* arrays[] = {&sets->SkinPadrao0, &sets->SkinPadrao1, &sets->SkinPadrao2,
                                              &sets->SkinPadrao3, &sets->SkinPadrao4};
    for (int k = 0; k < 5; ++k)
      for (int j = 0; j < 7; ++j)
        arrays[k]->push_back(eng::Texture::Solid(eng::Color::White(), 1, 1, std::to_string(k) + "_" + std::to_string(j)));
    GameObject* helmets = world->CreateObject("Capacetes");
    helmets->transform().SetParent(&player->transform(), false);
    // Creation order matters: the child index under this parent is the helmet number that
    // ShownHelmet reports.
    for (int h = 0; h < 3; ++h) world->CreateObject("Capacete" + std::to_string(h))->transform().SetParent(&helmets->transform(), false);
    holder->capacetes.capacetes = helmets;
    GameObject* shadow = world->CreateObject("Sombra");
    shadow->transform().SetParent(&player->transform(), false);
    // The player stays at the origin, so this local offset is also the world position the shadow
    // must keep once it is detached.
    shadow->transform().SetLocalPosition({0, 2, 0});
    holder->sombra.sombraPlayer = shadow;
  }
  void Start() { world->Step(1.0 / 60); }

  std::string Texture() const { return body->materials()[0]->mainTexture()->name; }
  std::string Mesh() const { return body->sharedMesh->name; }
  // Gives the child index of the single active model, or -1 when none is active.
  int ShownHelmet() const {
    int shown = -1;
    for (int i = 0; i < 3; ++i)
      if (holder->capacetes.capacetes->transform().GetChild(i)->gameObject().activeSelf()) shown = shown < 0 ? i : -2;
    return shown;
  }

  std::unique_ptr<eng::World> world;
  SaveControllerMoto* save = nullptr;
  PersonagemController* holder = nullptr;
  eng::SkinnedMeshRenderer* body = nullptr;
};

TEST_F(PersonagemControllerTest, AnEmptyStoreShowsSkinZeroOutfitZeroAndHelmetZero) {
  Build();
  Start();
  EXPECT_EQ(PersonagemController::Instance(), holder);
  EXPECT_EQ(Mesh(), "skin0");
  EXPECT_EQ(Texture(), "0_0");
  EXPECT_EQ(ShownHelmet(), 0);
  EXPECT_TRUE(eng::PrefStore::HasKey("SkinPersonagem_"));
  EXPECT_TRUE(eng::PrefStore::HasKey("RoupaPersonagem_0"));
  // The fallback of -1 differs from the expected 0, so the 0 must come from the store: starting on
  // an empty store writes the defaults into it.
  EXPECT_EQ(eng::PrefStore::GetInt("SkinPersonagem_", -1), 0);
  // The shadow is out of the character's hierarchy, where it stood.
  EXPECT_EQ(holder->sombra.sombraPlayer->transform().parent(), nullptr);
  EXPECT_EQ(holder->sombra.sombraPlayer->transform().position(), eng::Vec3(0, 2, 0));
  // Only the texture of the first material changes, never the shared asset.
  EXPECT_EQ(body->materials()[0]->name, "Roupa (Instance)");
  EXPECT_EQ(body->materials()[1]->mainTexture(), nullptr);
}

// Outfits are stored under a key per skin, such as "RoupaPersonagem_0". Skin 3 has none saved and
// shows outfit 0, and going back to skin 2 finds its 5 again.
TEST_F(PersonagemControllerTest, EverySkinRemembersItsOwnOutfit) {
  Build();
  Start();
  holder->TrocarSkinPersonagem(2);
  holder->TrocarRoupaPersonagem(5);
  EXPECT_EQ(Texture(), "2_5");
  holder->TrocarSkinPersonagem(3);
  EXPECT_EQ(Mesh(), "skin3");
  EXPECT_EQ(Texture(), "3_0");
  holder->TrocarSkinPersonagem(2);
  EXPECT_EQ(Mesh(), "skin2");
  EXPECT_EQ(Texture(), "2_5");
  EXPECT_EQ(save->GetSkinPersonagem(), 2);
}

TEST_F(PersonagemControllerTest, OutOfRangeOutfitsAndSkinsFallBackWithoutIndexingPastTheData) {
  // Five skins and seven outfits make 0 to 4 and 0 to 6 the valid ranges, so outfit 6 still shows
  // and 7 falls back to 0. Only the part that is out of range is replaced: skin 5 with outfit 3
  // shows "0_3", while the store keeps 5 and 3.
  struct Case {
    int skin, outfit;
    const char* mesh;
    const char* texture;
  } cases[] = {{1, 0, "skin1", "1_0"}, {1, 7, "skin1", "1_0"}, {1, 6, "skin1", "1_6"},
               {5, 3, "skin0", "0_3"},  // an unknown skin wears skin 0's mesh and outfits
               {-1, 2, "skin0", "0_2"}};
  Build();
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skin << "/" << c.outfit);
    holder->TrocarSkinPersonagem(c.skin);
    // The outfit goes second because it is saved under the skin that is current at the time.
    holder->TrocarRoupaPersonagem(c.outfit);
    EXPECT_EQ(Mesh(), c.mesh);
    EXPECT_EQ(Texture(), c.texture);
    EXPECT_EQ(save->GetSkinPersonagem(), c.skin);
    EXPECT_EQ(save->GetRoupaPersonagem(c.skin), c.outfit);  // the value asked for is the one stored
  }
}

TEST_F(PersonagemControllerTest, HelmetSelectionShowsExactlyOneModelAndLeavesTheStoreAlone) {
  // Stored before the character is built, so that its start finds the choice.
  save->SetCapaceteEscolhido(1);
  Build();
  Start();
  EXPECT_EQ(ShownHelmet(), 1);
  // Choosing the helmet already on show must not hide it.
  holder->MudarCapacete(1);
  EXPECT_EQ(ShownHelmet(), 1);
  holder->MudarCapacete(2);
  EXPECT_EQ(ShownHelmet(), 2);
  // Model 2 is on show while the store still says 1: MudarCapacete does not save, and a choice is
  // kept only through SetCapaceteEscolhido.
  EXPECT_EQ(save->GetCapaceteEscolhido(), 1);
}

TEST_F(PersonagemControllerTest, AStoredHelmetBeyondTheModelsShowsHelmetZeroAndKeepsTheStore) {
  // Three models allow 0 to 2. With 7 the selected number and the model both become 0, yet the
  // stored 7 is not overwritten.
  save->SetCapaceteEscolhido(7);
  Build();
  Start();
  EXPECT_EQ(ShownHelmet(), 0);
  EXPECT_EQ(holder->capacetes.capaceteSelecionado, 0);
  EXPECT_EQ(save->GetCapaceteEscolhido(), 7);
}

}  // namespace
