/*
 * Turns a road graph into shortest routes, keeps a tracked object's route current and draws both
 * on a map. A navigator reads a shared graph: setting a target plans a route, and each update
 * either moves the route's first point along or plans afresh. The map view reads graph and
 * navigator while drawing; one frame, made from the mode and the rectangle, turns metres into
 * element units, and the element's matrix turns those into screen corners. Road quads are cached
 * behind the graph's revision and a key of what they were built for, so the graph must raise its
 * revision on each change.
 */
#include "engine/kits/Gps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace eng::gps {

namespace {
// Distance on the ground plane; height is ignored. From (0, 5, 0) to (3, 90, 4) it gives 5. Road
// lengths, the nearest junction and the route estimate all use this one measure, which the search
// in ShortestRoute depends on.
float Flat(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

// --- RoadGraph ------------------------------------------------------------------------------

int RoadGraph::AddNode(const Vec3& position) {
  const Vec2 p(position.x, position.z);
  // The first junction sets both bounds. Merging it with their initial zeros would stretch the
  // full map to the world origin.
  if (nodes_.empty()) {
    min_ = max_ = p;
  } else {
    min_ = glm::min(min_, p);
    max_ = glm::max(max_, p);
  }
  nodes_.push_back(position);
  adj_.emplace_back();
  ++revision_;
  // The index returned is the number AddEdge and the route search take; nodes_ and adj_ grow
  // together, so it fits both.
  return nodeCount() - 1;
}

void RoadGraph::AddEdge(int a, int b) {
  // An index out of range or a road from a junction to itself is dropped silently and leaves the
  // revision as it was.
  if (a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount() || a == b) return;
  const float len = Flat(node(a), node(b));
  // Stored at both ends, so the search can travel either way; SpanRoads counts on this when it
  // takes each road from its lower-numbered end only.
  adj_[static_cast<size_t>(a)].push_back({b, len});
  adj_[static_cast<size_t>(b)].push_back({a, len});
  ++revision_;
}

int RoadGraph::Nearest(const Vec3& p) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (int i = 0; i < nodeCount(); ++i) {
    const float d = Flat(p, node(i));
    // The strict comparison gives a tie to the lower index, so equal distances always pick the
    // same junction.
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

// A* over the roads. The estimate never exceeds the true remaining length, because each road is
// exactly as long as the straight line between its ends; give roads another length, such as a
// travel time, and the result may no longer be the shortest.
std::vector<int> RoadGraph::ShortestRoute(int from, int to) const {
  const int n = nodeCount();
  if (from < 0 || to < 0 || from >= n || to >= n) return {};
  std::vector<float> g(static_cast<size_t>(n), std::numeric_limits<float>::max());
  std::vector<int> prev(static_cast<size_t>(n), -1);
  std::vector<char> closed(static_cast<size_t>(n), 0);
  using Item = std::pair<float, int>;  // estimate of the whole route, junction
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  g[static_cast<size_t>(from)] = 0;
  open.push({Flat(node(from), node(to)), from});
  while (!open.empty()) {
    const int u = open.top().second;
    open.pop();
    // A junction is pushed again whenever a shorter way to it turns up, instead of being updated
    // in the queue; the older, longer entries surface later and are skipped here.
    if (closed[static_cast<size_t>(u)]) continue;
    closed[static_cast<size_t>(u)] = 1;
    // The search ends when the goal is taken from the queue, not when it is first reached, since a
    // shorter way could still be waiting then.
    if (u == to) break;
    for (const auto& [v, len] : neighbours(u)) {
      const float cand = g[static_cast<size_t>(u)] + len;
      if (cand < g[static_cast<size_t>(v)]) {
        g[static_cast<size_t>(v)] = cand;
        prev[static_cast<size_t>(v)] = u;
        open.push({cand + Flat(node(v), node(to)), v});
      }
    }
  }
  if (!closed[static_cast<size_t>(to)]) return {};
  std::vector<int> path;
  // Walks back from the goal; the start keeps -1 as its predecessor and ends the loop. With `from`
  // equal to `to` the path is that one junction.
  for (int v = to; v != -1; v = prev[static_cast<size_t>(v)]) path.push_back(v);
  std::reverse(path.begin(), path.end());
  return path;
}

// --- GpsNavigator -------------------------------------------------------------------------------

void GpsNavigator::SetTarget(const Vec3& worldPoint) {
  hasTarget_ = true;
  target_ = worldPoint;
  Plan();
}

void GpsNavigator::StopNavigation() {
  hasTarget_ = false;
  startNode_ = -1;
  route_.clear();
}

float GpsNavigator::routeLength() const {
  float len = 0;
  // Includes the legs from the tracked object to its first junction and from the last junction to
  // the target. Fewer than two points give 0.
  for (size_t i = 1; i < route_.size(); ++i) len += Flat(route_[i - 1], route_[i]);
  return len;
}

// Rebuilds the route from nothing, so every early return leaves it empty with no start junction.
// If the two junctions aren't connected the path is empty, and the route is the straight line from
// start to target.
void GpsNavigator::Plan() {
  route_.clear();
  startNode_ = -1;
  if (!hasTarget_ || !roads || roads->nodeCount() == 0) return;
  const GameObject* t = tracked.get();
  // With no tracked object the target stands in as the starting point.
  const Vec3 from = t ? t->transform().position() : target_;
  startNode_ = roads->Nearest(from);
  const std::vector<int> path = roads->ShortestRoute(startNode_, roads->Nearest(target_));
  route_.push_back(from);
  for (int i : path) route_.push_back(roads->node(i));
  route_.push_back(target_);
}

void GpsNavigator::Update() {
  if (!hasTarget_ || !roads) return;
  const GameObject* t = tracked.get();
  if (!t) return;
  // The search runs only when the nearest junction changes; otherwise the first point alone is
  // moved to the object. Each call still scans all junctions once. While the graph is empty both
  // sides are -1 and nothing is planned; the first junction added sets planning off.
  if (roads->Nearest(t->transform().position()) != startNode_) Plan();
  else if (!route_.empty()) route_.front() = t->transform().position();
}

// --- GpsMapView -----------------------------------------------------------------------------------

void GpsMapView::Awake() {
  Graphic::Awake();
  raycastTarget = false;
}

void GpsMapView::Place(const Placement& p) {
  ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->pivot = p.pivot;
  rt->anchoredPosition = p.anchoredPosition;
  rt->sizeDelta = p.sizeDelta;
}

void GpsMapView::ShowMinimap() {
  mode_ = MapMode::Minimap;
  Place(minimapRect);
}

void GpsMapView::ShowFullMap() {
  mode_ = MapMode::FullMap;
  Place(fullMapRect);
}

// Works out which ground point lies at the rectangle's centre and how many units a metre takes. A
// 220 unit minimap showing 240 m has 220 / 240 = 0.917 units per metre, so a point 24 m east of
// the centre is drawn 22 units to the right.
GpsMapView::MapFrame GpsMapView::FrameFor(const ui::Rect& r) const {
  const float side = std::min(r.width, r.height);
  const GpsNavigator* nav = navigator.get();
  Vec2 centre(0);
  float metres = minimapMetres;
  if (mode_ == MapMode::Minimap) {
    if (nav && nav->tracked) {
      const Vec3 c = nav->tracked->transform().position();
      centre = {c.x, c.z};
    }
  } else if (nav && nav->roads && nav->roads->nodeCount() > 0) {
    const Vec2 lo = nav->roads->min(), hi = nav->roads->max();
    centre = (lo + hi) * 0.5f;
    // The larger extent of the network plus 5 percent has to fit the shorter side: 1000 by 600 m
    // on a 640 unit square gives 640 / 1050 = 0.61 units per metre.
    metres = std::max(hi.x - lo.x, hi.y - lo.y) * 1.05f;
  }
  // A network of a single junction has no extent, so the scale becomes 0 and everything maps to
  // the centre instead of dividing by zero.
  return {r.center(), centre, metres > 0 ? side / metres : 0};
}

Vec2 GpsMapView::WorldToMap(const Vec3& p) const {
  const ui::RectTransform* rt = rectTransform();
  return FrameFor(rt ? rt->rect() : ui::Rect{}).Map(p);
}

namespace {

struct ToScreen {
  Mat4 m;
  Vec2 operator()(Vec2 local) const {
    const Vec4 w = m * Vec4(local.x, local.y, 0, 1);
    return {w.x, w.y};
  }
};

// Goes round the quad in the same order as the corners built below; the two orders must stay
// matched.
const Vec2 kQuadUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// Screen corners of a line from `a` to `b` (element-local) `width` wide; false when the
// line is too short to have a direction.
bool SegmentCorners(const ToScreen& xf, Vec2 a, Vec2 b, float width, std::array<Vec2, 4>& pos) {
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-4f) return false;
  // The line's normal, half a width long. From (0, 0) to (10, 0) at width 4 it is (0, 2), which
  // gives the corners (0, -2), (0, 2), (10, 2) and (10, -2) before the transform.
  const Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / len);
  pos = {xf(a - n), xf(a + n), xf(b + n), xf(b - n)};
  return true;
}

void Segment(ui::DrawList& out, const ToScreen& xf, Vec2 a, Vec2 b, float width, uint32_t col) {
  std::array<Vec2, 4> pos;
  if (SegmentCorners(xf, a, b, width, pos)) out.AddQuad(pos.data(), kQuadUv, col);
}

void Dot(ui::DrawList& out, const ToScreen& xf, Vec2 c, float half, uint32_t col) {
  const Vec2 pos[4] = {xf(c + Vec2(-half, -half)), xf(c + Vec2(-half, half)), xf(c + Vec2(half, half)),
                       xf(c + Vec2(half, -half))};
  out.AddQuad(pos, kQuadUv, col);
}

// A triangle at `c` pointing along `dir` (element-local, any length), `size` long and
// 0.7 `size` wide at its back: a slim one, whose point reads at a glance (one nearly
// as wide as long looks the same pointing three ways).
void Arrow(ui::DrawList& out, const ToScreen& xf, Vec2 c, Vec2 dir, float size, uint32_t col) {
  const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // Without a usable direction, as when the object faces straight up or down, a square dot still
  // marks the place.
  if (len < 1e-4f) {
    Dot(out, xf, c, size * 0.4f, col);
    return;
  }
  const Vec2 f = dir / len * size;
  const Vec2 side(-f.y * 0.35f, f.x * 0.35f);
  const Vec2 tip = c + f * 0.6f, back = c - f * 0.4f;
  // The tip is given twice, which folds the quad into a triangle. At size 10 pointing up, the tip
  // is 6 above `c`, the back 4 below it and 7 wide.
  const Vec2 pos[4] = {xf(back - side), xf(tip), xf(tip), xf(back + side)};
  out.AddQuad(pos, kQuadUv, col);
}

uint32_t Pack(Color c, float alpha) {
  // `c` is a copy, so the fade doesn't build up in the view's colour from frame to frame.
  c.a *= alpha;
  return ui::PackColor(c);
}

// The screen rectangle the element's local rectangle covers, as RectTransform::worldRect
// finds it, from a rectangle and matrix already at hand.
ui::Rect ScreenBounds(const ui::Rect& r, const Mat4& m) {
  const Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  Vec2 lo(0), hi(0);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p(Vec3(m * Vec4(c[i].x, c[i].y, 0, 1)));
    // The first corner seeds the bounds, so the screen origin isn't drawn into them. For a rotated
    // element the result is the upright box around it.
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  return ui::Rect::MinMax(lo, hi);
}

}  // namespace

void GpsMapView::SpanRoads(const std::shared_ptr<const RoadGraph>& g) {
  // Unchanged graph, unchanged spans. A null graph never takes this exit, so the old spans are
  // dropped when the roads are taken away.
  if (g == spannedRoads_ && g && g->revision() == spannedRevision_) return;
  spannedRoads_ = g;
  spannedRevision_ = g ? g->revision() : -1;
  spans_.clear();
  // The quads were made from the old spans, so the cache is void even if the view hasn't moved.
  roadQuadsValid_ = false;
  if (!g) return;
  // Same order as the graph lists them, so the picture draws in a fixed order.
  for (int i = 0; i < g->nodeCount(); ++i)
    for (const auto& [j, len] : g->neighbours(i))
      if (j > i) {
        const Vec3& a = g->node(i);
        const Vec3& b = g->node(j);
        spans_.push_back({a, b, {std::min(a.x, b.x), std::min(a.z, b.z)}, {std::max(a.x, b.x), std::max(a.z, b.z)}});
      }
}

void GpsMapView::BuildRoadQuads(const MapFrame& f, const Mat4& m, float line, const ui::Rect& clip) {
  roadQuads_.clear();
  // Everything the quads depend on besides the spans; a new input to this method must join the
  // key, or stale quads would be drawn.
  roadQuadsKey_ = {f, m, line, clip};
  roadQuadsValid_ = true;
  const ToScreen xf{m};
  // The part of the ground the clip rectangle shows: its corners brought back through
  // the element's (flat, affine) matrix into local units, then into metres. A road is
  // kept when its bounds, widened by half a line and a little more, meet that window.
  bool cull = f.scale > 0;
  Vec2 lo(0), hi(0);
  if (cull) {
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // A matrix squashed flat can't be inverted; culling is then off and every road is tried.
    cull = std::abs(det) > 1e-12f;
    if (cull) {
      const Vec2 t(m[3][0], m[3][1]);
      const Vec2 corners[4] = {clip.min(), {clip.xMin(), clip.yMax()}, clip.max(), {clip.xMax(), clip.yMin()}};
      for (int i = 0; i < 4; ++i) {
        const Vec2 s = corners[i] - t;
        // The inverse of the matrix's 2 by 2 part, applied after its translation has been taken
        // off.
        const Vec2 local((d * s.x - b * s.y) / det, (a * s.y - c * s.x) / det);
        const Vec2 ground = f.centre + (local - f.rectCentre) / f.scale;
        lo = i == 0 ? ground : glm::min(lo, ground);
        hi = i == 0 ? ground : glm::max(hi, ground);
      }
      // In metres, since the window is on the ground: a line of 2 units at 0.5 units per metre
      // widens it by 8 m on each side.
      const float margin = (line + 2.0f) / f.scale;
      lo -= Vec2(margin);
      hi += Vec2(margin);
    }
  }
  std::array<Vec2, 4> pos;
  for (const RoadSpan& s : spans_) {
    if (cull && (s.hi.x < lo.x || s.lo.x > hi.x || s.hi.y < lo.y || s.lo.y > hi.y)) continue;
    // Each road runs half its width past its junctions, so that wide roads meet with
    // square corners instead of notches.
    Vec2 a = f.Map(s.a), b = f.Map(s.b);
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 1e-4f) {
      // Half a line width along the road: at width 6, a road from x = 0 to x = 30 is drawn from -3
      // to 33.
      const Vec2 ext = d * (line * 0.5f / len);
      a -= ext;
      b += ext;
    }
    if (SegmentCorners(xf, a, b, line, pos)) roadQuads_.push_back(pos);
  }
}

void GpsMapView::Populate(ui::DrawList& out, float alpha) {
  const ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  // The rectangle is looked up once: finding it walks up to the canvas.
  const ui::Rect r = rt->rect();
  const Mat4& m = transform().localToWorldMatrix();
  const ToScreen xf{m};
  const ui::Rect clip = ScreenBounds(r, m);
  const MapFrame f = FrameFor(r);
  out.SetTexture(ui::DrawTexture::White());
  // The clip found here is put back at the end, so elements drawn later aren't cut to the map's
  // rectangle.
  const std::optional<ui::Rect> outer = out.clip();
  out.SetClip(clip);
  {
    const Vec2 pos[4] = {xf(r.min()), xf({r.xMin(), r.yMax()}), xf(r.max()), xf({r.xMax(), r.yMin()})};
    out.AddQuad(pos, kQuadUv, Pack(backgroundColor, alpha));
  }
  const GpsNavigator* nav = navigator.get();
  const float side = std::min(r.width, r.height);
  const float line = std::max(1.5f, side / 110.0f);
  const float road = std::max(line, roadWidthMetres * f.scale);
  // Must come before the validity test below, as it is what marks the quads out of date after a
  // change to the graph.
  SpanRoads(nav ? nav->roads : nullptr);
  if (nav && nav->roads) {
    if (!roadQuadsValid_ || !(roadQuadsKey_ == RoadQuadsKey{f, m, road, clip})) BuildRoadQuads(f, m, road, clip);
    // The colour is applied at drawing time and isn't in the key, so a fade or a new road colour
    // needs no rebuild.
    const uint32_t rc = Pack(roadColor, alpha);
    for (const auto& q : roadQuads_) out.AddQuad(q.data(), kQuadUv, rc);
  }
  if (nav && nav->hasTarget()) {
    // The route's first point follows the tracked object, so it is drawn afresh.
    const uint32_t route = Pack(routeColor, alpha);
    const auto& pts = nav->route();
    const float width = std::max(line * 2, road * 0.45f);
    for (size_t i = 1; i < pts.size(); ++i) Segment(out, xf, f.Map(pts[i - 1]), f.Map(pts[i]), width, route);
    Dot(out, xf, f.Map(nav->target()), std::max(line * 3, road * 0.6f), Pack(targetColor, alpha));
  }
  if (nav && nav->tracked) {
    const Transform& t = nav->tracked->transform();
    const Vec3 fwd = t.forward();
    // Never under 16 units long, so that it can be read on a small minimap too.
    const float size = std::max({line * 7, road * 1.4f, 16.0f});
    // The facing's x and z become the map's right and up, matching how positions are mapped. The
    // arrow comes last, so it lies on top of the route and the target.
    Arrow(out, xf, f.Map(t.position()), Vec2(fwd.x, fwd.z), size, Pack(trackedColor, alpha));
  }
  out.SetClip(outer);
}

}  // namespace eng::gps
