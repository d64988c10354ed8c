#include "game/camera/Vexor_CameraConfig.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"
#include "game/camera/Vexor_Camera.h"

void Vexor_CameraConfig::OnEnable() {
  if (!automatic) return;
  // Measured unturned, so a turned vehicle gets the same values; the turn is put back.
  const eng::Quat turned = transform().rotation();
  transform().SetRotation(eng::Quat(1, 0, 0, 0));
  const float extent = MaxBoundsExtent(gameObject());
  distance = extent * kDistanceFactor;
  height = std::max(extent * kHeightFactor, kMinimumHeight);
  transform().SetRotation(turned);
}

float Vexor_CameraConfig::MaxBoundsExtent(const eng::GameObject& go) {
  bool any = false;
  eng::AABB box;
  for (eng::RendererComponent* r : go.GetComponentsInChildren<eng::RendererComponent>()) {
    if (dynamic_cast<eng::ParticleSystem*>(r)) continue;  // smoke and trails are no part of the vehicle's size
    const eng::AABB b = r->bounds();
    if (!any)
      box = b;
    else
      box.Encapsulate(b);
    any = true;
  }
  if (!any) return 0;
  return std::max({box.extents.x, box.extents.y, box.extents.z});
}

void Vexor_UIDrag::OnDrag(eng::ui::PointerEventData& e) { cam->OnDrag(e); }
