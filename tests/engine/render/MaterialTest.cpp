/*
 * Checks how materials store named properties and how a renderer keeps the shared materials it was
 * given apart from its own copies. A material is made from a name and an optional shader, and its
 * properties are read back by string key, with defaults for those not yet set. The renderer tests
 * start from a fixture holding two materials. Asking a renderer for its own materials makes copies
 * on first demand, and edits to those leave the shared ones untouched. The copies last until new
 * shared materials are set.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace eng;

TEST(Material, PropertiesByNameWithTheirDefaults) {
  auto m = Material::Create("CorMoto");
  EXPECT_EQ(m->GetColor("_Color"), Color::White());
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.0f);
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(1, 1));
  EXPECT_EQ(m->mainTexture(), nullptr);
  // Sampled before the three writes below; the later comparison needs the number to have risen,
  // not by a given amount.
  const uint64_t v = m->version();
  m->SetColor(Color(1, 0, 0));
  m->SetFloat("_Metallic", 0.8f);
  m->SetTextureOffset("_MainTex", {0.25f, 0});
  EXPECT_EQ(m->color(), Color(1, 0, 0));
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.8f);
  EXPECT_EQ(m->mainTextureOffset(), Vec2(0.25f, 0));
  EXPECT_GT(m->version(), v);
  // A name holding another kind reads as the default, not as garbage.
  EXPECT_FLOAT_EQ(m->GetFloat("_Color"), 0.0f);
}

TEST(Material, UnknownShaderFallsBackToStandard) {
  auto m = Material::Create("X", "No/Such/Shader");
  EXPECT_EQ(m->shader()->name(), "Standard");
}

TEST(Material, TransparentAndAdditiveDrawAfterOpaque) {
  auto opaque = Material::Create("A"), glass = Material::Create("B"), glow = Material::Create("C", "Additive");
  glass->SetRenderMode(RenderMode::Transparent);
  EXPECT_LT(opaque->renderQueue(), glass->renderQueue());
  EXPECT_EQ(glow->renderQueue(), glass->renderQueue());
  EXPECT_LT(Material::Create("Sky", "Skybox/Procedural")->renderQueue(), opaque->renderQueue());
}

class RendererMaterials : public ::testing::Test {
 protected:
  World w;
  MaterialPtr paint = Material::Create("CorMoto"), glass = Material::Create("RetrovisorFuncional");
  MeshRenderer* Add(const char* name) {
    return w.CreateObject(name)->AddComponent<MeshRenderer>(nullptr, std::vector<MaterialPtr>{paint, glass});
  }
};

TEST_F(RendererMaterials, CopiesAreNamedInstanceAndFoundByExactNameAndSlot) {
  MeshRenderer* r = Add("Moto");
  EXPECT_FALSE(r->hasInstances());
  // The lookup itself makes the copies: hasInstances is false before this call and true after it,
  // so the order of these checks matters. Slots follow the list passed in Add, paint at 0 and
  // glass at 1.
  EXPECT_EQ(r->FindMaterialSlot("RetrovisorFuncional (Instance)"), 1);
  EXPECT_TRUE(r->hasInstances());
  EXPECT_EQ(r->FindMaterialSlot("CorMoto (Instance)"), 0);
  EXPECT_EQ(r->FindMaterialSlot("CorMoto"), -1);
  EXPECT_EQ(r->FindMaterialSlot("cormoto (instance)"), -1);
  EXPECT_EQ(r->FindMaterial("Nada (Instance)"), nullptr);
  // Asking again gives the same copies, not copies of copies.
  const MaterialPtr first = r->materials()[0];
  EXPECT_EQ(r->materials()[0], first);
  EXPECT_EQ(first->name, "CorMoto (Instance)");
}

TEST_F(RendererMaterials, SharedEditsReachEveryUserCopiesDoNot) {
  MeshRenderer* a = Add("A");
  MeshRenderer* b = Add("B");
  paint->SetColor(Color(0, 1, 0));
  EXPECT_EQ(a->sharedMaterial()->color(), Color(0, 1, 0));
  EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 1, 0));

  a->material()->SetColor(Color(1, 0, 0));
  a->material()->SetFloat("_Glossiness", 0.9f);
  EXPECT_EQ(paint->color(), Color(0, 1, 0));
  EXPECT_EQ(b->sharedMaterial()->color(), Color(0, 1, 0));
  EXPECT_FLOAT_EQ(paint->GetFloat("_Glossiness"), 0.5f);
  // A copy carries every property of its source at the time it was made.
  EXPECT_EQ(b->material()->color(), Color(0, 1, 0));
  // Both copies come from the same paint yet have different ids, so the two renderers do not share
  // one copy.
  EXPECT_NE(a->material()->id(), b->material()->id());

  // Shared materials set afterwards start over.
  a->SetSharedMaterials({paint});
  EXPECT_FALSE(a->hasInstances());
  EXPECT_EQ(a->sharedMaterial(), paint);
}

}  // namespace
