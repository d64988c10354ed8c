#pragma once
// The road-navigation kit: a road graph, shortest routes over it, a navigator that
// guides a tracked object to a target point, and the map view that draws the roads,
// the route, the target and the tracked object either as a minimap centred on the
// tracked object or as a full map of the whole network.
//
// World axes as everywhere (x east, z north, metres); the map shows x to the right and
// z up.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng::gps {

// Junctions and the road stretches between them, both ways.
class RoadGraph {
 public:
  int AddNode(const Vec3& position);
  // A road between two junctions, as long as the straight line between them.
  void AddEdge(int a, int b);
  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  const Vec3& node(int i) const { return nodes_[static_cast<size_t>(i)]; }
  const std::vector<std::pair<int, float>>& neighbours(int i) const { return adj_[static_cast<size_t>(i)]; }
  // The junction nearest to `p` on the ground plane; -1 for an empty graph.
  int Nearest(const Vec3& p) const;
  // Junctions of a shortest route from `from` to `to`, both included (A* with the
  // straight-line distance as the estimate); empty when `to` cannot be reached or an
  // index is out of range.
  std::vector<int> ShortestRoute(int from, int to) const;
  // Bounds of the junctions on the ground plane (x, z).
  Vec2 min() const { return min_; }
  Vec2 max() const { return max_; }
  // Counts changes to the junctions and roads, so that a drawing made from the graph
  // can tell it is out of date.
  int revision() const { return revision_; }

 private:
  int revision_ = 0;
  std::vector<Vec3> nodes_;
  std::vector<std::vector<std::pair<int, float>>> adj_;
  Vec2 min_{0}, max_{0};
};

// Guides `tracked` to the target: the route runs from the tracked object's position
// over the junctions nearest to it and to the target, to the target. It is planned
// again when the tracked object comes nearer another junction than the route's first.
class GpsNavigator : public Component {
 public:
  std::shared_ptr<const RoadGraph> roads;
  Ref<GameObject> tracked;

  void SetTarget(const Vec3& worldPoint);
  // Target and route cleared.
  void StopNavigation();
  bool hasTarget() const { return hasTarget_; }
  const Vec3& target() const { return target_; }
  // Points of the route, world positions, from the tracked object to the target.
  const std::vector<Vec3>& route() const { return route_; }
  // Length of the route, metres (0 without one).
  float routeLength() const;

  void Update() override;

 private:
  void Plan();
  bool hasTarget_ = false;
  Vec3 target_{0};
  int startNode_ = -1;
  std::vector<Vec3> route_;
};

enum class MapMode { Minimap, FullMap };

// Draws the navigator's roads, route, target and tracked object (an arrow pointing
// where it faces) inside its rectangle.
// The minimap is a square window of `minimapMetres` across, centred on the tracked
// object, north up; the full map fits the whole network. Switching the mode also
// places the rectangle: `minimapRect` / `fullMapRect` hold anchors, pivot, position
// and size for each (canvas units).
//
// The roads are drawn only where they can show inside the rectangle; their quads are
// kept from the last frame and drawn again unchanged while the view, the rectangle and
// the graph stay the same.
class GpsMapView : public ui::Graphic {
 public:
  struct Placement {
    Vec2 anchorMin{1, 1}, anchorMax{1, 1}, pivot{1, 1};
    Vec2 anchoredPosition{-16, -16};
    Vec2 sizeDelta{220, 220};
  };
  Ref<GpsNavigator> navigator;
  float minimapMetres = 240;
  // Width the roads have on the ground, metres: drawn to scale, never thinner than a
  // line. 0 draws every road as a line.
  float roadWidthMetres = 0;
  Placement minimapRect;
  Placement fullMapRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 640}};
  Color backgroundColor{0.1f, 0.12f, 0.14f, 0.85f};
  Color roadColor{0.55f, 0.58f, 0.62f, 1};
  Color routeColor{0.2f, 0.6f, 1.0f, 1};
  Color trackedColor{1, 0.85f, 0.1f, 1};
  Color targetColor{1, 0.25f, 0.25f, 1};

  MapMode mode() const { return mode_; }
  void ShowMinimap();
  void ShowFullMap();

  // Map position (element-local units, origin at the rectangle's centre) of a world
  // point in the current mode.
  Vec2 WorldToMap(const Vec3& p) const;

  void Awake() override;
  void Populate(ui::DrawList& out, float alpha) override;

 private:
  // World ground plane (x, z metres) to element-local units for one rectangle, one mode.
  struct MapFrame {
    Vec2 rectCentre{0};
    Vec2 centre{0};  // world x, z at the rectangle's centre
    float scale = 0;  // element units per metre
    Vec2 Map(const Vec3& p) const { return rectCentre + Vec2(p.x - centre.x, p.z - centre.y) * scale; }
    bool operator==(const MapFrame&) const = default;
  };
  // One road of the graph with its bounds on the ground plane, for culling.
  struct RoadSpan {
    Vec3 a, b;
    Vec2 lo, hi;  // x, z
  };
  MapFrame FrameFor(const ui::Rect& r) const;
  void Place(const Placement& p);
  void SpanRoads(const std::shared_ptr<const RoadGraph>& g);
  void BuildRoadQuads(const MapFrame& f, const Mat4& m, float line, const ui::Rect& clip);

  MapMode mode_ = MapMode::Minimap;
  // The graph the spans were made from (held, so a new graph at the same address can't
  // pass for it) and its revision then.
  std::shared_ptr<const RoadGraph> spannedRoads_;
  int spannedRevision_ = -1;
  std::vector<RoadSpan> spans_;
  // Screen corners of the road quads drawn last, and what they were made for.
  struct RoadQuadsKey {
    MapFrame frame;
    Mat4 matrix{1};
    float line = 0;
    ui::Rect clip;
    bool operator==(const RoadQuadsKey&) const = default;
  };
  bool roadQuadsValid_ = false;
  RoadQuadsKey roadQuadsKey_;
  std::vector<std::array<Vec2, 4>> roadQuads_;
};

}  // namespace eng::gps
