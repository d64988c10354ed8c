#pragma once
// The player template "Player/Piloto": the character object with the character holder,
// its capsule controller, the on-foot movement component and the animator; the rider's
// rig (bones, skinned body with its five skins and their outfits, limb targets and
// constraints); the helmet models, each with its helmet component, under the head;
// the two on-foot camera points and the blob-shadow projector.
//
// The object's origin is the point between the feet on the ground.
#include <string>

#include "engine/core/World.h"

namespace content::player {

inline constexpr const char* kPlayerName = "Piloto";  // the spawner's `nomePlayer`
inline constexpr int kHelmetCount = 4;
inline constexpr int kHelmetSkins = 4;  // skin 0 is the plain paint

eng::GameObject* BuildPlayer(eng::World& world);

// Registers "Player/Piloto".
void RegisterPlayer();

}  // namespace content::player
