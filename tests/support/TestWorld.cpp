/*
 * Wraps a world that takes scripted input, so tests can load scenes, step frames and find objects
 * by name. Content and preferences are set up in the constructor, before a scene can load.
 */
#include "TestWorld.h"

#include "content/Content.h"
#include "engine/prefs/PrefStore.h"

namespace testsupport {

TestWorld::TestWorld() : world_(std::make_unique<eng::World>()), input_(std::make_shared<eng::ScriptedInput>()) {
  content::RegisterAll();
  // A store that is already open is kept, not replaced.
  if (!eng::PrefStore::isOpen()) eng::PrefStore::OpenInMemory();
  world_->Ext<eng::Input>().SetSource(input_);
}

TestWorld::~TestWorld() { world_.reset(); }

bool TestWorld::Load(const std::string& scene) { return world_->LoadScene(scene); }

void TestWorld::Run(double seconds, double dt) {
  // Rounds to the nearest frame: 0.15 s at 0.04 s is 3.75, so 4 frames run.
  const int n = static_cast<int>(seconds / dt + 0.5);
  world_->RunFrames(n, dt);
}

eng::GameObject* TestWorld::Find(const std::string& name) const { return world_->Find(name); }

eng::GameObject* TestWorld::FindAny(const std::string& name) const {
  for (int i = 0; i < world_->sceneCount(); ++i) {
    eng::Scene* s = world_->GetSceneAt(i);
    for (eng::GameObject* root : s->GetRootGameObjects()) {
      if (root->name == name) return root;
      if (eng::Transform* t = root->transform().FindDeep(name)) return &t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace testsupport
