// The world's scene-wide lighting settings and the stack of lighting scenes.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneLighting.h"

namespace eng {

namespace {

// The ambient, reflection and fog values that a lighting scene replaces, between any two
// holders of them (the world's settings, a lighting scene, the saved values).
template <class From, class To>
void CopyLighting(const From& f, To& t) {
  t.ambientLight = f.ambientLight;
  t.ambientIntensity = f.ambientIntensity;
  t.reflectionIntensity = f.reflectionIntensity;
  t.fog = f.fog;
  t.fogMode = f.fogMode;
  t.fogColor = f.fogColor;
  t.fogDensity = f.fogDensity;
  t.fogStartDistance = f.fogStartDistance;
  t.fogEndDistance = f.fogEndDistance;
}

// Settings that a lighting scene replaces, as they were before the first one came.
struct LightingStack final : Extension {
  explicit LightingStack(World&) {}
  std::vector<SceneLighting*> active;  // oldest first
  Color ambientLight;
  float ambientIntensity = 1, reflectionIntensity = 1;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor;
  float fogDensity = 0, fogStartDistance = 0, fogEndDistance = 0;
  MaterialPtr skybox;
  Ref<Light> sun;

  void Save(const RenderSettings& s) {
    CopyLighting(s, *this);
    skybox = s.skybox;
    sun = s.sun;
  }
  void Restore(RenderSettings& s) const {
    CopyLighting(*this, s);
    s.skybox = skybox;
    s.sun = sun;
  }
};

template <class T>
T& CurrentExt() {
  if (World* w = World::Current()) return w->Ext<T>();
  // No world yet: a detached instance, so callers never crash before start-up.
  static T detached;
  return detached;
}

}  // namespace

RenderSettings& RenderSettings::Get() { return CurrentExt<RenderSettings>(); }
LightmapSettings& LightmapSettings::Get() { return CurrentExt<LightmapSettings>(); }

void SceneLighting::ApplyTo(RenderSettings& s) const {
  CopyLighting(*this, s);
  if (skybox) s.skybox = skybox;
  if (sun) s.sun = sun;
}

void SceneLighting::OnEnable() {
  auto& st = world().Ext<LightingStack>();
  auto& rs = world().Ext<RenderSettings>();
  if (st.active.empty()) st.Save(rs);
  std::erase(st.active, this);
  st.active.push_back(this);
  ApplyTo(rs);
}

void SceneLighting::OnDisable() {
  auto* st = world().FindExt<LightingStack>();
  if (!st) return;
  const bool wasTop = !st->active.empty() && st->active.back() == this;
  std::erase(st->active, this);
  if (!wasTop) return;
  auto& rs = world().Ext<RenderSettings>();
  // Back to the values before any lighting scene, then the latest one still here.
  st->Restore(rs);
  for (SceneLighting* l : st->active) l->ApplyTo(rs);
}

}  // namespace eng
