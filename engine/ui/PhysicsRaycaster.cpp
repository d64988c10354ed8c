/*
 * Registers a callback with the event system that turns a screen point into a ray through this
 * object's camera and returns the colliders hit as raycast results. The registration lasts from
 * OnEnable to OnDisable; `id_` holds its handle, and zero means not registered.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {

void PhysicsRaycaster::OnEnable() {
  if (id_) return;
  // The callback captures a Ref and tests it on each call instead of relying on a bare `this`.
  const Ref<PhysicsRaycaster> me(this);
  id_ = world().Ext<EventSystem>().AddWorldRaycaster([me](Vec2 sp) {
    std::vector<RaycastResult> out;
    PhysicsRaycaster* self = me.get();
    if (!self || !self->isActiveAndEnabled()) return out;
    Camera* cam = self->gameObject().GetComponent<Camera>();
    if (!cam || !cam->isActiveAndEnabled()) return out;
    World& w = self->world();
    // Screen pixels to the camera's viewport (its rectangle may cover part of the screen).
    const Vec2 screen = w.Ext<CanvasSystem>().screenSize();
    if (screen.x <= 0 || screen.y <= 0 || cam->rect.width <= 0 || cam->rect.height <= 0) return out;
    // For a camera rectangle with x 0.5 and width 0.5 on an 800 pixel screen, pixel 600 gives
    // (0.75 - 0.5) / 0.5 = 0.5, the middle of its view.
    const Vec2 vp((sp.x / screen.x - cam->rect.x) / cam->rect.width, (sp.y / screen.y - cam->rect.y) / cam->rect.height);
    if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return out;
    const Vec3 nearPoint = cam->ViewportToWorldPoint(Vec3(vp, cam->nearClipPlane));
    const Vec3 farPoint = cam->ViewportToWorldPoint(Vec3(vp, cam->nearClipPlane + 1));
    const Vec3 dir = SafeNormalize(farPoint - nearPoint);
    if (dir == Vec3(0)) return out;
    // The ray starts on the near plane, so this length is measured from there and not from the
    // camera's position.
    const float reach = self->maxDistance > 0 ? self->maxDistance : cam->effectiveFarClip();
    for (const RaycastHit& h : w.Ext<PhysicsWorld>().RaycastAll(nearPoint, dir, reach, self->eventMask)) {
      RaycastResult r;
      r.gameObject = h.gameObject();
      r.distance = h.distance;
      r.screenPosition = sp;
      r.worldPosition = h.point;
      if (r.gameObject) out.push_back(r);
    }
    return out;
  });
}

void PhysicsRaycaster::OnDisable() {
  if (!id_) return;
  if (auto* es = world().FindExt<EventSystem>()) es->RemoveWorldRaycaster(id_);
  id_ = 0;
}

}  // namespace eng::ui
