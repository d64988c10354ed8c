/*
 * Asks for 60 frames per second, then runs an endless routine that divides the frames counted by
 * the real time that passed and writes the result to the label.
 */
#include "game/ui/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

void FPSCounter::Awake() { world().time.targetFrameRate = 60; }

void FPSCounter::Start() { StartRoutine("MeasureFps", MeasureFps()); }

eng::Routine FPSCounter::MeasureFps() {
  for (;;) {
    const int64_t frames = world().time.frameCount();
    const double real = world().time.realtimeSinceStartup();
    // Game time: while the game's time scale is 0 the label stops changing.
    co_await eng::WaitSeconds{frequency};
    const double elapsed = world().time.realtimeSinceStartup() - real;
    // 29 frames in 0.5 s give 58; with no real time elapsed the last figure stays, which avoids a
    // division by zero.
    if (elapsed > 0) framesPerSec_ = static_cast<int>(std::lround((world().time.frameCount() - frames) / elapsed));
    if (eng::ui::Text* t = fps.get()) t->text = std::to_string(framesPerSec_) + " fps";
  }
}
