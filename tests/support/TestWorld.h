#pragma once
// A headless world for game tests and the ride test: builds the registered scenes
// without a window or sound device, runs frames on a driven clock with a scripted
// input source, and finds objects and components by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace testsupport {

class TestWorld {
 public:
  TestWorld();
  ~TestWorld();

  eng::World& world() { return *world_; }
  eng::ScriptedInput& input() { return *input_; }

  // Loads a registered scene (content::RegisterAll() has run) and activates it now.
  bool Load(const std::string& scene);
  // Runs frames of `dt` seconds (a 60 Hz frame by default) for `seconds` in total.
  void Run(double seconds, double dt = 1.0 / 60.0);
  void Frames(int n, double dt = 1.0 / 60.0) { world_->RunFrames(n, dt); }

  // Holds or releases a key in the scripted input from the next frame on.
  void Hold(eng::Key k, bool down = true) { input_->next.Set(k, down); }
  void ReleaseAll() { input_->next = eng::InputState{}; }
  // A key pressed for one frame and released for the next, as a quick tap.
  void Tap(eng::Key k) {
    Hold(k);
    Frames(1);
    Hold(k, false);
    Frames(1);
  }

  eng::GameObject* Find(const std::string& name) const;  // active objects, by name or root path
  // Any object by name, active or not, in loaded scenes.
  eng::GameObject* FindAny(const std::string& name) const;
  // True when the object exists and is active in the hierarchy.
  bool Shown(const std::string& name) const {
    const eng::GameObject* g = FindAny(name);
    return g && g->activeInHierarchy();
  }
  template <class T> T* Get() const { return world_->FindObjectOfType<T>(true); }

 private:
  std::unique_ptr<eng::World> world_;
  std::shared_ptr<eng::ScriptedInput> input_;
};

}  // namespace testsupport
