#pragma once
// Feeds the character's animator after each move: "HorizontalSpeed" (share of the top
// speed), "VerticalSpeed" (-1 falling at jump speed .. 1 rising at it, unclamped) and
// "IsGrounded", from what the capsule actually achieved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

namespace OstrikCharacter {

class Character;

// Hashes of the animator parameter names, computed once on first use.
struct CharacterAnimatorParameters {
  static const int HorizontalSpeedHash;
  static const int VerticalSpeedHash;
  static const int IsGroundedHash;
};

class CharacterAnimator : public eng::Component {
 public:
  void Awake() override;
  void UpdateState();

 private:
  eng::Ref<eng::Animator> _animator;
  eng::Ref<Character> _character;
};

}  // namespace OstrikCharacter
