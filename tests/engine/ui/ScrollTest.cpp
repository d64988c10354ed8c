#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using eng::Vec2;
using namespace eng::ui;

namespace {

// A 200 x 200 view at (300..500, 200..400) over content 400 wide and 600 tall, whose
// upper-left corner starts at the view's upper-left corner.
struct ScrollFixture {
  uitest::UiWorld ui;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  ScrollFixture() {
    Image* view = ui.Box("View", {400, 300}, {200, 200});
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    Image* c = ui.Box("Content", {0, 0}, {400, 600}, &view->gameObject());
    content = c->rectTransform();
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    content->anchoredPosition = {0, 0};
    scroll->content = content;
    ui.Frame();
  }
};

TEST(ScrollRect, NormalisedPositionIsZeroAtTheLeftAndAtTheBottom) {
  ScrollFixture f;
  EXPECT_NEAR(f.scroll->horizontalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-4f);  // showing the top

  struct Case {
    Vec2 normalized;
    Vec2 anchored;  // where the content goes
  };
  const Case cases[] = {{{0, 0}, {0, 400}}, {{1, 1}, {-200, 0}}, {{0.5f, 0.25f}, {-100, 300}}};
  for (const Case& c : cases) {
    f.scroll->SetNormalizedPosition(c.normalized);
    EXPECT_NEAR(f.content->anchoredPosition.x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(f.content->anchoredPosition.y, c.anchored.y, 1e-3f);
    EXPECT_NEAR(f.scroll->horizontalNormalizedPosition(), c.normalized.x, 1e-4f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), c.normalized.y, 1e-4f);
  }
}

TEST(ScrollRect, ClampedContentStaysInsideTheView) {
  ScrollFixture f;
  f.scroll->movementType = MovementType::Clamped;
  f.ui.w.Ext<EventSystem>().pixelDragThreshold = 0;
  f.ui.MouseDown({400, 300});
  f.ui.MouseMove({401, 299});  // the drag begins here
  f.ui.MouseMove({451, 249});  // pulls the content down and right, past its edges
  f.ui.MouseUp();
  EXPECT_NEAR(f.content->anchoredPosition.x, 0, 1e-3f);
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 1e-3f);
}

TEST(ScrollRect, ElasticContentSpringsBack) {
  ScrollFixture f;
  f.ui.w.Ext<EventSystem>().pixelDragThreshold = 0;
  f.ui.MouseDown({400, 300});
  f.ui.MouseMove({400, 299});  // the drag begins here
  f.ui.MouseMove({400, 199});  // 100 units past the top edge
  const float pulled = f.content->anchoredPosition.y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100);  // the rubber band shows less than the pull
  f.ui.MouseUp();
  for (int i = 0; i < 120; ++i) f.ui.Frame();
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 0.5f);
}

TEST(ScrollRect, InertiaDoesNotFightAPositionWrittenByCode) {
  ScrollFixture f;
  f.ui.w.Ext<EventSystem>().pixelDragThreshold = 0;
  // A fling upward.
  f.ui.MouseDown({400, 250});
  for (int i = 1; i <= 4; ++i) f.ui.MouseMove({400, 250.0f + 20.0f * static_cast<float>(i)});
  f.ui.MouseUp();
  f.ui.Frame();
  EXPECT_GT(f.scroll->velocity().y, 10);
  f.scroll->SetVerticalNormalizedPosition(0.5f);
  for (int i = 0; i < 30; ++i) f.ui.Frame();
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);

  // The same when code writes the content's position directly.
  f.scroll->SetVelocity({0, 500});
  f.content->anchoredPosition.y = 100;
  for (int i = 0; i < 30; ++i) f.ui.Frame();
  EXPECT_NEAR(f.content->anchoredPosition.y, 100, 1e-3f);
}

TEST(ScrollRect, DragMovesContentAndTheScrollbarFollows) {
  ScrollFixture f;
  Image* barImg = f.ui.Box("Bar", {600, 300}, {20, 200});
  Scrollbar* bar = barImg->gameObject().AddComponent<Scrollbar>();
  bar->direction = ScrollbarDirection::BottomToTop;
  Image* handle = f.ui.Box("Handle", {0, 0}, {0, 0}, &barImg->gameObject());
  handle->rectTransform()->Stretch();
  bar->handleRect = handle->rectTransform();
  f.scroll->verticalScrollbar = bar;
  f.scroll->SetEnabled(false);
  f.scroll->SetEnabled(true);  // links the bar
  f.ui.Frame();
  EXPECT_NEAR(bar->value(), 1, 1e-4f);
  EXPECT_NEAR(bar->size, 200.0f / 600.0f, 1e-4f);
  bar->SetValue(0);  // the bar drives the view
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST(Scrollbar, PressBesideTheHandleJumpsAndDragFollows) {
  uitest::UiWorld ui;
  Image* barImg = ui.Box("Bar", {300, 100}, {200, 20});  // x 200..400
  Scrollbar* bar = barImg->gameObject().AddComponent<Scrollbar>();
  bar->size = 0.2f;  // the handle is 40 long; its lower edge runs over 160
  Image* handle = ui.Box("Handle", {0, 0}, {0, 0}, &barImg->gameObject());
  handle->rectTransform()->Stretch();
  bar->handleRect = handle->rectTransform();
  std::vector<float> seen;
  bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  bar->SetValueWithoutNotify(0);
  ui.Frame();
  ui.MouseDown({300, 100});  // centre the handle here: (300 - 200 - 20) / 160
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  ui.MouseMove({340, 100});
  EXPECT_NEAR(bar->value(), 0.75f, 1e-4f);
  ui.MouseUp();
  bar->numberOfSteps = 3;  // 0, 0.5, 1
  bar->SetValue(0.2f);
  EXPECT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ScrollRect, MaskClipsHitsOutsideTheView) {
  ScrollFixture f;
  // The content's part below the view is hidden and takes no pointer.
  const RaycastResult inside = f.ui.w.Ext<EventSystem>().Raycast({350, 300});
  const RaycastResult outside = f.ui.w.Ext<EventSystem>().Raycast({350, 150});
  EXPECT_EQ(inside.gameObject.get(), &f.content->gameObject());
  EXPECT_FALSE(outside.isValid());
}

}  // namespace
