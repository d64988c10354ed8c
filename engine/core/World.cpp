/*
 * Runs a world of objects and components through its frames. An attached component enters comps_
 * and unstarted_; RunStarts marks it started, after which PrepareDispatch sorts it into the
 * per-pass lists that Dispatch walks. Destroy marks and queues, and ProcessDestroys deletes near
 * the end of the frame. Routines and delayed calls are kept in lists of their own and resumed at
 * set points of Frame. Callbacks can change these lists while they are being walked, so entries
 * are nulled or flagged in place and removed later.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// One current world per thread; the destructor clears it only while it still points to the world
// being destroyed.
thread_local World* gCurrent = nullptr;

// Sums of frame times carry rounding; a wait of 0.1 s over five 0.02 s frames is due.
constexpr double kTimeSlack = 1e-6;

// Built on first use, so a Set made during another file's static initialisation finds a live
// table.
std::unordered_map<std::type_index, int>& OrderTable() {
  static std::unordered_map<std::type_index, int> t;
  return t;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) { OrderTable()[type] = order; }
int ExecutionOrder::Get(std::type_index type) {
  auto it = OrderTable().find(type);
  return it == OrderTable().end() ? 0 : it->second;
}

// With no operation, or one already done, the routine goes on without suspending.
bool WaitFor::await_ready() const noexcept { return !op || op->isDone(); }

// A coroutine and its owner. `ownerRaw` is only compared by address. While `running` is true the
// coroutine is on the call stack and its frame must not be destroyed: stopping it then just sets
// `finished`, and Resume frees the frame once control is back.
struct World::RoutineEntry {
  uint64_t id;
  Ref<Component> owner;
  Component* ownerRaw;
  std::string name;
  Routine::Handle h;
  bool running = false;
  bool finished = false;
};

// A call by operation name, due in scaled game time; `seq` orders calls with equal due times. A
// cancelled entry stays in the list until RunInvokes erases it.
struct World::InvokeEntry {
  Ref<Component> target;
  std::string name;
  double due;
  uint64_t seq;
  bool cancelled = false;
};


World::World() : clock_(&manualClock_) {
  lastClock_ = clock_->Now();
  MakeCurrent();
  Scene* s = NewScene("Untitled");
  // Marked loaded by hand, or ShouldDefer would hold back Awake for everything created in this
  // first scene.
  s->loaded_ = true;
  activeScene_ = s;
}

World::~World() {
  tearingDown_ = true;
  // Objects first (their OnDisable/OnDestroy may still talk to extensions), then the
  // extensions in reverse order of creation.
  for (auto& e : routines_) {
    // Coroutine frames go before the objects, so destructors of their locals run while the
    // components still exist.
    if (e->h) e->h.destroy();
    e->h = {};
  }
  routines_.clear();
  invokes_.clear();
  // Roots are collected first because DestroyNow reorders and shrinks objects_.
  std::vector<GameObject*> roots;
  for (auto& go : objects_)
    if (!go->transform().parent()) roots.push_back(go.get());
  for (GameObject* r : roots) DestroyNow(r);
  objects_.clear();
  hooks_.clear();
  for (auto it = extOrder_.rbegin(); it != extOrder_.rend(); ++it) ext_.erase(*it);
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

// The key leaves out the object's name: the same failure in many objects of one class shares one
// key. Failures without a component, such as those of frame hooks, are reported as "world".
void World::LogGuarded(const Component* c, const char* what, const char* msg) {
  const std::string cls = c ? TypeName(typeid(*c)) : "world";
  const std::string obj = c && c->owner_ ? c->owner_->name : "";
  LogOnce(cls + "|" + what + "|" + msg, "in " + cls + " on '" + obj + "' (" + what + "): " + msg);
}

// --- Objects --------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = go.get();
  raw->scene_ = buildTarget_ ? buildTarget_ : activeScene_;
  // index_ mirrors the position in objects_; DestroyNow relies on it to remove an object without a
  // search.
  raw->index_ = objects_.size();
  objects_.push_back(std::move(go));
  return raw;
}

// Awake and OnEnable wait while a BuildScope is open or the object's scene is absent or not
// loaded, so that they see a finished hierarchy.
bool World::ShouldDefer(const GameObject& go) const {
  return buildDepth_ > 0 || !go.scene_ || !go.scene_->loaded_;
}

void World::OnAttached(GameObject& go, Component& c) {
  // The attach number breaks ties in RunsBefore, and RunStarts compares nextSeq_ to learn whether
  // a Start attached anything.
  c.seq_ = nextSeq_++;
  comps_.push_back(&c);
  compsDirty_ = true;
  unstarted_.push_back(&c);
  unstartedDirty_ = true;
  startsDue_ = true;
  if (ShouldDefer(go)) {
    auto& list = buildDepth_ > 0 ? scopeDeferred_ : sceneDeferred_[go.scene_];
    // Comparing with the last entry is enough for components added in a row to one object. A
    // repeated entry does no harm, as awoken_ and enabledCalled_ stop second calls.
    if (list.empty() || list.back().get() != &go) list.emplace_back(&go);
    return;
  }
  if (go.activeInHierarchy()) {
    AwakeComponent(c);
    if (c.enabled_) EnableComponent(c);
  }
}

void World::AwakeComponent(Component& c) {
  if (c.awoken_) return;
  // Set before the call, so that activation from inside Awake cannot run it twice.
  c.awoken_ = true;
  startsDue_ = true;
  Guard(&c, "Awake", [&] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
  // enabledCalled_ pairs the callbacks: OnEnable is not repeated without an OnDisable between, and
  // DisableComponent does nothing unless OnEnable was called.
  if (c.enabledCalled_ || !c.enabled_ || !c.awoken_ || c.destroyRequested()) return;
  c.enabledCalled_ = true;
  Guard(&c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void World::ActivateDeferred(std::vector<Ref<GameObject>>& list) {
  std::vector<Ref<GameObject>> pending;
  // Swapped out so that objects deferred by an Awake go into the emptied list, not the one being
  // walked.
  pending.swap(list);
  for (auto& r : pending) {
    GameObject* go = r.get();
    // An inactive object is dropped here; OnHierarchyActiveChanged wakes it when it is activated.
    if (!go || go->destroyRequested() || ShouldDefer(*go) || !go->activeInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& rc : comps) {
      Component* c = rc.get();
      if (!c || c->destroyRequested()) continue;
      AwakeComponent(*c);
      // Awake may have deactivated the object.
      if (c->enabled_ && go->activeInHierarchy()) EnableComponent(*c);
    }
  }
}

void World::OnHierarchyActiveChanged(GameObject& go, bool nowActive) {
  if (nowActive) startsDue_ = true;
  if (ShouldDefer(go)) return;
  // Refs are taken first because callbacks may add or destroy components, which would upset a walk
  // over components_ itself.
  std::vector<Ref<Component>> comps;
  for (auto& c : go.components_) comps.emplace_back(c.get());
  if (nowActive) {
    for (auto& rc : comps)
      if (Component* c = rc.get(); c && !c->destroyRequested()) {
        AwakeComponent(*c);
        if (c->enabled_ && go.activeInHierarchy()) EnableComponent(*c);
      }
  } else {
    for (auto& rc : comps)
      if (Component* c = rc.get()) {
        // Deactivation ends the component's routines for good, and reactivation does not bring
        // them back. Its delayed calls are left alone and still come due.
        DisableComponent(*c);
        StopRoutines(*c, nullptr);
      }
  }
}

World::BuildScope::BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
World::BuildScope::~BuildScope() {
  // Only the outermost scope activates. The count has to be 0 by then, since ActivateDeferred
  // skips objects that ShouldDefer still holds back.
  if (--w_.buildDepth_ > 0) return;
  // Objects built into a scene that is still loading wait for its activation.
  std::vector<Ref<GameObject>> now, later;
  for (auto& r : w_.scopeDeferred_) {
    GameObject* go = r.get();
    if (!go) continue;
    if (go->scene_ && !go->scene_->loaded_) w_.sceneDeferred_[go->scene_].push_back(r);
    else now.push_back(r);
  }
  w_.scopeDeferred_.clear();
  w_.ActivateDeferred(now);
}

GameObject* World::Instantiate(const std::string& path) { return Instantiate(path, Vec3(0), Quat(1, 0, 0, 0)); }

GameObject* World::Instantiate(const std::string& path, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  const ResourceFactory* f = Resources::Find(path);
  if (!f) {
    LogError("no resource at '{}'", path);
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    // The scope keeps Awake from running until the parent and pose below are set; it closes before
    // the return, so with no outer scope and a loaded scene an active object is awake when the
    // caller gets it.
    BuildScope scope(*this);
    root = (*f)(*this);
    if (root) {
      // The local pose is kept, so the built scale applies relative to the parent; the next call
      // then sets position and rotation in world space, parent or not.
      if (parent) root->transform().SetParent(parent, false);
      root->transform().SetPositionAndRotation(position, rotation);
    }
  }
  if (!root) LogError("resource '{}' built nothing", path);
  return root;
}

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
  out.clear();
  // The caller takes over the log; clearing moveLogged_ lets each transform be logged again on its
  // next move.
  out.swap(movedTransforms_);
  for (Transform* t : out) t->moveLogged_ = false;
}

void World::Destroy(GameObject* go, float delaySeconds) {
  if (!go || go->destroyRequested()) return;
  if (delaySeconds > 0) {
    // The delay counts scaled game time, and until it has passed the object is not marked and
    // keeps getting callbacks.
    delayedDestroys_.push_back({Ref<GameObject>(go), time.time_ + delaySeconds});
    return;
  }
  // Only the top object is queued, because DestroyNow takes the children with it. The whole
  // subtree is marked at once, so descendants get no more frame callbacks and a second Destroy on
  // one of them returns early.
  destroyQueue_.emplace_back(go);
  TouchStructure();
  std::function<void(GameObject*)> mark = [&](GameObject* g) {
    g->destroyRequested_ = true;
    for (Transform* c : g->transform().children()) mark(&c->gameObject());
  };
  mark(go);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyRequested()) return;
  c->destroyRequested_ = true;
  TouchStructure();
  componentDestroyQueue_.emplace_back(c);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree moves, starting from the root, even when `go` is a child.
  MoveToScene(go->transform().root()->gameObject(), PersistentScene());
}

Scene* World::PersistentScene() {
  for (auto& s : scenes_)
    if (s->persistent_) return s.get();
  Scene* s = NewScene("DontDestroyOnLoad");
  s->persistent_ = true;
  s->loaded_ = true;
  return s;
}

void World::DestroyComponentNow(Component* c) {
  TouchStructure();
  StopRoutines(*c, nullptr);
  CancelInvoke(*c, nullptr);
  DisableComponent(*c);
  // OnDestroy is the counterpart of Awake: a component that never woke does not get it.
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  auto it = std::find(comps_.begin(), comps_.end(), c);
  // Nulled, not erased, because compsSorted_ counts positions; SortAppended drops the hole later.
  if (it != comps_.end()) *it = nullptr;
  ForgetInPass(c);
  compsDirty_ = true;
  ForgetUnstarted(c);
  GameObject& go = c->gameObject();
  auto& v = go.components_;
  for (auto i = v.begin(); i != v.end(); ++i)
    if (i->get() == c) {
      // Moved out first, so the component's destructor runs after the erase and finds components_
      // in a consistent state.
      std::unique_ptr<Component> keep = std::move(*i);
      v.erase(i);
      break;
    }
}

void World::ForgetUnstarted(Component* c) {
  if (c->started_) return;  // a started component has left the list
  auto it = std::find(unstarted_.begin(), unstarted_.end(), c);
  if (it == unstarted_.end()) return;
  *it = nullptr;
  unstartedDirty_ = true;
}

void World::DestroyNow(GameObject* go) {
  TouchStructure();
  // Children first, so that a parent's OnDestroy still sees nothing half-gone above it.
  while (!go->transform().children().empty()) DestroyNow(&go->transform().children().back()->gameObject());
  // Every component is disabled before the first OnDestroy below, so no sibling is still enabled
  // when one of them cleans up.
  for (auto& c : go->components_) {
    StopRoutines(*c, nullptr);
    CancelInvoke(*c, nullptr);
    DisableComponent(*c);
  }
  for (auto& c : go->components_) {
    if (c->awoken_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    auto it = std::find(comps_.begin(), comps_.end(), c.get());
    if (it != comps_.end()) *it = nullptr;
    ForgetInPass(c.get());
    ForgetUnstarted(c.get());
  }
  compsDirty_ = true;
  go->transform().Detach();
  // Remove from the object list by swapping with the last one.
  const size_t i = go->index_;
  if (i < objects_.size() && objects_[i].get() == go) {
    // With four objects and index 1 removed, the object at 3 moves to 1 and takes index_ 1.
    // objects_ therefore does not stay in creation order. `keep` holds the object alive until it
    // has left the list.
    std::unique_ptr<GameObject> keep = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->index_ = i;
    }
    objects_.pop_back();
    // Components go before the object so their destructors can still read it.
    keep->components_.clear();
  }
}

void World::ProcessDestroys(bool all) {
  // With `all` set, delayed destructions count as due. Due ones go through Destroy, so they are
  // marked and queued, then deleted by the loop below in this same call.
  for (auto& d : delayedDestroys_)
    if (d.go && (all || time.time_ >= d.due)) {
      Destroy(d.go.get());
      d.go.reset();
    }
  std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.go; });

  // Repeats because an OnDestroy may queue more. Each round works on lists moved aside, and a Ref
  // whose target went with an earlier entry is null and skipped.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(c);
    auto gos = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : gos)
      if (GameObject* g = r.get()) DestroyNow(g);
  }
}

GameObject* World::Find(std::string_view name) const {
  // A path "a/b" finds a root named a and its descendant b.
  const size_t slash = name.find('/');
  // For "a/b/c" the head is "a" and the rest "b/c"; without a slash substr(0, npos) gives the
  // whole name.
  const std::string_view head = name.substr(0, slash);
  for (const auto& go : objects_) {
    if (go->destroyRequested() || !go->activeInHierarchy() || !go->scene_ || !go->scene_->isLoaded()) continue;
    if (slash == std::string_view::npos) {
      if (go->name == head) return go.get();
    } else if (!go->transform().parent() && go->name == head) {
      Transform* t = go->transform().Find(name.substr(slash + 1));
      // Transform::Find also returns inactive descendants, so activity is checked again. If this
      // root has no match, the search goes on with other roots of the same name.
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& go : objects_)
    if (!go->destroyRequested() && go->activeInHierarchy() && go->scene_ && go->scene_->isLoaded() && go->tag == tag)
      return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (!go->destroyRequested() && go->activeInHierarchy() && go->scene_ && go->scene_->isLoaded() && go->tag == tag)
      out.push_back(go.get());
  return out;
}

// --- Frame -----------------------------------------------------------------------------------

void World::SetClock(Clock* clock) {
  clock_ = clock ? clock : &manualClock_;
  // Taking a new baseline keeps the gap between two unrelated clocks from showing up as one
  // frame's time.
  lastClock_ = clock_->Now();
}

void World::Step(double seconds) {
  manualClock_.Advance(seconds);
  if (clock_ != &manualClock_) SetClock(&manualClock_);
  Frame();
}

void World::RunFrames(int frames, double secondsPerFrame) {
  for (int i = 0; i < frames; ++i) Step(secondsPerFrame);
}

World::HookId World::AddHook(Phase phase, int order, std::function<void()> fn) {
  const HookId id = nextHookId_++;
  hooks_.push_back({id, phase, order, std::move(fn)});
  // The sort is stable, so hooks with equal phase and order run in the order they were added.
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  return id;
}

void World::RemoveHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(Phase phase) {
  // Index loop: a hook may add another.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    // Copied, because a hook that adds or removes hooks can move or destroy the stored function
    // while it runs.
    auto fn = hooks_[i].fn;
    Guard(nullptr, "frame hook", fn);
  }
}

bool World::RunsBefore(const Component* a, const Component* b) {
  // Lower execution order first, then earlier attached. Attach numbers differ, so no two
  // components tie and std::sort gives a repeatable order.
  return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_ : a->seq_ < b->seq_;
}

// `sorted` is the length of the prefix ordered by the last call; only what was appended since gets
// sorted, then merged in. For [A, null, C, E, D] with sorted = 3, compacting gives [A, C, E, D]
// with kept = 2, the tail becomes [D, E], and sorted ends as 4.
void World::SortAppended(std::vector<Component*>& v, size_t& sorted) {
  // Drop the nulls, keeping the order, and count what is left of the ordered part.
  size_t out = 0, kept = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    if (i < sorted) ++kept;
    v[out++] = v[i];
  }
  v.resize(out);
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(kept);
  std::sort(mid, v.end(), RunsBefore);
  std::inplace_merge(v.begin(), mid, v.end(), RunsBefore);
  sorted = v.size();
}

std::vector<Component*>& World::PassList(uint8_t pass) {
  return pass == Component::kFixedUpdatePass ? fixedPass_ : pass == Component::kUpdatePass ? updatePass_ : latePass_;
}

void World::PrepareDispatch() {
  if (compsDirty_) {
    SortAppended(comps_, compsSorted_);
    compsDirty_ = false;
    // The pass lists hold raw pointers taken from comps_, so a change there means rebuilding them.
    // Filling them in comps_ order keeps them sorted without another sort.
    passesStale_ = true;
  }
  if (passesStale_) {
    // Only started components get frame callbacks; most of those never started in a
    // scene are switched-off screens that wait for good.
    fixedPass_.clear();
    updatePass_.clear();
    latePass_.clear();
    for (Component* c : comps_) {
      if (!c->started_) continue;
      if (c->framePasses_ & Component::kFixedUpdatePass) fixedPass_.push_back(c);
      if (c->framePasses_ & Component::kUpdatePass) updatePass_.push_back(c);
      if (c->framePasses_ & Component::kLateUpdatePass) latePass_.push_back(c);
    }
    passesStale_ = false;
    passNulls_ = false;
  } else if (passNulls_) {
    // Only holes were made since the last build: the order still holds, so squeezing them out is
    // enough.
    std::erase(fixedPass_, nullptr);
    std::erase(updatePass_, nullptr);
    std::erase(latePass_, nullptr);
    passNulls_ = false;
  }
}

void World::ForgetInPass(const Component* c) {
  // Outside a dispatch the lists may still hold the dead pointer, but those who destroy components
  // set compsDirty_, which has the lists rebuilt before they are next walked.
  if (!dispatching_) return;
  auto it = std::find(dispatching_->begin(), dispatching_->end(), c);
  if (it != dispatching_->end()) {
    *it = nullptr;
    passNulls_ = true;
  }
}

template <class F> void World::Dispatch(const char* what, uint8_t pass, F&& call) {
  PrepareDispatch();
  std::vector<Component*>& list = PassList(pass);
  dispatching_ = &list;
  // Index loop: components added meanwhile join comps_ and the lists at the next pass;
  // those destroyed meanwhile are nulled here (ForgetInPass).
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // An object whose destruction was asked for gets no more callbacks.
    if (!c || !c->started_ || !c->enabled_ || c->destroyRequested_ || !c->owner_->activeInHierarchy_ ||
        c->owner_->destroyRequested_)
      continue;
    try {
      // A standard exception ends this component's callback only; the rest of the list still runs.
      call(c);
    } catch (const std::exception& e) {
      LogGuarded(c, what, e.what());
    }
    // Still there, and its class has nothing for this pass: leave it out from now on.
    if (list[i] == c && !(c->framePasses_ & pass)) {
      list[i] = nullptr;
      passNulls_ = true;
    }
  }
  dispatching_ = nullptr;
}

void World::RunStarts() {
  // Starts may create objects (a spawner instantiating the player); those are started in
  // a further pass, so that nothing reaches the fixed step or its contact and trigger
  // events unstarted. The pass count is capped against a Start that spawns forever.
  // Only the components not started yet are visited; those not eligible yet (disabled,
  // inactive, asleep) stay in the list for a later frame.
  constexpr int kMaxPasses = 8;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (!startsDue_) break;
    // Cleared before the walk, so that an Awake or attachment during a Start raises it again.
    startsDue_ = false;
    if (unstartedDirty_) {
      SortAppended(unstarted_, unstartedSorted_);
      unstartedDirty_ = false;
    }
    const uint64_t seqBefore = nextSeq_;
    bool startedAny = false;
    // Index loop over the live list: a Start may add components (appended, left for the
    // next pass) or destroy some at once (a scene loaded at once), which nulls them.
    const size_t n = unstarted_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = unstarted_[i];
      if (!c || !c->awoken_ || !c->enabled_ || c->destroyRequested_ || !c->owner_->activeInHierarchy_ ||
          c->owner_->destroyRequested_)
        continue;
      // Taken off the list and marked started before the call, so a Start that throws is not tried
      // again next frame.
      unstarted_[i] = nullptr;
      unstartedDirty_ = true;
      c->started_ = true;
      passesStale_ = true;
      startedAny = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
    // Another pass is needed only if a Start attached components: with nextSeq_ at 5 before and 7
    // after, two were added.
    if (!startedAny || nextSeq_ == seqBefore) break;
  }
}

void World::Frame() {
  MakeCurrent();
  const double now = clock_->Now();
  double raw = now - lastClock_;
  lastClock_ = now;
  // A clock that went backwards counts as no time passed.
  if (raw < 0) raw = 0;
  // The cap and timeScale apply to game time only. With maximumDeltaTime 0.1 and timeScale 0.5, a
  // 2 s stall gives deltaTime 0.05 but unscaledDeltaTime 2.
  const double capped = std::min(raw, static_cast<double>(time.maximumDeltaTime));
  time.unscaledDeltaTime_ = static_cast<float>(raw);
  time.deltaTime_ = static_cast<float>(capped * time.timeScale);
  time.unscaledTime_ += raw;
  time.time_ += capped * time.timeScale;
  ++time.frameCount_;

  // 1. Input.
  RunHooks(Phase::Input);

  // 2. Fixed steps: components, physics (with its contact and trigger events), then
  // routines waiting for the fixed step.
  RunStarts();
  time.fixedAccumulator_ += time.deltaTime_;
  const double fixedDt = time.fixedDeltaTime;
  int steps = 0;
  // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
  // addend lets a sum just short of a step through rounding still count; a fixedDeltaTime of zero
  // or less runs no steps.
  while (fixedDt > 0 && time.fixedAccumulator_ + 1e-9 >= fixedDt && steps < maxFixedStepsPerFrame) {
    time.inFixedStep_ = true;
    time.fixedTime_ += fixedDt;
    ++time.fixedStepCount_;
    Dispatch("FixedUpdate", Component::kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
    RunHooks(Phase::Physics);
    ResumeRoutines(WaitKind::FixedStep);
    time.inFixedStep_ = false;
    time.fixedAccumulator_ -= fixedDt;
    ++steps;
  }
  // At the step cap a backlog of more than one step is dropped, so slow frames do not pile up work
  // for later ones. With a cap of 5, a step of 0.02 and 0.2 accumulated, the 0.1 left becomes 0.
  if (steps == maxFixedStepsPerFrame && time.fixedAccumulator_ > fixedDt) time.fixedAccumulator_ = 0;

  // 3. Update, with Start first for components not yet started.
  RunStarts();
  Dispatch("Update", Component::kUpdatePass, [](Component* c) { c->Update(); });

  // 4. Delayed calls and routines that are due.
  RunInvokes();
  ResumeRoutines(WaitKind::NextFrame);

  // 5. Animation, then inverse kinematics.
  RunHooks(Phase::Animation);

  // 6. Late update, with Start first for components enabled since the Update (a
  // button's key pressed in an Update shows a camera rig): each is in place before the
  // frame is drawn.
  RunStarts();
  Dispatch("LateUpdate", Component::kLateUpdatePass, [](Component* c) { c->LateUpdate(); });

  // 7. Audio. 8. Render.
  RunHooks(Phase::Audio);
  RunHooks(Phase::Render);

  // 9. End of frame: routines waiting for it, deferred destruction, scene operations.
  ResumeRoutines(WaitKind::EndOfFrame);
  ProcessDestroys();
  ProcessSceneOps();
}

// --- Routines ---------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, const std::string& name, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested()) {
    LogOnce("routine-inactive:" + name, "routine '" + name + "' not started: its object '" +
                                            owner.gameObject().name + "' is inactive");
    return {};
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutineId_++;
  e->owner = &owner;
  e->ownerRaw = &owner;
  e->name = name;
  // The entry now owns the coroutine frame and has to destroy it.
  e->h = routine.Release();
  RoutineEntry& ref = *e;
  routines_.push_back(std::move(e));
  const uint64_t id = ref.id;
  // The first step runs at once. `ref` stays valid: entries are heap-allocated and only
  // erased outside resumption.
  Resume(ref);
  // A routine that ended in its first step gives id 0, as nothing is left to stop.
  return RoutineHandle{ref.finished ? 0 : id};
}

void World::Resume(RoutineEntry& e) {
  if (e.finished || !e.h) return;
  e.running = true;
  e.h.resume();
  e.running = false;
  auto& p = e.h.promise();
  // The stored exception is rethrown here just to log it; it ends the routine and does not reach
  // the caller.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      LogGuarded(e.owner.get(), e.name.c_str(), ex.what());
    } catch (...) {
      LogGuarded(e.owner.get(), e.name.c_str(), "unknown error");
    }
    e.finished = true;
  }
  if (e.h.done()) e.finished = true;
  if (e.finished) {
    // Also reached when the routine was stopped from inside its own step, where StopRoutines could
    // only set the flag.
    e.h.destroy();
    e.h = {};
    return;
  }
  // Stamp the new wait with when it began.
  WaitState& w = p.wait;
  // The stamps keep a wait from ending in the frame or fixed step it began in: a NextFrame wait
  // begun in frame 10 is due from frame 11.
  w.frame = time.frameCount_;
  w.fixedStep = time.fixedStepCount_;
  if (w.kind == WaitKind::Seconds) w.until = time.time_ + w.seconds;
  if (w.kind == WaitKind::RealSeconds) w.until = time.unscaledTime_ + w.seconds;
}

void World::ResumeRoutines(WaitKind phase) {
  // Routines started during this pass have already run their first step, so they are left for a
  // later pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.finished || !e.h) continue;
    if (!e.owner) {
      e.finished = true;
      continue;
    }
    const WaitState& w = e.h.promise().wait;
    bool due = false;
    switch (phase) {
      case WaitKind::FixedStep:
        // A wait begun in fixed step 7 is not due in that step's own pass, but in step 8.
        due = w.kind == WaitKind::FixedStep && time.fixedStepCount_ > w.fixedStep;
        break;
      case WaitKind::EndOfFrame:
        // Needs no stamp: a routine that waits for the end of the frame again from here is not
        // visited twice in one pass.
        due = w.kind == WaitKind::EndOfFrame;
        break;
      default:  // the pass after Update
        switch (w.kind) {
          case WaitKind::NextFrame: due = time.frameCount_ > w.frame; break;
          case WaitKind::Seconds: due = time.frameCount_ > w.frame && time.time_ + kTimeSlack >= w.until; break;
          case WaitKind::RealSeconds:
            due = time.frameCount_ > w.frame && time.unscaledTime_ + kTimeSlack >= w.until;
            break;
          case WaitKind::Async: due = !w.op || w.op->isDone(); break;
          case WaitKind::None: due = true; break;
          default: break;
        }
    }
    if (due) Resume(e);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    // A coroutine still on the call stack keeps its entry, because Resume uses it after control
    // returns.
    if (e->running) return false;
    if (e->finished && e->h) {
      e->h.destroy();
      e->h = {};
    }
    return e->finished;
  });
}

void World::StopRoutines(Component& owner, const std::string* name) {
  for (auto& e : routines_) {
    if (e->finished || e->ownerRaw != &owner) continue;
    if (name && e->name != *name) continue;
    // Only flagged here and erased by ResumeRoutines, so stopping routines from inside a resumed
    // one does not shift the list under its loop. A null name stops all of the owner's routines.
    e->finished = true;
    if (!e->running && e->h) {
      e->h.destroy();
      e->h = {};
    }
  }
}

void World::StopRoutine(RoutineHandle h) {
  for (auto& e : routines_)
    if (e->id == h.id && !e->finished) {
      e->finished = true;
      if (!e->running && e->h) {
        e->h.destroy();
        e->h = {};
      }
    }
}

size_t World::runningRoutines() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (!e->finished) ++n;
  return n;
}

// --- Delayed calls -----------------------------------------------------------------------------

void World::Invoke(Component& target, const std::string& name, double delay) {
  // The name is checked when scheduling, so an unknown operation is reported here and not when the
  // call would be due.
  if (!OpRegistry::Find(std::type_index(typeid(target)), name)) {
    LogOnce(std::string("invoke:") + typeid(target).name() + ":" + name,
            "Invoke: unknown operation '" + name + "' on " + typeid(target).name());
    return;
  }
  auto e = std::make_unique<InvokeEntry>();
  e->target = &target;
  e->name = name;
  // A negative delay counts as zero.
  e->due = time.time_ + std::max(0.0, delay);
  e->seq = nextInvokeSeq_++;
  invokes_.push_back(std::move(e));
}

void World::CancelInvoke(Component& target, const std::string* name) {
  for (auto& e : invokes_)
    if (e->target.get() == &target && (!name || e->name == *name)) e->cancelled = true;
}

bool World::IsInvoking(const Component& target, const std::string& name) const {
  for (auto& e : invokes_)
    if (!e->cancelled && e->target.get() == &target && e->name == name) return true;
  return false;
}

void World::RunInvokes() {
  std::vector<InvokeEntry*> due;
  for (auto& e : invokes_)
    if (!e->cancelled && e->due <= time.time_ + kTimeSlack) due.push_back(e.get());
  // Calls due in the same frame run by due time, not by when they were scheduled: at time 1.01,
  // one due at 0.9 goes before one due at 1.0.
  std::stable_sort(due.begin(), due.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  // Mark first: a call may schedule the same name again.
  std::vector<std::pair<Ref<Component>, std::string>> calls;
  for (InvokeEntry* e : due) {
    e->cancelled = true;
    calls.emplace_back(e->target, e->name);
  }
  std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled || !e->target; });
  // The entries are gone by now, so a zero-delay call scheduled from one of these waits for the
  // next RunInvokes. The Ref check skips targets that an earlier call destroyed.
  for (auto& [ref, name] : calls)
    if (Component* c = ref.get(); c && !c->destroyRequested()) c->Call(name);
}

}  // namespace eng
