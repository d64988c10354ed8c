#pragma once
// The input side of the on-foot character: the character's movement step calls these
// once per frame, in this order: OnInputUpdate, OnBeforeCharacterMoved (which sets the
// control rotation, movement input and jump input on the character), then, after the
// move, OnAfterCharacterMoved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace OstrikCharacter {

class Character;

class Controller : public eng::Component {
 public:
  // Finds the character on the same object (run when the component is created).
  virtual void Init();
  virtual void OnInputUpdate() = 0;
  virtual void OnBeforeCharacterMoved() = 0;
  virtual void OnAfterCharacterMoved() = 0;

  void Awake() override { Init(); }

 protected:
  eng::Ref<Character> _character;
};

}  // namespace OstrikCharacter
