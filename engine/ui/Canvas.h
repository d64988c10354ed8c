#pragma once
// A canvas: the root of an interface drawn over the 3D view. Its rectangle covers the
// whole screen; its size in canvas units comes from the screen size divided by the
// scale factor, so that a layout made for `referenceResolution` keeps its proportions
// on other screens.
//
// With ScaleWithScreenSize the scale factor blends the width ratio and the height
// ratio logarithmically by `matchWidthOrHeight` (0 = follow the width, 1 = follow the
// height): scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), match).
//
// A canvas inside another canvas is laid out and drawn as an ordinary element of the
// outer one. Root canvases draw in order of `sortingOrder` (higher on top), ties by
// the order in which they were enabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class RectTransform;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;
  // Scale factor used with ConstantPixelSize.
  float constantScaleFactor = 1;
  int sortingOrder = 0;

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas's size in canvas units (screen size / scale factor).
  Vec2 size() const;
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Lays out this canvas and every element under it (ApplyLayout of each element,
  // top down). The canvas system calls it every frame.
  void UpdateLayout();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  friend class RectTransform;
  // Places a root canvas's Transform so that its local space maps onto screen pixels.
  void UpdateRoot();
  static void LayoutChildren(Transform& t, const Rect& parentRect);
  uint64_t enableSeq_ = 0;
};

}  // namespace eng::ui
