/*
 * Checks the triangles that images put into a draw list, without drawing them. A test sets up an
 * image, calls Populate on an empty DrawList and measures the result by area, bounds, triangle
 * count or single vertices. The filled images run from one table, in which area and bounds are
 * compared together because either could be right for a wrong shape. The last test goes through
 * CanvasSystem to see which images reach the list at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RawImage.h"

using eng::Vec2;
using namespace eng::ui;

namespace {

// Takes half the absolute cross product of two sides of each triangle, so winding does not matter.
// Overlapping triangles are counted twice, which makes an overlap show up as too much area.
float Area(const DrawList& l) {
  float a = 0;
  const auto& v = l.vertices();
  const auto& i = l.indices();
  for (size_t k = 0; k + 2 < i.size(); k += 3) {
    const Vec2 p = v[i[k]].position, q = v[i[k + 1]].position, r = v[i[k + 2]].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// The start values are far outside the screen and inverted, so an empty list gives a meaningless
// rectangle. Callers need at least one vertex.
Rect Bounds(const DrawList& l) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const UiVertex& v : l.vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Rect::MinMax(lo, hi);
}

struct FillCase {
  const char* name;
  FillMethod method;
  // What the number means depends on the method: 1 is the right edge for Horizontal and the top
  // edge for Vertical.
  int origin;
  bool clockwise;
  float amount;
  float areaShare;  // of the 100 x 100 rectangle
  Rect bounds;      // pixels; the image spans 100..200 on both axes
};

// VerticalFromTop fills 60 of 100 pixels down from y = 200, so it starts at 140. A clockwise
// circle from the bottom covers the left half first, hence x from 100 to 150. Radial90Half shows
// why both measures are needed: its bounds are the full square while its area is half of it.
const FillCase kFills[] = {
    {"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {100, 100, 25, 100}},
    {"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {175, 100, 25, 100}},
    {"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.6f, 0.6f, {100, 100, 100, 60}},
    {"VerticalFromTop", FillMethod::Vertical, 1, true, 0.6f, 0.6f, {100, 140, 100, 60}},
    {"Radial360Half", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {100, 100, 50, 100}},
    {"Radial360QuarterFromTop", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {150, 150, 50, 50}},
    {"Radial360CounterClockwise", FillMethod::Radial360, 0, false, 0.5f, 0.5f, {150, 100, 50, 100}},
    {"Radial360Full", FillMethod::Radial360, 0, true, 1, 1, {100, 100, 100, 100}},
    {"Radial90Half", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {100, 100, 100, 100}},
    {"Radial180HalfFromBottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {100, 100, 50, 100}},
    {"Empty", FillMethod::Radial360, 0, true, 0, 0, {}},
    {"OverfullIsFull", FillMethod::Horizontal, 0, true, 1.5f, 1, {100, 100, 100, 100}},
};

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, GeometryCoversTheFilledShare) {
  const FillCase& c = GetParam();
  uitest::UiWorld ui;
  Image* img = ui.Box("Gauge", {150, 150}, {100, 100});
  img->type = ImageType::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  img->fillAmount = c.amount;
  ui.Frame();
  DrawList list;
  img->Populate(list, 1);
  EXPECT_NEAR(Area(list), c.areaShare * 10000, 1);
  // An empty fill has no vertices to take bounds from.
  if (c.areaShare > 0) {
    const Rect b = Bounds(list);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
  }
}

// The name becomes part of the test's name, so names in the table must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Image, Fills, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Image, NineSliceKeepsBordersUnstretched) {
  uitest::UiWorld ui;
  Image* img = ui.Box("Panel", {200, 200}, {200, 100});
  img->type = ImageType::Sliced;
  // Borders of 16 on a 64-pixel sprite put the inner corner at 16 / 64 = 0.25 in texture
  // coordinates.
  img->sprite = Sprite::Create("panel", nullptr, {0, 0, 1, 1}, {64, 64}, {16, 16, 16, 16});
  ui.Frame();
  DrawList list;
  img->Populate(list, 1);
  EXPECT_EQ(list.triangleCount(), 18u);  // nine quads
  // The lower-left corner quad is 16 x 16 and maps the sprite's 16-pixel corner.
  const auto& v = list.vertices();
  EXPECT_EQ(v[0].position, Vec2(100, 150));
  EXPECT_EQ(v[2].position, Vec2(116, 166));
  EXPECT_NEAR(v[2].uv.x, 0.25f, 1e-5f);
  EXPECT_NEAR(Area(list), 200 * 100, 0.5f);
  img->fillCenter = false;
  // Emptied so that the count below covers the second Populate alone: without the centre, eight
  // quads or 16 triangles remain.
  list.Clear();
  img->Populate(list, 1);
  EXPECT_EQ(list.triangleCount(), 16u);
}

TEST(Image, ColourTintAndGroupAlphaMultiply) {
  uitest::UiWorld ui;
  Image* img = ui.Box("Tinted", {100, 100}, {10, 10});
  img->color = eng::Color(1, 0.5f, 0, 0.8f);
  img->transitionTint = eng::Color(0.5f, 1, 1, 1);
  DrawList list;
  img->Populate(list, 0.5f);
  ASSERT_FALSE(list.vertices().empty());
  const eng::Color c = UnpackColor(list.vertices()[0].color);
  // Channels multiply one by one: red 1 * 0.5, green 0.5 * 1, and alpha 0.8 * 1 * 0.5 = 0.4 with
  // the group's share. The tolerance allows for the packed colour.
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.g, 0.5f, 0.01f);
  EXPECT_NEAR(c.a, 0.4f, 0.01f);
}

TEST(Image, RawImageDrawsItsUvRect) {
  uitest::UiWorld ui;
  RawImage* raw = eng::ui::CreateElement(ui.w, "Preview", ui.canvas)->AddComponent<RawImage>();
  raw->uvRect = {0.25f, 0, 0.5f, 1};
  ui.Frame();
  DrawList list;
  raw->Populate(list, 1);
  ASSERT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(list.vertices()[0].uv, Vec2(0.25f, 0));
  // The rectangle holds a start and a size, so the far corner is at 0.25 + 0.5 = 0.75.
  EXPECT_EQ(list.vertices()[2].uv, Vec2(0.75f, 1));
}

TEST(Image, InactiveAndTransparentBranchesAreNotDrawn) {
  uitest::UiWorld ui;
  Image* shown = ui.Box("Shown", {100, 100}, {10, 10});
  Image* hidden = ui.Box("Hidden", {200, 100}, {10, 10});
  hidden->gameObject().SetActive(false);
  Image* faded = ui.Box("Faded", {300, 100}, {10, 10});
  faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  (void)shown;
  ui.Frame();
  DrawList list;
  ui.w.Ext<CanvasSystem>().BuildDrawList(list);
  // Two triangles are one quad, the one from the box that is active and opaque.
  EXPECT_EQ(list.triangleCount(), 2u);
}

}  // namespace
