/*
 * Resolves shader names against a fixed table that lives until the program exits, so callers may
 * keep the returned pointers.
 */
#include "engine/render/Shader.h"

#include <array>

#include "engine/core/Log.h"

namespace eng {

const Shader* Shader::Find(std::string_view name) {
  // "Standard" must stay first: the fallback for unknown names returns entry 0.
  static const std::array<Shader, 6> kShaders = {
      Shader("Standard", ShaderKind::Standard),        Shader("Unlit", ShaderKind::Unlit),
      Shader("Additive", ShaderKind::Additive),        Shader("Particles", ShaderKind::Particles),
      Shader("Skybox/Procedural", ShaderKind::Skybox), Shader("Projector", ShaderKind::Projector)};
  for (const Shader& s : kShaders)
    if (s.name() == name) return &s;
  LogOnce("shader:" + std::string(name), "no shader named '" + std::string(name) + "'; using Standard");
  return &kShaders[0];
}

}  // namespace eng
