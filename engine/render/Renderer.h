#pragma once
// The world's renderer: in Phase::Render it draws every enabled camera (those with a
// target texture first, then the screen's, each group by ascending depth), each into
// its viewport, and shows the 3D image in the output framebuffer of the current
// GraphicsContext. Without a current context it draws nothing.
//
// Phase::Render hook orders:
//   kCameraOrder  (0)   3D cameras, render textures, colour grading, the 3D image
//                       scaled into the output framebuffer;
//   kCanvasOrder  (100) interface canvases (engine/ui) draw over it at the output
//                       framebuffer's full size; the GL context is current and the
//                       output framebuffer bound, with depth test off;
//   kOverlayOrder (200) the frame-time overlay, when shown.
//
// Frame work: frustum culling by world bounds and the quality level's draw distance;
// static renderers merged into batches per material and region; repeated dynamic
// meshes drawn instanced; transparent surfaces sorted back to front.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace eng {

class Camera;
class GraphicsContext;
namespace render_detail {
class Device;
struct FrameState;
}  // namespace render_detail

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
  int staticBatches = 0;  // merged batches that exist (drawn or not)
  int cameras = 0;
  int shadowDrawCalls = 0;  // part of drawCalls
};

class Renderer final : public Extension {
 public:
  static constexpr int kCameraOrder = 0;
  static constexpr int kCanvasOrder = 100;
  static constexpr int kOverlayOrder = 200;

  explicit Renderer(World& world);
  ~Renderer() override;

  // The renderer of the current world (created on first use).
  static Renderer& Get();

  // The Phase::Render work (public for tests and benchmarks).
  void RenderFrame();
  // Draws one camera into its target now (outside the frame: previews, tests).
  void RenderCamera(Camera& cam);

  // Counts of the last RenderFrame.
  const RenderStats& stats() const { return stats_; }
  // Size of the output framebuffer (0 x 0 without a context).
  glm::ivec2 drawableSize() const;
  // Size the 3D image of screen cameras is drawn at (Screen::renderSize()).
  glm::ivec2 renderSize() const;

  // The frame-time overlay: a bar per recent frame, green under 16.7 ms, red above.
  bool showFrameStats = false;

  // Merges static renderers again at the next frame (after moving static geometry).
  void InvalidateStaticBatches();

 private:
  void DrawOverlay();
  bool EnsureDevice();
  void DrawCamera(Camera& cam, bool screen);
  void RenderShadowMap(Camera& cam);
  World& world_;
  World::HookId hook_ = 0, overlayHook_ = 0;
  std::unique_ptr<render_detail::Device> dev_;
  std::unique_ptr<render_detail::FrameState> st_;
  RenderStats stats_;
};

}  // namespace eng
