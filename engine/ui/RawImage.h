#pragma once
// A texture drawn over the element's rectangle as it is (render textures included),
// through the normalised region `uvRect`.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {
class Texture;  // engine/render
}

namespace eng::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;  // null draws plain colour
  Rect uvRect{0, 0, 1, 1};

  void Populate(DrawList& out, float alpha) override;
};

}  // namespace eng::ui
