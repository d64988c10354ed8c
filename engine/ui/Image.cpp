#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {
// Start angle (degrees, counter-clockwise from +x) and centre of a radial fill, for a
// clockwise sweep; a counter-clockwise fill starts at the other end of the range.
struct Radial {
  Vec2 center;
  float cwStart;  // where a clockwise fill starts
  float range;    // 90, 180 or 360
};

Radial RadialFor(FillMethod m, int origin, const Rect& r) {
  const int o = ((origin % 4) + 4) % 4;
  switch (m) {
    case FillMethod::Radial90: {
      // Corners: bottom-left, top-left, top-right, bottom-right; a clockwise fill
      // starts along the edge that a clock hand would leave first.
      const Vec2 c[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
      const float start[4] = {90, 0, -90, 180};
      return {c[o], start[o], 90};
    }
    case FillMethod::Radial180: {
      // Edge middles: bottom, left, top, right; the fill covers the inner half.
      const Vec2 c[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                         {r.xMax(), r.center().y}};
      const float start[4] = {180, 90, 0, -90};
      return {c[o], start[o], 180};
    }
    default: {
      // From the centre, starting at the bottom, right, top or left.
      const float start[4] = {-90, 0, 90, 180};
      return {r.center(), start[o], 360};
    }
  }
}
}  // namespace

void Image::Populate(DrawList& out, float alpha) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const LocalToScreen xf(transform().localToWorldMatrix());
  const SpritePtr& sp = activeSprite();
  const Rect uv = sp ? sp->uv : Rect{0, 0, 1, 1};
  const uint32_t col = DrawColor(alpha);
  out.SetTexture(sp ? DrawTexture::Of(sp->texture.get()) : DrawTexture::White());

  switch (type) {
    case ImageType::Simple:
      EmitQuad(out, xf, r, uv, col);
      return;
    case ImageType::Sliced: {
      if (!sp || sp->border == Vec4(0)) {
        EmitQuad(out, xf, r, uv, col);
        return;
      }
      // Texture pixels to canvas units: one pixel per unit at 100 pixels per unit.
      const float k = sp->pixelsPerUnit > 0 ? 100.0f / sp->pixelsPerUnit : 1.0f;
      const Vec2 texel(sp->size.x > 0 ? uv.width / sp->size.x : 0, sp->size.y > 0 ? uv.height / sp->size.y : 0);
      const Vec4 uvBorder(sp->border.x * texel.x, sp->border.y * texel.y, sp->border.z * texel.x,
                          sp->border.w * texel.y);
      EmitSliced(out, xf, r, uv, sp->border * k, uvBorder, fillCenter, col);
      return;
    }
    case ImageType::Filled: {
      const float f = Clamp01(fillAmount);
      if (f <= 0) return;
      if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Rect part = r;
        Rect partUv = uv;
        const bool fromFar = fillOrigin % 2 == 1;  // right or top
        if (axis == 0) {
          part.width = r.width * f;
          partUv.width = uv.width * f;
          if (fromFar) {
            part.x = r.xMax() - part.width;
            partUv.x = uv.xMax() - partUv.width;
          }
        } else {
          part.height = r.height * f;
          partUv.height = uv.height * f;
          if (fromFar) {
            part.y = r.yMax() - part.height;
            partUv.y = uv.yMax() - partUv.height;
          }
        }
        EmitQuad(out, xf, part, partUv, col);
        return;
      }
      const Radial rad = RadialFor(fillMethod, fillOrigin, r);
      const float sweep = rad.range * f;
      if (fillClockwise)
        EmitSector(out, xf, r, uv, rad.center, rad.cwStart, -sweep, col);
      else
        EmitSector(out, xf, r, uv, rad.center, rad.cwStart - rad.range, sweep, col);
      return;
    }
  }
}

}  // namespace eng::ui
