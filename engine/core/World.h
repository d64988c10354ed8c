#pragma once
// The world: every scene object, the frame loop in its fixed order, routines and
// delayed calls, scenes and the facilities (physics, audio, render...) plugged in as
// extensions. The frame order is written down once, in World::Frame (docs/frame.md).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace eng {

// A facility's per-world state (the physics world, the audio mixer, the renderer).
class Extension {
 public:
  virtual ~Extension() = default;
};

// Points in the frame where facilities run, in this order.
enum class Phase {
  Input,      // 1. devices or the scripted source are polled
  Physics,    // 2. inside each fixed step, after components' FixedUpdate
  Animation,  // 5. animation, then inverse kinematics (by hook order)
  Audio,      // 7. listener and sources follow their objects
  Render,     // 8. cameras by depth, then canvases
};

// Per-class execution order: lower runs first within every pass (Start included).
class ExecutionOrder {
 public:
  template <class T> static void Set(int order) { Set(std::type_index(typeid(T)), order); }
  static void Set(std::type_index type, int order);
  static int Get(std::type_index type);
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that single-instance getters and Find search.
  static World* Current();
  void MakeCurrent();

  Time time;
  Layers layers;
  Services services;

  // --- Objects -----------------------------------------------------------------------
  // Creates an object in the scene being built, or the active scene.
  GameObject* CreateObject(std::string name);
  // Builds the resource at `path` and places its root; nullptr (with a log line) when
  // no resource has that path.
  GameObject* Instantiate(const std::string& path);
  GameObject* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  void Destroy(GameObject* go, float delaySeconds = 0);
  void Destroy(Component* c);
  // Keeps the object's root and its whole tree across scene changes. An object always
  // belongs to its parent's scene, so a child given to a kept tree later is kept too.
  void DontDestroyOnLoad(GameObject* go);

  // Search the loaded scenes. Find and FindWithTag see active objects only.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  size_t objectCount() const { return objects_.size(); }

  // Objects created inside a build scope get Awake/OnEnable when the outermost scope
  // ends, after the whole tree and its fields are in place (prefab instantiation).
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();

   private:
    World& w_;
  };

  // --- Frame ---------------------------------------------------------------------------
  // The clock defaults to a manual clock (tests); the app sets a steady one.
  void SetClock(Clock* clock);
  ManualClock& manualClock() { return manualClock_; }
  // Runs one frame by the clock.
  void Frame();
  // Advances the manual clock by `seconds` and runs one frame.
  void Step(double seconds);
  void RunFrames(int frames, double secondsPerFrame = 1.0 / 60.0);
  // Upper bound of fixed steps in one frame.
  int maxFixedStepsPerFrame = 8;

  using HookId = uint64_t;
  HookId AddHook(Phase phase, int order, std::function<void()> fn);
  void RemoveHook(HookId id);

  template <class T> T& Ext();
  template <class T> T* FindExt() const;

  // Bumped whenever the shape of the scene changes: a parent, a sibling order, a
  // component added or destroyed (or its destruction asked for), a component enabled or
  // disabled, an object activated or deactivated. Lookups that walk the hierarchy (the
  // interface's canvas of a graphic, its draw order) cache their answer against it.
  uint64_t structureVersion() const { return structureVersion_; }
  void TouchStructure() { ++structureVersion_; }

  // The watched transforms (Transform::Watch) moved since the last call, each once;
  // `out` is replaced. One reader: the physics world.
  void TakeMovedTransforms(std::vector<Transform*>& out);

  // --- Scenes ----------------------------------------------------------------------------
  // Queued; run at the end of frames in order. Loading an unknown scene, additively
  // loading a loaded one, or loading one that is already being loaded is refused with
  // a log line (the operation reports done and !ok()).
  AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  AsyncOperationPtr UnloadSceneAsync(const std::string& name);
  // Loads and activates at once (app start-up and tests).
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* GetSceneByName(const std::string& name) const;
  Scene* activeScene() const { return activeScene_; }
  bool SetActiveScene(Scene* s);
  int sceneCount() const;  // loaded scenes, not counting the persistent one
  Scene* GetSceneAt(int i) const;
  std::vector<GameObject*> RootObjects(const Scene* s) const;
  bool pendingSceneOperations() const { return !sceneOps_.empty(); }

  // --- Routines and delayed calls (Component's front end uses these) -----------------------
  RoutineHandle StartRoutine(Component& owner, const std::string& name, Routine routine);
  void StopRoutines(Component& owner, const std::string* name);  // nullptr: all of them
  void StopRoutine(RoutineHandle h);
  size_t runningRoutines() const;
  void Invoke(Component& target, const std::string& name, double delay);
  void CancelInvoke(Component& target, const std::string* name);
  bool IsInvoking(const Component& target, const std::string& name) const;

  // Runs `f`, catching a missing reference or other error so that only this callback
  // ends; logs once per site.
  template <class F> void Guard(const Component* c, const char* what, F&& f);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct RoutineEntry;
  struct InvokeEntry;
  struct SceneOp {
    enum Kind { Load, Unload } kind = Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    AsyncOperationPtr op;
    Scene* staged = nullptr;
    int stage = 0;
  };
  struct Hook {
    HookId id;
    Phase phase;
    int order;
    std::function<void()> fn;
  };

  void OnAttached(GameObject& go, Component& c);
  bool ShouldDefer(const GameObject& go) const;
  void AwakeComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void ActivateDeferred(std::vector<Ref<GameObject>>& list);
  void OnHierarchyActiveChanged(GameObject& go, bool nowActive);
  void RunHooks(Phase phase);
  void RunStarts();
  // The order of every pass over components, Start included: execution order, then
  // creation.
  static bool RunsBefore(const Component* a, const Component* b);
  // Puts `v` in RunsBefore order and drops its nulls, where v[0, sorted) is in order
  // already and the rest was appended since: the new entries are sorted and merged in,
  // so a component added to a large scene costs a pass over the list, not a full sort.
  // `sorted` becomes v.size().
  static void SortAppended(std::vector<Component*>& v, size_t& sorted);
  void PrepareDispatch();
  // One pass of a frame callback over the components that have one (`pass` is its
  // Component::k...Pass bit).
  template <class F> void Dispatch(const char* what, uint8_t pass, F&& call);
  std::vector<Component*>& PassList(uint8_t pass);
  // Nulls a component's entry in the pass being dispatched, if any (it is destroyed).
  void ForgetInPass(const Component* c);
  void ResumeRoutines(WaitKind kind);
  void Resume(RoutineEntry& e);
  void RunInvokes();
  void ProcessDestroys(bool all = false);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ForgetUnstarted(Component* c);
  void ProcessSceneOps();
  Scene* NewScene(const std::string& name);
  void ActivateScene(Scene* s, LoadSceneMode mode);
  void UnloadSceneNow(Scene* s);
  // Puts `go` and its whole subtree in scene `s` (a child always shares its root's scene).
  void MoveToScene(GameObject& go, Scene* s);
  Scene* PersistentScene();
  void LogGuarded(const Component* c, const char* what, const char* msg);

  Clock* clock_;
  ManualClock manualClock_;
  double lastClock_ = -1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> comps_;  // every component, sorted by (execution order, creation)
  bool compsDirty_ = false;
  size_t compsSorted_ = 0;  // comps_[0, compsSorted_) is in order (SortAppended)
  // For each frame callback (fixed step, update, late update), the started components
  // of comps_ that may have work in it, in the same order: the others cost nothing in
  // that pass. Rebuilt when comps_ changes or a component starts; an entry found empty
  // in a pass is nulled, and dropped before the next pass.
  std::vector<Component*> fixedPass_, updatePass_, latePass_;
  bool passesStale_ = false;
  bool passNulls_ = false;
  std::vector<Component*>* dispatching_ = nullptr;  // the pass list being walked
  // The components whose Start has not run, sorted like comps_ before each Start pass;
  // entries of destroyed ones are nulled, those started are nulled as they start.
  std::vector<Component*> unstarted_;
  bool unstartedDirty_ = false;
  size_t unstartedSorted_ = 0;
  // Set wherever a component may have become able to start (added, awoken, enabled, its
  // object activated); a Start pass clears it, so frames in which none of that happened
  // skip the list (in a city most of it is switched-off screens that wait for good).
  bool startsDue_ = true;
  uint64_t nextSeq_ = 1;
  uint64_t structureVersion_ = 1;
  std::vector<Transform*> movedTransforms_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* buildTarget_ = nullptr;   // a scene whose builder is running
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> scopeDeferred_;
  std::unordered_map<const Scene*, std::vector<Ref<GameObject>>> sceneDeferred_;
  std::deque<std::unique_ptr<SceneOp>> sceneOps_;
  int nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  uint64_t nextInvokeSeq_ = 1;

  struct PendingDestroy {
    Ref<GameObject> go;
    double due;
  };
  std::vector<PendingDestroy> delayedDestroys_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;

  std::vector<Hook> hooks_;
  HookId nextHookId_ = 1;
  std::unordered_map<std::type_index, std::unique_ptr<Extension>> ext_;
  std::vector<std::type_index> extOrder_;
  bool tearingDown_ = false;
};

// --- Single instances ------------------------------------------------------------------
// Get() returns the cached instance, or when it is empty searches the loaded scenes
// for an active T, caches and returns it (nullptr when there is none). Never creates one.
template <class T> class SingleInstance {
 public:
  static T* Get() {
    if (T* t = cache_.get()) return t;
    World* w = World::Current();
    if (!w) return nullptr;
    cache_ = w->FindObjectOfType<T>();
    return cache_.get();
  }
  // For classes that store themselves when created or enabled.
  static void Set(T* t) { cache_ = t; }
  static T* Cached() { return cache_.get(); }

 private:
  static inline Ref<T> cache_;
};

// --- Templates --------------------------------------------------------------------------
template <class T> T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& go : objects_) {
    if (go->destroyRequested() || !go->scene_ || !go->scene_->isLoaded()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components_) {
      if (c->destroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (includeInactive || c->enabled()) return t;
      }
    }
  }
  return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& go : objects_) {
    if (go->destroyRequested() || !go->scene_ || !go->scene_->isLoaded()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components_)
      if (!c->destroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T> T& World::Ext() {
  const std::type_index key(typeid(T));
  auto it = ext_.find(key);
  if (it != ext_.end()) return static_cast<T&>(*it->second);
  auto p = std::make_unique<T>(*this);
  T& ref = *p;
  ext_.emplace(key, std::move(p));
  extOrder_.push_back(key);
  return ref;
}

template <class T> T* World::FindExt() const {
  auto it = ext_.find(std::type_index(typeid(T)));
  return it == ext_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class F> void World::Guard(const Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogGuarded(c, what, e.what());
  }
}

}  // namespace eng
