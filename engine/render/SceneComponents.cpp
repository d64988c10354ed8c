// Registration of the scene components the renderer reads (lights, cameras, flares,
// projectors) and the camera's projection maths.
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screen.h"

namespace eng {

namespace {
// The pointer to member picks the list, so one template serves lights, flares, projectors and
// cameras alike.
template <class T>
void Register(World& w, std::vector<T*> RenderScene::*list, T* c) {
  RenderScene::Add(w.Ext<RenderScene>().*list, c);
}
template <class T>
void Unregister(World& w, std::vector<T*> RenderScene::*list, T* c) {
  if (auto* rs = w.FindExt<RenderScene>()) RenderScene::Remove(rs->*list, c);
}
}  // namespace

void Light::OnEnable() { Register(world(), &RenderScene::lights, this); }
void Light::OnDisable() { Unregister(world(), &RenderScene::lights, this); }
void LensFlare::OnEnable() { Register(world(), &RenderScene::flares, this); }
void LensFlare::OnDisable() {
  Unregister(world(), &RenderScene::flares, this);
  // A flare enabled again starts from zero instead of its last visibility.
  visibility_ = 0;
}
void Projector::OnEnable() { Register(world(), &RenderScene::projectors, this); }
void Projector::OnDisable() { Unregister(world(), &RenderScene::projectors, this); }
void Camera::OnEnable() { Register(world(), &RenderScene::cameras, this); }
void Camera::OnDisable() { Unregister(world(), &RenderScene::cameras, this); }

// --- Camera ------------------------------------------------------------------------------

Camera* Camera::main() {
  World* w = World::Current();
  if (!w) return nullptr;
  auto* rs = w->FindExt<RenderScene>();
  if (!rs) return nullptr;
  Camera* best = nullptr;
  // The lowest depth wins, so -1 beats 0; the strict comparison keeps the first listed camera on a
  // tie.
  for (Camera* c : rs->cameras)
    if (c->gameObject().CompareTag("MainCamera") && c->isActiveAndEnabled())
      if (!best || c->depth < best->depth) best = c;
  return best;
}

int Camera::pixelWidth() const {
  const int w = targetTexture ? targetTexture->width() : Screen::renderSize().x;
  // A 1280 pixel wide target with rect.width 0.5 gives 640. The minimum of 1 keeps aspect() from
  // dividing by zero when the rect is empty.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * Clamp01(rect.width))));
}

int Camera::pixelHeight() const {
  const int h = targetTexture ? targetTexture->height() : Screen::renderSize().y;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * Clamp01(rect.height))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::effectiveFarClip() const {
  const float d = QualitySettings::current().drawDistance;
  // A draw distance of 0 or less means no limit; otherwise it can only shorten the range, so a far
  // plane of 1000 with a draw distance of 300 gives 300. The last step keeps the far plane beyond
  // the near one.
  const float f = d > 0 ? std::min(farClipPlane, d) : farClipPlane;
  return std::max(f, nearClipPlane + 0.01f);
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation only, so the object's scale does not distort the view.
  const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The engine looks along +z; GL eye space looks along -z. Negating z here is the
  // one place the handedness changes.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  // The near plane is kept above zero because a perspective depth range collapses at zero.
  const float n = std::max(1e-4f, nearClipPlane), f = effectiveFarClip();
  if (orthographic) {
    // orthographicSize is half the view's height: size 5 at aspect 2 shows an area 20 wide and 10
    // high.
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(Clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& p) const {
  const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(p, 1);
  // Keeps the division finite for a perspective point level with the camera, where clip.w is zero.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const Vec3& pos = transform().position();
  // The z returned is the distance along the camera's forward axis in world units, not a depth
  // buffer value, and is negative behind the camera. ViewportToWorldPoint expects the same z.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, glm::dot(p - pos, transform().forward())};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
  const Vec3 v = WorldToViewportPoint(p);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  const Transform& t = transform();
  const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  float hx, hy;
  if (orthographic) {
    hy = orthographicSize;
    hx = hy * aspect();
  } else {
    // Half the view's height at distance v.z, with the same angle clamp as projectionMatrix() so
    // that the two agree. At 90 degrees and v.z 10 it is 10, so v.y 1 lands 10 units above the
    // axis and v.y 0.5 on it.
    hy = v.z * std::tan(Clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad);
    hx = hy * aspect();
  }
  return t.position() + t.right() * (nx * hx) + t.up() * (ny * hy) + t.forward() * v.z;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
  return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

}  // namespace eng
