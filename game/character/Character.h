#pragma once
// The on-foot movement component of the player's character object (beside its
// character controller and animator). The game controller keeps a reference to it
// and switches it off while the rider is on the motorbike. Its movement (input,
// acceleration, gravity, jumping, turning) and its animation-event operations belong
// to the on-foot character and are added to this class.
#include "engine/core/Component.h"

namespace OstrikCharacter {

class Character : public eng::Component {
 public:
  bool DanceOff = false;     // while true the movement step is skipped (dancing)
  bool dancecontrol = true;  // false while inside the motorbike's outside mounting point
};

}  // namespace OstrikCharacter
