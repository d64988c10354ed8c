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
float Flat(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

// --- RoadGraph ------------------------------------------------------------------------------

int RoadGraph::AddNode(const Vec3& position) {
  const Vec2 p(position.x, position.z);
  if (nodes_.empty()) {
    min_ = max_ = p;
  } else {
    min_ = glm::min(min_, p);
    max_ = glm::max(max_, p);
  }
  nodes_.push_back(position);
  adj_.emplace_back();
  return nodeCount() - 1;
}

void RoadGraph::AddEdge(int a, int b) {
  if (a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount() || a == b) return;
  const float len = Flat(node(a), node(b));
  adj_[static_cast<size_t>(a)].push_back({b, len});
  adj_[static_cast<size_t>(b)].push_back({a, len});
}

int RoadGraph::Nearest(const Vec3& p) const {
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  for (int i = 0; i < nodeCount(); ++i) {
    const float d = Flat(p, node(i));
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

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
    if (closed[static_cast<size_t>(u)]) continue;
    closed[static_cast<size_t>(u)] = 1;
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
  for (size_t i = 1; i < route_.size(); ++i) len += Flat(route_[i - 1], route_[i]);
  return len;
}

void GpsNavigator::Plan() {
  route_.clear();
  startNode_ = -1;
  if (!hasTarget_ || !roads || roads->nodeCount() == 0) return;
  const GameObject* t = tracked.get();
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

Vec2 GpsMapView::WorldToMap(const Vec3& p) const {
  const ui::RectTransform* rt = rectTransform();
  const ui::Rect r = rt ? rt->rect() : ui::Rect{};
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
    metres = std::max(hi.x - lo.x, hi.y - lo.y) * 1.05f;
  }
  const float k = metres > 0 ? side / metres : 0;
  return r.center() + Vec2(p.x - centre.x, p.z - centre.y) * k;
}

namespace {

struct ToScreen {
  Mat4 m;
  Vec2 operator()(Vec2 local) const {
    const Vec4 w = m * Vec4(local.x, local.y, 0, 1);
    return {w.x, w.y};
  }
};

void Segment(ui::DrawList& out, const ToScreen& xf, Vec2 a, Vec2 b, float width, uint32_t col) {
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len < 1e-4f) return;
  const Vec2 n = Vec2(-d.y, d.x) * (width * 0.5f / len);
  const Vec2 pos[4] = {xf(a - n), xf(a + n), xf(b + n), xf(b - n)};
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  out.AddQuad(pos, uv, col);
}

void Dot(ui::DrawList& out, const ToScreen& xf, Vec2 c, float half, uint32_t col) {
  const Vec2 pos[4] = {xf(c + Vec2(-half, -half)), xf(c + Vec2(-half, half)), xf(c + Vec2(half, half)),
                       xf(c + Vec2(half, -half))};
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  out.AddQuad(pos, uv, col);
}

uint32_t Pack(Color c, float alpha) {
  c.a *= alpha;
  return ui::PackColor(c);
}

}  // namespace

void GpsMapView::Populate(ui::DrawList& out, float alpha) {
  const ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  const ui::Rect r = rt->rect();
  const ToScreen xf{transform().localToWorldMatrix()};
  out.SetTexture(ui::DrawTexture::White());
  const std::optional<ui::Rect> outer = out.clip();
  out.SetClip(rt->worldRect());
  {
    const Vec2 pos[4] = {xf(r.min()), xf({r.xMin(), r.yMax()}), xf(r.max()), xf({r.xMax(), r.yMin()})};
    const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    out.AddQuad(pos, uv, Pack(backgroundColor, alpha));
  }
  const GpsNavigator* nav = navigator.get();
  const float side = std::min(r.width, r.height);
  const float line = std::max(1.5f, side / 110.0f);
  if (nav && nav->roads) {
    const RoadGraph& g = *nav->roads;
    const uint32_t rc = Pack(roadColor, alpha);
    for (int i = 0; i < g.nodeCount(); ++i)
      for (const auto& [j, len] : g.neighbours(i))
        if (j > i) Segment(out, xf, WorldToMap(g.node(i)), WorldToMap(g.node(j)), line, rc);
  }
  if (nav && nav->hasTarget()) {
    const uint32_t route = Pack(routeColor, alpha);
    const auto& pts = nav->route();
    for (size_t i = 1; i < pts.size(); ++i) Segment(out, xf, WorldToMap(pts[i - 1]), WorldToMap(pts[i]), line * 2, route);
    Dot(out, xf, WorldToMap(nav->target()), line * 3, Pack(targetColor, alpha));
  }
  if (nav && nav->tracked) Dot(out, xf, WorldToMap(nav->tracked->transform().position()), line * 2.5f, Pack(trackedColor, alpha));
  out.SetClip(outer);
}

}  // namespace eng::gps
