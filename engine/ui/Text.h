#pragma once
// A text label: UTF-8 text in the element's rectangle, with size (canvas units),
// colour, alignment and wrapping. The glyphs are rasterised at the canvas's pixel
// scale, so text stays sharp at every screen size.
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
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
  // Shrink to fit: a text too long for the rectangle is set smaller, down to
  // `minFontSize`, so that it reads as one piece (see BestFit).
  BestFit bestFit = BestFit::Off;
  int minFontSize = 10;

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
  mutable uint64_t layoutSerial_ = 0;  // bumped each time layout_ is made again

  // The glyph quads of layout_ in pixels from the rectangle's lower-left corner, made
  // again only when the layout is; the draw list gets them placed on screen.
  struct Quad {
    const GlyphPage* page;
    Vec2 pos[4];
    Vec2 uv[4];
  };
  std::vector<Quad> quads_;
  uint64_t quadsSerial_ = 0;

  // The quads placed on screen as last drawn, and what placed them: a label that has
  // not moved or changed colour is copied into the draw list as it is.
  struct Placement {
    uint64_t quadsSerial = 0, transformVersion = 0;
    Rect rect{};
    float inv = 0;
    uint32_t color = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement placement_;
  std::vector<UiVertex> placed_;
};

}  // namespace eng::ui
