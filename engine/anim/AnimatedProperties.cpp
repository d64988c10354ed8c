#include "engine/anim/AnimatedProperties.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/RendererComponent.h"

namespace eng {

namespace {

// The properties of the rendering components that clips may drive (lamps blinking,
// parts shown and hidden). A switch is on above one half; every component of that
// kind on the target object follows.
template <class T> void Switch(GameObject& go, float v) {
  for (T* c : go.GetComponents<T>()) c->SetEnabled(v > 0.5f);
}

std::unordered_map<std::string, AnimatedProperties::Setter> BuiltIn() {
  std::unordered_map<std::string, AnimatedProperties::Setter> t;
  t["Light.enabled"] = [](GameObject& go, float v) { Switch<Light>(go, v); };
  t["Light.intensity"] = [](GameObject& go, float v) {
    for (Light* l : go.GetComponents<Light>()) l->intensity = v;
  };
  t["Renderer.enabled"] = [](GameObject& go, float v) { Switch<RendererComponent>(go, v); };
  t["LensFlare.enabled"] = [](GameObject& go, float v) { Switch<LensFlare>(go, v); };
  t["LensFlare.brightness"] = [](GameObject& go, float v) {
    for (LensFlare* f : go.GetComponents<LensFlare>()) f->brightness = v;
  };
  return t;
}

std::unordered_map<std::string, AnimatedProperties::Setter>& Table() {
  static std::unordered_map<std::string, AnimatedProperties::Setter> table = BuiltIn();
  return table;
}

}  // namespace

void AnimatedProperties::Register(const std::string& property, Setter setter) {
  Table()[property] = std::move(setter);
}

const AnimatedProperties::Setter* AnimatedProperties::Find(const std::string& property) {
  auto it = Table().find(property);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace eng
