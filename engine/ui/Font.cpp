/*
 * Opens font files, rasterises glyphs on demand and packs them into shared atlas pages. A Font is
 * an ordered list of faces: FaceFor picks the first that has a character, and Glyph takes a face
 * index and glyph id and returns a cached entry, or renders one through FreeType and copies it
 * into GlyphAtlas. A face is opened in both FreeType and HarfBuzz and keeps one current size for
 * either library, changed only when a different size is asked for.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"

namespace eng::ui {

namespace {
FT_Library Library() {
  // Started once, on first use; a failure is kept as null, so later calls to Open fail without
  // trying again.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      LogError("FreeType could not start: no text will be drawn");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

// Debian's font packages: DejaVu (Latin, Greek, Cyrillic, Arabic), Noto UI (Arabic,
// Thai, Devanagari) and Droid Sans Fallback (Japanese and other CJK).
constexpr const char* kFontDir = "/usr/share/fonts/truetype/";
// Order is priority: an earlier file wins for any character it has, and the first one that opens
// also sets the line metrics.
const std::vector<std::string> kRegular = {
    "dejavu/DejaVuSans.ttf",           "noto/NotoSansArabicUI-Regular.ttf", "noto/NotoSansThaiUI-Regular.ttf",
    "noto/NotoSansDevanagariUI-Regular.ttf", "droid/DroidSansFallbackFull.ttf"};
const std::vector<std::string> kBold = {
    "dejavu/DejaVuSans-Bold.ttf",   "noto/NotoSansArabicUI-Bold.ttf", "noto/NotoSansThaiUI-Bold.ttf",
    "noto/NotoSansDevanagariUI-Bold.ttf", "droid/DroidSansFallbackFull.ttf"};

std::vector<std::string> InFontDir(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(kFontDir + n);
  return out;
}
}  // namespace

// --- FontFace -------------------------------------------------------------------------
std::unique_ptr<FontFace> FontFace::Open(const std::string& path) {
  FT_Library lib = Library();
  if (!lib) return nullptr;
  // From here on an early return frees whatever was opened, since the destructor checks each
  // handle for null.
  std::unique_ptr<FontFace> f(new FontFace());
  f->path_ = path;
  if (FT_New_Face(lib, path.c_str(), 0, &f->ft_) != 0) {
    f->ft_ = nullptr;
    return nullptr;
  }
  if (!(f->ft_->face_flags & FT_FACE_FLAG_SCALABLE)) return nullptr;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) return nullptr;
  f->hbFace_ = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  f->hbFont_ = hb_font_create(f->hbFace_);
  return f;
}

FontFace::~FontFace() {
  if (hbFont_) hb_font_destroy(hbFont_);
  if (hbFace_) hb_face_destroy(hbFace_);
  if (ft_) FT_Done_Face(ft_);
}

// HarfBuzz is given units of 1/64 pixel, so 16.5 px becomes 1056 and positions come back in 64ths.
// The one font object is rescaled in place, so finish with one size before asking for another.
hb_font_t* FontFace::HbFont(float pixelSize) {
  const int scale = static_cast<int>(std::lround(pixelSize * 64.0f));
  if (scale != hbScale_) {
    hb_font_set_scale(hbFont_, scale, scale);
    hbScale_ = scale;
  }
  return hbFont_;
}

void FontFace::SetPixelSize(int px) {
  if (px == ftSize_) return;
  FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(px));
  ftSize_ = px;
}

// --- Glyph atlas ------------------------------------------------------------------------
// Process-wide pages, filled row by row; pages are never freed while the program runs
// (the game's texts use a few thousand glyphs at most).
class GlyphAtlas {
 public:
  static GlyphAtlas& Get() {
    static GlyphAtlas a;
    return a;
  }
  // Copies a w x h coverage bitmap (rows `pitch` bytes apart) into a page.
  AtlasGlyph Add(const uint8_t* src, int w, int h, int pitch) {
    AtlasGlyph g;
    if (w <= 0 || h <= 0) return g;
    // A glyph needs a one-pixel margin on both sides of the page; a larger one gets the same empty
    // result as a blank bitmap.
    if (w > GlyphPage::kSize - 2 || h > GlyphPage::kSize - 2) return g;
    if (pages_.empty()) pages_.push_back(std::make_unique<GlyphPage>());
    GlyphPage* p = pages_.back().get();
    if (p->penX_ + w + 1 > GlyphPage::kSize) {
      p->penX_ = 1;
      p->penY_ += p->rowHeight_ + 1;
      p->rowHeight_ = 0;
    }
    if (p->penY_ + h + 1 > GlyphPage::kSize) {
      pages_.push_back(std::make_unique<GlyphPage>());
      p = pages_.back().get();
    }
    // Copied row by row because source rows may carry padding and the page has its own row width.
    for (int y = 0; y < h; ++y)
      std::memcpy(&p->pixels_[static_cast<size_t>(p->penY_ + y) * GlyphPage::kSize + static_cast<size_t>(p->penX_)],
                  src + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(w));
    const float inv = 1.0f / GlyphPage::kSize;
    g.page = p;
    g.uvMin = Vec2(static_cast<float>(p->penX_) * inv, static_cast<float>(p->penY_) * inv);
    g.uvMax = Vec2(static_cast<float>(p->penX_ + w) * inv, static_cast<float>(p->penY_ + h) * inv);
    g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    // Leaves a one-pixel gap: a glyph 10 wide at x 1 covers 1 to 10, and the next starts at 12.
    p->penX_ += w + 1;
    p->rowHeight_ = std::max(p->rowHeight_, h);
    ++p->version_;
    return g;
  }

 private:
  std::deque<std::unique_ptr<GlyphPage>> pages_;
};

// --- Font ------------------------------------------------------------------------------
namespace {
// Pixel size is part of the key because each size is rasterised separately. The face index has
// meaning only within one font, hence one cache per font.
struct GlyphKey {
  int face;
  uint32_t glyph;
  int px;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const {
    return (static_cast<size_t>(k.glyph) * 1000003u) ^ (static_cast<size_t>(k.face) << 24) ^ static_cast<size_t>(k.px);
  }
};
// Caches per font, kept outside the class so the header stays free of them.
std::unordered_map<const Font*, std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash>>& Caches() {
  static std::unordered_map<const Font*, std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash>> c;
  return c;
}
}  // namespace

// Unreadable files are skipped, so face indices count the faces that opened, not the paths: if the
// second of three fails, the third becomes face 1. The result is a Font even when it has no faces.
std::shared_ptr<Font> Font::Load(const std::vector<std::string>& paths) {
  std::shared_ptr<Font> f(new Font());
  for (const auto& p : paths) {
    if (auto face = FontFace::Open(p))
      f->faces_.push_back(std::move(face));
    else
      LogOnce("font:" + p, "font file '" + p + "' is missing or unreadable; its characters fall back to other fonts");
  }
  if (f->faces_.empty()) LogOnce("font:none", "no font file could be read: texts will not be drawn");
  return f;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> f = Load(InFontDir(kRegular));
  return f;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static std::shared_ptr<Font> f = Load(InFontDir(kBold));
  return f;
}

// Without this, a later Font at the same address would find this one's glyphs.
Font::~Font() { Caches().erase(this); }

int Font::FaceFor(char32_t cp) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->Has(cp)) return static_cast<int>(i);
  return -1;
}

// Metrics come from the first face, which sets the line for every fallback.
float Font::Ascender(float px) const {
  if (faces_.empty()) return px * 0.8f;
  const FT_Face f = faces_[0]->ft();
  // Design units are scaled by the em: 1600 units of 2000 at 16 px give 12.8.
  return px * static_cast<float>(f->ascender) / static_cast<float>(f->units_per_EM);
}

float Font::Descender(float px) const {
  if (faces_.empty()) return -px * 0.2f;
  const FT_Face f = faces_[0]->ft();
  return px * static_cast<float>(f->descender) / static_cast<float>(f->units_per_EM);
}

float Font::LineHeight(float px) const {
  if (faces_.empty()) return px * 1.2f;
  const FT_Face f = faces_[0]->ft();
  return px * static_cast<float>(f->height) / static_cast<float>(f->units_per_EM);
}

// Returned references stay valid as the cache grows, because unordered_map does not move its
// elements; they end with the font.
const AtlasGlyph& Font::Glyph(int faceIndex, uint32_t glyphId, int pixelSize) const {
  auto& cache = Caches()[this];
  const GlyphKey key{faceIndex, glyphId, pixelSize};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  AtlasGlyph g;
  if (faceIndex >= 0 && faceIndex < faceCount() && pixelSize > 0) {
    FontFace& face = *faces_[static_cast<size_t>(faceIndex)];
    // The size has to be set before loading, as FreeType rasterises at the face's current size.
    face.SetPixelSize(pixelSize);
    if (FT_Load_Glyph(face.ft(), glyphId, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Render_Glyph(face.ft()->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_GlyphSlot slot = face.ft()->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g = GlyphAtlas::Get().Add(bm.buffer, static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.pitch);
      g.bearing = Vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
    }
  }
  // Failures are stored too, so a glyph that cannot be rendered is tried only once per size.
  return cache.emplace(key, g).first->second;
}

}  // namespace eng::ui
