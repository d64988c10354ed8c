#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/World.h"

namespace eng {

// --- Registries --------------------------------------------------------------------------------

namespace {
std::map<std::string, SceneBuilder>& Builders() {
  static std::map<std::string, SceneBuilder> m;
  return m;
}
std::map<std::string, ResourceFactory>& Factories() {
  static std::map<std::string, ResourceFactory> m;
  return m;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }
const SceneBuilder* SceneRegistry::Find(const std::string& name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Builders()) out.push_back(k);
  return out;
}

void Resources::Register(const std::string& path, ResourceFactory factory) { Factories()[path] = std::move(factory); }
bool Resources::Exists(const std::string& path) { return Factories().count(path) != 0; }
std::vector<std::string> Resources::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Factories()) out.push_back(k);
  return out;
}
const ResourceFactory* Resources::Find(const std::string& path) {
  auto it = Factories().find(path);
  return it == Factories().end() ? nullptr : &it->second;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  return world_ ? world_->RootObjects(this) : std::vector<GameObject*>{};
}

// --- World's scene operations ---------------------------------------------------------------

Scene* World::NewScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->handle_ = nextSceneHandle_++;
  s->world_ = this;
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  return raw;
}

std::vector<GameObject*> World::RootObjects(const Scene* s) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->scene_ == s && !go->transform().parent() && !go->destroyRequested()) out.push_back(go.get());
  return out;
}

Scene* World::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->loaded_ && !s->persistent_ && s->name_ == name) return s.get();
  return nullptr;
}

void World::MoveToScene(GameObject& go, Scene* s) {
  // Components not yet awoken stay on their first scene's activation list; they wake
  // when that scene activates, as they would have without the move.
  go.scene_ = s;
  for (Transform* c : go.transform().children()) MoveToScene(c->gameObject(), s);
}

bool World::SetActiveScene(Scene* s) {
  if (!s || !s->loaded_ || s->persistent_) return false;
  activeScene_ = s;
  return true;
}

int World::sceneCount() const {
  int n = 0;
  for (auto& s : scenes_)
    if (s->loaded_ && !s->persistent_) ++n;
  return n;
}

Scene* World::GetSceneAt(int i) const {
  for (auto& s : scenes_)
    if (s->loaded_ && !s->persistent_ && i-- == 0) return s.get();
  return nullptr;
}

AsyncOperationPtr World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  auto refuse = [&](const char* why) {
    LogError("scene '{}' not loaded: {}", name, why);
    op->ok_ = false;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  };
  if (!SceneRegistry::Find(name)) return refuse("no scene has that name");
  for (auto& o : sceneOps_)
    if (o->kind == SceneOp::Load && o->name == name) return refuse("it is already being loaded");
  if (mode == LoadSceneMode::Additive && GetSceneByName(name)) {
    // Unless something queued before it takes the loaded one away: an unload of it, or
    // a single load, which replaces every scene (a scene reloaded over itself asks for
    // its additive scenes while the old ones are still there). The load runs after it.
    bool replaced = false;
    for (auto& o : sceneOps_)
      if ((o->kind == SceneOp::Unload && o->name == name) ||
          (o->kind == SceneOp::Load && o->mode == LoadSceneMode::Single))
        replaced = true;
    if (!replaced) return refuse("it is already loaded");
  }
  auto s = std::make_unique<SceneOp>();
  s->kind = SceneOp::Load;
  s->name = name;
  s->mode = mode;
  s->op = op;
  sceneOps_.push_back(std::move(s));
  return op;
}

AsyncOperationPtr World::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  bool pendingLoad = false;
  for (auto& o : sceneOps_)
    if (o->kind == SceneOp::Load && o->name == name) pendingLoad = true;
  if (!pendingLoad && !GetSceneByName(name)) {
    LogError("scene '{}' not unloaded: it is not loaded", name);
    op->ok_ = false;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  auto s = std::make_unique<SceneOp>();
  s->kind = SceneOp::Unload;
  s->name = name;
  s->op = op;
  sceneOps_.push_back(std::move(s));
  return op;
}

bool World::LoadScene(const std::string& name, LoadSceneMode mode) {
  const SceneBuilder* b = SceneRegistry::Find(name);
  if (!b) {
    LogError("scene '{}' not loaded: no scene has that name", name);
    return false;
  }
  if (mode == LoadSceneMode::Additive && GetSceneByName(name)) {
    LogError("scene '{}' not loaded: it is already loaded", name);
    return false;
  }
  Scene* s = NewScene(name);
  Scene* prevTarget = buildTarget_;
  buildTarget_ = s;
  Guard(nullptr, "scene builder", [&] { (*b)(*this); });
  buildTarget_ = prevTarget;
  ActivateScene(s, mode);
  return true;
}

void World::ActivateScene(Scene* s, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    std::vector<Scene*> old;
    for (auto& o : scenes_)
      if (o.get() != s && o->loaded_ && !o->persistent_) old.push_back(o.get());
    for (Scene* o : old) UnloadSceneNow(o);
  }
  s->loaded_ = true;
  if (mode == LoadSceneMode::Single || !activeScene_) {
    activeScene_ = s;
    time.levelLoadTime_ = time.time_;
  }
  auto it = sceneDeferred_.find(s);
  if (it != sceneDeferred_.end()) {
    auto list = std::move(it->second);
    sceneDeferred_.erase(it);
    ActivateDeferred(list);
  }
}

namespace {
constexpr int kMaxUnloadPasses = 8;
}  // namespace

void World::UnloadSceneNow(Scene* s) {
  // Every object of the scene goes with its subtree: none may outlive the scene it
  // points at. A child shares its parent's scene, so these are the scene's roots; one
  // under another scene's object would go as well. In passes, because an OnDisable or
  // OnDestroy may make objects in the scene that is going.
  for (int pass = 0;; ++pass) {
    std::vector<GameObject*> tops;
    for (auto& go : objects_) {
      const Transform* p = go->transform().parent();
      if (go->scene_ == s && (!p || p->gameObject().scene_ != s)) tops.push_back(go.get());
    }
    if (tops.empty()) break;
    if (pass == kMaxUnloadPasses) {
      // Objects that keep making objects as they go: they are left out of every scene.
      LogError("scene '{}': objects made while it unloads keep making more; {} left out of every scene", s->name_,
               tops.size());
      for (auto& go : objects_)
        if (go->scene_ == s) go->scene_ = nullptr;
      break;
    }
    for (GameObject* t : tops) Destroy(t);
    ProcessDestroys();
  }
  s->loaded_ = false;
  sceneDeferred_.erase(s);
  if (activeScene_ == s) {
    activeScene_ = nullptr;
    for (auto& o : scenes_)
      if (o.get() != s && o->loaded_ && !o->persistent_) {
        activeScene_ = o.get();
        break;
      }
  }
  // Objects can no longer point at it; drop the scene itself.
  std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

void World::ProcessSceneOps() {
  if (sceneOps_.empty()) return;
  SceneOp& op = *sceneOps_.front();
  if (op.kind == SceneOp::Unload) {
    if (Scene* s = GetSceneByName(op.name)) UnloadSceneNow(s);
    op.op->progress_ = 1;
    op.op->done_ = true;
    sceneOps_.pop_front();
    return;
  }
  if (op.stage == 0 && op.mode == LoadSceneMode::Additive && GetSceneByName(op.name)) {
    // Loaded again since this load was queued (by a load made at once).
    LogError("scene '{}' not loaded: it is already loaded", op.name);
    op.op->ok_ = false;
    op.op->progress_ = 1;
    op.op->done_ = true;
    sceneOps_.pop_front();
    return;
  }
  if (op.stage == 0) {
    // Build the scene's objects; they stay asleep and unfindable until activation.
    const SceneBuilder* b = SceneRegistry::Find(op.name);
    op.staged = NewScene(op.name);
    Scene* prevTarget = buildTarget_;
    buildTarget_ = op.staged;
    if (b) Guard(nullptr, "scene builder", [&] { (*b)(*this); });
    buildTarget_ = prevTarget;
    op.op->progress_ = 0.9f;
    op.stage = 1;
    return;
  }
  if (!op.op->allowSceneActivation) return;
  ActivateScene(op.staged, op.mode);
  op.op->progress_ = 1;
  op.op->done_ = true;
  sceneOps_.pop_front();
}

}  // namespace eng
