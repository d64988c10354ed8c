/*
 * Samples the city plan at grid-line crossings and at the midpoints between them to turn its road
 * rectangles into a graph, built once per seed and then shared by later calls.
 */
#include "content/ui/GpsRoads.h"

#include <map>
#include <utility>

#include "content/city/City.h"
#include "content/city/CityLayout.h"

namespace content::ui {

namespace {
bool OnRoad(const city::CityLayout& plan, float x, float z) {
  for (const city::RoadPiece& r : plan.roads)
    if (r.rect.Contains(x, z)) return true;
  return false;
}
}  // namespace

std::shared_ptr<const eng::gps::RoadGraph> CityRoadGraph(uint32_t seed) {
  static std::map<uint32_t, std::shared_ptr<const eng::gps::RoadGraph>> cache;
  if (auto it = cache.find(seed); it != cache.end()) return it->second;
  const city::CityLayout plan = city::MakeCityLayout(seed);
  auto g = std::make_shared<eng::gps::RoadGraph>();
  const int n = city::kGridLines;
  std::map<std::pair<int, int>, int> node;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float x = city::GridLine(i), z = city::GridLine(j);
      // A crossing off the road gets no entry, so the lookup below skips it.
      if (OnRoad(plan, x, z)) node[{i, j}] = g->AddNode({x, 0, z});
    }
  for (const auto& [ij, id] : node) {
    const auto [i, j] = ij;
    // Looking only towards higher i and j meets each pair once: (2,3)-(3,3) is found from (2,3)
    // alone.
    for (auto [di, dj] : {std::pair{1, 0}, std::pair{0, 1}}) {
      auto other = node.find({i + di, j + dj});
      if (other == node.end()) continue;
      // Two junctions may have no street between them, so the midpoint decides.
      const float mx = (city::GridLine(i) + city::GridLine(i + di)) * 0.5f;
      const float mz = (city::GridLine(j) + city::GridLine(j + dj)) * 0.5f;
      if (OnRoad(plan, mx, mz)) g->AddEdge(id, other->second);
    }
  }
  cache[seed] = g;
  return g;
}

}  // namespace content::ui
