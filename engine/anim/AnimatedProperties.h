#pragma once
// Component properties that clips may animate, by name. A facility registers a setter
// for each property it lets clips drive (the renderer, say, "Light.enabled", which
// switches the light component on the target object when the value is above 0.5).
// A clip track naming a property that nobody registered is skipped with one log line.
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
