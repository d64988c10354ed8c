#pragma once
// An image: a sprite (or plain colour) drawn over the element's rectangle, stretched
// (Simple), nine-sliced (Sliced) or partly shown by its fill amount (Filled).
//
// Fill origins, per method:
//   Horizontal: 0 left, 1 right.        Vertical: 0 bottom, 1 top.
//   Radial90 (about a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (about an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (about the centre, starting at): 0 bottom, 1 right, 2 top, 3 left.
// The radial fills sweep clockwise when `fillClockwise`, as seen on screen.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  // Shown instead of `sprite` while set (a control's sprite-swap transition writes it).
  SpritePtr overrideSprite;
  ImageType type = ImageType::Simple;
  bool fillCenter = true;  // Sliced: draw the middle part
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Share shown by a Filled image; read as clamped to 0..1.
  float fillAmount = 1;

  const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

  void Populate(DrawList& out, float alpha) override;
};

}  // namespace eng::ui
