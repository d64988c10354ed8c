// Small scenes rendered offscreen through EGL, checked at the pixels where a fault
// would show. Skipped (with the reason) on machines where EGL offers no GL 3.3 context.
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenRenderTest.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {

using namespace eng;

struct Rgb {
  int r, g, b;
};

class HeadlessRender : public testsupport::OffscreenRenderTest {
 protected:
  HeadlessRender() : OffscreenRenderTest({.fieldOfView = 40, .reflectionIntensity = 0}) {}

  MeshRenderer* AddShape(const char* name, MeshPtr mesh, MaterialPtr mat, const Vec3& pos) {
    GameObject* go = world_->CreateObject(name);
    go->transform().SetPosition(pos);
    return go->AddComponent<MeshRenderer>(std::move(mesh), std::vector<MaterialPtr>{std::move(mat)});
  }

  static MaterialPtr Flat(const char* name, const Color& c, const char* shader = "Unlit") {
    auto m = Material::Create(name, shader);
    m->SetColor(c);
    return m;
  }

  Light* AddLight(LightType type, const Vec3& pos, const Vec3& euler, float intensity = 1) {
    GameObject* go = world_->CreateObject("Light");
    go->transform().SetPosition(pos);
    go->transform().SetRotation(Euler(euler));
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    return l;
  }

  Rgb Render(int x = kSize / 2, int y = kSize / 2) {
    world_->Ext<Renderer>().RenderFrame();
    return Pixel(x, y);
  }
  static Rgb Pixel(int x, int y) {
    const auto px = ctx_->ReadPixels(x, y, 1, 1);
    return {px[0], px[1], px[2]};
  }

  static MeshPtr Box(float s = 2) { return MeshBuilder().Box({s, s, s}).Build("Box"); }
  static MeshPtr Quad(float s = 2) { return MeshBuilder().Quad({s, s}).Build("Quad"); }

};

TEST_F(HeadlessRender, RedBoxAtTheCentreIsRedAndTheCornerIsBackground) {
  camera_->backgroundColor = Color(0, 0, 1);
  AddShape("Box", Box(), Flat("Red", Color(1, 0, 0)), {0, 0, 0});
  const Rgb c = Render();
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 15);
  EXPECT_LT(c.b, 15);
  const Rgb corner = Pixel(1, 1);
  EXPECT_LT(corner.r, 15);
  EXPECT_GT(corner.b, 240);
}

TEST_F(HeadlessRender, LitBoxIsShadedByTheAngleToTheLight) {
  // A sun from the upper left: the box's top is brighter than its front, its left
  // side brighter than the right side that faces away.
  world_->Ext<Renderer>();
  camera_->transform().SetPosition({0, 4, -6});
  camera_->transform().LookAt({0, 0, 0});
  AddLight(LightType::Directional, {}, {60, 60, 0});
  auto* box = AddShape("Box", Box(), Flat("White", Color(1, 1, 1), "Standard"), {0, 0, 0});
  box->transform().SetRotation(Euler(0, 30, 0));
  world_->Ext<Renderer>().RenderFrame();
  const Rgb top = Pixel(kSize / 2, kSize / 2 + 10), front = Pixel(kSize / 2 + 6, kSize / 2 - 12);
  EXPECT_GT(top.r, 60);
  EXPECT_NE(top.r, front.r);
  EXPECT_EQ(top.r, top.g);  // white light on a white box stays grey
}

TEST_F(HeadlessRender, TransparentVisorShowsTheBlueBehindIt) {
  AddShape("Back", Quad(4), Flat("Blue", Color(0, 0, 1)), {0, 0, 2});
  auto visor = Flat("Viseira", Color(1, 1, 1, 0.3f));
  visor->SetRenderMode(RenderMode::Transparent);
  AddShape("Visor", Quad(2), visor, {0, 0, 0});
  const Rgb c = Render();
  EXPECT_NEAR(c.r, 77, 6);   // 0.3 of white
  EXPECT_NEAR(c.b, 255, 6);  // 0.3 white + 0.7 blue
}

TEST_F(HeadlessRender, LookupTableThatInvertsColoursInvertsThem) {
  AddShape("Box", Box(), Flat("Red", Color(1, 0.25f, 0)), {0, 0, 0});
  TexturePtr lut = Texture::IdentityLut(16);
  std::vector<uint8_t> px = lut->pixels();
  for (size_t i = 0; i < px.size(); i += 4)
    for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(255 - px[i + k]);
  lut->SetPixels(px);
  auto* grading = camera_->gameObject().AddComponent<ColorGrading>();
  grading->SetLookupTexture(lut);
  Rgb c = Render();
  EXPECT_LT(c.r, 15);
  EXPECT_NEAR(c.g, 191, 8);
  EXPECT_GT(c.b, 240);
  grading->SetLookupTexture(nullptr);  // cleared: no effect
  c = Render();
  EXPECT_GT(c.r, 240);
}

TEST_F(HeadlessRender, RenderTextureShowsWhatItsCameraSees) {
  // A second camera far away sees a green box; the main camera sees a quad showing
  // that camera's texture.
  auto rt = RenderTexture::Create(32, 32);
  Camera* mirror = AddCamera("Mirror", {100, 0, -5}, rt);
  mirror->backgroundColor = Color(1, 0, 0);
  AddShape("Green", Box(), Flat("Green", Color(0, 1, 0)), {100, 0, 0});
  auto screen = Flat("Espelho", Color(1, 1, 1));
  screen->SetMainTexture(rt);
  AddShape("MirrorGlass", Quad(3), screen, {0, 0, 0});
  Rgb c = Render();
  EXPECT_GT(c.g, 240);
  EXPECT_LT(c.r, 15);
  // Its edge shows the mirror camera's red background.
  const Rgb edge = Pixel(kSize / 2 - 24, kSize / 2);
  EXPECT_GT(edge.r, 240);
}

TEST_F(HeadlessRender, LightSwitchedOffDarkensItsSpot) {
  camera_->transform().SetPosition({0, 6, -6});
  camera_->transform().LookAt({0, 0, 0});
  AddShape("Ground", MeshBuilder().Plane({20, 20}).Build("Ground"), Flat("Chao", Color(1, 1, 1), "Standard"), {});
  Light* spot = AddLight(LightType::Spot, {0, 4, 0}, {90, 0, 0}, 2);
  spot->range = 10;
  spot->spotAngle = 50;
  const Rgb on = Render();
  spot->SetEnabled(false);
  const Rgb off = Render();
  EXPECT_GT(on.r, 80);
  EXPECT_LT(off.r, 10);
}

TEST_F(HeadlessRender, SunShadowDarkensTheGroundUnderASlab) {
  camera_->transform().SetPosition({0, 10, -10});
  camera_->transform().LookAt({0, 0, 0});
  AddShape("Ground", MeshBuilder().Plane({30, 30}).Build("Ground"), Flat("Chao", Color(1, 1, 1), "Standard"), {});
  AddShape("Slab", MeshBuilder().Box({3, 0.2f, 3}).Build("Slab"), Flat("Red", Color(1, 0, 0), "Standard"), {0, 2, 0});
  Light* sun = AddLight(LightType::Directional, {}, {90, 0, 0});  // straight down
  sun->shadows = LightShadows::Hard;
  sun->shadowStrength = 1;
  // Ground the camera sees past the slab's near edge: under the slab, and beside it.
  const Vec3 under = camera_->WorldToScreenPoint({0, 0, -1.2f}), beside = camera_->WorldToScreenPoint({3, 0, -1.2f});
  world_->Ext<Renderer>().RenderFrame();
  const Rgb shade = Pixel(static_cast<int>(under.x), static_cast<int>(under.y));
  const Rgb lit = Pixel(static_cast<int>(beside.x), static_cast<int>(beside.y));
  EXPECT_GT(lit.g, 200);
  EXPECT_LT(shade.g, 30);
  EXPECT_GE(world_->Ext<Renderer>().stats().shadowDrawCalls, 1);
  // Without shadows the same ground is lit.
  sun->shadows = LightShadows::None;
  world_->Ext<Renderer>().RenderFrame();
  EXPECT_GT(Pixel(static_cast<int>(under.x), static_cast<int>(under.y)).g, 200);
}

// Shadows the player looks for, at every quality level that has shadows, each with the
// ground it darkens and ground beside it that stays lit: a fin as thin as a fork tube near
// the camera, a slab well down the street, and a tower whose top stands far up the sun's
// beam from the few metres in front of the camera that its shadow falls on.
TEST_F(HeadlessRender, SunShadowsOfThinNearFarAndTallCastersAtEveryShadowedLevel) {
  struct Case {
    const char* name;
    Vec3 size, centre;  // the caster box
    Vec3 camera, lookAt;
    Vec3 shaded, lit;  // ground points
  };
  const Case cases[] = {
      {"fork-thin fin beside the camera", {0.04f, 1.2f, 0.6f}, {0, 0.6f, 0}, {0, 1.5f, 0.2f}, {0, 0, 1.3f},
       {0, 0, 1.2f}, {0.3f, 0, 1.2f}},
      {"slab down the street", {3, 0.2f, 3}, {0, 2, 27}, {0, 4, 0}, {0, 0, 29}, {0, 0, 29}, {4, 0, 29}},
      {"tower far up the beam", {0.4f, 40, 2}, {0, 20, -30}, {0, 1.5f, 0.2f}, {0, 0, 1.3f}, {0, 0, 1.2f},
       {0.5f, 0, 1.2f}},
  };
  AddShape("Ground", MeshBuilder().Plane({200, 200}).Build("Ground"), Flat("Chao", Color(1, 1, 1), "Standard"), {});
  Light* sun = AddLight(LightType::Directional, {}, {45, 0, 0});  // shadows fall along +z
  sun->shadows = LightShadows::Hard;
  sun->shadowStrength = 1;
  // The darkest green of the 3 x 3 pixels around a ground point: a shadow a few pixels
  // wide is found wherever the point falls in it.
  auto darkest = [&](const Vec3& p) {
    const Vec3 s = camera_->WorldToScreenPoint(p);
    int lo = 255;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        lo = std::min(lo, Pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy).g);
    return lo;
  };
  // The levels as they are, drawn at the window's own size so that the points land on the
  // pixels read.
  std::vector<QualityLevel> levels = QualitySettings::levels();
  for (QualityLevel& q : levels) q.resolutionScale = 1;
  QualitySettings::SetLevels(levels);
  int levelsWithShadows = 0;
  for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
    if (levels[static_cast<size_t>(level)].shadowResolution <= 0) continue;
    ++levelsWithShadows;
    QualitySettings::SetQualityLevel(level);
    for (const Case& c : cases) {
      SCOPED_TRACE(QualitySettings::current().name + ": " + c.name);
      GameObject& caster = AddShape("Caster", MeshBuilder().Box(c.size).Build("Caster"),
                                    Flat("Red", Color(1, 0, 0), "Standard"), c.centre)
                               ->gameObject();
      camera_->transform().SetPosition(c.camera);
      camera_->transform().LookAt(c.lookAt);
      world_->Ext<Renderer>().RenderFrame();
      const int lit = darkest(c.lit), shaded = darkest(c.shaded);
      EXPECT_GT(lit, 120);
      EXPECT_LT(shaded, lit / 4);
      caster.SetActive(false);
    }
  }
  EXPECT_GE(levelsWithShadows, 2);
}

TEST_F(HeadlessRender, FlareShowsUntilSomethingStandsInFront) {
  GameObject* go = world_->CreateObject("Farol");
  go->transform().SetPosition({0, 0, 5});
  auto* flare = go->AddComponent<LensFlare>();
  flare->fadeTime = 0;
  flare->color = Color(1, 1, 0);
  Rgb c = Render();
  EXPECT_GT(c.r, 100);
  EXPECT_GT(flare->visibility(), 0.99f);
  AddShape("Wall", Box(), Flat("Wall", Color(0, 0, 1)), {0, 0, 0});
  c = Render();
  EXPECT_LT(c.r, 15);
  EXPECT_LT(flare->visibility(), 0.01f);
}

TEST_F(HeadlessRender, StaticRenderersDrawInOneBatchPerMaterial) {
  auto mat = Flat("Concrete", Color(0.5f, 0.5f, 0.5f));
  MeshPtr box = Box(0.5f);
  camera_->transform().SetPosition({3, 3, -5});
  for (int i = 0; i < 20; ++i) {
    auto* r = AddShape("Static", box, mat, {static_cast<float>(i % 5 + 1), static_cast<float>(i / 5 + 1), 0});
    r->isStatic = true;
  }
  const Rgb c = Render();
  EXPECT_NEAR(c.r, 128, 3);
  const RenderStats& s = world_->Ext<Renderer>().stats();
  EXPECT_EQ(s.staticBatches, 1);
  EXPECT_EQ(s.visibleRenderers, 20);
  EXPECT_LE(s.drawCalls, 3);  // the batch and the final scale into the framebuffer
}

TEST_F(HeadlessRender, ResolutionScaleDrawsSmallerAndFillsTheFramebuffer) {
  std::vector<QualityLevel> levels = QualitySettings::levels();
  levels[static_cast<size_t>(QualitySettings::GetQualityLevel())].resolutionScale = 0.5f;
  QualitySettings::SetLevels(levels);
  AddShape("Box", Box(), Flat("Red", Color(1, 0, 0)), {0, 0, 0});
  const Rgb c = Render();
  EXPECT_GT(c.r, 240);
  EXPECT_EQ(world_->Ext<Renderer>().renderSize(), glm::ivec2(kSize / 2, kSize / 2));
}

TEST_F(HeadlessRender, CulledObjectsBehindTheCameraAreNotDrawn) {
  AddShape("Front", Box(), Flat("Red", Color(1, 0, 0)), {0, 0, 0});
  AddShape("Behind", Box(), Flat("Red", Color(1, 0, 0)), {0, 0, -20});
  Render();
  const RenderStats& s = world_->Ext<Renderer>().stats();
  EXPECT_EQ(s.visibleRenderers, 1);
  EXPECT_EQ(s.culledRenderers, 1);
  EXPECT_TRUE(world_->Find("Front")->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_FALSE(world_->Find("Behind")->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(HeadlessRender, AntiAliasingLevelSmoothsEdges) {
  auto* box = AddShape("Box", Box(), Flat("White", Color(1, 1, 1)), {0, 0, 0});
  box->transform().SetRotation(Euler(0, 0, 20));
  auto midTones = [&](int samples) {
    std::vector<QualityLevel> levels = QualitySettings::levels();
    levels[static_cast<size_t>(QualitySettings::GetQualityLevel())].antiAliasing = samples;
    QualitySettings::SetLevels(levels);
    world_->Ext<Renderer>().RenderFrame();
    int n = 0;
    for (uint8_t v : ctx_->ReadPixels(0, 0, kSize, kSize))
      if (v > 20 && v < 235) ++n;
    return n;
  };
  EXPECT_EQ(midTones(0), 0);
  EXPECT_GT(midTones(4), 20);
}

TEST_F(HeadlessRender, CamerasDrawByDepthIntoTheirRectangles) {
  // A second camera with higher depth covers the right half with its own view.
  camera_->backgroundColor = Color(0, 0, 1);
  Camera* right = AddCamera("Right", {0, 0, -5});
  right->depth = 1;
  right->rect = {0.5f, 0, 0.5f, 1};
  right->backgroundColor = Color(0, 1, 0);
  EXPECT_EQ(Render(8, kSize / 2).b, 255);
  EXPECT_EQ(Pixel(kSize - 8, kSize / 2).g, 255);
  // Lower depth: drawn first, so the main camera's full view covers it.
  right->depth = -1;
  EXPECT_EQ(Render(kSize - 8, kSize / 2).b, 255);
}

TEST_F(HeadlessRender, LightmapLightsASurfaceAndAMissingEntryIsIgnored) {
  auto* r = AddShape("Wall", Quad(4), Flat("Parede", Color(1, 1, 1), "Standard"), {0, 0, 0});
  r->lightmapIndex = 0;
  EXPECT_LT(Render().r, 10);  // no lightmap array yet: lit as without one (no lights, no ambient)
  LightmapSettings::Get().SetLightmaps({{Texture::Solid(Color(1, 0.5f, 0)), nullptr}});
  const Rgb c = Render();
  EXPECT_GT(c.r, 240);
  EXPECT_NEAR(c.g, 128, 8);
  r->lightmapIndex = 3;
  EXPECT_LT(Render().r, 10);
}

TEST_F(HeadlessRender, MainTextureOffsetScrollsTheImage) {
  // Left half red, right half green; an offset of half the width swaps them.
  std::vector<uint8_t> px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      px.insert(px.end(), {static_cast<uint8_t>(x == 0 ? 255 : 0), static_cast<uint8_t>(x == 0 ? 0 : 255), 0, 255});
  TexturePtr tex = Texture::FromPixels(2, 2, px, "Mapa");
  tex->filterMode = FilterMode::Point;
  auto mat = Flat("Mapa", Color(1, 1, 1));
  mat->SetMainTexture(tex);
  AddShape("Map", Quad(3), mat, {0, 0, 0});
  const int left = kSize / 2 - 10;
  EXPECT_GT(Render(left, kSize / 2).r, 240);
  mat->SetMainTextureOffset({0.5f, 0});
  EXPECT_GT(Render(left, kSize / 2).g, 240);
}

TEST_F(HeadlessRender, GlossAndMetalChangeTheFinish) {
  // The same red sphere under the sun: glossy metal shows a bright highlight and the
  // sky, matte paint neither.
  world_->Ext<RenderSettings>().reflectionIntensity = 1;
  world_->Ext<RenderSettings>().ambientLight = Color(0.2f, 0.2f, 0.2f);
  AddLight(LightType::Directional, {}, {20, 10, 0});
  auto paint = Flat("CorMoto", Color(0.8f, 0.1f, 0.1f), "Standard");
  AddShape("Ball", MeshBuilder().Sphere(1.5f, 32, 24).Build("Ball"), paint, {0, 0, 0});
  auto brightest = [&] {
    world_->Ext<Renderer>().RenderFrame();
    int best = 0;
    const auto all = ctx_->ReadPixels(0, 0, kSize, kSize);
    for (size_t i = 0; i < all.size(); i += 4) best = std::max(best, all[i + 1] + all[i + 2]);  // green + blue
    return best;
  };
  paint->SetFloat("_Glossiness", 0);
  paint->SetFloat("_Metallic", 0);
  const int matte = brightest();
  paint->SetFloat("_Glossiness", 0.95f);
  const int glossy = brightest();
  EXPECT_GT(glossy, matte + 60);
}

TEST_F(HeadlessRender, EveryStreetLampLightsTheGroundUnderIt) {
  // 36 lamps over one static ground mesh: each lights its own pool, however many
  // lights share the mesh, and the ground between pools stays dark.
  camera_->transform().SetPosition({0, 100, 0});
  camera_->transform().LookAt({0, 0, 0}, kForward);
  camera_->orthographic = true;
  camera_->orthographicSize = 50;
  camera_->farClipPlane = 200;
  auto* ground = AddShape("Chao", MeshBuilder().Plane({100, 100}, 10, 10).Build("Chao"),
                          Flat("Asfalto", Color(1, 1, 1), "Standard"), {});
  ground->isStatic = true;
  std::vector<Vec3> lamps;
  for (int z = 0; z < 6; ++z)
    for (int x = 0; x < 6; ++x) {
      const Vec3 p(static_cast<float>(x) * 16 - 40, 3, static_cast<float>(z) * 16 - 40);
      Light* l = AddLight(LightType::Point, p, {});
      l->range = 6;
      l->intensity = 2;
      lamps.push_back(p);
    }
  world_->Ext<Renderer>().RenderFrame();
  for (const Vec3& p : lamps) {
    const Vec3 s = camera_->WorldToScreenPoint({p.x, 0, p.z});
    EXPECT_GT(Pixel(static_cast<int>(s.x), static_cast<int>(s.y)).r, 100) << "lamp at " << p.x << ", " << p.z;
  }
  const Vec3 between = camera_->WorldToScreenPoint({-32, 0, -32});
  EXPECT_LT(Pixel(static_cast<int>(between.x), static_cast<int>(between.y)).r, 10);
}

TEST_F(HeadlessRender, RepeatedMovingObjectsDrawAsInstancesWhereTheyStand) {
  // 30 moving boxes with one mesh and material: one draw, each box in its own place.
  auto mat = Flat("Cone", Color(1, 0.5f, 0));
  MeshPtr box = Box(0.4f);
  std::vector<Vec3> at;
  for (int i = 0; i < 30; ++i) {
    at.push_back({static_cast<float>(i % 6) * 0.6f - 1.5f, static_cast<float>(i / 6) * 0.6f - 1.2f, 0});
    AddShape("Cone", box, mat, at.back());
  }
  world_->Ext<Renderer>().RenderFrame();
  EXPECT_LE(world_->Ext<Renderer>().stats().drawCalls, 2);  // the instances and the final scale
  for (const Vec3& p : at) {
    const Vec3 s = camera_->WorldToScreenPoint(p);
    const Rgb c = Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(c.r, 240) << p.x << ", " << p.y;
    EXPECT_NEAR(c.g, 128, 6);
  }
  // Between two boxes the background shows.
  const Vec3 gap = camera_->WorldToScreenPoint({-1.2f, -1.2f, 0});
  EXPECT_LT(Pixel(static_cast<int>(gap.x), static_cast<int>(gap.y)).r, 15);
}

TEST_F(HeadlessRender, FrameTimeOverlayShowsBehindItsFlag) {
  Renderer& r = world_->Ext<Renderer>();
  world_->Step(1.0 / 30.0);  // a slow frame: a bar above the 60 fps line
  EXPECT_LT(Pixel(0, 0).r, 15);
  r.showFrameStats = true;
  world_->Step(1.0 / 30.0);
  const Rgb bar = Pixel(0, 0);
  EXPECT_GT(bar.r, 150);  // red: over the 16.7 ms budget
  EXPECT_LT(bar.g, 100);
}

}  // namespace
