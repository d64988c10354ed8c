#pragma once
// The interface's per-world state: the enabled root canvases, the screen size they are
// laid out for, the layout pass and the draw list of the frame.
//
// Frame hooks: Phase::Input order 5 lays every canvas out (so events see this frame's
// layout); Phase::Render order 100 (after the 3D cameras at order 0), when a GL context
// is current, lays out again, builds the draw list and draws it over the frame.
// Layout, events and the draw list need no GL, so tests run without a context.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/DrawList.h"

namespace eng {
class Input;
}

namespace eng::ui {

class Canvas;
class Graphic;
class GlCanvasRenderer;

// A graphic met while walking a canvas in draw order, with what the objects above it
// say: the canvas groups' alpha and raycast blocking, and the masks' clip (pixels).
struct GraphicVisit {
  Graphic* graphic = nullptr;
  float alpha = 1;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;
};

class CanvasSystem final : public Extension {
 public:
  explicit CanvasSystem(World& w);
  ~CanvasSystem() override;

  // The canvas system of the current world (created on first use).
  static CanvasSystem& Get();

  // Screen size in pixels: the override when set, else the input's screen size.
  Vec2 screenSize() const;
  void SetScreenSize(Vec2 pixels) { screenOverride_ = pixels; }
  void ClearScreenSizeOverride() { screenOverride_.reset(); }

  // Enabled root canvases on active objects, back to front.
  std::vector<Canvas*> canvases() const;

  void UpdateLayout();
  // Lays out and fills `out` with every canvas, back to front.
  void BuildDrawList(DrawList& out);
  // The draw list built by the last render pass that drew.
  const DrawList& drawList() const { return drawList_; }

  // Walks the enabled graphics under `canvas` (active objects only) in draw order.
  static void VisitGraphics(Canvas& canvas, const std::function<void(const GraphicVisit&)>& fn);

  // Draws the frame's canvases through GL when a context is current. Off: the render
  // pass only builds the draw list.
  bool drawWithGl = true;
  // Draws `list` through GL now (a GL context must be current). Returns false without
  // a context.
  bool DrawGl(const DrawList& list, Vec2 viewportPixels);

 private:
  friend class Canvas;
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void RenderPass();

  World& world_;
  mutable Input* input_ = nullptr;
  World::HookId layoutHook_ = 0, renderHook_ = 0;
  std::vector<Canvas*> canvases_;
  uint64_t nextSeq_ = 1;
  std::optional<Vec2> screenOverride_;
  DrawList drawList_;
  std::unique_ptr<GlCanvasRenderer> gl_;
  bool glFailed_ = false;
};

}  // namespace eng::ui
