#pragma once
// What a world has to draw: the enabled cameras, renderers, lights, flares and
// projectors, kept up to date by the components themselves as they are enabled and
// disabled. Needs no GL (tests and benchmarks read it without a context).
#include <vector>

#include "engine/core/World.h"

namespace eng {

class Camera;
class Light;
class LensFlare;
class Projector;
class RendererComponent;

class RenderScene final : public Extension {
 public:
  explicit RenderScene(World&) {}

  std::vector<Camera*> cameras;
  std::vector<RendererComponent*> renderers;
  std::vector<Light*> lights;
  std::vector<LensFlare*> flares;
  std::vector<Projector*> projectors;

  // Bumped when a static renderer comes or goes (static batches are rebuilt).
  uint64_t staticVersion = 1;

  template <class T>
  static void Add(std::vector<T*>& v, T* x) {
    for (T* e : v)
      if (e == x) return;
    v.push_back(x);
  }
  template <class T>
  static void Remove(std::vector<T*>& v, T* x) {
    for (auto& e : v)
      if (e == x) {
        e = v.back();
        v.pop_back();
        return;
      }
  }
};

}  // namespace eng
