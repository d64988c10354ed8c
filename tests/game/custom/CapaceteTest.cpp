/*
 * Tests helmets that paint their shell and visor from saved colours, a skin number and a
 * transparency. The holder shows the stored helmet, and that one becomes the current instance and
 * loads its settings, so saved values have to be written before the models are built and a frame
 * is run. After that, a repaint call works from the helmet's own fields. The last test covers free
 * functions that ask the current helmet or holder for the skin number and fall back to defaults
 * when there is none.
 */
#include <gtest/gtest.h>

#include "ModelKit.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Capacete.h"

namespace {

using eng::Color;
using eng::GameObject;

class CapaceteTest : public modelkit::KitTest {
 protected:
  // A character holder with `helmets` helmet models, each with `skins` skin textures
  // (entry 0 unused) and the shell and visor materials unless told otherwise.
  void Build(int helmets = 3, int skins = 3, bool visor = true) {
    eng::World::BuildScope scope(*world);
    GameObject* player = world->CreateObject("Piloto");
    holder = player->AddComponent<PersonagemController>();
    holder->idPlayer = 0;
    holder->personagem.player = player;
    GameObject* parent = modelkit::Child(*world, player, "Capacetes");
    holder->capacetes.capacetes = parent;
    for (int h = 0; h < helmets; ++h) {
      GameObject* go = modelkit::Child(*world, parent, "Capacete" + std::to_string(h));
      auto* r = go->AddComponent<eng::SkinnedMeshRenderer>();
      r->sharedMesh = modelkit::Cube(2);
      // The names matter because Shell and Visor search by them. "Forro" stands in the visor's
      // slot to give a helmet that has two materials but no visor.
      r->SetSharedMaterials(visor ? modelkit::Mats({"CorCapacete", "CorViseira"}) : modelkit::Mats({"CorCapacete", "Forro"}));
      auto* c = go->AddComponent<Capacete>();
      c->skinnedCapacete = r;
      // The empty entry 0 lets a skin number index the list directly, with 0 meaning plain paint.
      // With skins at 3, textures sit at 1 and 2.
      c->skinsTextura.push_back(nullptr);
      for (int s = 1; s < skins; ++s) c->skinsTextura.push_back(eng::Texture::Solid(Color(0, 0, 1), 2, 2, "skin" + std::to_string(s)));
      // Kept in child order, so helmetObjects[n] is the model that helmet number n selects.
      helmetObjects.push_back(go);
    }
  }
  void Start() { world->Step(1.0 / 60); }
  // The suffix marks the renderer's own copy of the material, which is the one being repainted;
  // the shared material has the bare name.
  eng::Material* Shell(Capacete* c) { return c->skinnedCapacete->FindMaterial("CorCapacete (Instance)"); }
  eng::Material* Visor(Capacete* c) { return c->skinnedCapacete->FindMaterial("CorViseira (Instance)"); }

  PersonagemController* holder = nullptr;
  std::vector<GameObject*> helmetObjects;
};

TEST_F(CapaceteTest, NothingSavedShowsARedShellAndAHalfClearBlackVisor) {
  Build();
  Start();
  Capacete* c = Capacete::Instance();
  ASSERT_NE(c, nullptr);
  // With no stored choice, helmet 0 is the one that becomes current.
  EXPECT_EQ(&c->gameObject(), helmetObjects[0]);
  EXPECT_EQ(Shell(c)->color(), Color::Red());
  EXPECT_EQ(Shell(c)->mainTexture(), nullptr);
  EXPECT_FLOAT_EQ(Shell(c)->GetFloat("_Metallic"), 0);
  EXPECT_FLOAT_EQ(Shell(c)->GetFloat("_Glossiness"), 1);
  EXPECT_EQ(Visor(c)->color(), Color(0, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(c->visorAlpha, 0.5f);
}

TEST_F(CapaceteTest, ASavedSkinShowsItsTextureOnWhiteAndItsOwnVisorTransparency) {
  save->SetCapaceteEscolhido(1);
  save->SetSkinCapacete(1, 2);
  // Transparency is saved per helmet and per skin. This call and the next write separate values
  // for skins 2 and 0 of helmet 1, and only the first may show, as skin 2 is worn.
  save->SetAlfaViseira(1, 0.8f, 2);
  save->SetAlfaViseira(1, 0.1f, 0);  // another skin's value
  // Green is saved but stays hidden while a skin is worn, since the shell is then white under its
  // texture. It appears further down, once numSkin is 0.
  save->SetCorCapacete("0", 1, save->coresPeca.capacete, Color(0, 1, 0));
  Build();
  Start();
  Capacete* c = Capacete::Instance();
  ASSERT_EQ(&c->gameObject(), helmetObjects[1]);
  EXPECT_EQ(c->numSkin, 2);
  EXPECT_EQ(Shell(c)->color(), Color::White());
  EXPECT_EQ(Shell(c)->mainTexture(), c->skinsTextura[2]);
  EXPECT_FLOAT_EQ(Visor(c)->color().a, 0.8f);
  // Back to plain paint: the texture goes and the saved shell colour shows.
  c->numSkin = 0;
  // Changing numSkin repaints nothing by itself; this call applies it.
  c->MudarCorCapacete();
  EXPECT_EQ(Shell(c)->mainTexture(), nullptr);
  EXPECT_EQ(Shell(c)->color(), Color(0, 1, 0));
}

TEST_F(CapaceteTest, AHelmetWithoutAVisorMaterialIgnoresVisorRepaints) {
  Build(1, 1, false);
  Start();
  Capacete* c = Capacete::Instance();
  c->corViseira = Color(1, 0, 1, 0.3f);
  c->MudarCorViseira();
  // Looks at every material, so a repaint that landed on the shell or on "Forro" for want of a
  // visor would be caught.
  for (const auto& m : c->skinnedCapacete->materials()) EXPECT_NE(m->color(), Color(1, 0, 1, 0.3f));
}

TEST_F(CapaceteTest, ASavedHelmetBeyondTheModelsShowsHelmetZeroAndKeepsTheStore) {
  save->SetCapaceteEscolhido(5);
  Build(3);
  Start();
  EXPECT_EQ(holder->capacetes.capaceteSelecionado, 0);
  EXPECT_EQ(modelkit::ShownChild(holder->capacetes.capacetes.get()), 0);
  EXPECT_EQ(&Capacete::Instance()->gameObject(), helmetObjects[0]);
  EXPECT_EQ(save->GetCapaceteEscolhido(), 5);
  // Red is the colour of a helmet with nothing saved, so the fallback helmet has been painted too,
  // not merely shown.
  EXPECT_EQ(Shell(Capacete::Instance())->color(), Color::Red());
}

TEST_F(CapaceteTest, SwitchingHelmetsMakesTheShownOneCurrentAndLoadsItOnce) {
  Build(3);
  Start();
  holder->MudarCapacete(2);
  // This frame lets the newly shown helmet load before its fields are changed below; a later load
  // would overwrite them.
  Start();
  Capacete* c = Capacete::Instance();
  EXPECT_EQ(&c->gameObject(), helmetObjects[2]);
  // The shop writes the fields and repaints; showing it again keeps them.
  c->corCapacete = Color(0, 0, 1);
  c->MudarCorCapacete();
  // The test puts blue in the field and never saves it. If hiding and showing the helmet loaded it
  // again, the shell would turn back to the default red.
  holder->MudarCapacete(0);
  holder->MudarCapacete(2);
  Start();
  EXPECT_EQ(Shell(Capacete::Instance())->color(), Color(0, 0, 1));
}

// The per-skin wrappers with nobody to ask for the skin read the default and write
// nothing, so no other skin's saved value is touched.
TEST_F(CapaceteTest, SkinKeyedSettingsWithoutTheirHolderReadDefaultsAndWriteNothing) {
  // These are the keys for skin 0, the ones that would be hit if a missing helmet or holder were
  // taken to mean skin 0.
  eng::PrefStore::SetFloat("alfa_2_0", 0.9f);
  eng::PrefStore::SetInt("RoupaPersonagem_0", 3);
  ASSERT_EQ(Capacete::Instance(), nullptr);
  ASSERT_EQ(PersonagemController::Instance(), nullptr);
  // Gives the default 0.5 and not the 0.9 stored above.
  EXPECT_FLOAT_EQ(GetAlfaViseira(*save, 2), 0.5f);
  SetAlfaViseira(*save, 2, 0.1f);
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("alfa_2_0", 0), 0.9f);
  EXPECT_EQ(GetRoupaPersonagem(*save), 0);
  SetRoupaPersonagem(*save, 1);
  EXPECT_EQ(eng::PrefStore::GetInt("RoupaPersonagem_0", 0), 3);

  // With the holder and a worn helmet on skin 2, the same calls use skin 2's keys.
  eng::PrefStore::SetInt("skinCapacete0", 2);
  Build();
  Start();
  ASSERT_NE(Capacete::Instance(), nullptr);
  // The caller passes only the helmet number, 0; the 2 in "alfa_0_2" comes from the worn helmet.
  SetAlfaViseira(*save, 0, 0.3f);
  EXPECT_FLOAT_EQ(eng::PrefStore::GetFloat("alfa_0_2", 0), 0.3f);
  EXPECT_FLOAT_EQ(GetAlfaViseira(*save, 0), 0.3f);
}

}  // namespace
