#pragma once
// The interface layout of a scene object, beside its Transform: where its rectangle
// sits inside the parent's rectangle.
//
// Units are canvas units (the canvas scales them to pixels). The rectangle's anchors
// are fractions of the parent rectangle (0,0 = its lower-left corner, 1,1 = its
// upper-right); with both anchors equal the element has a fixed size `sizeDelta`, with
// anchors apart it stretches and `sizeDelta` is what it adds to the anchored span.
// `pivot` is the point of the element's own rectangle (in fractions of it) that sits at
// the anchor reference point plus `anchoredPosition`, and about which it rotates and
// scales.
//
// Layout writes the pivot's position into the Transform's local x, y (the canvas root
// maps its local space onto screen pixels, origin at the bottom left), so the world
// position of an interface object is its position on screen in pixels and the
// Transform's rotation and scale apply as everywhere. Code that writes the Transform's
// local or world position directly moves `anchoredPosition` by the same amount at the
// next layout, so both ways of moving an element agree.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Anchors at both corners of the parent with the given edge offsets (lower-left
  // offset, upper-right offset; positive moves an edge right or up).
  void Stretch(Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0});
  // Distance of the lower-left / upper-right corner from its anchor.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Makes the rectangle `size` long on one axis, keeping anchors and pivot position.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in this element's own local space (origin at the pivot), computed
  // from the current fields and the parent's rectangle.
  Rect rect() const;
  // The parent's rectangle in the parent's local space (the canvas's for a top-level
  // element; an empty rectangle when the parent has no RectTransform).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;
  // The nearest canvas above (or on) this object; nullptr outside any canvas.
  Canvas* canvas() const;

  // Writes the layout of this element and its ancestors into their Transforms now.
  // Canvases do it every frame before events and drawing; call it to read world
  // positions right after changing the fields.
  void ApplyLayout();
  // Corners in world space, which for a canvas is screen pixels: lower-left,
  // upper-left, upper-right, lower-right. Uses the Transforms as last laid out.
  void GetWorldCorners(Vec3 out[4]) const;
  // Axis-aligned bounds of the world corners.
  Rect worldRect() const;
  // Converts a screen point (pixels, origin bottom left) into this element's local
  // space; false when the element's plane is seen edge-on.
  bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

 private:
  friend class Canvas;
  // Lays this element out inside `parent` (the parent's rect in its local space).
  void LayoutIn(const Rect& parent);
  // This element's rectangle when its parent's rectangle is `parent`.
  Rect RectIn(const Rect& parent) const;
  Vec2 PivotPositionIn(const Rect& parent) const;
  // The canvas on this object when it is a root canvas, else null.
  Canvas* rootCanvasHere() const;
  // Found by walking the hierarchy; cached until the scene's structure changes
  // (World::structureVersion).
  void RefreshLookups() const;
  Vec2 written_{0, 0};
  bool hasWritten_ = false;
  mutable uint64_t lookupsVersion_ = 0;
  mutable RectTransform* parentRectTransform_ = nullptr;
  mutable Canvas* canvas_ = nullptr;
  mutable Canvas* rootCanvasHere_ = nullptr;
};

}  // namespace eng::ui
