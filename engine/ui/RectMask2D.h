#pragma once
// Clips everything below this element (drawing and pointer hits) to its rectangle,
// as a scroll view's viewport does. The clip is the axis-aligned screen bounds of the
// rectangle; nested masks intersect.
#include "engine/core/Component.h"

namespace eng::ui {

class RectMask2D : public Component {};

}  // namespace eng::ui
