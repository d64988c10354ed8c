#pragma once
// A picture for images: a region of a texture, with the nine-slice borders that stay
// unstretched when the image is sliced.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {
class Texture;  // engine/render
}

namespace eng::ui {

struct Sprite {
  std::string name;
  // Null draws the region as plain colour (a white texture).
  std::shared_ptr<Texture> texture;
  // The region in normalised texture coordinates (0..1, origin bottom left).
  Rect uv{0, 0, 1, 1};
  // The region's size in texture pixels.
  Vec2 size{100, 100};
  // Nine-slice borders in texture pixels: left, bottom, right, top.
  Vec4 border{0, 0, 0, 0};
  // Texture pixels per 100 canvas units: 100 shows borders one pixel per canvas unit.
  float pixelsPerUnit = 100;

  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect uv, Vec2 size,
                                        Vec4 border = {0, 0, 0, 0});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng::ui
