#pragma once
// The rider's body: five body meshes (skins) made for the one skeleton, and the outfit
// textures of each skin. Every mesh maps its parts into the same texture layout (a
// 4 x 4 grid of cells: skin, hair, jacket, sleeves, forearms, gloves, trousers,
// boots...), so any outfit texture fits any skin; the skin tone is in the textures.
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content::rider {

// Body mesh of `skin` (0..4; others give skin 0), in the rig root's axes, with bone
// weights naming the skeleton's bones in their enum order and one bind pose per bone.
eng::MeshPtr BuildBodyMesh(int skin);

// Outfit `outfit` (0..6) of `skin` (0..4); out-of-range values give 0.
eng::TexturePtr BuildOutfitTexture(int skin, int outfit);

}  // namespace content::rider
