/*
 * Draws a label through three caches, each rebuilt only when its input changes: the layout in
 * pixels, the glyph quads made from it, and those quads placed on screen. Serial numbers link the
 * stages, so a new layout forces new quads and new quads force a new placement. Populate must call
 * layout() first, because that call refreshes the serial and key the later stages read.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {
// Decides whether a cached layout is still valid: a setting that affects layout but is not
// compared here would leave stale text on screen.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.pixelSize == b.pixelSize && a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
         a.minPixelSize == b.minPixelSize;
}

float ScaleOf(const Graphic& g) {
  const Canvas* c = g.canvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  // Callers divide by the scale, so zero or less falls back to 1.
  return s > 0 ? s : 1.0f;
}
}  // namespace

bool Text::Key::operator==(const Key& o) const {
  return text == o.text && font == o.font && SameSettings(settings, o.settings) && box == o.box;
}

const Font& Text::activeFont() const {
  // An explicit font wins, and fontStyle then has no effect.
  if (font) return *font;
  return fontStyle == FontStyle::Bold ? *Font::DefaultBold() : *Font::Default();
}

const TextLayout& Text::layout() const {
  const float scale = ScaleOf(*this);
  const RectTransform* rt = rectTransform();
  const Vec2 size = rt ? rt->rect().size() : Vec2(0);
  Key k;
  k.font = &activeFont();
  // Glyphs are rasterised at whole pixel sizes, so the layout uses the same size.
  k.settings.pixelSize = std::max(1.0f, std::round(static_cast<float>(fontSize) * scale));
  k.settings.alignment = alignment;
  k.settings.horizontalOverflow = horizontalOverflow;
  k.settings.verticalOverflow = verticalOverflow;
  k.settings.lineSpacing = lineSpacing;
  k.settings.bestFit = bestFit;
  k.settings.minPixelSize = std::max(1.0f, std::round(static_cast<float>(minFontSize) * scale));
  // The box is in pixels like the font size, so a change of canvas scale also invalidates the
  // layout.
  k.box = size * scale;
  // The text is compared in place, so an unchanged label copies no string.
  if (!hasLayout_ || text != key_.text || k.font != key_.font || !SameSettings(k.settings, key_.settings) ||
      k.box != key_.box) {
    k.text = text;
    layout_ = LayoutText(*k.font, k.text, k.box, k.settings);
    key_ = std::move(k);
    hasLayout_ = true;
    // The first layout gets serial 1, which differs from the initial quadsSerial_ of 0 and so
    // makes Populate build the quads.
    ++layoutSerial_;
  }
  return layout_;
}

Vec2 Text::preferredSize() const {
  const float scale = ScaleOf(*this);
  TextSettings s;
  s.pixelSize = std::max(1.0f, std::round(static_cast<float>(fontSize) * scale));
  s.horizontalOverflow = HorizontalWrap::Overflow;
  s.verticalOverflow = VerticalWrap::Overflow;
  s.lineSpacing = lineSpacing;
  // Measured at the rounded pixel size, then divided back: size 14 at scale 1.25 is measured at 18
  // pixels, not 17.5.
  return LayoutText(activeFont(), text, Vec2(0), s).size / scale;
}

void Text::Populate(DrawList& out, float alpha) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const TextLayout& l = layout();
  if (quadsSerial_ != layoutSerial_) {
    const Font& f = activeFont();
    // A shrunk text is rasterised at the size it was laid out at.
    const int px = static_cast<int>(l.pixelSize > 0 ? l.pixelSize : key_.settings.pixelSize);
    quads_.clear();
    for (const PlacedGlyph& pg : l.glyphs) {
      const AtlasGlyph& g = f.Glyph(pg.face, pg.glyphId, px);
      // A glyph without an atlas page adds no quad; its advance is already part of the pen
      // positions.
      if (!g.page) continue;
      // Box pixels; the bitmap's top edge is `bearing.y` above the pen.
      const float x0 = pg.pen.x + g.bearing.x, y1 = pg.pen.y + g.bearing.y;
      const float x1 = x0 + g.size.x, y0 = y1 - g.size.y;
      // Page rows run downward: the bitmap's top is at uvMin.y.
      quads_.push_back({g.page,
                        {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}},
                        {{g.uvMin.x, g.uvMax.y}, {g.uvMin.x, g.uvMin.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMax.x, g.uvMax.y}}});
    }
    quadsSerial_ = layoutSerial_;
  }
  // Quads are in pixels and the rectangle in canvas units, so positions are scaled back before the
  // world transform.
  const float inv = 1.0f / ScaleOf(*this);
  const Rect r = rt->rect();
  // Everything the vertices depend on belongs in this key, including the colour with alpha
  // applied.
  const Placement now{quadsSerial_, transform().version(), r, inv, DrawColor(alpha)};
  if (!(now == placement_)) {
    const LocalToScreen xf(transform().localToWorldMatrix());
    placed_.clear();
    for (const Quad& q : quads_)
      for (int i = 0; i < 4; ++i) placed_.push_back({xf(r.min() + q.pos[i] * inv), q.uv[i], now.color});
    placement_ = now;
  }
  for (size_t i = 0; i < quads_.size(); ++i) {
    out.SetTexture(DrawTexture::Glyphs(quads_[i].page));
    // placed_ holds four vertices per quad in the order of quads_, so quad i starts at i * 4.
    out.AddQuadVertices(&placed_[i * 4]);
  }
}

}  // namespace eng::ui
