/*
 * Draws one quad over the element's local rectangle, setting the texture on the draw list before
 * the quad that uses it.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void RawImage::Populate(DrawList& out, float alpha) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const LocalToScreen xf(transform().localToWorldMatrix());
  out.SetTexture(DrawTexture::Of(texture.get()));
  EmitQuad(out, xf, rt->rect(), uvRect, DrawColor(alpha));
}

}  // namespace eng::ui
