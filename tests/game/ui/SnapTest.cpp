// List snapping, swipers and the drag threshold.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/ui/DragSensitivity.h"
#include "game/ui/DragSnapper.h"
#include "game/ui/SwiperController.h"
#include "tests/engine/prefs/LogCapture.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::Vec2;

TEST(DragSnapper, PlanGoesAtMostOneItemOnAndNeverPastTheEnds) {
  struct Case {
    int items;
    // Normalized list positions: current is where the list rested before the drag, start is where
    // the finger left it and the snap begins.
    float current, start;
    int target;
  };
  // With 5 items, neighbours lie 1 / (5 - 1) = 0.25 apart. A drag from 0.5 to 0.54 is 0.04 / 0.25
  // = 0.16 item, under the threshold of 0.2 passed below; to 0.56 it is 0.24 and moves one on. A
  // target of -1 means no snap.
  const std::vector<Case> cases = {
      {5, 0.5f, 0.54f, 2},  // 0.16 item: back to where it was
      {5, 0.5f, 0.56f, 3},  // 0.24 item: one on
      {5, 0.5f, 0.95f, 3},  // a long drag still goes one on
      {5, 0.5f, 0.46f, 2},  {5, 0.5f, 0.44f, 1}, {5, 0.5f, 0.0f, 1},
      {5, 1.0f, 1.1f, 4},   // past the last item: the last item
      {5, 0.0f, -0.3f, 0},  // past the first
      {2, 0.0f, 0.3f, 1},   {2, 0.0f, 0.1f, 0},  {2, 1.0f, 0.7f, 0},
      {1, 0.0f, 0.5f, -1},  {0, 0.0f, 0.5f, -1},  // nothing to snap between
  };
  for (const Case& c : cases) {
    const DragSnapper::Snap s = DragSnapper::PlanSnap(c.items, c.current, c.start, 0.2f, 0.5f);
    EXPECT_EQ(s.targetItem, c.target) << c.items << " items, " << c.current << " -> " << c.start;
    // Checked for the -1 cases too: with one item the spacing would be 1 / 0, and a NaN end must
    // not reach the scroll position.
    EXPECT_FALSE(std::isnan(s.end));
    if (c.target >= 0) {
      EXPECT_FLOAT_EQ(s.end, DragSnapper::ItemPosition(c.target, c.items));
    }
  }
}

TEST(DragSnapper, SnapTakesDistanceOverSpeedAndZeroDistanceEndsAtOnce) {
  struct Case {
    float start, speed, duration;
  };
  // From 0.56 the target is item 3 at 0.75, a distance of 0.19: 0.38 s at speed 0.5, 0.095 s at 2.
  // Starting at 0.75 the list is already there.
  for (const Case c : {Case{0.56f, 0.5f, 0.38f}, Case{0.56f, 2.0f, 0.095f}, Case{0.75f, 0.5f, 0.0f}}) {
    const DragSnapper::Snap s = DragSnapper::PlanSnap(5, 0.5f, c.start, 0.2f, c.speed);
    EXPECT_NEAR(s.duration, c.duration, 1e-4f) << c.start << " at " << c.speed;
  }
  EXPECT_EQ(DragSnapper::PlanSnap(5, 0.5f, 0.56f, 0.2f, 0).duration, 0) << "no speed: at once, not a division by zero";
}

// Item i of n lies at i / (n - 1), so 2 of 5 gives 0.5. Lists of one or no items give 0 instead of
// dividing by zero or less.
TEST(DragSnapper, ItemPositions) {
  EXPECT_FLOAT_EQ(DragSnapper::ItemPosition(2, 5), 0.5f);
  EXPECT_FLOAT_EQ(DragSnapper::ItemPosition(4, 5), 1.0f);
  EXPECT_FLOAT_EQ(DragSnapper::ItemPosition(0, 1), 0.0f);
  EXPECT_FLOAT_EQ(DragSnapper::ItemPosition(3, 0), 0.0f);
}

// A 200-wide view over a row of `items` 200-wide items in "Container".
struct ListFixture {
  uitest::UiWorld ui;
  eng::ui::ScrollRect* scroll = nullptr;
  DragSnapper* snapper = nullptr;
  explicit ListFixture(int items, int startItem = 0) {
    eng::ui::Image* view = ui.Box("Lista", {400, 300}, {200, 200});
    scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
    eng::ui::Image* c = ui.Box("Container", {0, 0}, {200.0f * std::max(items, 1), 200}, &view->gameObject());
    auto* content = c->rectTransform();
    // Anchored at the view's top left, so an offset of 0 shows item 0 and the position grows as
    // the content moves left.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->anchoredPosition = {0, 0};
    for (int i = 0; i < items; ++i) ui.Box("Item" + std::to_string(i), {100.0f + 200 * i, -100}, {200, 200}, &c->gameObject());
    scroll->content = content;
    // Without inertia the list stops where the finger leaves it, so the snap's starting point
    // follows from the drag alone.
    scroll->inertia = false;
    snapper = view->gameObject().AddComponent<DragSnapper>();
    snapper->startItem = startItem;
    // Lets the one-pixel move in Drag begin a drag.
    ui.w.Ext<eng::ui::EventSystem>().pixelDragThreshold = 0;
    // The first frame comes after the fields are set; the snapper then counts its items and goes
    // to startItem.
    ui.Frame();
  }
  float pos() const { return scroll->horizontalNormalizedPosition(); }
  // A drag of `dx` pixels from the middle of the view, not released.
  void Drag(float dx) {
    // The first small move begins the drag, the second carries it to dx. The button stays down
    // until the caller releases it.
    ui.MouseDown({400, 300});
    ui.MouseMove({401, 300});
    ui.MouseMove({400 + dx, 300});
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) ui.Frame();
  }
};

TEST(DragSnapper, ListStartsAtItsStartItemAndSnapsAfterADrag) {
  ListFixture f(5, 2);
  EXPECT_NEAR(f.pos(), 0.5f, 1e-4f);
  EXPECT_EQ(f.snapper->itemCount, 5);

  // Left by 60 px moves the list 0.075 (0.3 item) on: it eases to item 3.
  f.Drag(-60);
  f.ui.MouseUp();
  EXPECT_TRUE(f.snapper->snapping());
  f.Run(1.0);
  EXPECT_FALSE(f.snapper->snapping());
  EXPECT_EQ(f.snapper->targetItem, 3);
  EXPECT_NEAR(f.pos(), 0.75f, 1e-4f);

  // A short drag back (20 px, 0.1 item) returns to item 3.
  f.Drag(20);
  f.ui.MouseUp();
  f.Run(1.0);
  EXPECT_NEAR(f.pos(), 0.75f, 1e-4f);
}

TEST(DragSnapper, NewDragStopsARunningSnap) {
  ListFixture f(5, 2);
  // The snap has 0.75 - 0.575 = 0.175 to go, 3.5 s at this speed, so it is still under way after
  // 0.2 s.
  f.snapper->speed = 0.05f;  // a slow snap
  f.Drag(-60);
  f.ui.MouseUp();
  f.Run(0.2);
  ASSERT_TRUE(f.snapper->snapping());
  f.ui.MouseDown({400, 300});
  f.ui.MouseMove({401, 300});
  EXPECT_FALSE(f.snapper->snapping());
  const float held = f.pos();
  f.Run(0.3);
  EXPECT_NEAR(f.pos(), held, 1e-4f) << "the list follows the finger only";
  f.ui.MouseUp();
  // From about 0.59 back to 0.5 takes some 1.8 s at speed 0.05, so 3 s let this snap finish.
  f.Run(3.0);
  // The stopped snap left the list short of item 3 (at about 2.36 items): the next snap
  // starts from there and goes to the nearest item.
  EXPECT_NEAR(f.pos(), 0.5f, 1e-4f);
}

TEST(DragSnapper, ListOfOneItemLogsAndStaysPut) {
  // Stands before the fixture so that messages logged while the list is built and started are
  // caught too.
  testlog::LogCapture log;
  ListFixture f(1);
  f.Drag(-60);
  f.ui.MouseUp();
  f.Run(0.5);
  EXPECT_FALSE(std::isnan(f.pos()));
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                          [](const testlog::Line& l) { return l.text == "Item count must be 2 or more"; }));
  EXPECT_FALSE(f.snapper->snapping());
}

// Pages are spread evenly over 0..1 and a page owns the values less than half a spacing away. With
// 4 pages that half is 1/6: 0.2 is 0.133 from page 1 and belongs to it. Fewer than two pages have
// no spacing, hence -1.
TEST(SwiperController, PageUnderTheBar) {
  struct Case {
    int pages;
    float value;
    int page;
  };
  const std::vector<Case> cases = {
      {4, 0.2f, 1},  {4, 0.0f, 0},  {4, 0.9f, 3},  {4, 1.0f / 6, -1},  // exactly half-way: none
      {2, 0.3f, 0},  {2, 0.7f, 1},  {1, 0.0f, -1}, {0, 0.5f, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SwiperController::PageAt(SwiperController::PagePositions(c.pages), c.value), c.page)
        << c.pages << " pages at " << c.value;
  // Vectors compare exactly, without the tolerance of EXPECT_FLOAT_EQ, so the positions must equal
  // these quotients to the last bit.
  EXPECT_EQ(SwiperController::PagePositions(4), (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
}

// The swiper sits on the parent of the page boxes, and the bar is a separate object handed to it
// before the first frame.
struct SwiperFixture {
  uitest::UiWorld ui;
  eng::ui::Scrollbar* bar = nullptr;
  SwiperController* swiper = nullptr;
  explicit SwiperFixture(int pages) {
    bar = ui.Box("Barra", {400, 50}, {300, 20})->gameObject().AddComponent<eng::ui::Scrollbar>();
    eng::ui::Image* paginas = ui.Box("Paginas", {400, 300}, {300, 200});
    for (int i = 0; i < pages; ++i) ui.Box("Pagina" + std::to_string(i), {0, 0}, {300, 200}, &paginas->gameObject());
    swiper = paginas->gameObject().AddComponent<SwiperController>();
    swiper->scrollBar = bar;
    ui.Frame();
  }
};

TEST(SwiperController, LiftedFingerEasesTheBarTowardThePage) {
  SwiperFixture f(4);
  f.bar->SetValue(0.2f);
  // The bar and the swiper's target are set together, as if a finger had just left the bar there.
  f.swiper->scrollPos = 0.2f;
  f.ui.Frame();
  // A frame covers 0.15 of the remaining way: 0.2 + 0.1333 * 0.15 = 0.22. The rest shrinks by 0.85
  // a frame, so 120 more frames leave next to nothing.
  EXPECT_NEAR(f.bar->value(), 0.2f + (1.0f / 3 - 0.2f) * 0.15f, 1e-4f);
  EXPECT_EQ(f.swiper->currentPage, 1);
  for (int i = 0; i < 120; ++i) f.ui.Frame();
  EXPECT_NEAR(f.bar->value(), 1.0f / 3, 1e-3f);

  // A held pointer takes the bar's value as the new target and leaves the bar alone.
  f.ui.MouseDown({50, 500});
  f.bar->SetValue(0.9f);
  f.ui.Frame();
  EXPECT_FLOAT_EQ(f.swiper->scrollPos, 0.9f);
  EXPECT_FLOAT_EQ(f.bar->value(), 0.9f);
}

TEST(SwiperController, NextAndPrevStopAtTheEnds) {
  SwiperFixture f(3);
  // Two calls reach page 2 of 0..2 and two more must stay there. No frame runs in between: page
  // and target change within the call, while the bar would follow in later frames.
  for (int i = 0; i < 4; ++i) f.swiper->Next();
  EXPECT_EQ(f.swiper->currentPage, 2);
  EXPECT_FLOAT_EQ(f.swiper->scrollPos, 1.0f);
  for (int i = 0; i < 4; ++i) f.swiper->Prev();
  EXPECT_EQ(f.swiper->currentPage, 0);
  EXPECT_FLOAT_EQ(f.swiper->scrollPos, 0.0f);
}

// PageAt finds no page for a single one, so there is no target to ease toward and 0.4 stays.
TEST(SwiperController, OnePageLeavesTheBarWhereItIs) {
  SwiperFixture f(1);
  f.bar->SetValue(0.4f);
  f.swiper->scrollPos = 0.4f;
  for (int i = 0; i < 10; ++i) f.ui.Frame();
  EXPECT_FLOAT_EQ(f.bar->value(), 0.4f);
  f.swiper->Next();
  f.swiper->Prev();
  EXPECT_EQ(f.swiper->currentPage, 0);
}

// The share is rounded up to whole pixels: 1.5% of 1280 is 19.2 and gives 20, while 2400 gives
// exactly 36. A width of 0 gives 0.
TEST(DragSensitivity, ThresholdIsAShareOfTheScreenWidth) {
  struct Case {
    float percent;
    int width, threshold;
  };
  for (const Case c : {Case{1.5f, 2400, 36}, Case{1.5f, 1280, 20}, Case{1.5f, 800, 12}, Case{3.0f, 1280, 39},
                       Case{1.5f, 0, 0}})
    EXPECT_EQ(DragSensitivity::Threshold(c.percent, c.width), c.threshold) << c.percent << "% of " << c.width;

  uitest::UiWorld ui;
  // Left at its own percentage, so the expectation below also pins the default of 1.5.
  ui.canvas->AddComponent<DragSensitivity>();
  ui.Frame();
  EXPECT_EQ(ui.w.Ext<eng::ui::EventSystem>().pixelDragThreshold, DragSensitivity::Threshold(1.5f, eng::Screen::width()));
}

}  // namespace
