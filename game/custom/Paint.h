#pragma once
// Paintable materials: a part is painted on its renderer's own material copy found by
// exact name ("CorMoto (Instance)", "CorRoda (Instance)", "CorCapacete (Instance)"...).
// A paint is the main colour plus the shader floats "_Glossiness" and "_Metallic".
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class RendererComponent;
}

// Sets the main colour, then "_Glossiness", then "_Metallic" of the first of the
// renderer's copies named `material`. Returns false (changing nothing) when the
// renderer is missing or has no such copy.
bool PaintMaterial(eng::RendererComponent* renderer, std::string_view material, const eng::Color& color,
                   float glossiness, float metallic);
