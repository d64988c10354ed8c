#pragma once
// The car side's character: the rider's rig and body under a "Visual" holder (the
// first child, which getting out of the car shows), a capsule moved by the third-person
// kit, the car-side input, and its clothes: six categories of three clothing pieces each
// (hair or cap, shirt, trousers, glasses, gloves, shoes), skinned to the rig's bones and
// dressed by CustomizacaoPersonagem with four shared textures.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

class CustomizacaoPersonagem;
class ThirdPersonInput;
namespace eng {
class TwoBoneIK;
}
namespace eng::thirdperson {
class ThirdPersonUserControl;
}

namespace content::carside {

inline constexpr int kPecasPorCategoria = 3;
inline constexpr int kTexturasRoupa = 4;

struct CarSideCharacter {
  eng::GameObject* root = nullptr;    // tagged "Player"
  eng::GameObject* visual = nullptr;  // first child: rig, body and clothes
  eng::GameObject* camPlayer01 = nullptr;
  eng::GameObject* camPlayer02 = nullptr;
  eng::GameObject* shadow = nullptr;  // "CastShadowCharacter"
  eng::GameObject* handIKL = nullptr;
  eng::GameObject* handIKR = nullptr;
  eng::TwoBoneIK* handConstraintL = nullptr;  // the hands onto their targets (weight 0: off)
  eng::TwoBoneIK* handConstraintR = nullptr;
  CustomizacaoPersonagem* dress = nullptr;
  ThirdPersonInput* input = nullptr;
  eng::thirdperson::ThirdPersonUserControl* control = nullptr;
};

CarSideCharacter BuildCarSideCharacter(eng::World& w, eng::Vec3 position, eng::GameObject* personCamera);

}  // namespace content::carside
