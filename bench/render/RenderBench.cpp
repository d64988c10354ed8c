// Frame time of a city-sized scene at 1280x720 through the offscreen context: a few
// thousand static buildings, moving cars, street lights and a shadowing sun. The
// ratio to the 16.7 ms budget of 60 frames a second is reported beside the draw calls.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

using namespace eng;

constexpr double kBudgetMs = 1000.0 / 60.0;

struct City {
  std::unique_ptr<HeadlessContext> ctx = HeadlessContext::Create(1280, 720);
  std::unique_ptr<World> world;
  std::vector<Transform*> cars;

  City() {
    if (!ctx) return;
    world = std::make_unique<World>();
    World& w = *world;
    std::vector<MaterialPtr> facades;
    for (int i = 0; i < 6; ++i) {
      auto m = Material::Create("Fachada" + std::to_string(i));
      m->SetColor(Color(0.4f + 0.1f * static_cast<float>(i), 0.5f, 0.6f - 0.05f * static_cast<float>(i)));
      facades.push_back(m);
    }
    MeshPtr building = MeshBuilder().Box({10, 1, 10}, TRS({0, 0.5f, 0})).Build("Predio");
    Random rnd(3);
    // 60 x 50 blocks of 16 m: 3000 buildings of varied height.
    for (int z = 0; z < 50; ++z)
      for (int x = 0; x < 60; ++x) {
        GameObject* go = w.CreateObject("Predio");
        go->transform().SetPosition({static_cast<float>(x - 30) * 16, 0, static_cast<float>(z - 5) * 16});
        go->transform().SetLocalScale({1, rnd.Range(8.0f, 40.0f), 1});
        auto* r = go->AddComponent<MeshRenderer>(
            building, std::vector<MaterialPtr>{facades[static_cast<size_t>(rnd.Range(0, 6))]});
        r->isStatic = true;
      }
    auto ground = Material::Create("Asfalto");
    ground->SetColor(Color(0.3f, 0.3f, 0.32f));
    GameObject* g = w.CreateObject("Chao");
    auto* gr = g->AddComponent<MeshRenderer>(MeshBuilder().Plane({1000, 1000}).Build("Chao"),
                                             std::vector<MaterialPtr>{ground});
    gr->isStatic = true;
    // 200 cars that move every frame.
    MeshPtr car = MeshBuilder().RoundedBox({1.8f, 1.4f, 4.2f}, 0.3f, 2, TRS({0, 0.7f, 0})).Build("Carro");
    auto paint = Material::Create("Pintura");
    paint->SetFloat("_Metallic", 0.7f);
    paint->SetFloat("_Glossiness", 0.8f);
    for (int i = 0; i < 200; ++i) {
      GameObject* go = w.CreateObject("Carro");
      go->transform().SetPosition({static_cast<float>(i % 20 - 10) * 16 + 8, 0, static_cast<float>(i / 20) * 16 + 3});
      go->AddComponent<MeshRenderer>(car, std::vector<MaterialPtr>{paint});
      cars.push_back(&go->transform());
    }
    for (int i = 0; i < 120; ++i) {
      GameObject* go = w.CreateObject("Poste");
      go->transform().SetPosition({static_cast<float>(i % 12 - 6) * 16 + 8, 6, static_cast<float>(i / 12) * 16 + 8});
      auto* l = go->AddComponent<Light>();
      l->range = 18;
      l->intensity = 1.5f;
      l->color = Color(1, 0.85f, 0.6f);
    }
    GameObject* sunObj = w.CreateObject("Sol");
    sunObj->transform().SetRotation(Euler(50, 30, 0));
    auto* sun = sunObj->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    auto sky = Material::Create("Ceu", "Skybox/Procedural");
    sky->SetColor("_SkyTint", Color(0.3f, 0.5f, 0.9f));
    sky->SetColor("_HorizonColor", Color(0.8f, 0.85f, 0.9f));
    sky->SetColor("_GroundColor", Color(0.4f, 0.4f, 0.4f));
    w.Ext<RenderSettings>().skybox = sky;
    GameObject* camObj = w.CreateObject("Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({8, 2, -10});
    camObj->transform().LookAt({40, 1, 200});
    camObj->AddComponent<Camera>()->farClipPlane = 400;
  }
};

void BM_CityFrame(benchmark::State& state) {
  static City city;
  if (!city.ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  state.SetLabel(QualitySettings::current().name);
  Renderer& r = city.world->Ext<Renderer>();
  r.RenderFrame();  // builds the static batches and uploads the meshes
  glFinish();
  // Work of every rasteriser thread together: steadier than wall time on a busy machine.
  auto processCpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  };
  const double cpu0 = processCpu();
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    for (size_t i = 0; i < city.cars.size(); ++i) {
      Vec3 p = city.cars[i]->localPosition();
      p.z += std::sin(t + static_cast<float>(i)) * 0.2f;
      city.cars[i]->SetLocalPosition(p);
    }
    r.RenderFrame();
    glFinish();
  }
  state.counters["all_threads_ms"] = (processCpu() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
  const RenderStats& s = r.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["shadow_draws"] = s.shadowDrawCalls;
  state.counters["visible"] = s.visibleRenderers;
  state.counters["culled"] = s.culledRenderers;
  state.counters["batches"] = s.staticBatches;
  state.counters["budget_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetMs / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Argument: the quality level (0 Low ... 3 Ultra).
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->DenseRange(0, 3);

}  // namespace
