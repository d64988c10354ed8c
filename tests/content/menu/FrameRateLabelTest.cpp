// Where the frame-rate label sits once the player switches it on: on foot, riding and
// with the options open it covers no control and no text of the screen under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityScene.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/OpceosController.h"

namespace {

class FrameRateLabelTest : public ::testing::Test, protected testsupport::CityScene {
 protected:
  FrameRateLabelTest() : CityScene({.freshPrefs = true}) {}
  void SetUp() override {
    eng::Screen::SetWindowSize(1280, 720);
    LoadCity();
    opcoes = tw.Get<OpceosController>();
    ASSERT_TRUE(opcoes && opcoes->interfaceOp.fps && opcoes->interfaceOp.fpsText);
    opcoes->interfaceOp.fps->SetIsOn(true);
    tw.Frames(2);
  }

  static eng::ui::Rect On(eng::Component* c) {
    return c->gameObject().GetComponent<eng::ui::RectTransform>()->worldRect();
  }
  // Names of the shown controls and texts that the label overlaps.
  std::vector<std::string> Covered() {
    eng::ui::Text* label = opcoes->interfaceOp.fpsText.get();
    EXPECT_TRUE(label->enabled() && label->gameObject().activeInHierarchy());
    const eng::ui::Rect r = On(label);
    std::vector<std::string> out;
    for (auto* s : tw.world().FindObjectsOfType<eng::ui::Selectable>())
      if (s->enabled() && On(s).Overlaps(r)) out.push_back(s->gameObject().name);
    for (auto* t : tw.world().FindObjectsOfType<eng::ui::Text>())
      if (t != label && t->enabled() && !t->text.empty() && On(t).Overlaps(r)) out.push_back(t->gameObject().name);
    return out;
  }

  OpceosController* opcoes = nullptr;
};

TEST_F(FrameRateLabelTest, CoversNothingOnFootRidingOrUnderTheOptions) {
  EXPECT_EQ(Covered(), std::vector<std::string>{}) << "on foot";
  eng::GameObject* painel = tw.FindAny("PainelOpcoes");
  ASSERT_TRUE(painel);
  painel->SetActive(true);
  tw.Frames(1);
  EXPECT_EQ(Covered(), std::vector<std::string>{}) << "options open";
  EXPECT_FALSE(On(opcoes->interfaceOp.fpsText.get()).Overlaps(painel->GetComponent<eng::ui::RectTransform>()->worldRect()))
      << "beside the options panel";
  painel->SetActive(false);
  Mount();
  tw.Frames(2);
  EXPECT_EQ(Covered(), std::vector<std::string>{}) << "riding";
}

}  // namespace
