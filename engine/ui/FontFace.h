#pragma once
// One font file as FreeType (coverage, metrics, rasterising) and HarfBuzz (shaping)
// see it. Internal to the text code.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <string>

namespace eng::ui {

class FontFace {
 public:
  // Null when the file cannot be read as a font.
  static std::unique_ptr<FontFace> Open(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  FT_Face ft() const { return ft_; }
  // The HarfBuzz font scaled to `pixelSize` (positions in 26.6 fixed point).
  hb_font_t* HbFont(float pixelSize);
  bool Has(char32_t cp) const { return FT_Get_Char_Index(ft_, cp) != 0; }
  // Sets the FreeType size for rasterising; cheap when unchanged.
  void SetPixelSize(int px);

 private:
  FontFace() = default;
  std::string path_;
  FT_Face ft_ = nullptr;
  hb_face_t* hbFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  int hbScale_ = -1;
  int ftSize_ = -1;
};

}  // namespace eng::ui
