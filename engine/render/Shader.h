#pragma once
// The shaders a material can use, found by name. Each is a fixed GL program that the
// renderer builds when a context first needs it:
//   "Standard"           lit: main colour x "_MainTex", "_Metallic" (0..1) and
//                        "_Glossiness" (0..1) shape the specular highlight and the
//                        sky reflection; lights, ambient, lightmaps, shadows and fog.
//   "Unlit"              main colour x "_MainTex", no lighting (fog still applies).
//   "Additive"           main colour x "_MainTex" added onto what is behind (glows,
//                        flares, sparks); never writes depth.
//   "Particles"          alpha-blended sprites coloured per particle.
//   "Skybox/Procedural"  a sky drawn behind everything: "_SkyTint" (zenith),
//                        "_HorizonColor", "_GroundColor", "_SunSize" (0..1, 0 hides
//                        the sun disc), "_Exposure", "_Stars" (0..1 density, for night).
//   "Projector"          multiplies what it falls on by (1 - alpha of "_MainTex" x
//                        main colour alpha): blob shadows.
#include <string>
#include <string_view>

namespace eng {

enum class ShaderKind { Standard, Unlit, Additive, Particles, Skybox, Projector };

class Shader {
 public:
  // The shader of that name; an unknown name logs once and gives "Standard".
  static const Shader* Find(std::string_view name);
  static const Shader* Standard() { return Find("Standard"); }

  const std::string& name() const { return name_; }
  ShaderKind kind() const { return kind_; }

  Shader(std::string name, ShaderKind kind) : name_(std::move(name)), kind_(kind) {}

 private:
  std::string name_;
  ShaderKind kind_;
};

}  // namespace eng
