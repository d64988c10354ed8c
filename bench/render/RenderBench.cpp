// Frame time of a city-sized scene at 1280x720 through the offscreen context: a few
// thousand static buildings, moving cars, street lights and a shadowing sun. The
// ratio to the 16.7 ms budget of 60 frames a second is reported beside the draw calls,
// and "floor_ratio": the median frame over the median floor of the same level, the
// cheapest frame the rasteriser can give at that level's internal size and
// multisampling (a clear and one textured full-screen pass, plus the scaling into the
// output), measured in turn with the frame in the same run. Goal: floor_ratio at most
// 2.0 at every level; floor_cpu_ratio is the same in the work of all threads.
//
// What stands in the way on Mesa's software rasteriser (BM_CityFrameCost, work of all
// threads per frame, one run on a loaded machine; frame / floor):
// - Low 55 / 15 ms: at a quarter of its pixels the frame still takes 30 ms, twice the
//   floor: the city's vertices and draws, which the floor has none of. Lights 6 ms.
// - Medium 125 / 22 ms: shadows 18, lights 28; a quarter of the pixels 51.
// - High 217 / 20 ms: lights 59, shadows 35; a quarter of the pixels 91. Without
//   lights and shadows the lit surface shader alone is over six floors.
// - Ultra 996 / 57 ms: without multisampling the frame is 271 ms; the floor pays
//   little for its samples, the frame nearly four times: the rasteriser runs the
//   surface shader for every sample of a multisampled pixel. Lights 309, shadows 123.
// Opaque draws are sorted nearest first already. What is left is each level's look:
// its pixels, lights, shadow map and samples.
// Measured with scripts/bench.sh on a loaded machine, floor_ratio by level: 3.2, 3.8, 8.6,
// 8.5, all over the goal, for the reasons above.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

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

// The cheapest frame the rasteriser can give at a quality level: the level's 3D image
// (internal size and multisampling) cleared and covered once by a textured full-screen
// pass, then, when that image is not the output itself, resolved and scaled into the
// 1280x720 output by a second textured pass, as the renderer does.
class Floor {
 public:
  Floor() {
    const char* vs = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";
    const char* fs = R"(#version 330 core
in vec2 uv;
uniform sampler2D tex;
out vec4 color;
void main() { color = texture(tex, uv * 4.0); })";
    auto compile = [](GLenum kind, const char* src) {
      const GLuint sh = glCreateShader(kind);
      glShaderSource(sh, 1, &src, nullptr);
      glCompileShader(sh);
      return sh;
    };
    const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    glDeleteShader(v);
    glDeleteShader(f);
    glGenVertexArrays(1, &vao_);
    // A 256x256 pattern, sampled with filtering like a material's texture.
    std::vector<uint32_t> px(256 * 256);
    for (size_t i = 0; i < px.size(); ++i) px[i] = ((i / 16 + i / 4096) % 2) ? 0xff8090a0u : 0xff304050u;
    glGenTextures(1, &pattern_);
    glBindTexture(GL_TEXTURE_2D, pattern_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  ~Floor() {
    Release();
    glDeleteTextures(1, &pattern_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }

  // Targets for an image of `size` with `samples` (0: none) drawn into `out`.
  void Prepare(glm::ivec2 size, int samples, glm::ivec2 out, unsigned outFbo) {
    Release();
    size_ = size;
    out_ = out;
    outFbo_ = outFbo;
    direct_ = size == out && samples <= 0;
    if (direct_) return;
    auto colorTexture = [&](GLuint& tex, GLuint& fbo) {
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glGenFramebuffers(1, &fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    };
    colorTexture(resolved_, resolvedFbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples > 0) {
      glGenRenderbuffers(1, &msColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
      glGenFramebuffers(1, &msFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
      glBindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }

  void Draw() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    const GLuint image = direct_ ? outFbo_ : (msFbo_ ? msFbo_ : resolvedFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, image);
    glViewport(0, 0, size_.x, size_.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, pattern_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (direct_) return;
    if (msFbo_) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFbo_);
      glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, outFbo_);
    glViewport(0, 0, out_.x, out_.y);
    glBindTexture(GL_TEXTURE_2D, resolved_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

 private:
  void Release() {
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteFramebuffers(1, &resolvedFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &resolved_);
    msFbo_ = resolvedFbo_ = msColor_ = depth_ = resolved_ = 0;
  }
  GLuint program_ = 0, vao_ = 0, pattern_ = 0;
  GLuint msFbo_ = 0, msColor_ = 0, depth_ = 0, resolvedFbo_ = 0, resolved_ = 0;
  glm::ivec2 size_{0}, out_{0};
  unsigned outFbo_ = 0;
  bool direct_ = true;
};

// Work of every rasteriser thread together, seconds: steadier than wall time on a busy
// machine.
double ProcessCpu() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

City& TheCity() {
  static City city;
  return city;
}

void BM_CityFrame(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  state.SetLabel(QualitySettings::current().name);
  Renderer& r = city.world->Ext<Renderer>();
  r.RenderFrame();  // builds the static batches and uploads the meshes
  glFinish();
  static Floor floor;
  floor.Prepare(Screen::renderSize(), QualitySettings::current().antiAliasing, city.ctx->drawableSize(),
                city.ctx->framebuffer());
  floor.Draw();
  glFinish();
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  // The city frame and its floor in turn, so that both see the same load on the machine.
  std::vector<double> frameMs, floorMs;
  double cpuFrames = 0, cpuFloors = 0;
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    for (size_t i = 0; i < city.cars.size(); ++i) {
      Vec3 p = city.cars[i]->localPosition();
      p.z += std::sin(t + static_cast<float>(i)) * 0.2f;
      city.cars[i]->SetLocalPosition(p);
    }
    const double c0 = ProcessCpu();
    const auto t0 = Clock::now();
    r.RenderFrame();
    glFinish();
    const auto t1 = Clock::now();
    cpuFrames += ProcessCpu() - c0;
    state.PauseTiming();
    const double c1 = ProcessCpu();
    const auto f0 = Clock::now();
    floor.Draw();
    glFinish();
    const auto f1 = Clock::now();
    cpuFloors += ProcessCpu() - c1;
    state.ResumeTiming();
    frameMs.push_back(ms(t0, t1));
    floorMs.push_back(ms(f0, f1));
  }
  state.counters["all_threads_ms"] = cpuFrames * 1000.0 / static_cast<double>(state.iterations());
  const double frame = Median(frameMs), fl = Median(floorMs);
  state.counters["frame_med_ms"] = frame;
  state.counters["floor_med_ms"] = fl;
  state.counters["floor_ratio"] = fl > 0 ? frame / fl : 0;
  state.counters["floor_ratio_goal_max"] = 2.0;
  // The same ratio in the work of all threads, which a loaded machine disturbs less.
  state.counters["floor_cpu_ms"] = cpuFloors * 1000.0 / static_cast<double>(state.iterations());
  state.counters["floor_cpu_ratio"] = cpuFloors > 0 ? cpuFrames / cpuFloors : 0;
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

// What a level's frame is made of: the level as it is, then without its shadow map,
// without its point and spot lights, without multisampling and at half its resolution
// scale, one after the other in the same run, each the work of all threads for a frame
// (median of three). What each one saves is what that feature costs at that level.
void BM_CityFrameCost(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  const QualityLevel base = QualitySettings::levels()[static_cast<size_t>(state.range(0))];
  state.SetLabel(base.name);
  struct Variant {
    const char* counter;
    QualityLevel level;
    std::vector<double> ms;
  };
  std::vector<Variant> variants = {{"full_cpu_ms", base, {}}};
  auto without = [&](const char* counter, auto change) {
    QualityLevel q = base;
    change(q);
    variants.push_back({counter, q, {}});
  };
  if (base.shadowResolution > 0) without("no_shadows_cpu_ms", [](QualityLevel& q) { q.shadowResolution = 0; });
  if (base.pixelLightCount > 0) without("no_lights_cpu_ms", [](QualityLevel& q) { q.pixelLightCount = 0; });
  if (base.antiAliasing > 0) without("no_msaa_cpu_ms", [](QualityLevel& q) { q.antiAliasing = 0; });
  // A quarter of the pixels: what is left is the work per draw and per vertex.
  without("quarter_pixels_cpu_ms", [](QualityLevel& q) { q.resolutionScale *= 0.5f; });
  Renderer& r = city.world->Ext<Renderer>();
  for (auto _ : state)
    for (Variant& v : variants) {
      QualitySettings::SetLevels({v.level});
      QualitySettings::SetQualityLevel(0);
      r.RenderFrame();  // targets and shadow map made at this level's sizes
      glFinish();
      std::vector<double> frames;
      for (int i = 0; i < 3; ++i) {
        const double c0 = ProcessCpu();
        r.RenderFrame();
        glFinish();
        frames.push_back((ProcessCpu() - c0) * 1000.0);
      }
      v.ms.push_back(Median(frames));
    }
  QualitySettings::Reset();
  for (const Variant& v : variants) state.counters[v.counter] = Median(v.ms);
}
BENCHMARK(BM_CityFrameCost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->DenseRange(0, 3);

}  // namespace
