#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Device.h"
#include "engine/render/FrameState.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

using namespace render_detail;

namespace {

// --- Geometry helpers ---------------------------------------------------------------------

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int i) { return Vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool Sees(const AABB& b) const {
    for (const Vec4& p : planes) {
      const Vec3 n(p);
      const float r = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
  }
  bool SeesSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes) {
      const Vec3 n(p);
      if (glm::dot(n, c) + p.w < -radius * glm::length(n)) return false;
    }
    return true;
  }
};

float DistanceSq(const AABB& b, const Vec3& p) {
  const Vec3 d = glm::max(glm::abs(p - b.center) - b.extents, Vec3(0));
  return glm::dot(d, d);
}

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// --- Draw lists ------------------------------------------------------------------------------

struct DrawItem {
  Mesh* mesh;
  int sub;
  Material* mat;
  Mat4 model;
  AABB bounds;
  int layer;
  RendererComponent* renderer;  // nullptr for a static batch
  const StaticBatch* batch;
  int lightmapIndex;
  Vec4 lightmapST;
  bool receiveShadows, castShadows;
  float distance;
};

const MaterialPtr& DefaultParticleMaterial() {
  static const MaterialPtr m = [] {
    auto p = Material::Create("Default-Particle", "Particles");
    p->SetColor(Color(1, 1, 1, 0.6f));
    return p;
  }();
  return m;
}

int ModeOf(const Material& m) {
  switch (m.shader()->kind()) {
    case ShaderKind::Standard: return 0;
    case ShaderKind::Additive: return 2;
    case ShaderKind::Particles: return 3;
    default: return 1;
  }
}

}  // namespace

// --- Renderer ------------------------------------------------------------------------------------

Renderer::Renderer(World& world) : world_(world), st_(std::make_unique<FrameState>()) {
  hook_ = world_.AddHook(Phase::Render, kCameraOrder, [this] { RenderFrame(); });
  overlayHook_ = world_.AddHook(Phase::Render, kOverlayOrder, [this] {
    if (showFrameStats) DrawOverlay();
  });
}

Renderer::~Renderer() {
  world_.RemoveHook(hook_);
  world_.RemoveHook(overlayHook_);
  // GPU copies of the batches go before the device (both only free in their context).
  st_.reset();
  dev_.reset();
}

Renderer& Renderer::Get() {
  World* w = World::Current();
  if (!w) throw MissingReference("no world: the renderer needs one");
  return w->Ext<Renderer>();
}

glm::ivec2 Renderer::drawableSize() const {
  GraphicsContext* c = GraphicsContext::Current();
  return c ? c->drawableSize() : glm::ivec2(0);
}

glm::ivec2 Renderer::renderSize() const { return Screen::renderSize(); }

void Renderer::InvalidateStaticBatches() { st_->batchesInvalid = true; }

bool Renderer::EnsureDevice() {
  GraphicsContext* c = GraphicsContext::Current();
  if (!c) return false;
  if (!dev_ || dev_->context() != c->id()) {
    // A new context: GPU copies made in the old one are no longer usable.
    st_->batchesInvalid = true;
    dev_ = std::make_unique<Device>(c->id());
  }
  return dev_->ok();
}

namespace {

// Everything one camera needs while it draws.
struct CameraPass {
  Device& dev;
  FrameState& st;
  RenderStats& stats;
  World& world;
  Camera& cam;
  Mat4 view, proj, viewProj;
  Vec3 camPos, camFwd;
  GLuint fbo;
  glm::ivec2 targetSize;
  glm::ivec4 viewport;  // x, y, w, h in pixels
  bool hasDepth;
  int pixelLights;

  void BindSurfaceCamera() {
    const Program& p = dev.surface;
    glUseProgram(p.id);
    const RenderSettings& rs = world.Ext<RenderSettings>();
    glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(p.U("uCamPos"), 1, &camPos[0]);
    const Vec3 amb = Rgb(rs.ambientLight) * rs.ambientIntensity;
    glUniform3fv(p.U("uAmbient"), 1, &amb[0]);
    glUniform1f(p.U("uReflection"), rs.reflectionIntensity);
    Vec3 zen = amb * 1.2f, hor = amb, gnd = amb * 0.5f;
    if (rs.skybox && rs.skybox->shader()->kind() == ShaderKind::Skybox) {
      const float e = rs.skybox->HasProperty("_Exposure") ? rs.skybox->GetFloat("_Exposure") : 1.0f;
      zen = Rgb(rs.skybox->GetColor("_SkyTint")) * e;
      hor = Rgb(rs.skybox->GetColor("_HorizonColor")) * e;
      gnd = Rgb(rs.skybox->GetColor("_GroundColor")) * e;
    }
    glUniform3fv(p.U("uSkyZenith"), 1, &zen[0]);
    glUniform3fv(p.U("uSkyHorizon"), 1, &hor[0]);
    glUniform3fv(p.U("uSkyGround"), 1, &gnd[0]);
    int fogMode = 0;
    if (rs.fog) fogMode = rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
    glUniform1i(p.U("uFogMode"), fogMode);
    glUniform3fv(p.U("uFogColor"), 1, &Rgb(rs.fogColor)[0]);
    glUniform3f(p.U("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    glUniformMatrix4fv(p.U("uShadowMat"), 1, GL_FALSE, &st.shadowMatrix[0][0]);
    glUniform1f(p.U("uShadowStrength"), st.shadowStrength);
    glActiveTexture(GL_TEXTURE0 + kUnitShadow);
    glBindTexture(GL_TEXTURE_2D, st.shadowLight ? dev.shadowTex : 0);
    glActiveTexture(GL_TEXTURE0 + kUnitLightGrid);
    glBindTexture(GL_TEXTURE_2D, dev.lightGrid);
    glActiveTexture(GL_TEXTURE0 + kUnitLightData);
    glBindTexture(GL_TEXTURE_2D, dev.lightData);
  }

  void Clear() {
    const Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
      case CameraClearFlags::Skybox:  // the sky itself is drawn after the opaque surfaces
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }
  }

  void DrawSky(const Material& m) {
    const RenderSettings& rs = world.Ext<RenderSettings>();
    const Program& p = dev.sky;
    glUseProgram(p.id);
    // At the far plane, only where nothing opaque was drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(p.U("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
    glUniform3fv(p.U("uCamPos"), 1, &camPos[0]);
    const bool procedural = m.shader()->kind() == ShaderKind::Skybox;
    // Another material as sky: its main colour everywhere.
    const Vec3 flat = Rgb(m.color());
    glUniform3fv(p.U("uZenith"), 1, &(procedural ? Rgb(m.GetColor("_SkyTint")) : flat)[0]);
    glUniform3fv(p.U("uHorizon"), 1, &(procedural ? Rgb(m.GetColor("_HorizonColor")) : flat)[0]);
    glUniform3fv(p.U("uGround"), 1, &(procedural ? Rgb(m.GetColor("_GroundColor")) : flat)[0]);
    const Light* sun = rs.sun.get();
    if (!sun || !sun->isActiveAndEnabled())
      for (const LightInfo& l : st.lights)
        if (l.type == LightType::Directional) {
          sun = l.light;
          break;
        }
    Vec3 sunDir = Vec3(0, 1, 0), sunColor(0);
    if (sun && sun->isActiveAndEnabled()) {
      sunDir = -sun->transform().forward();
      sunColor = Rgb(sun->color) * sun->intensity;
    }
    glUniform3fv(p.U("uSunDir"), 1, &sunDir[0]);
    glUniform3fv(p.U("uSunColor"), 1, &sunColor[0]);
    glUniform1f(p.U("uSunSize"), procedural && m.HasProperty("_SunSize") ? m.GetFloat("_SunSize") : 0.0f);
    glUniform1f(p.U("uExposure"), procedural && m.HasProperty("_Exposure") ? m.GetFloat("_Exposure") : 1.0f);
    glUniform1f(p.U("uStars"), procedural ? m.GetFloat("_Stars") : 0.0f);
    dev.DrawFullscreen();
    ++stats.drawCalls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  }

  void DrawSkyIfCleared() {
    const RenderSettings& rs = world.Ext<RenderSettings>();
    if (cam.clearFlags == CameraClearFlags::Skybox && rs.skybox) DrawSky(*rs.skybox);
  }

  // Directional lights go in uniforms; point and spot lights come from the grid.
  void BindLights(const DrawItem& it) {
    const Program& p = dev.surface;
    Vec4 dir[kMaxLights], col[kMaxLights];
    int count = 0, shadowIndex = -1;
    for (const LightInfo& l : st.lights) {
      if (l.type != LightType::Directional || !InMask(l.cullingMask, it.layer) || count == kMaxLights) continue;
      dir[count] = Vec4(l.direction, 1);
      col[count] = Vec4(l.color, 0);
      if (l.light == st.shadowLight && it.receiveShadows) shadowIndex = count;
      ++count;
    }
    glUniform1i(p.U("uLightCount"), count);
    if (count) {
      glUniform4fv(p.U("uLightDir"), count, &dir[0][0]);
      glUniform4fv(p.U("uLightColor"), count, &col[0][0]);
    }
    glUniform1i(p.U("uShadowLight"), shadowIndex);
  }

  // The grid of point and spot lights around the camera: each cell keeps the lights
  // that reach it, strongest there first, up to the quality level's count.
  void BuildLightGrid() {
    const Program& p = dev.surface;
    std::vector<const LightInfo*> lights;
    for (const LightInfo& l : st.lights)
      if (l.type != LightType::Directional && l.range > 0) lights.push_back(&l);
    const int slots = std::min(kGridSlots, std::max(0, pixelLights));
    glUseProgram(p.id);
    if (lights.empty() || slots == 0) {
      glUniform1i(p.U("uGridOn"), 0);
      return;
    }
    const float half = kGridCells * kGridCellSize * 0.5f;
    const Vec2 origin(std::floor((camPos.x - half) / kGridCellSize) * kGridCellSize,
                      std::floor((camPos.z - half) / kGridCellSize) * kGridCellSize);
    struct Slot {
      int light;
      float score;
    };
    std::vector<Slot> cells(static_cast<size_t>(kGridCells * kGridCells * kGridSlots), Slot{-1, 0});
    std::vector<int> counts(static_cast<size_t>(kGridCells * kGridCells), 0);
    for (size_t i = 0; i < lights.size(); ++i) {
      const LightInfo& l = *lights[i];
      const float strength = l.color.r + l.color.g + l.color.b;
      const int x0 = std::max(0, static_cast<int>(std::floor((l.position.x - l.range - origin.x) / kGridCellSize)));
      const int x1 = std::min(kGridCells - 1, static_cast<int>(std::floor((l.position.x + l.range - origin.x) / kGridCellSize)));
      const int z0 = std::max(0, static_cast<int>(std::floor((l.position.z - l.range - origin.y) / kGridCellSize)));
      const int z1 = std::min(kGridCells - 1, static_cast<int>(std::floor((l.position.z + l.range - origin.y) / kGridCellSize)));
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          // Nearest point of the cell to the light, in the ground plane.
          const float cx = origin.x + static_cast<float>(x) * kGridCellSize, cz = origin.y + static_cast<float>(z) * kGridCellSize;
          const float dx = std::max({cx - l.position.x, 0.0f, l.position.x - cx - kGridCellSize});
          const float dz = std::max({cz - l.position.z, 0.0f, l.position.z - cz - kGridCellSize});
          const float d2 = dx * dx + dz * dz;
          if (d2 > l.range * l.range) continue;
          const float score = strength / (1.0f + d2);
          const size_t c = static_cast<size_t>(z * kGridCells + x);
          Slot* s = &cells[c * kGridSlots];
          int& n = counts[c];
          // Keep the cell's list sorted, strongest first.
          int at = n;
          while (at > 0 && s[at - 1].score < score) --at;
          if (at >= slots) continue;
          for (int k = std::min(n, slots - 1); k > at; --k) s[k] = s[k - 1];
          s[at] = {static_cast<int>(i), score};
          n = std::min(n + 1, slots);
        }
    }
    std::vector<float> grid(static_cast<size_t>(kGridCells * kGridCells * kGridSlots));
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<float>(cells[i].light);
    std::vector<Vec4> data;
    data.reserve(lights.size() * 3);
    for (const LightInfo* l : lights) {
      data.push_back(Vec4(l->position, l->type == LightType::Point ? 1.0f : 2.0f));
      data.push_back(Vec4(l->direction, l->cosHalfAngle));
      data.push_back(Vec4(l->color, l->range));
    }
    glActiveTexture(GL_TEXTURE0 + kUnitLightGrid);
    glBindTexture(GL_TEXTURE_2D, dev.lightGrid);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kGridCells * kGridSlots / 4, kGridCells, 0, GL_RGBA, GL_FLOAT,
                 grid.data());
    glActiveTexture(GL_TEXTURE0 + kUnitLightData);
    glBindTexture(GL_TEXTURE_2D, dev.lightData);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(data.size()), 1, 0, GL_RGBA, GL_FLOAT,
                 data.data());
    glUniform1i(p.U("uGridOn"), 1);
    glUniform4f(p.U("uGrid"), origin.x, origin.y, kGridCellSize, static_cast<float>(kGridCells));
  }

  void ApplyMaterial(const Material& m) {
    const Program& p = dev.surface;
    const int mode = ModeOf(m);
    const bool transparent = m.renderMode() == RenderMode::Transparent;
    glUniform1i(p.U("uMode"), mode);
    glUniform1i(p.U("uTransparent"), transparent ? 1 : 0);
    const Color c = m.color();
    glUniform4f(p.U("uColor"), c.r, c.g, c.b, c.a);
    const Vec2 sc = m.mainTextureScale(), off = m.mainTextureOffset();
    glUniform4f(p.U("uMainST"), sc.x, sc.y, off.x, off.y);
    glUniform1f(p.U("uMetallic"), m.GetFloat("_Metallic"));
    const float gloss = m.GetFloat("_Glossiness");
    glUniform1f(p.U("uGloss"), gloss);
    // Point-light highlights only where they show: glossy or metallic finishes.
    glUniform1i(p.U("uPointSpecular"), gloss > 0.6f || m.GetFloat("_Metallic") > 0.5f ? 1 : 0);
    const Vec3 e = m.HasProperty("_EmissionColor") ? Rgb(m.GetColor("_EmissionColor")) : Vec3(0);
    glUniform3fv(p.U("uEmission"), 1, &e[0]);
    GLuint tex = 0;
    if (TexturePtr t = m.mainTexture()) tex = t->glId();
    if (!tex) tex = mode == 3 ? dev.glow : dev.white;
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (mode == 2) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      glDepthMask(GL_FALSE);
    } else if (mode == 3 || transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    if (m.doubleSided || mode == 3)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
  }

  void BindLightmap(const DrawItem& it) {
    const Program& p = dev.surface;
    GLuint lm = 0;
    if (it.lightmapIndex >= 0) {
      const auto& maps = world.Ext<LightmapSettings>().lightmaps;
      if (it.lightmapIndex < static_cast<int>(maps.size()) && maps[static_cast<size_t>(it.lightmapIndex)].lightmapColor)
        lm = maps[static_cast<size_t>(it.lightmapIndex)].lightmapColor->glId();
    }
    glUniform1i(p.U("uUseLightmap"), lm ? 1 : 0);
    if (lm) {
      glActiveTexture(GL_TEXTURE0 + kUnitLightmap);
      glBindTexture(GL_TEXTURE_2D, lm);
      glUniform4fv(p.U("uLightmapST"), 1, &it.lightmapST[0]);
    }
  }

  void DrawItems(std::vector<DrawItem>& items) {
    const Program& p = dev.surface;
    const Material* last = nullptr;
    for (DrawItem& it : items) {
      MeshGpu* g = dev.Upload(*it.mesh, it.renderer && it.renderer->kind() == RendererKind::SkinnedMesh);
      if (!g) continue;
      if (it.mat != last) {
        ApplyMaterial(*it.mat);
        last = it.mat;
      }
      glUniformMatrix4fv(p.U("uModel"), 1, GL_FALSE, &it.model[0][0]);
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
      glUniformMatrix3fv(p.U("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
      BindLights(it);
      BindLightmap(it);
      stats.triangles += dev.Draw(*g, it.sub);
      ++stats.drawCalls;
    }
  }

  void DrawProjectors(const std::vector<DrawItem>& opaque) {
    auto& scene = world.Ext<RenderScene>();
    if (scene.projectors.empty()) return;
    const Program& p = dev.projector;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform4f(p.U("uMainST"), 1, 1, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);  // multiplies what is there
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    glEnable(GL_CULL_FACE);
    for (Projector* pr : scene.projectors) {
      if (!pr->isActiveAndEnabled()) continue;
      const Transform& t = pr->transform();
      const Mat4 pv = glm::scale(Mat4(1), Vec3(1, 1, -1)) *
                      glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
      const float n = std::max(1e-3f, pr->nearClipPlane), f = std::max(n + 1e-3f, pr->farClipPlane);
      const Mat4 pp = pr->orthographic
                          ? glm::ortho(-pr->orthographicSize * pr->aspectRatio, pr->orthographicSize * pr->aspectRatio,
                                       -pr->orthographicSize, pr->orthographicSize, n, f)
                          : glm::perspective(Clamp(pr->fieldOfView, 0.1f, 179.0f) * kDeg2Rad,
                                             std::max(1e-3f, pr->aspectRatio), n, f);
      const Mat4 pm = pp * pv;
      const Frustum pf(pm);
      glUniformMatrix4fv(p.U("uProjMat"), 1, GL_FALSE, &pm[0][0]);
      const Vec3 fwd = t.forward();
      glUniform3fv(p.U("uProjDir"), 1, &fwd[0]);
      GLuint tex = dev.blob;
      Color c(1, 1, 1, 1);
      if (pr->material) {
        c = pr->material->color();
        if (TexturePtr tx = pr->material->mainTexture())
          if (GLuint id = tx->glId()) tex = id;
      }
      glUniform4f(p.U("uColor"), c.r, c.g, c.b, c.a);
      glActiveTexture(GL_TEXTURE0 + kUnitMain);
      glBindTexture(GL_TEXTURE_2D, tex);
      for (const DrawItem& it : opaque) {
        if (!it.receiveShadows && it.batch == nullptr) continue;
        if (InMask(pr->ignoreLayers, it.layer) || !pf.Sees(it.bounds)) continue;
        MeshGpu* g = it.mesh->gpu();
        if (!g) continue;
        glUniformMatrix4fv(p.U("uModel"), 1, GL_FALSE, &it.model[0][0]);
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(p.U("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
        dev.Draw(*g, it.sub);
        ++stats.drawCalls;
      }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glUseProgram(dev.surface.id);
  }

  void DrawParticles(const std::vector<ParticleSystem*>& systems) {
    if (systems.empty()) return;
    // One batch per material: camera-facing quads.
    std::vector<std::pair<Material*, std::vector<ParticleSystem*>>> groups;
    for (ParticleSystem* ps : systems) {
      Material* m = ps->sharedMaterial() ? ps->sharedMaterial().get() : DefaultParticleMaterial().get();
      auto it = std::find_if(groups.begin(), groups.end(), [m](auto& g) { return g.first == m; });
      if (it == groups.end()) groups.push_back({m, {ps}});
      else it->second.push_back(ps);
    }
    const Vec3 right = glm::inverse(glm::mat3(view)) * Vec3(1, 0, 0);
    const Vec3 up = glm::inverse(glm::mat3(view)) * Vec3(0, 1, 0);
    const Vec3 back = -camFwd;
    static thread_local std::vector<Vertex> verts;
    static thread_local std::vector<uint32_t> idx;
    const Mat4 id(1);
    const Program& p = dev.surface;
    for (auto& [mat, list] : groups) {
      verts.clear();
      idx.clear();
      for (ParticleSystem* ps : list)
        for (const auto& pt : ps->particles()) {
          const Vec3 c = ps->WorldPosition(pt);
          const float h = pt.size * 0.5f;
          const uint32_t base = static_cast<uint32_t>(verts.size());
          for (int k = 0; k < 4; ++k) {
            const float sx = (k & 1) ? 1.0f : -1.0f, sy = (k & 2) ? 1.0f : -1.0f;
            const Vec3 q = c + right * (sx * h) + up * (sy * h);
            verts.push_back({q.x, q.y, q.z, back.x, back.y, back.z, (sx + 1) * 0.5f, (sy + 1) * 0.5f, pt.color.r,
                             pt.color.g, pt.color.b, pt.color.a, 0, 0});
          }
          idx.insert(idx.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
      if (idx.empty()) continue;
      ApplyMaterial(*mat);
      glUniformMatrix4fv(p.U("uModel"), 1, GL_FALSE, &id[0][0]);
      const glm::mat3 nm(1);
      glUniformMatrix3fv(p.U("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
      glUniform1i(p.U("uLightCount"), 0);
      glUniform1i(p.U("uUseLightmap"), 0);
      dev.DrawStream(verts, idx);
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(idx.size() / 3);
    }
  }

  float LinearDepth(float d) const {
    const float n = std::max(1e-4f, cam.nearClipPlane), f = cam.effectiveFarClip();
    if (cam.orthographic) return n + d * (f - n);
    const float z = d * 2 - 1;
    return 2 * n * f / (f + n - z * (f - n));
  }

  // `resolved`: the plain copy of a multisampled target (0: the target is read directly).
  void DrawFlares(bool updateFade, GLuint resolved) {
    auto& scene = world.Ext<RenderScene>();
    if (scene.flares.empty()) return;
    const float dt = world.time.unscaledDeltaTime();
    glUseProgram(dev.sprite.id);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    const float aspect = static_cast<float>(viewport.z) / static_cast<float>(std::max(1, viewport.w));
    for (LensFlare* fl : scene.flares) {
      if (!fl->isActiveAndEnabled()) continue;
      const Vec3 pos = fl->transform().position();
      bool visible = fl->brightness > 0;
      if (const Light* l = fl->gameObject().GetComponent<Light>(); l && !l->enabled()) visible = false;
      const Vec4 clip = viewProj * Vec4(pos, 1);
      if (clip.w <= 1e-4f) visible = false;
      Vec3 ndc(0);
      if (visible) {
        ndc = Vec3(clip) / clip.w;
        if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1 || ndc.z > 1) visible = false;
      }
      if (visible && hasDepth) {
        // Something drawn nearer than the flare (with a little room for its own lamp) hides it.
        const int px = viewport.x + static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.z));
        const int py = viewport.y + static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.w));
        float d = 1;
        // Multisampled pixels cannot be read: read the resolved copy.
        if (resolved) glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
        glReadPixels(std::clamp(px, 0, targetSize.x - 1), std::clamp(py, 0, targetSize.y - 1), 1, 1,
                     GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        if (resolved) glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        const float flareDist = glm::dot(pos - camPos, camFwd);
        if (d < 1 && LinearDepth(d) < flareDist - (0.25f + 0.01f * flareDist)) visible = false;
      }
      float vis = fl->visibility();
      if (updateFade) {
        const float target = visible ? 1.0f : 0.0f;
        vis = fl->fadeTime > 0 ? MoveTowards(vis, target, dt / fl->fadeTime) : target;
        fl->SetVisibility(vis);
      }
      if (!visible || vis <= 0) continue;
      const float b = std::max(0.0f, fl->brightness);
      const float hh = fl->size * b, hw = hh / std::max(1e-3f, aspect);
      const Color c = fl->color;
      const float k = b * vis;
      glUniform4f(dev.sprite.U("uRect"), ndc.x - hw, ndc.y - hh, ndc.x + hw, ndc.y + hh);
      glUniform4f(dev.sprite.U("uColor"), c.r * k, c.g * k, c.b * k, 1);
      glUniform1i(dev.sprite.U("uShape"), 1);
      GLuint tex = dev.glow;
      if (fl->texture)
        if (GLuint id = fl->texture->glId()) tex = id;
      glActiveTexture(GL_TEXTURE0 + kUnitMain);
      glBindTexture(GL_TEXTURE_2D, tex);
      dev.DrawQuad();
      ++stats.drawCalls;
    }
    glEnable(GL_DEPTH_TEST);
  }

  void Grade(GLuint resolved) {
    const ColorGrading* cg = cam.gameObject().GetComponent<ColorGrading>();
    if (!cg || !cg->enabled() || !cg->lookupTexture || cg->contribution <= 0) return;
    const GLuint lut = cg->lookupTexture->glId();
    if (!lut) return;
    dev.scratch.Ensure({viewport.z, viewport.w}, false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved ? resolved : fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dev.scratch.fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w, 0, 0, viewport.z,
                      viewport.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glEnable(GL_SCISSOR_TEST);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    const Program& p = dev.composite;
    glUseProgram(p.id);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindTexture(GL_TEXTURE_2D, dev.scratch.color);
    glActiveTexture(GL_TEXTURE0 + kUnitLut);
    glBindTexture(GL_TEXTURE_2D, lut);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUniform4f(p.U("uSrcRect"), 0, 0, 1, 1);
    glUniform1i(p.U("uUseLut"), 1);
    glUniform1f(p.U("uLutSize"), static_cast<float>(cg->lookupTexture->height()));
    glUniform1f(p.U("uContribution"), cg->contribution);
    dev.DrawFullscreen();
    ++stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
  }
};

// The lights of the frame in shader form.
void GatherLights(FrameState& st, const RenderScene& scene) {
  st.lights.clear();
  for (const Light* l : scene.lights) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
    const Transform& t = l->transform();
    const float half = Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    st.lights.push_back({l, l->type, t.position(), t.forward(), Rgb(l->color) * l->intensity, std::max(0.0f, l->range),
                         std::cos(half), l->cullingMask});
  }
}

}  // namespace

// The mesh a renderer draws this frame (skinned ones: this frame's pose, once).
static Mesh* SkinnedMesh(FrameState& st, SkinnedMeshRenderer& r) {
  SkinEntry* e = nullptr;
  for (SkinEntry& s : st.skins)
    if (s.renderer.get() == &r) e = &s;
  if (!e) {
    st.skins.push_back({Ref<SkinnedMeshRenderer>(&r), std::make_unique<Mesh>("Skinned"), -1, nullptr, 0});
    e = &st.skins.back();
  }
  if (!r.sharedMesh) return nullptr;
  if (e->frame == st.frame) return e->mesh.get();
  Mesh& out = *e->mesh;
  const Mesh& src = *r.sharedMesh;
  if (e->source != &src || e->sourceVersion != src.version()) {
    out.uv = src.uv;
    out.uv2 = src.uv2;
    out.colors = src.colors;
    out.vertices.assign(src.vertices.size(), Vec3(0));
    out.SetSubMeshCount(src.subMeshCount());
    for (int s = 0; s < src.subMeshCount(); ++s) out.SetTriangles(src.GetTriangles(s), s);
    e->source = &src;
    e->sourceVersion = src.version();
  }
  r.Skin(out.vertices, &out.normals);
  out.RecalculateBounds();
  out.MarkModified();
  e->frame = st.frame;
  return &out;
}

void Renderer::RenderFrame() {
  stats_ = {};
  FrameState& st = *st_;
  ++st.frame;
  st.frameTimes.push_back(world_.time.unscaledDeltaTime());
  while (st.frameTimes.size() > 120) st.frameTimes.pop_front();
  GraphicsContext* ctx = GraphicsContext::Current();
  if (!ctx || !EnsureDevice()) return;
  const glm::ivec2 out = ctx->drawableSize();
  Screen::SetWindowSize(out.x, out.y);

  auto& scene = world_.Ext<RenderScene>();
  for (RendererComponent* r : scene.renderers) r->MarkRendered(st.frame);
  // Skinned results of renderers that went away.
  std::erase_if(st.skins, [](const SkinEntry& e) { return !e.renderer || !e.renderer->isActiveAndEnabled(); });

  if (st.batchesInvalid || st.builtStaticVersion != scene.staticVersion || StaticBatchesStale(st)) {
    BuildStaticBatches(st, scene.renderers);
    st.builtStaticVersion = scene.staticVersion;
  }
  stats_.staticBatches = static_cast<int>(st.batches.size());
  GatherLights(st, scene);

  std::vector<Camera*> cams;
  for (Camera* c : scene.cameras)
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });

  // The screen image.
  dev_->scene.Ensure(Screen::renderSize(), true, QualitySettings::current().antiAliasing);
  glBindFramebuffer(GL_FRAMEBUFFER, dev_->scene.drawFbo());
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, dev_->scene.size.x, dev_->scene.size.y);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // One shadow map a frame, placed around the main camera (else the last screen one).
  Camera* ref = Camera::main();
  if (!ref || std::find(cams.begin(), cams.end(), ref) == cams.end()) ref = cams.empty() ? nullptr : cams.back();
  st.shadowLight = nullptr;
  if (ref) RenderShadowMap(*ref);

  bool anyScreen = false;
  for (Camera* c : cams) {
    DrawCamera(*c, c->targetTexture == nullptr);
    anyScreen |= c->targetTexture == nullptr;
  }

  // The 3D image scaled into the output framebuffer.
  dev_->scene.Resolve({0, 0, dev_->scene.size.x, dev_->scene.size.y});
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->framebuffer());
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, out.x, out.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  if (anyScreen) {
    const Program& p = dev_->composite;
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindTexture(GL_TEXTURE_2D, dev_->scene.color);
    glUniform4f(p.U("uSrcRect"), 0, 0, 1, 1);
    glUniform1i(p.U("uUseLut"), 0);
    dev_->DrawFullscreen();
    ++stats_.drawCalls;
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // A GL error here is a renderer fault: reported once, with its code.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR)
    LogOnce("render:gl-error", fmt::format("renderer: GL error 0x{:x} during the frame", static_cast<unsigned>(err)));
  // Left for the interface: the output framebuffer bound, no depth test, GL's own winding.
  glFrontFace(GL_CCW);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::RenderCamera(Camera& cam) {
  if (!EnsureDevice()) return;
  auto& scene = world_.Ext<RenderScene>();
  FrameState& st = *st_;
  if (st.batchesInvalid || st.builtStaticVersion != scene.staticVersion || StaticBatchesStale(st)) {
    BuildStaticBatches(st, scene.renderers);
    st.builtStaticVersion = scene.staticVersion;
  }
  GatherLights(st, scene);
  if (!cam.targetTexture) dev_->scene.Ensure(Screen::renderSize(), true, QualitySettings::current().antiAliasing);
  RenderShadowMap(cam);
  DrawCamera(cam, cam.targetTexture == nullptr);
  if (!cam.targetTexture) dev_->scene.Resolve({0, 0, dev_->scene.size.x, dev_->scene.size.y});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// The directional light that casts the frame's shadows, or nullptr.
const Light* ShadowCaster(World& w, const FrameState& st) {
  if (QualitySettings::current().shadowResolution <= 0) return nullptr;
  const Light* sun = w.Ext<RenderSettings>().sun.get();
  if (sun && sun->isActiveAndEnabled() && sun->type == LightType::Directional && sun->shadows != LightShadows::None &&
      sun->intensity > 0)
    return sun;
  for (const LightInfo& l : st.lights)
    if (l.type == LightType::Directional && l.light->shadows != LightShadows::None) return l.light;
  return nullptr;
}

}  // namespace

// The sun's shadow map around `cam` (what it sees and a little beyond), made once a
// frame and used by every camera. Casters are every enabled opaque renderer in the
// light's box, seen by a camera or not.
void Renderer::RenderShadowMap(Camera& cam) {
  FrameState& st = *st_;
  Device& dev = *dev_;
  st.shadowLight = nullptr;
  const Light* sun = ShadowCaster(world_, st);
  if (!sun) return;
  const QualityLevel& q = QualitySettings::current();
  dev.EnsureShadowMap(q.shadowResolution);
  const float reach = std::max(5.0f, std::min(q.shadowDistance, cam.effectiveFarClip()));
  const float radius = reach * 0.6f;
  const Vec3 centre = cam.transform().position() + cam.transform().forward() * (reach * 0.5f);
  const Vec3 dir = SafeNormalize(sun->transform().forward());
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  Mat4 lview = glm::lookAt(centre - dir * radius * 3.0f, centre, up);
  // Whole shadow-map texels from frame to frame, so edges do not crawl as the camera moves.
  const float texel = 2 * radius / static_cast<float>(q.shadowResolution);
  const Vec4 lc = lview * Vec4(centre, 1);
  const Vec3 snap(std::round(lc.x / texel) * texel - lc.x, std::round(lc.y / texel) * texel - lc.y, 0);
  lview = glm::translate(Mat4(1), -snap) * lview;
  const Mat4 lproj = glm::ortho(-radius, radius, -radius, radius, 0.05f, radius * 6.0f);
  const Mat4 lvp = lproj * lview;
  const Frustum lf(lvp);
  glBindFramebuffer(GL_FRAMEBUFFER, dev.shadowFbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, dev.shadowSize, dev.shadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  const Program& sp = dev.shadow;
  glUseProgram(sp.id);
  glUniformMatrix4fv(sp.U("uViewProj"), 1, GL_FALSE, &lvp[0][0]);
  auto cast = [&](Mesh* mesh, int sub, const Mat4& model) {
    MeshGpu* g = dev.Upload(*mesh);
    if (!g) return;
    glUniformMatrix4fv(sp.U("uModel"), 1, GL_FALSE, &model[0][0]);
    dev.Draw(*g, sub);
    ++stats_.drawCalls;
    ++stats_.shadowDrawCalls;
  };
  auto opaqueSlot = [](const std::vector<MaterialPtr>& mats, int s) {
    return s < static_cast<int>(mats.size()) && mats[static_cast<size_t>(s)] &&
           mats[static_cast<size_t>(s)]->renderQueue() < 3000;
  };
  for (const StaticBatch& b : st.batches)
    if (b.castShadows && b.material->renderQueue() < 3000 && lf.Sees(b.bounds)) cast(b.mesh.get(), 0, Mat4(1));
  for (RendererComponent* rc : world_.Ext<RenderScene>().renderers) {
    if (!rc->castShadows || st.batched.count(rc) || !rc->isActiveAndEnabled()) continue;
    Mesh* mesh = nullptr;
    Mat4 model(1);
    if (rc->kind() == RendererKind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(rc);
      if (!mr->sharedMesh || !lf.Sees(mr->bounds())) continue;
      mesh = mr->sharedMesh.get();
      model = rc->gameObject().transform().localToWorldMatrix();
    } else if (rc->kind() == RendererKind::SkinnedMesh) {
      auto* sr = static_cast<SkinnedMeshRenderer*>(rc);
      if (!sr->sharedMesh || !lf.Sees(sr->cullingBounds())) continue;
      mesh = SkinnedMesh(st, *sr);
    }
    if (!mesh) continue;
    for (int s = 0; s < mesh->subMeshCount(); ++s)
      if (opaqueSlot(rc->sharedMaterials(), s)) cast(mesh, s, model);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  st.shadowMatrix = bias * lvp;
  st.shadowLight = sun;
  st.shadowStrength = Clamp01(sun->shadowStrength);
}

void Renderer::DrawCamera(Camera& cam, bool screen) {
  FrameState& st = *st_;
  Device& dev = *dev_;
  auto& scene = world_.Ext<RenderScene>();
  ++stats_.cameras;

  GLuint fbo = dev.scene.drawFbo();
  glm::ivec2 size = dev.scene.size;
  bool hasDepth = true;
  if (!screen) {
    fbo = cam.targetTexture->framebuffer();
    size = {cam.targetTexture->width(), cam.targetTexture->height()};
    hasDepth = cam.targetTexture->hasDepth();
    if (!fbo) return;
  }
  const ViewportRect& r = cam.rect;
  const float x0 = Clamp01(r.x), y0 = Clamp01(r.y), x1 = Clamp01(r.x + r.width), y1 = Clamp01(r.y + r.height);
  const glm::ivec4 vp(static_cast<int>(std::lround(x0 * static_cast<float>(size.x))),
                      static_cast<int>(std::lround(y0 * static_cast<float>(size.y))),
                      std::max(1, static_cast<int>(std::lround((x1 - x0) * static_cast<float>(size.x)))),
                      std::max(1, static_cast<int>(std::lround((y1 - y0) * static_cast<float>(size.y)))));
  if (x1 <= x0 || y1 <= y0) return;

  const Transform& ct = cam.transform();
  CameraPass pass{dev, st, stats_, world_, cam, cam.viewMatrix(), cam.projectionMatrix(), Mat4(1),
                  ct.position(), ct.forward(), fbo, size, vp, hasDepth, QualitySettings::current().pixelLightCount};
  pass.viewProj = pass.proj * pass.view;
  const Frustum frustum(pass.viewProj);
  // Lights whose reach is outside the view light nothing in it.
  std::erase_if(st.lights, [&](const LightInfo& l) {
    return l.type != LightType::Directional && !frustum.SeesSphere(l.position, l.range);
  });

  // --- What this camera sees ---------------------------------------------------------------
  std::vector<DrawItem> opaque, transparent, casters;
  std::vector<ParticleSystem*> particles;
  auto add = [&](DrawItem it) {
    // Distance to the nearest point of the box (0 inside it), for sorting.
    it.distance = std::sqrt(DistanceSq(it.bounds, pass.camPos));
    if (it.mat->renderQueue() >= 3000) it.distance = glm::dot(it.bounds.center - pass.camPos, pass.camFwd);
    (it.mat->renderQueue() >= 3000 ? transparent : opaque).push_back(it);
  };
  for (const StaticBatch& b : st.batches) {
    if (!InMask(cam.cullingMask, b.layer)) continue;
    if (!frustum.Sees(b.bounds)) {
      stats_.culledRenderers += static_cast<int>(b.members.size());
      continue;
    }
    for (RendererComponent* m : b.members) m->MarkVisible(st.frame);
    stats_.visibleRenderers += static_cast<int>(b.members.size());
    add({b.mesh.get(), 0, b.material.get(), Mat4(1), b.bounds, b.layer, nullptr, &b, b.lightmapIndex,
         Vec4(1, 1, 0, 0), b.receiveShadows, b.castShadows, 0});
  }
  for (RendererComponent* rc : scene.renderers) {
    if (st.batched.count(rc) || !rc->isActiveAndEnabled()) continue;
    const int layer = rc->gameObject().layer();
    if (!InMask(cam.cullingMask, layer)) continue;
    if (rc->kind() == RendererKind::Particles) {
      auto* ps = static_cast<ParticleSystem*>(rc);
      if (ps->particleCount() == 0) continue;
      if (!frustum.Sees(ps->bounds())) {
        ++stats_.culledRenderers;
        continue;
      }
      rc->MarkVisible(st.frame);
      ++stats_.visibleRenderers;
      particles.push_back(ps);
      continue;
    }
    Mesh* mesh = nullptr;
    Mat4 model(1);
    AABB box;
    if (rc->kind() == RendererKind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(rc);
      if (!mr->sharedMesh) continue;
      box = mr->bounds();
      if (!frustum.Sees(box)) {
        ++stats_.culledRenderers;
        continue;
      }
      mesh = mr->sharedMesh.get();
      model = rc->gameObject().transform().localToWorldMatrix();
    } else {
      auto* sr = static_cast<SkinnedMeshRenderer*>(rc);
      if (!sr->sharedMesh) continue;
      box = sr->cullingBounds();
      if (!frustum.Sees(box)) {
        ++stats_.culledRenderers;
        continue;
      }
      mesh = SkinnedMesh(st, *sr);
      if (!mesh) continue;
    }
    rc->MarkVisible(st.frame);
    ++stats_.visibleRenderers;
    const auto& mats = rc->sharedMaterials();
    for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(mats.size()); ++s) {
      Material* m = mats[static_cast<size_t>(s)].get();
      if (!m) continue;
      add({mesh, s, m, model, box, layer, rc, nullptr, rc->lightmapIndex, rc->lightmapScaleOffset,
           rc->receiveShadows, rc->castShadows, 0});
    }
  }
  // Opaque surfaces nearest first: what they hide is then rejected by the depth test
  // before it is shaded, which matters most on a software rasteriser.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mat->renderQueue() != b.mat->renderQueue()) return a.mat->renderQueue() < b.mat->renderQueue();
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.mat->id() < b.mat->id();
  });
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // --- Draw -------------------------------------------------------------------------------------
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  pass.Clear();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // engine triangles are clockwise seen from the front
  glCullFace(GL_BACK);
  pass.BuildLightGrid();
  pass.BindSurfaceCamera();
  pass.DrawItems(opaque);
  pass.DrawProjectors(opaque);
  pass.DrawSkyIfCleared();
  pass.BindSurfaceCamera();
  pass.DrawItems(transparent);
  pass.DrawParticles(particles);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The fade of flares follows the main camera (the last screen camera without one).
  Camera* main = Camera::main();
  const bool multisampled = screen && dev.scene.msFbo;
  const bool grading = [&] {
    const ColorGrading* cg = cam.gameObject().GetComponent<ColorGrading>();
    return cg && cg->enabled() && cg->lookupTexture && cg->contribution > 0;
  }();
  if (multisampled && !world_.Ext<RenderScene>().flares.empty()) dev.scene.Resolve(vp);
  pass.DrawFlares(main ? main == &cam : screen, multisampled ? dev.scene.fbo : 0);
  if (multisampled && grading) dev.scene.Resolve(vp);
  pass.Grade(multisampled ? dev.scene.fbo : 0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  GatherLights(st, scene);  // the next camera culls the full list again
}

void Renderer::DrawOverlay() {
  GraphicsContext* ctx = GraphicsContext::Current();
  if (!ctx || !EnsureDevice()) return;
  const glm::ivec2 out = ctx->drawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->framebuffer());
  glViewport(0, 0, out.x, out.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const Program& p = dev_->sprite;
  glUseProgram(p.id);
  glUniform1i(p.U("uShape"), 0);
  // Bars from the lower left, 3 px wide; 16.7 ms is a quarter of the screen's height... of 120 px.
  const float px = 2.0f / static_cast<float>(out.x), py = 2.0f / static_cast<float>(out.y);
  const float budgetH = 60 * py;
  glUniform4f(p.U("uColor"), 0, 0, 0, 0.5f);
  glUniform4f(p.U("uRect"), -1, -1, -1 + 3 * px * 120, -1 + budgetH * 2);
  dev_->DrawQuad();
  int i = 0;
  for (float t : st_->frameTimes) {
    const float h = std::min(2.0f, t / (1.0f / 60.0f)) * budgetH;
    const bool over = t > 1.0f / 60.0f + 1e-4f;
    glUniform4f(p.U("uColor"), over ? 0.9f : 0.2f, over ? 0.2f : 0.85f, 0.2f, 0.9f);
    const float x = -1 + static_cast<float>(i) * 3 * px;
    glUniform4f(p.U("uRect"), x, -1, x + 2 * px, -1 + h);
    dev_->DrawQuad();
    ++i;
  }
  glUniform4f(p.U("uColor"), 1, 1, 1, 0.6f);
  glUniform4f(p.U("uRect"), -1, -1 + budgetH, -1 + 3 * px * 120, -1 + budgetH + py);
  dev_->DrawQuad();
  glDisable(GL_BLEND);
  glUseProgram(0);
}

}  // namespace eng
