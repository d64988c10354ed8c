/*
 * Draws one camera's view with OpenGL: clears the target, fills shader uniforms and textures,
 * draws items, sky, projectors, particles and flares, and can remap the picture through a lookup
 * texture. GatherLights has to fill FrameState::lights first, because the light grid, the
 * directional light uniforms and the fallback sun are taken from it. Item and particle draws use
 * whichever program is current, so dev.surface must be bound before them; the sky, flare and
 * grading steps leave their own program bound. Blend, depth-write and cull state carries over from
 * step to step, and ApplyMaterial sets it afresh.
 */
#include "engine/render/CameraPass.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"

namespace eng::render_detail {

namespace {

// Built on the first call and shared from then on. DrawParticles groups systems by material
// pointer, so handing out one object puts the systems without a material into one batch.
const MaterialPtr& DefaultParticleMaterial() {
  static const MaterialPtr m = [] {
    auto p = Material::Create("Default-Particle", "Particles");
    p->SetColor(Color(1, 1, 1, 0.6f));
    return p;
  }();
  return m;
}

// The number goes to the shader as uMode and also steers ApplyMaterial: 2 blends additively, 3
// blends by alpha, draws both sides and falls back to the glow texture. Shader kinds without a
// case of their own become 1.
int ModeOf(const Material& m) {
  switch (m.shader()->kind()) {
    case ShaderKind::Standard:
      return 0;
    case ShaderKind::Additive:
      return 2;
    case ShaderKind::Particles:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

// Sets the values that hold for a whole camera. The per-item ones come from ApplyMaterial,
// BindLights and BindLightmap, which do not bind the program themselves. Uniforms stay in the
// program, so a second camera that skipped this would draw with the first one's matrices.
void CameraPass::BindSurfaceCamera() {
  const Program& p = dev.surface;
  glUseProgram(p.id);
  const RenderSettings& rs = world.Ext<RenderSettings>();
  glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(p.U("uCamPos"), 1, &camPos[0]);
  const Vec3 amb = Rgb(rs.ambientLight) * rs.ambientIntensity;
  glUniform3fv(p.U("uAmbient"), 1, &amb[0]);
  glUniform1f(p.U("uReflection"), rs.reflectionIntensity);
  // Without a procedural skybox the sky colours are derived from the ambient light: an ambient of
  // 0.5 gives 0.6 overhead, 0.5 at the horizon and 0.25 below.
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
  // 0 means no fog; a mode that is neither Linear nor Exponential is sent as 3.
  if (rs.fog) fogMode = rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
  glUniform1i(p.U("uFogMode"), fogMode);
  glUniform3fv(p.U("uFogColor"), 1, &Rgb(rs.fogColor)[0]);
  glUniform3f(p.U("uFogParams"), rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
  glUniformMatrix4fv(p.U("uShadowNear"), 1, GL_FALSE, &st.shadowNear[0][0]);
  glUniformMatrix4fv(p.U("uShadowFar"), 1, GL_FALSE, &st.shadowFar[0][0]);
  // One texel relative to one cascade, 1/1024 for a size of 1024. The test avoids a division by
  // zero while there is no shadow map size.
  glUniform1f(p.U("uShadowMargin"), dev.shadowSize > 0 ? 1.0f / static_cast<float>(dev.shadowSize) : 0.0f);
  glUniform1f(p.U("uShadowStrength"), st.shadowStrength);
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  // With no shadow light, texture 0 is bound here and BindLights sends -1 as uShadowLight.
  glBindTexture(GL_TEXTURE_2D, st.shadowLight ? dev.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0 + kUnitLightGrid);
  glBindTexture(GL_TEXTURE_2D, dev.lightGrid);
  glActiveTexture(GL_TEXTURE0 + kUnitLightData);
  glBindTexture(GL_TEXTURE_2D, dev.lightData);
}

void CameraPass::Clear() {
  const Color bg = cam.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  // glClear obeys the depth mask. A transparent or additive material drawn earlier leaves depth
  // writes off, and the old depth would then survive the clear.
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:  // the sky itself is drawn after the opaque surfaces
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colour already in the target, so this camera draws over it with fresh depth.
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
}

// Leaves dev.sky current and blending and culling off; only the depth function and depth writes
// are put back. dev.surface has to be bound again before more items or particles are drawn.
void CameraPass::DrawSky(const Material& m) {
  const RenderSettings& rs = world.Ext<RenderSettings>();
  const Program& p = dev.sky;
  glUseProgram(p.id);
  // At the far plane, only where nothing opaque was drawn.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth of 1 equals the far plane, so GL_LESS would reject the sky everywhere.
  // GL_LEQUAL lets it through where the depth is still 1.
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
  // The address is that of a temporary vector, which lives until the whole call ends; GL has
  // copied the values by then.
  glUniform3fv(p.U("uZenith"), 1, &(procedural ? Rgb(m.GetColor("_SkyTint")) : flat)[0]);
  glUniform3fv(p.U("uHorizon"), 1, &(procedural ? Rgb(m.GetColor("_HorizonColor")) : flat)[0]);
  glUniform3fv(p.U("uGround"), 1, &(procedural ? Rgb(m.GetColor("_GroundColor")) : flat)[0]);
  // The sun named in the settings wins while it is active. Otherwise the first directional light
  // gathered for the frame takes its place.
  const Light* sun = rs.sun.get();
  if (!sun || !sun->isActiveAndEnabled())
    for (const LightInfo& l : st.lights)
      if (l.type == LightType::Directional) {
        sun = l.light;
        break;
      }
  Vec3 sunDir = Vec3(0, 1, 0), sunColor(0);
  // Tested again because the search may find nothing and leave a disabled sun in the pointer. In
  // that case the sun direction stays straight up and its colour black.
  if (sun && sun->isActiveAndEnabled()) {
    // The light shines along forward(), so the direction towards the sun is the opposite one.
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
  // DrawItems does not set a depth function, so the usual GL_LESS has to be back in place before
  // it runs.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

// With Skybox clearing but no sky material in the settings, the background colour painted by Clear
// stays visible.
void CameraPass::DrawSkyIfCleared() {
  const RenderSettings& rs = world.Ext<RenderSettings>();
  if (cam.clearFlags == CameraClearFlags::Skybox && rs.skybox) DrawSky(*rs.skybox);
}

// Packs the directional lights that act on this item into the front of the arrays. The choice
// depends on layer and receiveShadows, which is why DrawItems has both in its grouping key. Lights
// past kMaxLights are left out.
void CameraPass::BindLights(const DrawItem& it) {
  const Program& p = dev.surface;
  Vec4 dir[kMaxLights], col[kMaxLights];
  int count = 0, shadowIndex = -1;
  for (const LightInfo& l : st.lights) {
    if (l.type != LightType::Directional || !InMask(l.cullingMask, it.layer) || count == kMaxLights) continue;
    dir[count] = Vec4(l.direction, 1);
    col[count] = Vec4(l.color, 0);
    // The index counts packed lights, not entries of st.lights: if the first directional light is
    // masked out and the second is the shadow light, shadowIndex is 0. It stays -1 when the item
    // receives no shadows or the shadow light does not act on its layer.
    if (l.light == st.shadowLight && it.receiveShadows) shadowIndex = count;
    ++count;
  }
  glUniform1i(p.U("uLightCount"), count);
  // Only the filled part of the arrays is sent; the rest was never initialised.
  if (count) {
    glUniform4fv(p.U("uLightDir"), count, &dir[0][0]);
    glUniform4fv(p.U("uLightColor"), count, &col[0][0]);
  }
  glUniform1i(p.U("uShadowLight"), shadowIndex);
}

// Works in three stages: pick the lights, enter each into the ground-plane cells within its range,
// then upload the cells and a table of light data. The grid lies around camPos, so another camera
// position needs a new one. dev.surface is left current.
void CameraPass::BuildLightGrid() {
  const Program& p = dev.surface;
  std::vector<const LightInfo*> lights;
  for (const LightInfo& l : st.lights)
    if (l.type != LightType::Directional && l.range > 0) lights.push_back(&l);
  // The light table is one texture row of three texels a light: beyond what a row can
  // hold, the lights nearest the camera are kept.
  constexpr size_t kMaxGridLights = 4096;
  if (lights.size() > kMaxGridLights) {
    LogOnce("render:too-many-lights", "renderer: more than 4096 point and spot lights in view; the farthest are dropped");
    // nth_element only splits the list, putting the nearest 4096 in front in no particular order.
    // That is enough, since the rest is cut off, and it costs less than a full sort.
    std::nth_element(lights.begin(), lights.begin() + kMaxGridLights, lights.end(),
                     [&](const LightInfo* a, const LightInfo* b) {
                       return glm::distance(a->position, camPos) < glm::distance(b->position, camPos);
                     });
    lights.resize(kMaxGridLights);
  }
  // Brings any pixelLights value, negative ones included, into the range 0 to kGridSlots.
  const int slots = std::min(kGridSlots, std::max(0, pixelLights));
  glUseProgram(p.id);
  // With the flag off the textures need no update and may still hold an earlier camera's grid.
  if (lights.empty() || slots == 0) {
    glUniform1i(p.U("uGridOn"), 0);
    return;
  }
  const float half = kGridCells * kGridCellSize * 0.5f;
  // The corner is snapped to whole cells, so cell borders stay fixed in the world while the camera
  // moves. With cells of 4 and a half width of 64, a camera at x = 10 gives floor(-54 / 4) * 4 =
  // -56. The y of this Vec2 holds world z.
  const Vec2 origin(std::floor((camPos.x - half) / kGridCellSize) * kGridCellSize,
                    std::floor((camPos.z - half) / kGridCellSize) * kGridCellSize);
  struct Slot {
    int light;
    float score;
  };
  // A light of -1 marks an empty slot. The slots of cell c start at c * kGridSlots even when the
  // quality level uses fewer of them.
  std::vector<Slot> cells(static_cast<size_t>(kGridCells * kGridCells * kGridSlots), Slot{-1, 0});
  std::vector<int> counts(static_cast<size_t>(kGridCells * kGridCells), 0);
  for (size_t i = 0; i < lights.size(); ++i) {
    const LightInfo& l = *lights[i];
    const float strength = l.color.r + l.color.g + l.color.b;
    // The cells the light's range covers, cut to the grid. A light wholly outside ends up with its
    // start past its end, such as x0 = 0 and x1 = -3, and the loops below do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor((l.position.x - l.range - origin.x) / kGridCellSize)));
    const int x1 =
        std::min(kGridCells - 1, static_cast<int>(std::floor((l.position.x + l.range - origin.x) / kGridCellSize)));
    const int z0 = std::max(0, static_cast<int>(std::floor((l.position.z - l.range - origin.y) / kGridCellSize)));
    const int z1 =
        std::min(kGridCells - 1, static_cast<int>(std::floor((l.position.z + l.range - origin.y) / kGridCellSize)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        // Nearest point of the cell to the light, in the ground plane.
        const float cx = origin.x + static_cast<float>(x) * kGridCellSize,
                    cz = origin.y + static_cast<float>(z) * kGridCellSize;
        // For a cell from x = 8 to 12, a light at 15 gives 15 - 8 - 4 = 3, one at 5 gives 8 - 5 =
        // 3, and one between the borders gives 0.
        const float dx = std::max({cx - l.position.x, 0.0f, l.position.x - cx - kGridCellSize});
        const float dz = std::max({cz - l.position.z, 0.0f, l.position.z - cz - kGridCellSize});
        const float d2 = dx * dx + dz * dz;
        // Drops the cells that lie in the square around the light but outside its circle. Height
        // is not considered, so a cell stands for a whole column of space.
        if (d2 > l.range * l.range) continue;
        // The 1 keeps the score finite when the light is over the cell: a strength of 3 scores 3
        // there and 3 / (1 + 9) = 0.3 at a distance of 3.
        const float score = strength / (1.0f + d2);
        const size_t c = static_cast<size_t>(z * kGridCells + x);
        Slot* s = &cells[c * kGridSlots];
        int& n = counts[c];
        // Keep the cell's list sorted, strongest first.
        int at = n;
        while (at > 0 && s[at - 1].score < score) --at;
        // The list is full and its last entry is at least as strong as this light.
        if (at >= slots) continue;
        // Moves the weaker entries back by one; in a full cell the last one falls off. With two
        // slots scoring 0.9 and 0.4, a light of 0.6 leaves 0.9 and 0.6.
        for (int k = std::min(n, slots - 1); k > at; --k) s[k] = s[k - 1];
        s[at] = {static_cast<int>(i), score};
        n = std::min(n + 1, slots);
      }
  }
  std::vector<float> grid(static_cast<size_t>(kGridCells * kGridCells * kGridSlots));
  // The texture stores floats, which hold indices below 4096 exactly. Empty slots stay -1.
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<float>(cells[i].light);
  std::vector<Vec4> data;
  data.reserve(lights.size() * 3);
  // The table has to keep the order of `lights`, because the cells store indices into that vector.
  // Light 5 takes texels 15 to 17.
  for (const LightInfo* l : lights) {
    data.push_back(Vec4(l->position, l->type == LightType::Point ? 1.0f : 2.0f));
    data.push_back(Vec4(l->direction, l->cosHalfAngle));
    data.push_back(Vec4(l->color, l->range));
  }
  glActiveTexture(GL_TEXTURE0 + kUnitLightGrid);
  glBindTexture(GL_TEXTURE_2D, dev.lightGrid);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Four slots share one RGBA texel, so kGridCells * kGridSlots has to be divisible by 4. A
  // texture row is one row of cells along x.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kGridCells * kGridSlots / 4, kGridCells, 0, GL_RGBA, GL_FLOAT,
               grid.data());
  glActiveTexture(GL_TEXTURE0 + kUnitLightData);
  glBindTexture(GL_TEXTURE_2D, dev.lightData);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(data.size()), 1, 0, GL_RGBA, GL_FLOAT, data.data());
  glUniform1i(p.U("uGridOn"), 1);
  glUniform4f(p.U("uGrid"), origin.x, origin.y, kGridCellSize, static_cast<float>(kGridCells));
}

// Sets the material's uniforms together with the blend, depth-write and cull state. DrawItems
// calls it only when the material changes, so nothing between two items of one material may alter
// that state.
void CameraPass::ApplyMaterial(const Material& m) {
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
  // Covers both a missing texture and one without a GL name. Particles fall back to the soft round
  // glow, other modes to plain white.
  if (!tex) tex = mode == 3 ? dev.glow : dev.white;
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Both blended cases leave depth writes off, so a see-through surface does not keep things
  // behind it from being drawn later. The sum of additive layers does not depend on their order,
  // while alpha blending does.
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

// Turns the lightmap off for a negative or out-of-range index, an empty entry or a texture without
// a GL name. The flag is sent either way, because the program still holds the previous item's
// value.
void CameraPass::BindLightmap(const DrawItem& it) {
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

namespace {

// Plain mesh renderers repeated often enough with one mesh and material are drawn as
// instances of one draw; fewer than this are not worth the instance buffer.
constexpr int kMinInstances = 8;

// Static batches have no renderer, skinned renderers get a mesh of their own, and a lightmapped
// item needs its own uLightmapST. Queues from 3000 up are left out because grouping would pull
// items out of the order they were given in.
bool Instanceable(const DrawItem& it) {
  return it.renderer && it.renderer->kind() == RendererKind::Mesh && it.lightmapIndex < 0 &&
         it.mat->renderQueue() < 3000;
}

}  // namespace

// Expects dev.surface to be current with the camera's uniforms set. Items are drawn in the order
// given, except that an instanced group is drawn whole at its first member.
void CameraPass::DrawItems(std::vector<DrawItem>& items) {
  const Program& p = dev.surface;
  const Material* last = nullptr;
  // Which items join an instanced draw: groups of at least kMinInstances, drawn where
  // the group's nearest member comes in the order.
  std::vector<int> group(items.size(), -1);
  std::vector<std::vector<size_t>> groups;
  {
    using Key = std::tuple<const Mesh*, int, const Material*, int, bool>;
    // Instances share one set of uniforms, so the key holds what those depend on. The order of the
    // map, which follows pointer values, does not affect the drawing order.
    std::map<Key, std::vector<size_t>> byKey;
    for (size_t i = 0; i < items.size(); ++i)
      if (Instanceable(items[i]))
        byKey[{items[i].mesh, items[i].sub, items[i].mat, items[i].layer, items[i].receiveShadows}].push_back(i);
    for (auto& [key, same] : byKey) {
      if (static_cast<int>(same.size()) < kMinInstances) continue;
      // The index the group is about to get, as it is appended right after. Items of groups that
      // are too small keep -1 and are drawn singly.
      for (size_t k : same) group[k] = static_cast<int>(groups.size());
      groups.push_back(std::move(same));
    }
  }
  std::vector<Mat4> models;
  for (size_t i = 0; i < items.size(); ++i) {
    DrawItem& it = items[i];
    // Indices were added in rising order, so front() is the earliest member. If a group starts
    // with items 2, 5 and 9, it is drawn at 2, and 5 and 9 are passed over.
    if (group[i] >= 0 && groups[static_cast<size_t>(group[i])].front() != i) continue;  // drawn with its group
    MeshGpu* g = dev.Upload(*it.mesh, it.renderer && it.renderer->kind() == RendererKind::SkinnedMesh);
    // The mesh has nothing to draw. For a group this drops the other members as well, which share
    // the same mesh.
    if (!g) continue;
    if (it.mat != last) {
      ApplyMaterial(*it.mat);
      last = it.mat;
    }
    if (group[i] >= 0) {
      const auto& members = groups[static_cast<size_t>(group[i])];
      models.clear();
      AABB all = it.bounds;
      for (size_t k : members) {
        models.push_back(items[k].model);
        all.Encapsulate(items[k].bounds);
      }
      DrawItem whole = it;
      whole.bounds = all;  // the lights chosen for the group reach any member
      BindLights(whole);
      BindLightmap(whole);
      glUniform1i(p.U("uInstanced"), 1);
      stats.triangles += dev.DrawInstanced(*g, it.sub, models);
      // Reset at once, so that the next plain draw is placed by uModel again.
      glUniform1i(p.U("uInstanced"), 0);
      ++stats.drawCalls;
      continue;
    }
    glUniformMatrix4fv(p.U("uModel"), 1, GL_FALSE, &it.model[0][0]);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
    // stretching x by 2 halves the x part of a normal.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
    glUniformMatrix3fv(p.U("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
    BindLights(it);
    BindLightmap(it);
    stats.triangles += dev.Draw(*g, it.sub);
    ++stats.drawCalls;
  }
}

// Draws the opaque items again, once for each projector that reaches them, and multiplies the
// result into the picture. It relies on the depth left by the opaque pass.
void CameraPass::DrawProjectors(const std::vector<DrawItem>& opaque) {
  auto& scene = world.Ext<RenderScene>();
  if (scene.projectors.empty()) return;
  const Program& p = dev.projector;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.U("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform4f(p.U("uMainST"), 1, 1, 0, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_DST_COLOR, GL_ZERO);  // multiplies what is there
  glDepthMask(GL_FALSE);
  // The same triangles come back at the same depth, which GL_LESS would reject. The negative
  // polygon offset pulls them slightly towards the camera, so rounding does not make them flicker.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -2);
  glEnable(GL_CULL_FACE);
  for (Projector* pr : scene.projectors) {
    if (!pr->isActiveAndEnabled()) continue;
    const Transform& t = pr->transform();
    // The inverse of the projector's position and rotation, leaving out its scale. The flip turns
    // local +z into -z, the way GL projections look: a point 5 units ahead lands at z = -5.
    const Mat4 pv = glm::scale(Mat4(1), Vec3(1, 1, -1)) *
                    glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
    // Keeps near above 0 and far above near, as equal planes would make the projection divide by
    // zero. A near and far of 0 become 0.001 and 0.002.
    const float n = std::max(1e-3f, pr->nearClipPlane), f = std::max(n + 1e-3f, pr->farClipPlane);
    const Mat4 pp =
        pr->orthographic
            ? glm::ortho(-pr->orthographicSize * pr->aspectRatio, pr->orthographicSize * pr->aspectRatio,
                         -pr->orthographicSize, pr->orthographicSize, n, f)
            : glm::perspective(Clamp(pr->fieldOfView, 0.1f, 179.0f) * kDeg2Rad, std::max(1e-3f, pr->aspectRatio), n, f);
    const Mat4 pm = pp * pv;
    const Frustum pf(pm);
    glUniformMatrix4fv(p.U("uProjMat"), 1, GL_FALSE, &pm[0][0]);
    const Vec3 fwd = t.forward();
    glUniform3fv(p.U("uProjDir"), 1, &fwd[0]);
    // The dark round blob is used unless the material brings a texture with a GL name.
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
      // Uses the GPU copy that DrawItems made and does not upload. Items that were drawn there as
      // instances are drawn one by one here.
      MeshGpu* g = it.mesh->gpu();
      if (!g) continue;
      glUniformMatrix4fv(p.U("uModel"), 1, GL_FALSE, &it.model[0][0]);
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
      glUniformMatrix3fv(p.U("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
      dev.Draw(*g, it.sub);
      ++stats.drawCalls;
    }
  }
  // Blending stays on and depth writes off; ApplyMaterial sets both before the next item.
  // dev.surface is bound again because DrawItems and DrawParticles rely on it.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glUseProgram(dev.surface.id);
}

void CameraPass::DrawParticles(const std::vector<ParticleSystem*>& systems) {
  if (systems.empty()) return;
  // One batch per material: camera-facing quads.
  std::vector<std::pair<Material*, std::vector<ParticleSystem*>>> groups;
  // Groups are drawn in the order their material is first met: systems with materials m1, m2, m1
  // are drawn first, third, second.
  for (ParticleSystem* ps : systems) {
    Material* m = ps->sharedMaterial() ? ps->sharedMaterial().get() : DefaultParticleMaterial().get();
    auto it = std::find_if(groups.begin(), groups.end(), [m](auto& g) { return g.first == m; });
    if (it == groups.end())
      groups.push_back({m, {ps}});
    else
      it->second.push_back(ps);
  }
  // The inverse of the view rotation turns the camera's own axes into world directions, so quads
  // spanned by them face the camera.
  const Vec3 right = glm::inverse(glm::mat3(view)) * Vec3(1, 0, 0);
  const Vec3 up = glm::inverse(glm::mat3(view)) * Vec3(0, 1, 0);
  const Vec3 back = -camFwd;
  // Kept between calls so that their memory is reused; both are cleared for each group.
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
          // Bit 0 of k picks left or right and bit 1 bottom or top, so k = 0, 1, 2, 3 are lower
          // left, lower right, upper left and upper right. Texture coordinates run from 0 to 1 the
          // same way.
          const float sx = (k & 1) ? 1.0f : -1.0f, sy = (k & 2) ? 1.0f : -1.0f;
          const Vec3 q = c + right * (sx * h) + up * (sy * h);
          verts.push_back({q.x, q.y, q.z, back.x, back.y, back.z, (sx + 1) * 0.5f, (sy + 1) * 0.5f, pt.color.r,
                           pt.color.g, pt.color.b, pt.color.a, 0, 0});
        }
        // Two counter-clockwise triangles, 0-1-3 and 0-3-2, which share the diagonal.
        idx.insert(idx.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
      }
    if (idx.empty()) continue;
    ApplyMaterial(*mat);
    // The corners are already in world space, so the model matrix is the identity.
    glUniformMatrix4fv(p.U("uModel"), 1, GL_FALSE, &id[0][0]);
    const glm::mat3 nm(1);
    glUniformMatrix3fv(p.U("uNormalMat"), 1, GL_FALSE, &nm[0][0]);
    // Overrides the light count and lightmap flag that the last item left in the program.
    glUniform1i(p.U("uLightCount"), 0);
    glUniform1i(p.U("uUseLightmap"), 0);
    dev.DrawStream(verts, idx);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(idx.size() / 3);
  }
}

// Turns a depth-buffer value from 0 to 1 into a distance along the view axis. Orthographic depth
// is linear, perspective depth is not: with near 1 and far 100, d = 0 gives 1, 0.5 gives about
// 1.98 and 1 gives 100.
float CameraPass::LinearDepth(float d) const {
  const float n = std::max(1e-4f, cam.nearClipPlane), f = cam.effectiveFarClip();
  if (cam.orthographic) return n + d * (f - n);
  const float z = d * 2 - 1;
  return 2 * n * f / (f + n - z * (f - n));
}

// The fade level is stored in the flare, not per camera, so two calls with updateFade in one frame
// advance it twice. Leaves dev.sprite current, blending on and culling off.
void CameraPass::DrawFlares(bool updateFade, GLuint resolved) {
  auto& scene = world.Ext<RenderScene>();
  if (scene.flares.empty()) return;
  const float dt = world.time.unscaledDeltaTime();
  glUseProgram(dev.sprite.id);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Added light, weighted by the glow picture's alpha: its colour is white right out to
  // the corners and only the alpha falls off, so adding the colour alone would paint
  // a hard-edged square.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(std::max(1, viewport.w));
  for (LensFlare* fl : scene.flares) {
    if (!fl->isActiveAndEnabled()) continue;
    const Vec3 pos = fl->transform().position();
    bool visible = fl->brightness > 0;
    if (const Light* l = fl->gameObject().GetComponent<Light>(); l && !l->enabled()) visible = false;
    const Vec4 clip = viewProj * Vec4(pos, 1);
    // The point is at or behind the camera; dividing by such a w would mirror it or blow it up.
    if (clip.w <= 1e-4f) visible = false;
    Vec3 ndc(0);
    if (visible) {
      ndc = Vec3(clip) / clip.w;
      if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1 || ndc.z > 1) visible = false;
    }
    if (visible && hasDepth) {
      // Something drawn nearer than the flare (with a little room for its own lamp) hides it.
      const int px = viewport.x + static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.z));
      // For a viewport 600 high that starts at 0, ndc.y = -0.5 gives 0.25 * 600 = 150.
      const int py = viewport.y + static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.w));
      float d = 1;
      // Multisampled pixels cannot be read: read the resolved copy.
      if (resolved) glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
      // An ndc of exactly 1 lands one pixel past the edge, hence the clamp. The read waits for the
      // GPU to finish earlier drawing, so it is done only for flares still thought visible.
      glReadPixels(std::clamp(px, 0, targetSize.x - 1), std::clamp(py, 0, targetSize.y - 1), 1, 1, GL_DEPTH_COMPONENT,
                   GL_FLOAT, &d);
      if (resolved) glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
      // Measured along the view axis to match LinearDepth; the straight-line distance grows
      // towards the screen edges.
      const float flareDist = glm::dot(pos - camPos, camFwd);
      // A depth of 1 means nothing was drawn there. For a flare at 20 the room is 0.25 + 0.2 =
      // 0.45, so only something nearer than 19.55 hides it.
      if (d < 1 && LinearDepth(d) < flareDist - (0.25f + 0.01f * flareDist)) visible = false;
    }
    float vis = fl->visibility();
    if (updateFade) {
      const float target = visible ? 1.0f : 0.0f;
      // A full fade takes fadeTime seconds: with 0.5 s, a frame of 0.1 s moves the level by 0.2. A
      // fade time of zero or less switches at once.
      vis = fl->fadeTime > 0 ? MoveTowards(vis, target, dt / fl->fadeTime) : target;
      fl->SetVisibility(vis);
    }
    if (!visible || vis <= 0) continue;
    const float b = std::max(0.0f, fl->brightness);
    // Dividing the width by the aspect keeps the flare square in pixels: at an aspect of 2, a half
    // height of 0.2 goes with a half width of 0.1.
    const float hh = fl->size * b, hw = hh / std::max(1e-3f, aspect);
    const Color c = fl->color;
    // Brightness counts twice, in the size above and in the colour here.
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

// Copies the viewport into dev.scratch and draws it back through the lookup texture, since a
// target cannot be sampled while it is being drawn into.
void CameraPass::Grade(GLuint resolved) {
  const ColorGrading* cg = cam.gameObject().GetComponent<ColorGrading>();
  if (!cg || !cg->enabled() || !cg->lookupTexture || cg->contribution <= 0) return;
  const GLuint lut = cg->lookupTexture->glId();
  if (!lut) return;
  // Binds its own framebuffer when it has to rebuild, so it comes before the binds below.
  dev.scratch.Ensure({viewport.z, viewport.w}, false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved ? resolved : fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dev.scratch.fbo);
  // The scissor also cuts blits, and a rectangle placed for the camera's viewport would not fit a
  // copy that starts at 0, 0. It is switched on again afterwards whatever it was before.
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
  // Stays set on the lookup texture itself. Clamping keeps samples at one end of the strip from
  // blending with the other end.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glUniform4f(p.U("uSrcRect"), 0, 0, 1, 1);
  glUniform1i(p.U("uUseLut"), 1);
  // The height is the number of blue slices: a strip of 1024 x 32 sends 32.
  glUniform1f(p.U("uLutSize"), static_cast<float>(cg->lookupTexture->height()));
  glUniform1f(p.U("uContribution"), cg->contribution);
  dev.DrawFullscreen();
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

// Rebuilds the list from the active lights with a positive intensity. Entries keep a pointer to
// their Light, so the list must not outlive the lights.
void GatherLights(FrameState& st, const RenderScene& scene) {
  st.lights.clear();
  for (const Light* l : scene.lights) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
    const Transform& t = l->transform();
    // Half the cone angle, stored as a cosine: a spot angle of 60 degrees gives cos(30) = 0.866.
    const float half = Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    st.lights.push_back({l, l->type, t.position(), t.forward(), Rgb(l->color) * l->intensity, std::max(0.0f, l->range),
                         std::cos(half), l->cullingMask});
  }
}

// Keeps one posed mesh per renderer in st.skins. Returns null when the renderer has no shared
// mesh.
Mesh* SkinnedMesh(FrameState& st, SkinnedMeshRenderer& r) {
  SkinEntry* e = nullptr;
  for (SkinEntry& s : st.skins)
    if (s.renderer.get() == &r) e = &s;
  if (!e) {
    // The entry starts without a source, so the copy below runs the first time. The mesh is held
    // by pointer, so addresses already handed out stay valid when st.skins grows.
    st.skins.push_back({Ref<SkinnedMeshRenderer>(&r), std::make_unique<Mesh>("Skinned"), -1, nullptr, 0});
    e = &st.skins.back();
  }
  if (!r.sharedMesh) return nullptr;
  // A second request in the same frame gets the mesh as first posed, without skinning again.
  if (e->frame == st.frame) return e->mesh.get();
  Mesh& out = *e->mesh;
  const Mesh& src = *r.sharedMesh;
  // UVs, colours and triangles do not change with the pose, so they are copied only when the
  // source mesh or its version changes.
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
  // Device::Upload sends a mesh again only when its version has changed, so without this mark the
  // old pose would stay on screen.
  out.MarkModified();
  e->frame = st.frame;
  return &out;
}

}  // namespace eng::render_detail
