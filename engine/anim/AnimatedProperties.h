#pragma once
// Component properties that clips may animate, by name. Built in: "Light.enabled",
// "Light.intensity", "Renderer.enabled" (any renderer), "LensFlare.enabled" and
// "LensFlare.brightness"; a switch is on above 0.5, and every component of that kind
// on the target object follows. A facility may register more. A clip track naming a
// property that nobody registered is skipped with one log line.
#include <functional>
#include <string>

namespace eng {

class GameObject;

class AnimatedProperties {
 public:
  // Receives the object the track addresses and the sampled (and blended) value.
  using Setter = std::function<void(GameObject& target, float value)>;
  static void Register(const std::string& property, Setter setter);
  static const Setter* Find(const std::string& property);
};

}  // namespace eng
