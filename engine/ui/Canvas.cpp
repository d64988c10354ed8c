/*
 * Scales a canvas to the screen, lays out the elements below it and lists what to draw. The tree
 * is flattened into draw steps and layout steps, which are rebuilt only when the world's
 * structureVersion changes; rectangles are recomputed on each UpdateLayout(). A root canvas takes
 * size and scale from the screen, while a nested one takes its scale from the canvas above and its
 * size from its own rectangle. The cached pointers and steps hold only as long as structureVersion
 * changes with whatever they were collected from.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

const Canvas::Lookups& Canvas::lookups() const {
  const uint64_t v = world().structureVersion();
  if (lookups_.version != v) {
    const Transform* p = transform().parent();
    lookups_.rectTransform = gameObject().GetComponent<RectTransform>();
    // The search starts at the parent, otherwise the canvas would find itself and never count as a
    // root.
    lookups_.above = p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
    lookups_.version = v;
  }
  return lookups_;
}

CanvasSystem& Canvas::system() const {
  if (!system_) system_ = &world().Ext<CanvasSystem>();
  return *system_;
}

float Canvas::scaleFactor() const {
  // Nested canvases pass the question upwards, so the root's settings decide for the whole tree.
  if (const Canvas* root = lookups().above) return root->scaleFactor();
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Vec2 screen = system().screenSize();
  // Every element's rectangle asks for it: the logarithms are redone only when the
  // screen or the settings change.
  ScaleInputs in{screen, referenceResolution, matchWidthOrHeight};
  if (in == scaleInputs_) return scale_;
  float s = 1.0f;
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blends the logarithms so that doubling and halving cancel out: ratios of 2 and 0.5 at a
    // match of 0.5 give 1, where a plain average gives 1.25. For a 2560x720 screen and a 1280x720
    // reference, a match of 0 gives 2 and 0.5 gives about 1.41.
    s = std::exp2(logW + (logH - logW) * Clamp01(matchWidthOrHeight));
  }
  scaleInputs_ = in;
  scale_ = s;
  return s;
}

Vec2 Canvas::size() const {
  if (!isRootCanvas()) {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vec2(0);
  }
  // In canvas units, so that size times scale fills the screen exactly.
  return system().screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const { return !lookups().above; }

RectTransform* Canvas::rectTransform() const { return lookups().rectTransform; }

void Canvas::UpdateRoot() {
  if (!isRootCanvas()) return;
  Transform& t = transform();
  const float s = scaleFactor();
  const RectTransform* rt = rectTransform();
  const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  const Vec2 screen = system().screenSize();
  // The root's rectangle is laid out around its pivot, so putting the pivot at this share of the
  // screen brings the lower-left corner to (0, 0).
  const Vec3 pos(screen.x * pivot.x, screen.y * pivot.y, 0);
  if (t.parent()) {
    // Written only on a difference, so an unchanged screen leaves the transform untouched.
    if (t.position() != pos) t.SetPosition(pos);
  } else if (t.localPosition() != pos) {
    t.SetLocalPosition(pos);
  }
  const Vec3 scale(s, s, 1);
  if (t.localScale() != scale) t.SetLocalScale(scale);
}

// Draw order: an active object's groups and masks (in component order) apply to its
// own graphics and everything below; then its graphics; then its children by index.
void Canvas::CollectDrawSteps(GameObject& go, std::vector<DrawStep>& out) {
  using Step = DrawStep;
  // Testing the object's own flag is enough below the start, because the walk never enters an
  // inactive object.
  if (!go.activeSelf()) return;
  const auto& comps = go.components();
  bool pushed = false;
  // A separate pass from the graphics, so a group or mask also covers a graphic that comes earlier
  // in the component list.
  for (const auto& c : comps) {
    if (!c->enabled() || c->destroyRequested()) continue;
    Step::Kind kind;
    Component* target = c.get();
    if (dynamic_cast<CanvasGroup*>(c.get())) {
      kind = Step::Group;
    } else if (dynamic_cast<RectMask2D*>(c.get())) {
      // The step carries the rectangle to clip to, not the mask; without a RectTransform the mask
      // is skipped.
      target = go.GetComponent<RectTransform>();
      if (!target) continue;
      kind = Step::Mask;
    } else {
      continue;
    }
    // One Push serves all groups and masks of the object, and the single Pop after its children
    // matches it.
    if (!pushed) out.push_back({Step::Push});
    pushed = true;
    out.push_back({kind, target});
  }
  for (const auto& c : comps) {
    if (!c->enabled() || c->destroyRequested()) continue;
    if (dynamic_cast<Graphic*>(c.get())) out.push_back({Step::Draw, c.get()});
  }
  for (Transform* ch : go.transform().children()) CollectDrawSteps(ch->gameObject(), out);
  if (pushed) out.push_back({Step::Pop});
}

// Lists parents before their children, with the parent's index in the same list and -1 for the
// canvas. Children A (holding B) and C give A(-1), B(0), C(-1).
void Canvas::CollectLayoutSteps(const Transform& t, int parent, std::vector<LayoutStep>& out) {
  for (Transform* ch : t.children()) {
    GameObject& go = ch->gameObject();
    if (!go.activeSelf()) continue;
    // Objects without a RectTransform are listed too, with a null pointer, because their children
    // need a parent index.
    out.push_back({go.GetComponent<RectTransform>(), parent});
    CollectLayoutSteps(*ch, static_cast<int>(out.size()) - 1, out);
  }
}

void Canvas::RefreshSteps() const {
  const uint64_t v = world().structureVersion();
  if (stepsVersion_ == v) return;
  drawSteps_.clear();
  CollectDrawSteps(gameObject(), drawSteps_);
  layoutSteps_.clear();
  CollectLayoutSteps(transform(), -1, layoutSteps_);
  stepsVersion_ = v;
}

const std::vector<Canvas::DrawStep>& Canvas::drawSteps() const {
  RefreshSteps();
  return drawSteps_;
}

void Canvas::LayoutChildren(const Rect& rootRect) {
  RefreshSteps();
  // Sized before the loop, so the reference to a parent's rectangle stays valid while later
  // entries are written.
  layoutRects_.resize(layoutSteps_.size());
  for (size_t i = 0; i < layoutSteps_.size(); ++i) {
    const LayoutStep& step = layoutSteps_[i];
    const Rect& parent = step.parent < 0 ? rootRect : layoutRects_[static_cast<size_t>(step.parent)];
    // Stays empty for an object without a RectTransform, so its children are laid out in a
    // zero-sized parent.
    Rect r{};
    if (RectTransform* rt = step.rectTransform) {
      // A nested canvas lays out as an ordinary element.
      rt->LayoutIn(parent);
      r = rt->RectIn(parent);
    }
    layoutRects_[i] = r;
  }
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) {
    // Its own rectangle has to be settled first, as the children are laid out inside it.
    if (RectTransform* rt = rectTransform()) rt->ApplyLayout();
    LayoutChildren(rectTransform() ? rectTransform()->rect() : Rect{});
    return;
  }
  UpdateRoot();
  const RectTransform* rt = rectTransform();
  const Vec2 sz = size();
  const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  // The rectangle is relative to the pivot: a 1280x720 canvas with a centred pivot starts at
  // (-640, -360).
  LayoutChildren(Rect{-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y});
}

void Canvas::OnEnable() { system().Register(this); }
void Canvas::OnDisable() {
  // Looks the system up again and accepts null, so disabling a canvas when the world has no
  // CanvasSystem does nothing.
  if (auto* cs = world().FindExt<CanvasSystem>()) cs->Unregister(this);
}

}  // namespace eng::ui
