#pragma once
// The 32 object layers: names and the collision matrix that physics consults.
#include <array>
#include <cstdint>
#include <string>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;
  // Every layer but "Ignore Raycast": the default mask of queries.
  static constexpr uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycast);

  Layers();
  int NameToLayer(const std::string& name) const;  // -1 when unknown
  const std::string& LayerToName(int layer) const;
  void SetName(int layer, std::string name);
  uint32_t GetMask(std::initializer_list<const char*> names) const;

  bool Collide(int a, int b) const;
  void SetCollide(int a, int b, bool collide);

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
};

}  // namespace eng
