/*
 * Checks settings that reach beyond a single object: quality levels and screen size, held as
 * static state, and the lighting and lightmap settings kept with a world. The fixture resets
 * quality and screen around each test. The screen tests follow a requested resolution to the size
 * drawn at, and the lighting test turns two lighting components on and off to see whose values are
 * in force.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Screen.h"

namespace {

using namespace eng;

class Settings : public ::testing::Test {
 protected:
  // Quality and screen state is static and would carry over from one test to the next; resetting
  // before as well as after also covers whatever ran earlier in the same process.
  void SetUp() override {
    QualitySettings::Reset();
    Screen::Reset();
  }
  void TearDown() override {
    QualitySettings::Reset();
    Screen::Reset();
  }
};

TEST_F(Settings, FourNamedQualityLevelsAndClampedSelection) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::current().name, "Low");
  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // Each level up draws at least as far, with at least as fine shadows.
  const auto& l = QualitySettings::levels();
  for (size_t i = 1; i < l.size(); ++i) {
    EXPECT_GE(l[i].drawDistance, l[i - 1].drawDistance);
    EXPECT_GE(l[i].shadowResolution, l[i - 1].shadowResolution);
    EXPECT_GE(l[i].resolutionScale, l[i - 1].resolutionScale);
  }
  // An empty list does not leave the game without levels: there are still four afterwards, so an
  // index has something to select.
  QualitySettings::SetLevels({});
  EXPECT_EQ(QualitySettings::levels().size(), 4u);
}

struct SizeCase {
  glm::ivec2 window;
  Resolution request;
  float scale;
  glm::ivec2 expected;
};

TEST_F(Settings, RenderSizeFitsTheRequestInsideTheWindow) {
  // The request is fitted inside the window at the window's aspect, then scaled. For 800x600 in
  // 1280x720 the tighter ratio is 800/1280 = 0.625, giving 800x450, and a scale of 0.5 makes that
  // 400x225.
  const SizeCase cases[] = {
      {{1280, 720}, {0, 0}, 1, {1280, 720}},                                             // no request: the window
      {{1280, 720}, {0, 0}, 0.5f, {640, 360}},                                           // quality scale
      {{2400, 1080}, {600, 270}, 1, {600, 270}},                                         // a quarter of the native size
      {{2400, 1080}, {1800, 810}, 1, {1800, 810}},                                       // three quarters
      {{1280, 720}, {1920, 1080}, 1, {1280, 720}},                                       // never larger than the window
      {{1280, 720}, {800, 800}, 1, {800, 450}},                                          // the window's aspect is kept
      {{1280, 720}, {800, 600}, 0.5f, {400, 225}}, {{100, 100}, {1, 1}, 0.01f, {1, 1}},  // at least one pixel
  };
  for (const SizeCase& c : cases)
    EXPECT_EQ(Screen::RenderSize(c.window, c.request, c.scale), c.expected)
        << c.window.x << "x" << c.window.y << " asked " << c.request.width << "x" << c.request.height;
}

TEST_F(Settings, SetResolutionSwitchesFullScreenThroughTheWindow) {
  std::vector<bool> calls;
  Screen::SetFullscreenHandler([&](bool on) { calls.push_back(on); });
  Screen::SetWindowSize(1920, 1080);
  Screen::SetResolution(960, 540, true);
  Screen::SetResolution(960, 540, true);
  // Two identical requests, one recorded call: the handler runs when the mode changes, not on each
  // SetResolution.
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_EQ(Screen::renderSize(), glm::ivec2(960, 540));
  EXPECT_EQ(Screen::width(), 1920);  // the interface keeps the window's size
}

TEST_F(Settings, LightingSceneBringsItsValuesAndTakesThemAway) {
  World w;
  auto& rs = w.Ext<RenderSettings>();
  const Color before = rs.ambientLight;
  auto day = Material::Create("CeuDia", "Skybox/Procedural");
  auto night = Material::Create("CeuNoite", "Skybox/Procedural");
  GameObject* a = w.CreateObject("Manha");
  auto* dayLit = a->AddComponent<SceneLighting>();
  // Switched off while its fields are filled, so that SetEnabled(true) applies the finished
  // values.
  dayLit->SetEnabled(false);
  dayLit->ambientLight = Color(1, 1, 1);
  dayLit->skybox = day;
  dayLit->SetEnabled(true);
  EXPECT_EQ(rs.ambientLight, Color(1, 1, 1));
  EXPECT_EQ(rs.skybox, day);

  GameObject* b = w.CreateObject("Noite");
  auto* nightLit = b->AddComponent<SceneLighting>();
  nightLit->SetEnabled(false);
  nightLit->ambientLight = Color(0, 0, 0.1f);
  nightLit->fog = true;
  nightLit->skybox = night;
  nightLit->SetEnabled(true);
  EXPECT_EQ(rs.skybox, night);
  EXPECT_TRUE(rs.fog);

  // The older one leaves: the latest still rules.
  dayLit->SetEnabled(false);
  EXPECT_EQ(rs.skybox, night);
  // The last one leaves: the values from before any lighting scene come back.
  nightLit->SetEnabled(false);
  // This has to be the value from before the day lighting, not the white that was in force when
  // the night one was enabled.
  EXPECT_EQ(rs.ambientLight, before);
  EXPECT_EQ(rs.skybox, nullptr);
  EXPECT_FALSE(rs.fog);
}

TEST_F(Settings, ReplacedLightmapsKeepRendererPlacement) {
  World w;
  auto& lm = LightmapSettings::Get();
  lm.SetLightmaps({{Texture::Solid(Color(1, 1, 1)), nullptr}, {Texture::Solid(Color(0, 0, 0)), nullptr}});
  EXPECT_EQ(lm.lightmaps.size(), 2u);
  // Get and the world's extension are the same object, so lightmaps set through one are seen
  // through the other.
  EXPECT_EQ(&LightmapSettings::Get(), &w.Ext<LightmapSettings>());
}

}  // namespace
