/*
 * Keeps the enabled canvases of a world and turns them into a frame. Two hooks drive it: the input
 * phase lays the canvases out, and the render phase builds a draw list and hands it to the GL
 * renderer. Building the list walks each canvas's recorded steps, keeping the inherited alpha,
 * raycast flag and clip on a stack, and lets each visible graphic add itself.
 */
#include "engine/ui/CanvasSystem.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/GraphicsContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlCanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {
// No clip yet means `b` alone. Clamping `hi` to `lo` turns disjoint rectangles into an empty one
// instead of an inverted one: 0..10 against 20..30 gives 20..20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const Vec2 lo = glm::max(a->min(), b.min());
  const Vec2 hi = glm::max(lo, glm::min(a->max(), b.max()));
  return Rect::MinMax(lo, hi);
}

bool GlContextCurrent() { return GraphicsContext::Current() != nullptr; }
}  // namespace

CanvasSystem::CanvasSystem(World& w) : world_(w) {
  // Pointer events come with every interface.
  w.Ext<EventSystem>();
  layoutHook_ = w.AddHook(Phase::Input, 5, [this] { UpdateLayout(); });
  renderHook_ = w.AddHook(Phase::Render, 100, [this] { RenderPass(); });
}

CanvasSystem::~CanvasSystem() {
  // The hooks capture `this`, so they must not outlive the system.
  world_.RemoveHook(layoutHook_);
  world_.RemoveHook(renderHook_);
}

CanvasSystem& CanvasSystem::Get() { return World::Current()->Ext<CanvasSystem>(); }

Vec2 CanvasSystem::screenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (!input_) input_ = &world_.Ext<Input>();
  return input_->screenSize();
}

void CanvasSystem::Register(Canvas* c) {
  // A canvas registered twice keeps its first number. One that was unregistered gets a new, higher
  // number on return, so it moves above its equals in `sortingOrder`.
  if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
  c->enableSeq_ = nextSeq_++;
  canvases_.push_back(c);
}

void CanvasSystem::Unregister(Canvas* c) { std::erase(canvases_, c); }

std::vector<Canvas*> CanvasSystem::canvases() const {
  std::vector<Canvas*> out;
  // Activity and root status are tested on each call, not at registration, so the list can hold
  // canvases that are left out here.
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSeq_ < b->enableSeq_;
  });
  return out;
}

void CanvasSystem::UpdateLayout() {
  for (Canvas* c : canvases()) c->UpdateLayout();
}

void CanvasSystem::VisitGraphics(Canvas& canvas, const std::function<void(const GraphicVisit&)>& fn) {
  using Step = Canvas::DrawStep;
  // The steps are copied: a callback may change the scene's structure, which rebuilds
  // the canvas's list.
  const std::vector<Step> steps = canvas.drawSteps();
  std::vector<GraphicVisit> stack;
  GraphicVisit state;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Push:
        // Push saves the state before an object's groups and masks alter it, and the matching Pop
        // restores it, so siblings don't see those changes. Each Pop relies on an earlier Push.
        stack.push_back(state);
        break;
      case Step::Pop:
        state = stack.back();
        stack.pop_back();
        break;
      case Step::Group: {
        const auto* g = static_cast<const CanvasGroup*>(step.component);
        // An ignoring group replaces the inherited alpha and flag but leaves the clip alone, so
        // masks above still cut its graphics.
        if (g->ignoreParentGroups) {
          state.alpha = g->alpha;
          state.blocksRaycasts = g->blocksRaycasts;
        } else {
          state.alpha *= g->alpha;
          state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
        break;
      }
      case Step::Mask:
        state.clip = Intersect(state.clip, static_cast<const RectTransform*>(step.component)->worldRect());
        break;
      case Step::Draw:
        state.graphic = static_cast<Graphic*>(step.component);
        fn(state);
        state.graphic = nullptr;
        break;
    }
  }
}

void CanvasSystem::BuildDrawList(DrawList& out) {
  out.Clear();
  for (Canvas* c : canvases()) {
    // Laid out again so that changes made since the input phase show in this frame.
    c->UpdateLayout();
    VisitGraphics(*c, [&](const GraphicVisit& v) {
      out.SetClip(v.clip);
      // Fully transparent graphics add nothing to the list.
      if (v.alpha <= 0) return;
      world_.Guard(v.graphic, "draw", [&] { v.graphic->Populate(out, v.alpha); });
    });
  }
  out.SetClip(std::nullopt);
}

void CanvasSystem::RenderPass() {
  // Without a renderer to draw it the list would only be thrown away: headless runs
  // and tests skip it (BuildDrawList builds one on demand).
  if (!drawWithGl || !GlContextCurrent()) return;
  BuildDrawList(drawList_);
  // With nothing to draw, the renderer is not even created.
  if (drawList_.batches().empty()) return;
  // The output framebuffer at its full size; the canvases were laid out for the
  // input's screen size, which the app keeps equal to it.
  const glm::ivec2 px = GraphicsContext::Current()->drawableSize();
  DrawGl(drawList_, Vec2(static_cast<float>(px.x), static_cast<float>(px.y)));
}

bool CanvasSystem::DrawGl(const DrawList& list, Vec2 viewportPixels) {
  GraphicsContext* ctx = GraphicsContext::Current();
  if (!ctx) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, ctx->framebuffer());
  // A new context (a window made again) needs GL objects of its own.
  if (gl_ && gl_->context() != ctx->id()) {
    gl_.reset();
    glFailed_ = false;
  }
  // The flag remembers a failed creation, so it is not tried again on every frame.
  if (!gl_ && !glFailed_) {
    gl_ = GlCanvasRenderer::Create();
    glFailed_ = !gl_;
  }
  if (!gl_) return false;
  gl_->Draw(list, viewportPixels);
  return true;
}

}  // namespace eng::ui
