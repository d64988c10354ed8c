#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPass.h"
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

  // The screen image: drawn straight into the output when it is the output's size and
  // not multisampled (a whole-screen copy saved), else into the scene target.
  const glm::ivec2 rsize = Screen::renderSize();
  const int samples = QualitySettings::current().antiAliasing;
  st.direct = rsize == out && samples <= 0;
  if (st.direct) {
    st.screenFbo = ctx->framebuffer();
    st.screenSize = out;
  } else {
    dev_->scene.Ensure(rsize, true, samples);
    st.screenFbo = dev_->scene.drawFbo();
    st.screenSize = dev_->scene.size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, st.screenFbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, st.screenSize.x, st.screenSize.y);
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
  if (!st.direct) dev_->scene.Resolve({0, 0, dev_->scene.size.x, dev_->scene.size.y});
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->framebuffer());
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, out.x, out.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  if (anyScreen && st.direct) {
    // Already there.
  } else if (anyScreen) {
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
  st.direct = false;
  if (!cam.targetTexture) {
    dev_->scene.Ensure(Screen::renderSize(), true, QualitySettings::current().antiAliasing);
    st.screenFbo = dev_->scene.drawFbo();
    st.screenSize = dev_->scene.size;
  }
  RenderShadowMap(cam);
  DrawCamera(cam, cam.targetTexture == nullptr);
  if (!cam.targetTexture) dev_->scene.Resolve({0, 0, dev_->scene.size.x, dev_->scene.size.y});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// The near shadow cascade covers this share of the shadow distance, and never less than
// the metres after it (a rider and the motorbike beside them, seen from behind).
constexpr float kNearShadowShare = 0.25f;
constexpr float kNearShadowMin = 8.0f;
// Metres from a cascade's centre up the sun's beam to where its depth range starts.
constexpr float kShadowEyeMin = 100.0f;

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
// frame and used by every camera. Two cascades: a near one over the first few metres,
// where a texel of the far one would be wider than a motorbike's tubes and wheels, and a
// far one over the level's whole shadow distance. Casters are every enabled opaque
// renderer in a cascade's box, seen by a camera or not.
void Renderer::RenderShadowMap(Camera& cam) {
  FrameState& st = *st_;
  Device& dev = *dev_;
  st.shadowLight = nullptr;
  const Light* sun = ShadowCaster(world_, st);
  if (!sun) return;
  const QualityLevel& q = QualitySettings::current();
  dev.EnsureShadowMap(q.shadowResolution);
  const float reach = std::max(5.0f, std::min(q.shadowDistance, cam.effectiveFarClip()));
  const float nearReach = std::min(reach, std::max(kNearShadowMin, reach * kNearShadowShare));
  const Vec3 dir = SafeNormalize(sun->transform().forward());
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;

  glBindFramebuffer(GL_FRAMEBUFFER, dev.shadowFbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, dev.shadowSize * kShadowCascades, dev.shadowSize);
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
  // The casters that are not in a static batch, sorted out once for both cascades.
  struct MovingCaster {
    RendererComponent* renderer;
    AABB bounds;
  };
  std::vector<MovingCaster> moving;
  for (RendererComponent* rc : world_.Ext<RenderScene>().renderers) {
    if (!rc->castShadows || st.batched.count(rc) || !rc->isActiveAndEnabled()) continue;
    if (rc->kind() == RendererKind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(rc);
      if (mr->sharedMesh) moving.push_back({rc, mr->bounds()});
    } else if (rc->kind() == RendererKind::SkinnedMesh) {
      auto* sr = static_cast<SkinnedMeshRenderer*>(rc);
      if (sr->sharedMesh) moving.push_back({rc, sr->cullingBounds()});
    }
  }
  const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  const std::array<float, kShadowCascades> reaches{nearReach, reach};
  for (int k = 0; k < kShadowCascades; ++k) {
    const float cover = reaches[static_cast<size_t>(k)];
    const float radius = cover * 0.6f;
    const Vec3 centre = cam.transform().position() + cam.transform().forward() * (cover * 0.5f);
    // The light's eye stands far enough up the beam that a tall building beside a small
    // cascade still falls inside its depth range.
    const float back = std::max(radius * 3.0f, kShadowEyeMin);
    Mat4 lview = glm::lookAt(centre - dir * back, centre, up);
    // Whole shadow-map texels from frame to frame, so edges do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(dev.shadowSize);
    const Vec4 lc = lview * Vec4(centre, 1);
    const Vec3 snap(std::round(lc.x / texel) * texel - lc.x, std::round(lc.y / texel) * texel - lc.y, 0);
    lview = glm::translate(Mat4(1), -snap) * lview;
    const Mat4 lproj = glm::ortho(-radius, radius, -radius, radius, 0.05f, back + radius * 3.0f);
    const Mat4 lvp = lproj * lview;
    const Frustum lf(lvp);
    glViewport(k * dev.shadowSize, 0, dev.shadowSize, dev.shadowSize);
    glUniformMatrix4fv(sp.U("uViewProj"), 1, GL_FALSE, &lvp[0][0]);
    for (const StaticBatch& b : st.batches)
      if (b.castShadows && b.material->renderQueue() < 3000 && lf.Sees(b.bounds)) cast(b.mesh.get(), 0, Mat4(1));
    for (const MovingCaster& c : moving) {
      if (!lf.Sees(c.bounds)) continue;
      Mesh* mesh = nullptr;
      Mat4 model(1);
      if (c.renderer->kind() == RendererKind::Mesh) {
        mesh = static_cast<MeshRenderer*>(c.renderer)->sharedMesh.get();
        model = c.renderer->gameObject().transform().localToWorldMatrix();
      } else {
        mesh = SkinnedMesh(st, *static_cast<SkinnedMeshRenderer*>(c.renderer));  // skinned once a frame
      }
      if (!mesh) continue;
      for (int s = 0; s < mesh->subMeshCount(); ++s)
        if (opaqueSlot(c.renderer->sharedMaterials(), s)) cast(mesh, s, model);
    }
    (k == 0 ? st.shadowNear : st.shadowFar) = bias * lvp;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  st.shadowLight = sun;
  st.shadowStrength = Clamp01(sun->shadowStrength);
}

void Renderer::DrawCamera(Camera& cam, bool screen) {
  FrameState& st = *st_;
  Device& dev = *dev_;
  auto& scene = world_.Ext<RenderScene>();
  ++stats_.cameras;

  GLuint fbo = st.screenFbo;
  glm::ivec2 size = st.screenSize;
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
  CameraPass pass{dev,
                  st,
                  stats_,
                  world_,
                  cam,
                  cam.viewMatrix(),
                  cam.projectionMatrix(),
                  Mat4(1),
                  ct.position(),
                  ct.forward(),
                  fbo,
                  size,
                  vp,
                  hasDepth,
                  QualitySettings::current().pixelLightCount};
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
    add({b.mesh.get(), 0, b.material.get(), Mat4(1), b.bounds, b.layer, nullptr, &b, b.lightmapIndex, Vec4(1, 1, 0, 0),
         b.receiveShadows, b.castShadows, 0});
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
      add({mesh, s, m, model, box, layer, rc, nullptr, rc->lightmapIndex, rc->lightmapScaleOffset, rc->receiveShadows,
           rc->castShadows, 0});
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
  const bool multisampled = screen && !st.direct && dev.scene.msFbo;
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
