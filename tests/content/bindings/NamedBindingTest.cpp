// Every scene the game registers and every prefab it registers by resource name is built,
// and every name in it that reaches an operation by name must resolve, with an argument
// of the kind the operation takes: the interface controls' and trigger zones' bindings
// (to a component, or sent to every component of an object) and the animation events of
// every animator's clips. The scenes then run a few seconds so that the delayed calls
// their start-up schedules come due; none may name an unknown operation. The scenes and
// prefabs come from the registries, so a new screen is covered as soon as it registers.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiEvent.h"

namespace {

using eng::OpArgKind;

// Keeps the log lines that report a name reaching no operation.
class UnknownOpSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string text(msg.payload.data(), msg.payload.size());
    if (text.find("unknown operation") != std::string::npos || text.find("has an operation") != std::string::npos)
      lines.push_back(text);
  }
  void flush_() override {}
};

std::string PathOf(const eng::GameObject& go) {
  std::string path = go.name;
  for (const eng::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

class BindingChecker {
 public:
  std::vector<std::string> problems;
  int checked = 0;

  void CheckTree(eng::GameObject& go) {
    for (const auto& c : go.components()) CheckComponent(*c);
    for (int i = 0; i < go.transform().childCount(); ++i) CheckTree(go.transform().GetChild(i)->gameObject());
  }

 private:
  // `want` reaches operation `op` of `target`; empty when it resolves with that argument.
  static std::string Mismatch(const eng::Component& target, const std::string& op, OpArgKind want) {
    const eng::OpEntry* e = eng::OpRegistry::Find(std::type_index(typeid(target)), op);
    if (!e) return "no operation '" + op + "' on " + eng::TypeName(typeid(target));
    const OpArgKind takes = e->call ? e->arg : OpArgKind::None;  // a routine takes nothing
    if (takes != want)
      return "'" + op + "' on " + eng::TypeName(typeid(target)) + " takes " + eng::KindName(takes) + ", is given " +
             eng::KindName(want);
    return {};
  }

  // Sent to every component of `object` that has `op`: at least one must, and each one
  // must take `want`.
  static std::string MismatchOnObject(const eng::GameObject& object, const std::string& op, OpArgKind want) {
    bool any = false;
    for (const auto& c : object.components()) {
      if (!eng::OpRegistry::Find(std::type_index(typeid(*c)), op)) continue;
      any = true;
      if (std::string m = Mismatch(*c, op, want); !m.empty()) return m;
    }
    return any ? std::string() : "no component of '" + PathOf(object) + "' has an operation '" + op + "'";
  }

  void Report(const eng::Component& where, const std::string& what, const std::string& problem) {
    ++checked;
    if (!problem.empty()) problems.push_back(PathOf(where.gameObject()) + " " + what + ": " + problem);
  }

  void CheckComponent(const eng::Component& c) {
    if (const auto* source = dynamic_cast<const eng::ui::EventSource*>(&c)) {
      std::vector<eng::ui::EventView> events;
      source->ListEvents(events);
      for (const eng::ui::EventView& ev : events)
        for (const eng::ui::Binding& b : *ev.bindings) CheckBinding(c, ev, b);
    }
    if (const auto* animator = dynamic_cast<const eng::Animator*>(&c)) CheckAnimationEvents(*animator);
  }

  void CheckBinding(const eng::Component& owner, const eng::ui::EventView& ev, const eng::ui::Binding& b) {
    const std::string what = eng::TypeName(typeid(owner)) + "." + ev.name + " -> '" + b.op + "'";
    if (b.passValue && !ev.carriesValue) {
      Report(owner, what, "passes the event's value, but the event carries none an operation can take");
      return;
    }
    const OpArgKind want = b.passValue ? ev.valueKind : eng::KindOf(b.arg);
    if (const eng::Component* target = b.component.get()) {
      Report(owner, what, Mismatch(*target, b.op, want));
    } else if (const eng::GameObject* object = b.object.get()) {
      Report(owner, what, MismatchOnObject(*object, b.op, want));
    } else {
      Report(owner, what, "its target is missing");
    }
  }

  void CheckAnimationEvents(const eng::Animator& animator) {
    const auto& ctrl = animator.controller();
    if (!ctrl || !animator.fireEvents) return;
    std::set<const eng::AnimationClip*> seen;
    auto checkClip = [&](const eng::AnimationClip* clip) {
      if (!clip || !seen.insert(clip).second) return;
      for (const eng::AnimationEvent& e : clip->events())
        Report(animator, "clip '" + clip->name + "' event '" + e.functionName + "'",
               MismatchOnObject(animator.gameObject(), e.functionName, eng::KindOf(e.parameter)));
    };
    for (const eng::AnimatorLayer& layer : ctrl->layers)
      for (const eng::AnimatorState& state : layer.states) {
        if (state.tree)
          for (const auto& child : state.tree->children) checkClip(child.clip.get());
        else
          checkClip(state.clip.get());
      }
  }
};

class NamedBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ResetLogOnce();
    sink_ = std::make_shared<UnknownOpSink>();
    eng::Logger().sinks().push_back(sink_);
  }
  void TearDown() override {
    auto& sinks = eng::Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::shared_ptr<UnknownOpSink> sink_;
};

void ExpectNoProblems(const BindingChecker& checker, const std::string& where) {
  for (const std::string& p : checker.problems) ADD_FAILURE() << where << ": " << p;
}

TEST_F(NamedBindingTest, EveryBindingAndAnimationEventOfEverySceneResolves) {
  testsupport::TestWorld registration;  // registers the content
  const std::vector<std::string> scenes = eng::SceneRegistry::Names();
  ASSERT_FALSE(scenes.empty());
  int total = 0;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE("scene " + scene);
    testsupport::TestWorld tw;
    tw.world().MakeCurrent();
    ASSERT_TRUE(tw.Load(scene));
    tw.Frames(2);
    BindingChecker checker;
    for (int i = 0; i < tw.world().sceneCount(); ++i)
      for (eng::GameObject* root : tw.world().GetSceneAt(i)->GetRootGameObjects()) checker.CheckTree(*root);
    ExpectNoProblems(checker, "scene " + scene);
    total += checker.checked;
    // Long enough for the delayed calls the start-up schedules (the city's fade: 3 s).
    tw.Run(4.0, 1.0 / 30.0);
    for (const std::string& line : sink_->lines) ADD_FAILURE() << "scene " << scene << " ran into: " << line;
    sink_->lines.clear();
  }
  EXPECT_GT(total, 50) << "the scenes' interfaces bind operations by name";
}

TEST_F(NamedBindingTest, EveryBindingAndAnimationEventOfEveryPrefabResolves) {
  testsupport::TestWorld registration;
  const std::vector<std::string> prefabs = eng::Resources::Names();
  ASSERT_FALSE(prefabs.empty());
  int total = 0;
  for (const std::string& path : prefabs) {
    SCOPED_TRACE("prefab " + path);
    testsupport::TestWorld tw;
    tw.world().MakeCurrent();
    eng::GameObject* root = tw.world().Instantiate(path);
    ASSERT_NE(root, nullptr);
    BindingChecker checker;
    checker.CheckTree(*root);
    ExpectNoProblems(checker, "prefab " + path);
    total += checker.checked;
  }
  EXPECT_GT(total, 0) << "the prefabs' animators raise events by name";
}

// The checker itself: a wrong name, a wrong argument kind and a dynamic binding of the
// wrong type are each found; the matching binding is not.
class Target : public eng::Component {
 public:
  void Go() {}
  void Set(float) {}
  static void RegisterOps(eng::OpTable<Target>& t) {
    t.Add("Go", &Target::Go);
    t.Add("Set", &Target::Set);
  }
};

class Holder : public eng::Component, public eng::ui::EventSource {
 public:
  eng::ui::UiEvent<> click;
  eng::ui::UiEvent<bool> toggled;
  void ListEvents(std::vector<eng::ui::EventView>& out) const override {
    out.push_back(click.View("click"));
    out.push_back(toggled.View("toggled"));
  }
};

TEST_F(NamedBindingTest, TheCheckFindsAWrongNameAWrongArgumentAndAWrongValueType) {
  struct Case {
    const char* name;
    void (*bind)(Holder&, Target&);
    bool fault;
  };
  const Case cases[] = {
      {"right", [](Holder& h, Target& t) { h.click.AddBinding(&t, "Go"); }, false},
      {"right with a float", [](Holder& h, Target& t) { h.click.AddBinding(&t, "Set", 0.5f); }, false},
      {"misspelt", [](Holder& h, Target& t) { h.click.AddBinding(&t, "Goo"); }, true},
      {"int for a float", [](Holder& h, Target& t) { h.click.AddBinding(&t, "Set", 1); }, true},
      {"argument for none", [](Holder& h, Target& t) { h.click.AddBinding(&t, "Go", true); }, true},
      {"bool value for a float", [](Holder& h, Target& t) { h.toggled.AddDynamicBinding(&t, "Set"); }, true},
      {"sent to an object", [](Holder& h, Target& t) { h.click.AddBinding(&t.gameObject(), "Go"); }, false},
      {"sent, misspelt", [](Holder& h, Target& t) { h.click.AddBinding(&t.gameObject(), "go"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World w;
    w.MakeCurrent();
    eng::GameObject* go = w.CreateObject("Screen");
    Holder* h = go->AddComponent<Holder>();
    Target* t = w.CreateObject("Target")->AddComponent<Target>();
    c.bind(*h, *t);
    BindingChecker checker;
    checker.CheckTree(*go);
    EXPECT_EQ(checker.checked, 1);
    EXPECT_EQ(!checker.problems.empty(), c.fault);
  }
}

}  // namespace
