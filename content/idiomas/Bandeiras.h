#pragma once
// The flags of the 18 languages, drawn in code as small pictures (3:2, simplified
// where a real flag has fine detail), in the order of SetLanguages' choice numbers.
#include <array>

#include "engine/ui/Sprite.h"
#include "game/ui/SetLanguages.h"

namespace content::idiomas {

// Made on first use and kept for the process.
const std::array<eng::ui::SpritePtr, SetLanguages::kIdiomas>& Bandeiras();

}  // namespace content::idiomas
