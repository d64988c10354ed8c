/*
 * Checks how a CustomizacaoPersonagem shows saved outfit choices when it starts, and how it stores
 * and shows new ones. The fixture gives a test its own world and an empty in-memory preference
 * store. A test writes any saved values first, calls Build, then steps the world once so that the
 * component starts and reads them. Results are read from three places: the active flags of the
 * category objects, the main textures of the shared materials, and the store.
 */
#include "game/custom/CustomizacaoPersonagem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/SaveController.h"

namespace {

// Three objects per category under one active body; four materials; four textures.
class DressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    eng::ResetLogOnce();
    eng::PrefStore::OpenInMemory();
    for (int i = 0; i < 4; ++i) {
      mats.push_back(eng::Material::Create("Mat" + std::to_string(i)));
      texs.push_back(eng::Texture::Solid(eng::Color(0.2f * i, 0, 0, 1)));
    }
  }
  void TearDown() override { eng::PrefStore::Close(); }

  // Builds the character; the component starts in the next frame.
  void Build() {
    world.CreateObject("SaveController")->AddComponent<SaveController>();
    eng::GameObject* body = world.CreateObject("Corpo");
    // Makes one parent with three children and records the parent, so the order of the calls below
    // fixes the positions in parents: 0 is Cabelos, 3 is Oculos, 5 is Sapatos.
    auto cat = [&](const char* n) {
      eng::GameObject* parent = world.CreateObject(n);
      parent->transform().SetParent(&body->transform(), false);
      std::vector<eng::Ref<eng::GameObject>> v;
      for (int i = 0; i < 3; ++i) {
        eng::GameObject* o = world.CreateObject(std::string(n) + std::to_string(i));
        o->transform().SetParent(&parent->transform(), false);
        v.emplace_back(o);
      }
      parents.push_back(parent);
      return v;
    };
    dress = body->AddComponent<CustomizacaoPersonagem>();
    dress->Cabelos = cat("Cabelos");
    dress->Camisas = cat("Camisas");
    dress->Calcas = cat("Calcas");
    dress->Oculos = cat("Oculos");
    dress->Luvas = cat("Luvas");
    dress->Sapatos = cat("Sapatos");
    dress->matPlayer = mats;
    dress->Texturas = texs;
  }
  // Index of the only active object of a category (-1: none or several).
  static int Shown(const std::vector<eng::Ref<eng::GameObject>>& v) {
    // n counts the active objects, so an old item left on beside the new one gives -1 instead of
    // passing as the last one found.
    int at = -1, n = 0;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i]->activeSelf()) at = static_cast<int>(i), ++n;
    return n == 1 ? at : -1;
  }
  std::vector<int> AllShown() const {
    return {Shown(dress->Cabelos), Shown(dress->Camisas), Shown(dress->Calcas),
            Shown(dress->Oculos),  Shown(dress->Luvas),   Shown(dress->Sapatos)};
  }
  eng::TexturePtr Tex(int mat) const { return mats[static_cast<size_t>(mat)]->mainTexture(); }

  eng::World world;
  std::vector<eng::MaterialPtr> mats;
  std::vector<eng::TexturePtr> texs;
  std::vector<eng::GameObject*> parents;
  CustomizacaoPersonagem* dress = nullptr;
};

TEST_F(DressTest, AnEmptyStoreShowsTheFirstItemOfEveryCategoryWithTextureZero) {
  Build();
  world.Step(0.02);
  EXPECT_EQ(AllShown(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  for (int m = 0; m < 4; ++m) EXPECT_EQ(Tex(m), texs[0]) << "material " << m;
}

TEST_F(DressTest, AFilledStoreRestoresEveryChoice) {
  // No saved index is 0, so a category that fell back to its first item would be noticed. The keys
  // do not follow one pattern: CamisaTextura is singular, CalcasTextura plural.
  const std::vector<std::pair<const char*, int>> saved = {
      {"Cabelos", 2}, {"Camisas", 1}, {"Calcas", 2}, {"Oculos", 1}, {"Luvas", 2}, {"Sapatos", 1},
      {"BoneTextura", 3}, {"CamisaTextura", 2}, {"CalcasTextura", 1}, {"OculosTextura", 3}};
  for (auto [k, v] : saved) eng::PrefStore::SetInt(k, v);
  Build();
  world.Step(0.02);
  EXPECT_EQ(AllShown(), (std::vector<int>{2, 1, 2, 1, 2, 1}));
  // Materials: 0 trousers, 1 shirt, 2 hair or cap, 3 glasses.
  EXPECT_EQ(Tex(0), texs[1]);
  EXPECT_EQ(Tex(1), texs[2]);
  EXPECT_EQ(Tex(2), texs[3]);
  EXPECT_EQ(Tex(3), texs[3]);
}

TEST_F(DressTest, AStoredIndexOutsideItsCategoryShowsTheFirstAndKeepsTheValue) {
  // Valid positions are 0 to 2 for objects and 0 to 3 for textures, so 9 and 7 lie above the range
  // and -2 below it.
  eng::PrefStore::SetInt("Camisas", 9);
  eng::PrefStore::SetInt("CamisaTextura", 7);
  eng::PrefStore::SetInt("Sapatos", -2);
  Build();
  world.Step(0.02);
  EXPECT_EQ(Shown(dress->Camisas), 0);
  EXPECT_EQ(Shown(dress->Sapatos), 0);
  EXPECT_EQ(Tex(1), texs[0]);
  // The fallback is for display only. These reads would return 9, 7 and -2 no longer if starting
  // up wrote the shown index back.
  EXPECT_EQ(eng::PrefStore::GetInt("Camisas", 0), 9);
  EXPECT_EQ(eng::PrefStore::GetInt("CamisaTextura", 0), 7);
  EXPECT_EQ(eng::PrefStore::GetInt("Sapatos", 0), -2);
}

TEST_F(DressTest, ATextureIsRestoredOnlyWhenItsObjectIsShownInTheHierarchy) {
  eng::PrefStore::SetInt("OculosTextura", 2);
  eng::PrefStore::SetInt("CalcasTextura", 3);
  Build();
  parents[3]->SetActive(false);  // the glasses' holder is hidden
  world.Step(0.02);
  // The materials start without a texture, so null proves that neither the saved texture 2 nor the
  // fallback texture 0 was applied.
  EXPECT_EQ(Tex(3), nullptr) << "glasses not shown: no texture step";
  EXPECT_EQ(Tex(0), texs[3]);
}

TEST_F(DressTest, ChoosingStoresAtOnceAndShowsExactlyThatItem) {
  Build();
  world.Step(0.02);
  struct Op {
    std::function<void(int)> op;
    const char* key;
    std::function<int()> shown;
  };
  CustomizacaoPersonagem* d = dress;
  const std::vector<Op> ops = {
      {[d](int i) { d->MudarCabelos(i); }, "Cabelos", [d] { return Shown(d->Cabelos); }},
      {[d](int i) { d->MudarCamisas(i); }, "Camisas", [d] { return Shown(d->Camisas); }},
      {[d](int i) { d->MudarCalcas(i); }, "Calcas", [d] { return Shown(d->Calcas); }},
      {[d](int i) { d->MudarOculos(i); }, "Oculos", [d] { return Shown(d->Oculos); }},
      {[d](int i) { d->MudarLuvas(i); }, "Luvas", [d] { return Shown(d->Luvas); }},
      {[d](int i) { d->MudarSapatos(i); }, "Sapatos", [d] { return Shown(d->Sapatos); }}};
  for (const Op& o : ops) {
    // The repeated 2 checks that choosing the shown item again leaves it on. The move to 1 checks
    // that the former item goes off.
    for (int i : {2, 2, 1}) {
      o.op(i);
      // No frame runs between the call and the checks, so store and scene must be up to date when
      // the call returns.
      EXPECT_EQ(eng::PrefStore::GetInt(o.key, -1), i) << o.key;
      EXPECT_EQ(o.shown(), i) << o.key;
    }
  }
  struct TexOp {
    std::function<void(int)> op;
    const char* key;
    int mat;
  };
  const std::vector<TexOp> texOps = {{[this](int i) { dress->MudarTexturaBones(i); }, "BoneTextura", 2},
                                     {[this](int i) { dress->MudarTexturaCamisa(i); }, "CamisaTextura", 1},
                                     {[this](int i) { dress->MudarTexturaCalca(i); }, "CalcasTextura", 0},
                                     {[this](int i) { dress->MudarTexturaOculos(i); }, "OculosTextura", 3}};
  for (const TexOp& t : texOps) {
    t.op(3);
    EXPECT_EQ(eng::PrefStore::GetInt(t.key, -1), 3) << t.key;
    EXPECT_EQ(Tex(t.mat), texs[3]) << t.key;
  }
}

TEST_F(DressTest, ATextureChoiceChangesTheMaterialEvenWhileItsObjectIsHidden) {
  Build();
  world.Step(0.02);
  // A direct choice, unlike the restore at startup, ignores whether the object is shown: material
  // 2 goes from texture 0 to texture 1.
  parents[0]->SetActive(false);
  dress->MudarTexturaBones(1);
  EXPECT_EQ(Tex(2), texs[1]);
}

}  // namespace
