/*
 * Checks how anchors, pivot, offset and size turn into pixel rectangles, and how the canvas scale
 * follows the screen. Elements are made under the test canvas, laid out by ui.Frame() or
 * ui.SetScreen(), and then read back through worldRect(). Expected numbers are in pixels with the
 * origin at the lower left, so they already include the canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestWorld.h"

using eng::Vec2;
using eng::ui::Rect;
using eng::ui::RectTransform;

namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect at800x600;   // pixels, scale 1
  Rect at1280x720;  // pixels, width matched: scale 1.6, canvas 800 x 450
};

// CentredFixedSize: the anchor is at (400, 300), the offset moves it to (410, 320), and half the
// size comes off for the pivot, giving (360, 295). On the 800 x 450 canvas the same steps give
// (360, 220), times 1.6 = (576, 352). With spread anchors sizeDelta is added to the span between
// them, so -20 on 800 leaves 780.
const LayoutCase kLayout[] = {
    {"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
     {360, 295, 100, 50}, {576, 352, 160, 80}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
     {10, 10, 780, 580}, {16, 16, 1248, 688}},
    {"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 40},
     {695, 555, 100, 40}, {1112, 648, 160, 64}},
    {"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-20, 50},
     {10, 0, 780, 50}, {16, 0, 1248, 80}},
    {"LeftHalfPivotLowerLeft", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0},
     {0, 0, 400, 600}, {0, 0, 640, 720}},
};

void ExpectNear(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(Layout, AnchorsPivotAndSizeGiveRectanglesAtTwoScreenSizes) {
  uitest::UiWorld ui({800, 600});
  std::vector<RectTransform*> rts;
  for (const LayoutCase& c : kLayout) {
    RectTransform* rt = eng::ui::CreateElement(ui.w, c.name, ui.canvas)->GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    // Kept in table order, so index i finds both the element and its expected rectangle.
    rts.push_back(rt);
  }
  ui.Frame();
  for (size_t i = 0; i < rts.size(); ++i) ExpectNear(rts[i]->worldRect(), kLayout[i].at800x600, kLayout[i].name);
  // No ui.Frame() follows, so the new layout must be in place when SetScreen returns.
  ui.SetScreen({1280, 720});
  for (size_t i = 0; i < rts.size(); ++i) ExpectNear(rts[i]->worldRect(), kLayout[i].at1280x720, kLayout[i].name);
}

TEST(Layout, ChildIsPlacedInsideItsParentsRectangle) {
  uitest::UiWorld ui({800, 600});
  RectTransform* parent = eng::ui::CreateElement(ui.w, "Parent", ui.canvas)->GetComponent<RectTransform>();
  parent->sizeDelta = {200, 100};
  RectTransform* child = eng::ui::CreateElement(ui.w, "Child", &parent->gameObject())->GetComponent<RectTransform>();
  child->anchorMin = child->anchorMax = {0.5f, 0};
  child->pivot = {0.5f, 0};
  child->sizeDelta = {20, 10};
  ui.Frame();
  // The parent is centred and covers 300 to 500 by 250 to 350. The child hangs on the middle of
  // its lower edge: 400 - 10 = 390 and y = 250. On the wider screen that edge is at 225 - 50 = 175
  // units, times 1.6 = 280.
  ExpectNear(child->worldRect(), {390, 250, 20, 10}, "800x600");
  ui.SetScreen({1280, 720});
  ExpectNear(child->worldRect(), {624, 280, 32, 16}, "1280x720");
}

TEST(Layout, ScaleFactorBlendsWidthAndHeightLogarithmically) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // At 1600 x 600 the ratios to 800 x 600 are 2 and 1. A match of 0 takes the width, 1 the height,
  // and 0.5 averages the logarithms: 2 to the power 0.5 is about 1.414, where a plain average
  // would give 1.5.
  const Case cases[] = {
      {{1600, 600}, 0, 2}, {{1600, 600}, 1, 1}, {{1600, 600}, 0.5f, std::sqrt(2.0f)}, {{400, 1200}, 1, 2},
  };
  for (const Case& c : cases) {
    uitest::UiWorld ui(c.screen, {800, 600}, c.match);
    auto* canvas = ui.canvas->GetComponent<eng::ui::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The canvas size is in units, so multiplying it by the scale must give the screen width back.
    EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 0.01f);
  }
}

TEST(Layout, MovingTheTransformMovesTheAnchoredPosition) {
  uitest::UiWorld ui;
  RectTransform* rt = eng::ui::CreateElement(ui.w, "E", ui.canvas)->GetComponent<RectTransform>();
  ui.Frame();
  const eng::Vec3 p = rt->transform().position();
  // Moves the transform behind the layout's back. The next frame has to carry the shift into
  // anchoredPosition, not put the element back where the old value says.
  rt->transform().SetPosition(p + eng::Vec3(30, -10, 0));
  ui.Frame();
  EXPECT_NEAR(rt->anchoredPosition.x, 30, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition.y, -10, 1e-3f);
}

}  // namespace
