/*
 * Sets a frame rate target on creation and lets a button switch the world's time scale between
 * normal and slow.
 */
#include "game/character/TestHelper.h"

#include "engine/core/World.h"
#include "engine/kits/TouchInput.h"

namespace OstrikCharacter {

void TestHelper::Awake() { world().time.targetFrameRate = _targetFrameRate; }

void TestHelper::Update() {
  if (eng::touch::GetButtonDown("Slow Motion")) ToggleSlowMotion();
}

void TestHelper::ToggleSlowMotion() {
  float& scale = world().time.timeScale;
  // Any scale other than exactly 1, a stopped 0 included, goes back to 1.
  scale = scale == 1.0f ? _slowMotion : 1.0f;
}

}  // namespace OstrikCharacter
