// The map view draws only the roads that can show and keeps their quads between frames.
// The picture must stay what drawing every road afresh gives: every road quad that
// reaches into the map's rectangle is drawn, at exactly the corners a fresh drawing has,
// whatever moved in between.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Gps.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::gps::GpsMapView;
using eng::gps::GpsNavigator;
using eng::gps::RoadGraph;
using Quad = std::array<Vec2, 4>;

const eng::Color kRoad{0.3f, 0.4f, 0.5f, 1};
const eng::Color kRoute{0.9f, 0.1f, 0.6f, 1};

// Quads of one colour in the order drawn.
std::vector<Quad> QuadsOf(const eng::ui::DrawList& list, const eng::Color& c) {
  const uint32_t col = eng::ui::PackColor(c);
  std::vector<Quad> out;
  const auto& v = list.vertices();
  for (size_t i = 0; i + 3 < v.size(); i += 4)
    if (v[i].color == col) out.push_back({v[i].position, v[i + 1].position, v[i + 2].position, v[i + 3].position});
  return out;
}

// A line from a to b as the view draws it, worked out independently from the view's
// public mapping: local corners a -+ n, b +- n, then the element's matrix. A road
// (`capped`) runs half its width past both ends.
bool LineQuad(const GpsMapView& view, const Vec3& wa, const Vec3& wb, float width, Quad& q, bool capped = false) {
  Vec2 a = view.WorldToMap(wa), b = view.WorldToMap(wb);
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-4f) return false;
  if (capped) {
    a -= d * (width * 0.5f / len);
    b += d * (width * 0.5f / len);
  }
  const Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / len);
  const eng::Mat4& m = view.transform().localToWorldMatrix();
  const Vec2 local[4] = {a - n, a + n, b + n, b - n};
  for (int i = 0; i < 4; ++i) q[static_cast<size_t>(i)] = Vec2(m * eng::Vec4(local[i].x, local[i].y, 0, 1));
  return true;
}

float LineWidth(const GpsMapView& view) {
  const eng::ui::Rect r = view.rectTransform()->rect();
  return std::max(1.5f, std::min(r.width, r.height) / 110.0f);
}

// Every road of the graph, drawn afresh, in the graph's order.
std::vector<Quad> AllRoads(const GpsMapView& view, const RoadGraph& g) {
  std::vector<Quad> out;
  Quad q;
  for (int i = 0; i < g.nodeCount(); ++i)
    for (const auto& [j, len] : g.neighbours(i))
      if (j > i && LineQuad(view, g.node(i), g.node(j), LineWidth(view), q, true)) out.push_back(q);
  return out;
}

bool Overlaps(const Quad& q, const eng::ui::Rect& r) {
  Vec2 lo = q[0], hi = q[0];
  for (const Vec2& p : q) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return eng::ui::Rect::MinMax(lo, hi).Overlaps(r);
}

bool Same(const Quad& a, const Quad& b) {
  for (size_t i = 0; i < 4; ++i)
    if (std::abs(a[i].x - b[i].x) > 1e-3f || std::abs(a[i].y - b[i].y) > 1e-3f) return false;
  return true;
}

class GpsMapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.MakeCurrent();
    input = std::make_shared<eng::ScriptedInput>();
    input->next.screenSize = {1280, 720};
    w.Ext<eng::Input>().SetSource(input);
    canvas = eng::ui::CreateCanvas(w, "Canvas");
    // A 9 x 9 grid of streets 120 m apart, a few blocks missing a side.
    graph = std::make_shared<RoadGraph>();
    int id[9][9];
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 9; ++j) id[i][j] = graph->AddNode({-480.0f + 120.0f * i, 0, -480.0f + 120.0f * j});
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 9; ++j) {
        if (i + 1 < 9 && (i * 7 + j) % 5 != 0) graph->AddEdge(id[i][j], id[i + 1][j]);
        if (j + 1 < 9 && (i + j * 3) % 7 != 0) graph->AddEdge(id[i][j], id[i][j + 1]);
      }
    rider = w.CreateObject("Rider");
    rider->transform().SetPosition({10, 0, 20});
    nav = w.CreateObject("Navigator")->AddComponent<GpsNavigator>();
    nav->roads = graph;
    nav->tracked = rider;
    view = NewView("MiniMapa");
    w.Step(1.0 / 60.0);
  }

  GpsMapView* NewView(const std::string& name) {
    auto* v = eng::ui::CreateElement(w, name, canvas)->AddComponent<GpsMapView>();
    v->navigator = nav;
    v->roadColor = kRoad;
    v->routeColor = kRoute;
    v->minimapRect = view ? view->minimapRect : v->minimapRect;
    v->fullMapRect = view ? view->fullMapRect : v->fullMapRect;
    if (view && view->mode() == eng::gps::MapMode::FullMap) v->ShowFullMap();
    else v->ShowMinimap();
    return v;
  }

  eng::ui::DrawList Draw(GpsMapView& v) {
    eng::ui::DrawList list;
    v.Populate(list, 1.0f);
    return list;
  }

  // The kept view's roads against every road drawn afresh: nothing that reaches into
  // the rectangle is missing, nothing drawn differs from the fresh drawing, and the
  // order is the graph's.
  void ExpectPictureOfAllRoads(const std::string& step) {
    const eng::ui::DrawList list = Draw(*view);
    const std::vector<Quad> drawn = QuadsOf(list, kRoad);
    const std::vector<Quad> all = AllRoads(*view, *graph);
    const eng::ui::Rect clip = view->rectTransform()->worldRect();
    size_t k = 0;
    for (const Quad& q : all) {
      const bool here = k < drawn.size() && Same(drawn[k], q);
      if (here) ++k;
      else
        EXPECT_FALSE(Overlaps(q, clip)) << step << ": a road that shows in the map is missing";
    }
    EXPECT_EQ(k, drawn.size()) << step << ": a drawn road is not one of the graph's, or out of order";
  }

  eng::World w;
  std::shared_ptr<eng::ScriptedInput> input;
  eng::GameObject* canvas = nullptr;
  eng::GameObject* rider = nullptr;
  std::shared_ptr<RoadGraph> graph;
  GpsNavigator* nav = nullptr;
  GpsMapView* view = nullptr;
};

TEST_F(GpsMapViewTest, KeptRoadsMatchAFreshDrawingAfterEveryChange) {
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"moved a hair", [&] { rider->transform().SetPosition({10.001f, 0, 20}); }},
      {"rode along a street", [&] { rider->transform().SetPosition({10, 0, 95}); }},
      {"turned only", [&] { rider->transform().SetEulerAngles({0, 70, 0}); }},
      {"at the edge of the city", [&] { rider->transform().SetPosition({470, 0, -470}); }},
      {"far outside the city", [&] { rider->transform().SetPosition({3000, 0, 3000}); }},
      {"back inside", [&] { rider->transform().SetPosition({-200, 0, 130}); }},
      {"zoomed out", [&] { view->minimapMetres = 600; }},
      {"rectangle resized",
       [&] {
         view->minimapRect.sizeDelta = {300, 180};
         view->ShowMinimap();
       }},
      {"rectangle moved",
       [&] {
         view->minimapRect.anchoredPosition = {-60, -40};
         view->ShowMinimap();
       }},
      {"element scaled", [&] { view->transform().SetLocalScale({1.5f, 0.75f, 1}); }},
      {"full map", [&] { view->ShowFullMap(); }},
      {"full map, rider moved", [&] { rider->transform().SetPosition({0, 0, 0}); }},
      {"minimap again", [&] { view->ShowMinimap(); }},
      {"a road added",
       [&] { graph->AddEdge(graph->Nearest({-480, 0, -480}), graph->Nearest({-360, 0, -360})); }},
      {"a junction and road added",
       [&] { graph->AddEdge(graph->AddNode({-150, 0, 150}), graph->Nearest({-240, 0, 120})); }},
      {"graph replaced",
       [&] {
         auto g = std::make_shared<RoadGraph>();
         g->AddEdge(g->AddNode({-300, 0, 100}), g->AddNode({300, 0, 160}));
         graph = g;
         nav->roads = g;
       }},
  };
  for (const Step& s : steps) {
    s.act();
    // A view made now, with nothing kept, must draw the very same vertices.
    GpsMapView* fresh = NewView(std::string("Fresh_") + s.name);
    fresh->transform().SetLocalScale(view->transform().localScale());
    fresh->minimapMetres = view->minimapMetres;
    w.Step(1.0 / 60.0);  // lays the rectangles out as a frame does
    ExpectPictureOfAllRoads(s.name);
    const eng::ui::DrawList kept = Draw(*view), made = Draw(*fresh);
    ASSERT_EQ(kept.vertices().size(), made.vertices().size()) << s.name;
    for (size_t i = 0; i < kept.vertices().size(); ++i) {
      EXPECT_EQ(kept.vertices()[i].position, made.vertices()[i].position) << s.name << " vertex " << i;
      EXPECT_EQ(kept.vertices()[i].color, made.vertices()[i].color) << s.name << " vertex " << i;
    }
    fresh->gameObject().SetActive(false);
  }
}

TEST_F(GpsMapViewTest, MinimapLeavesOutRoadsFarFromTheRiderAndTheFullMapDrawsThemAll) {
  const size_t roads = AllRoads(*view, *graph).size();
  rider->transform().SetPosition({-470, 0, -470});
  const size_t corner = QuadsOf(Draw(*view), kRoad).size();
  EXPECT_GT(corner, 0u);
  EXPECT_LT(corner * 4, roads) << "a 240 m window on a 960 m city shows a small share of it";
  rider->transform().SetPosition({5000, 0, 5000});
  EXPECT_EQ(QuadsOf(Draw(*view), kRoad).size(), 0u) << "nothing of the city is near";
  view->ShowFullMap();
  EXPECT_EQ(QuadsOf(Draw(*view), kRoad).size(), roads);
}

TEST_F(GpsMapViewTest, RoadsGivenAWidthAreDrawnToScaleAndTheRiderAsAnArrowOfItsHeading) {
  view->roadWidthMetres = 12;
  view->trackedColor = {1, 0, 1, 1};
  const float scale = view->rectTransform()->rect().width / view->minimapMetres;  // units per metre
  const eng::ui::DrawList list = Draw(*view);
  const std::vector<Quad> roads = QuadsOf(list, kRoad);
  ASSERT_FALSE(roads.empty());
  for (const Quad& q : roads) {
    const float a = glm::length(q[1] - q[0]), b = glm::length(q[2] - q[1]);
    EXPECT_NEAR(std::min(a, b), 12 * scale, 0.05f) << "a road is as wide as the street";
  }
  // The arrow's tip lies ahead of its centre: north at first, then east once turned.
  auto tipDirection = [&] {
    const std::vector<Quad> arrow = QuadsOf(Draw(*view), view->trackedColor);
    EXPECT_EQ(arrow.size(), 1u);
    const Quad& q = arrow.at(0);
    const Vec2 centre = (q[0] + q[3]) * 0.5f;
    // Longer than wide by a good margin, so that its point is the one corner that
    // stands out and the heading reads at a glance.
    EXPECT_GT(glm::length(q[1] - centre), 1.3f * glm::length(q[3] - q[0])) << "a slim arrow";
    EXPECT_GE(glm::length(q[1] - centre), 16 - 1e-3f) << "large enough to read on a small minimap";
    return glm::normalize(q[1] - centre);
  };
  // Screen y grows downwards in the canvas's draw list when north is up.
  const Vec2 north = tipDirection();
  rider->transform().SetEulerAngles({0, 90, 0});
  const Vec2 east = tipDirection();
  EXPECT_NEAR(std::abs(north.y), 1, 0.05f);
  EXPECT_NEAR(east.x, 1, 0.05f);
}

TEST_F(GpsMapViewTest, AlphaAndColourChangesReachKeptRoads) {
  Draw(*view);
  view->roadColor = {0.1f, 0.9f, 0.2f, 1};
  eng::ui::DrawList list;
  view->Populate(list, 0.5f);
  eng::Color expect = view->roadColor;
  expect.a = 0.5f;
  EXPECT_GT(QuadsOf(list, expect).size(), 0u);
  EXPECT_EQ(QuadsOf(list, kRoad).size(), 0u);
}

TEST_F(GpsMapViewTest, RouteFollowsTheRiderAndTheNewTarget) {
  nav->SetTarget({360, 0, 360});
  const std::vector<std::pair<const char*, Vec3>> moves = {
      {"start", {10, 0, 20}}, {"moved", {40, 0, 20}}, {"new junction nearest", {130, 0, 20}}};
  for (const auto& [name, p] : moves) {
    rider->transform().SetPosition(p);
    nav->Update();
    const std::vector<Quad> drawn = QuadsOf(Draw(*view), kRoute);
    std::vector<Quad> expect;
    Quad q;
    const auto& pts = nav->route();
    for (size_t i = 1; i < pts.size(); ++i)
      if (LineQuad(*view, pts[i - 1], pts[i], LineWidth(*view) * 2, q)) expect.push_back(q);
    ASSERT_EQ(drawn.size(), expect.size()) << name;
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(Same(drawn[i], expect[i])) << name << " leg " << i;
  }
  nav->SetTarget({-360, 0, -360});
  EXPECT_EQ(nav->route().back(), Vec3(-360, 0, -360));
  EXPECT_FALSE(QuadsOf(Draw(*view), kRoute).empty());
  nav->StopNavigation();
  EXPECT_TRUE(QuadsOf(Draw(*view), kRoute).empty());
}

TEST(RoadGraphRevisionTest, EveryChangeCountsAndRefusedRoadsDoNot) {
  RoadGraph g;
  const int r0 = g.revision();
  const int a = g.AddNode({0, 0, 0});
  const int b = g.AddNode({10, 0, 0});
  const int r1 = g.revision();
  EXPECT_GT(r1, r0);
  g.AddEdge(a, b);
  const int r2 = g.revision();
  EXPECT_GT(r2, r1);
  g.AddEdge(a, a);
  g.AddEdge(a, 7);
  EXPECT_EQ(g.revision(), r2);
}

}  // namespace
