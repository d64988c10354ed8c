#pragma once
// Geometry shared by the image graphics: rectangles, nine-slices and radial fills in
// an element's local space, mapped to screen pixels.
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

// The 2D part of an element's local-to-world matrix (interface objects lie in planes
// facing the screen).
struct LocalToScreen {
  explicit LocalToScreen(const Mat4& m) : origin(m[3]), ax(m[0]), ay(m[1]) {}
  Vec2 operator()(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
  Vec2 origin, ax, ay;
};

// Texture coordinate of local point `p` when `r` maps onto `uv`.
inline Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
  const Vec2 t((r.width != 0 ? (p.x - r.x) / r.width : 0), (r.height != 0 ? (p.y - r.y) / r.height : 0));
  return uv.min() + t * uv.size();
}

void EmitQuad(DrawList& out, const LocalToScreen& xf, const Rect& r, const Rect& uv, uint32_t color);

// Nine-slice: `border` (left, bottom, right, top) in local units and `uvBorder` in
// texture coordinates; borders wider than the rectangle shrink in proportion.
void EmitSliced(DrawList& out, const LocalToScreen& xf, const Rect& r, const Rect& uv, Vec4 border, Vec4 uvBorder,
                bool fillCenter, uint32_t color);

// The part of `r` inside the angular sector from `startDeg` sweeping `sweepDeg`
// (positive counter-clockwise, y up) about `center`, as a triangle fan.
void EmitSector(DrawList& out, const LocalToScreen& xf, const Rect& r, const Rect& uv, Vec2 center, float startDeg,
                float sweepDeg, uint32_t color);

}  // namespace eng::ui
