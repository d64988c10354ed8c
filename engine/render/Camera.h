#pragma once
// A camera: draws the scene as seen from its object, looking along forward (+z) with
// +y up, into its viewport rectangle of the screen or of its target texture. Cameras
// draw in ascending `depth`; cameras with a target texture draw before the screen.
//
// Screen and viewport coordinates have their origin at the lower left: viewport
// 0..1 across the camera's rectangle, screen in pixels of the render target.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Normalised rectangle of the target: x, y of the lower-left corner, then size.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in metres
  ViewportRect rect;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  uint32_t cullingMask = 0xffffffffu;  // layers drawn
  // Draw into this texture instead of the screen (nullptr: the screen).
  RenderTexturePtr targetTexture;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();

  // Pixel size of the camera's rectangle on its target.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // The far distance actually used: farClipPlane, limited by the quality level's
  // draw distance.
  float effectiveFarClip() const;

  // Engine world to GL eye space (right-handed: the engine's z is negated here, the
  // only place the handedness changes) and the GL clip-space projection.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // x, y in pixels (viewport: 0..1) of the camera's rectangle, z the distance in
  // front of the camera along its forward axis (negative: behind it).
  Vec3 WorldToScreenPoint(const Vec3& p) const;
  Vec3 WorldToViewportPoint(const Vec3& p) const;
  // Inverse: z is the distance in front of the camera.
  Vec3 ViewportToWorldPoint(const Vec3& v) const;
  Vec3 ScreenToWorldPoint(const Vec3& s) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
