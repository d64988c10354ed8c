#pragma once
// Frame and fixed-step time, and the clock that drives it.
#include <chrono>
#include <cstdint>

namespace eng {

// Source of wall-clock seconds. The app uses the steady clock; tests drive a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double t) { now_ = t; }

 private:
  double now_ = 0;
};

class Time {
 public:
  // Inside a fixed step these give the fixed step, elsewhere the frame's values.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return inFixedStep_ ? fixedDeltaTime : unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  // Scaled seconds since the active scene was loaded.
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }
  int64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  // A frame never advances scaled time by more than this, so a stall cannot spiral
  // into an ever longer run of fixed steps.
  float maximumDeltaTime = 1.0f / 3.0f;
  // Frames per second the app paces itself to; -1 runs unpaced (or at vsync).
  int targetFrameRate = -1;

 private:
  friend class World;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, levelLoadTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0, fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace eng
