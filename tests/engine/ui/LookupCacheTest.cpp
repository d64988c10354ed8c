// The interface caches what it finds by walking the hierarchy (a graphic's canvas and
// rectangle, a canvas's draw order). Each move below changes the hierarchy; after each,
// every cached answer must equal a fresh walk, both at once and after a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using eng::GameObject;
using eng::ui::Canvas;
using eng::ui::CanvasGroup;
using eng::ui::CanvasSystem;
using eng::ui::Graphic;
using eng::ui::RectTransform;

namespace {

// What the canvas system should visit, found the slow way: active objects depth first,
// enabled graphics not being destroyed, with the canvas groups' alpha.
void FreshVisit(GameObject& go, float alpha, std::vector<std::string>& out) {
  if (!go.activeSelf()) return;
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->destroyRequested()) alpha *= g->alpha;
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyRequested())
      out.push_back(go.name + "@" + std::to_string(alpha));
  for (eng::Transform* ch : go.transform().children()) FreshVisit(ch->gameObject(), alpha, out);
}

std::vector<std::string> CachedVisit(Canvas& c) {
  std::vector<std::string> out;
  CanvasSystem::VisitGraphics(c, [&](const eng::ui::GraphicVisit& v) {
    out.push_back(v.graphic->gameObject().name + "@" + std::to_string(v.alpha));
  });
  return out;
}

struct Scene {
  uitest::UiWorld ui{{1280, 720}, {1280, 720}};
  GameObject* a = ui.canvas;                                            // root canvas, scale 1
  GameObject* b = eng::ui::CreateCanvas(ui.w, "B", {640, 360});          // root canvas, scale 2
  GameObject* nested = eng::ui::CreateElement(ui.w, "Nested", a);       // a canvas inside A
  GameObject* panel = eng::ui::CreateElement(ui.w, "Panel", a);
  Graphic* image = ui.Box("Image", {100, 100}, {50, 50}, panel);
  Graphic* label = eng::ui::CreateText(ui.w, "Label", panel, "Velocidade", 20);
  Graphic* other = ui.Box("Other", {300, 300}, {40, 40});
  // A control under the panel, whose group says it cannot be used; a group on B that
  // ignores its parents' groups.
  eng::ui::Button* button = eng::ui::CreateButton(ui.w, "Button", panel, "OK");

  Scene() {
    nested->AddComponent<Canvas>();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    b->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    ui.Frame();
  }

  // Every cached lookup against a fresh one, for every object still alive.
  void Check(const std::string& step) {
    std::vector<GameObject*> objs = {a, b, nested, panel};
    for (Graphic* g : {image, label, other})
      if (g && !g->destroyRequested()) {
        EXPECT_EQ(g->canvas(), g->gameObject().GetComponentInParent<Canvas>()) << step << ": " << g->gameObject().name;
        EXPECT_EQ(g->rectTransform(), g->gameObject().GetComponent<RectTransform>()) << step;
        objs.push_back(&g->gameObject());
      }
    for (GameObject* go : objs) {
      RectTransform* rt = go->GetComponent<RectTransform>();
      if (!rt) continue;
      const eng::Transform* p = go->transform().parent();
      EXPECT_EQ(rt->parentRectTransform(), p ? p->gameObject().GetComponent<RectTransform>() : nullptr)
          << step << ": " << go->name;
      EXPECT_EQ(rt->canvas(), go->GetComponentInParent<Canvas>()) << step << ": " << go->name;
      if (Canvas* c = go->GetComponent<Canvas>()) {
        const bool root = !p || !p->gameObject().GetComponentInParent<Canvas>();
        EXPECT_EQ(c->isRootCanvas(), root) << step << ": " << go->name;
      }
    }
    EXPECT_EQ(button->IsInteractable(), eng::ui::GroupStateOf(button->gameObject()).interactable) << step;
    for (GameObject* root : {a, b}) {
      std::vector<std::string> fresh;
      FreshVisit(*root, 1, fresh);
      EXPECT_EQ(CachedVisit(*root->GetComponent<Canvas>()), fresh) << step << ": visiting " << root->name;
    }
  }
};

struct Move {
  const char* name;
  std::function<void(Scene&)> apply;
};

const std::vector<Move> kMoves = {
    {"panel re-parented to the other canvas", [](Scene& s) { s.panel->transform().SetParent(&s.b->transform(), false); }},
    {"panel re-parented into the nested canvas",
     [](Scene& s) { s.panel->transform().SetParent(&s.nested->transform(), false); }},
    {"nested canvas re-parented out to the top", [](Scene& s) { s.nested->transform().SetParent(nullptr); }},
    {"nested canvas put back under A", [](Scene& s) { s.nested->transform().SetParent(&s.a->transform(), false); }},
    {"panel deactivated", [](Scene& s) { s.panel->SetActive(false); }},
    {"panel activated again", [](Scene& s) { s.panel->SetActive(true); }},
    {"image disabled", [](Scene& s) { s.image->SetEnabled(false); }},
    {"image enabled again", [](Scene& s) { s.image->SetEnabled(true); }},
    {"canvas group disabled", [](Scene& s) { s.panel->GetComponent<CanvasGroup>()->SetEnabled(false); }},
    {"a canvas added on the panel", [](Scene& s) { s.panel->AddComponent<Canvas>(); }},
    {"the panel's canvas destroyed",
     [](Scene& s) { s.ui.w.Destroy(s.panel->GetComponent<Canvas>()); }},
    {"label moved before the image", [](Scene& s) { s.label->transform().SetSiblingIndex(0); }},
    {"other moved under the panel", [](Scene& s) { s.other->transform().SetParent(&s.panel->transform(), false); }},
    {"image's object destroyed",
     [](Scene& s) {
       s.ui.w.Destroy(&s.image->gameObject());
       s.image = nullptr;
     }},
    {"panel back under A", [](Scene& s) { s.panel->transform().SetParent(&s.a->transform(), false); }},
    {"nested canvas destroyed",
     [](Scene& s) {
       s.ui.w.Destroy(s.nested);
       s.nested = s.b;  // keep the list of objects to check valid
     }},
};

TEST(LookupCache, CachedLookupsMatchAFreshWalkAfterEveryMove) {
  Scene s;
  s.Check("start");
  for (const Move& m : kMoves) {
    m.apply(s);
    s.Check(std::string(m.name) + " (same frame)");
    s.ui.Frame();
    s.Check(std::string(m.name) + " (next frame)");
  }
}

// The moved label's glyphs are drawn at its new canvas's scale: its cached canvas
// follows the move rather than keeping the scale it was first drawn at.
TEST(LookupCache, TextFollowsTheScaleOfTheCanvasItMovesTo) {
  Scene s;
  auto labelWidth = [&] {
    eng::ui::DrawList list;
    s.ui.w.Ext<CanvasSystem>().BuildDrawList(list);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : list.vertices()) {  // the label's glyphs alone
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    return hi - lo;
  };
  s.image->SetEnabled(false);
  s.other->SetEnabled(false);
  const float atScale1 = labelWidth();
  s.panel->transform().SetParent(&s.b->transform(), false);
  s.ui.Frame();
  const float atScale2 = labelWidth();
  EXPECT_GT(atScale1, 10);
  EXPECT_NEAR(atScale2 / atScale1, 2.0f, 0.15f);
}

}  // namespace
