#include "engine/anim/AnimatedProperties.h"

#include <unordered_map>

namespace eng {

namespace {
std::unordered_map<std::string, AnimatedProperties::Setter>& Table() {
  static std::unordered_map<std::string, AnimatedProperties::Setter> table;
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
