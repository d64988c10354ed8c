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
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class CanvasSystem;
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
  // Lays out the elements below this canvas's object inside `rootRect`.
  void LayoutChildren(const Rect& rootRect);

  // What this canvas finds by walking the hierarchy, cached until the scene's
  // structure changes (World::structureVersion).
  struct Lookups {
    uint64_t version = 0;
    RectTransform* rectTransform = nullptr;
    Canvas* above = nullptr;  // the nearest canvas above this object; null for a root
  };
  const Lookups& lookups() const;
  CanvasSystem& system() const;

  // One step of walking the canvas in draw order (see CanvasSystem::VisitGraphics):
  // objects with groups or masks push the state their children inherit and pop it
  // after them.
  struct DrawStep {
    enum Kind : uint8_t { Push, Group, Mask, Draw, Pop } kind;
    Component* component = nullptr;  // CanvasGroup, Graphic, or the mask's RectTransform
  };
  const std::vector<DrawStep>& drawSteps() const;
  // The active objects below this one, parents before children: each with its
  // RectTransform (null without one: its children are laid out in an empty rectangle)
  // and the index of its parent's step (-1 for this object).
  struct LayoutStep {
    RectTransform* rectTransform;
    int parent;
  };
  void RefreshSteps() const;
  static void CollectDrawSteps(GameObject& go, std::vector<DrawStep>& out);
  static void CollectLayoutSteps(const Transform& t, int parent, std::vector<LayoutStep>& out);

  struct ScaleInputs {
    Vec2 screen{-1}, reference{0};
    float match = 0;
    bool operator==(const ScaleInputs&) const = default;
  };
  mutable ScaleInputs scaleInputs_;
  mutable float scale_ = 1;

  uint64_t enableSeq_ = 0;
  mutable Lookups lookups_;
  mutable CanvasSystem* system_ = nullptr;
  mutable std::vector<DrawStep> drawSteps_;
  mutable std::vector<LayoutStep> layoutSteps_;
  mutable std::vector<Rect> layoutRects_;
  mutable uint64_t stepsVersion_ = 0;
};

}  // namespace eng::ui
