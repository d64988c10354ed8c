/*
 * Builds a shared sprite in one call, taking over the name and texture passed in; pixelsPerUnit
 * keeps its default.
 */
#include "engine/ui/Sprite.h"

namespace eng::ui {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect uv, Vec2 size,
                                       Vec4 border) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->uv = uv;
  s->size = size;
  s->border = border;
  return s;
}

}  // namespace eng::ui
