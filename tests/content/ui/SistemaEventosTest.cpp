// Every scene's interface takes a drag only past the same share of the screen's width
// (1.5 %), at two window widths; and the menu keeps its button colour with the buttons
// that wear it.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "content/ui/UiLayout.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/CoresBotoes.h"

namespace {

TEST(SistemaEventos, EveryScenesDragThresholdFollowsTheScreenWidth) {
  struct Caso {
    int width, threshold;
  };
  for (const Caso& c : {Caso{1280, 20}, Caso{2400, 36}}) {
    eng::Screen::SetWindowSize(c.width, c.width * 9 / 16);
    for (const char* scene : {"Menu", "MapaNovo", "LadoCarro", "BancadaMoto"}) {
      testsupport::TestWorld tw;
      ASSERT_TRUE(tw.Load(scene)) << scene;
      tw.Frames(2);
      eng::GameObject* es = tw.FindAny("EventSystem");
      ASSERT_TRUE(es) << scene;
      EXPECT_EQ(es->GetComponent<eng::ui::EventSystemComponent>()->pixelDragThreshold(), c.threshold)
          << scene << " at " << c.width;
    }
  }
  eng::Screen::Reset();
  eng::PrefStore::Close();
}

TEST(SistemaEventos, TheMenuHoldsItsButtonColourAndItsButtons) {
  testsupport::TestWorld tw;
  ASSERT_TRUE(tw.Load("Menu"));
  tw.Frames(2);
  CoresBotoes* cores = CoresBotoes::Instance();
  ASSERT_TRUE(cores);
  EXPECT_EQ(cores->corBotoes, content::ui::kBotaoClaro);
  EXPECT_GE(cores->botoes.size(), 5u);
  for (const auto& img : cores->botoes) {
    ASSERT_TRUE(img);
    EXPECT_EQ(img->color, cores->corBotoes) << img->gameObject().name;
  }
  eng::PrefStore::Close();
}

}  // namespace
