/*
 * Moves one material's texture by an offset computed from game time, through the renderer that
 * Start looks up and Update reads.
 */
#include "game/flow/texturescrolling.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"

void texturescrolling::Start() { scrollRenderer = gameObject().GetComponent<eng::RendererComponent>(); }

void texturescrolling::Update() {
  const auto& mats = scrollRenderer->materials();
  if (static_cast<int>(mats.size()) <= kSlot || !mats[kSlot]) {
    eng::LogOnce("texturescrolling:" + gameObject().name,
                 "texture scrolling '" + gameObject().name + "': the renderer has no material " + std::to_string(kSlot));
    return;
  }
  // Offsets repeat every whole texture: wrapped, the offset keeps its precision however
  // long the game runs.
  const double offset = world().time.time() * static_cast<double>(scrollSpeed);
  // At 3.5 s and speed 0.5 the product 1.75 becomes 0.75. A negative speed also lands in range, as
  // floor rounds down: -0.25 becomes 0.75.
  mats[kSlot]->SetMainTextureOffset({0, eng::Repeat(static_cast<float>(offset - std::floor(offset)), 1.0f)});
}
