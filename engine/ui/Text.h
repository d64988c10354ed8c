#pragma once
// A text label: UTF-8 text in the element's rectangle, with size (canvas units),
// colour, alignment and wrapping. The glyphs are rasterised at the canvas's pixel
// scale, so text stays sharp at every screen size.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
 public:
  std::string text;
  FontPtr font;  // null: the default font of `fontStyle`
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;
  float lineSpacing = 1;

  const Font& activeFont() const;
  // The layout for the current text, settings, rectangle and canvas scale, in pixels
  // (cached until one of them changes).
  const TextLayout& layout() const;
  // Size the text needs unwrapped, in canvas units.
  Vec2 preferredSize() const;

  void Populate(DrawList& out, float alpha) override;

 private:
  struct Key {
    std::string text;
    const Font* font = nullptr;
    TextSettings settings;
    Vec2 box{0};
    bool operator==(const Key& o) const;
  };
  mutable Key key_;
  mutable TextLayout layout_;
  mutable bool hasLayout_ = false;
};

}  // namespace eng::ui
