#pragma once
// Reading UTF-8 one character at a time, for code that checks or escapes text from
// outside (the interface's text layout has its own decoder, which also keeps offsets).
#include <cstddef>
#include <string_view>

namespace eng {

// The character that starts at byte `i` of `s`: its length in bytes, with its code
// point in `cp`; 0 when the bytes there are not a well-formed character (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a value
// past U+10FFFF).
inline size_t DecodeUtf8At(std::string_view s, size_t i, char32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
  const unsigned char b0 = b(0);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0 && cont(1)) {
    cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b(1) & 0x3F);
    return cp >= 0x80 ? 2 : 0;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (static_cast<char32_t>(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (static_cast<char32_t>(b(1) & 0x3F) << 12) |
         (static_cast<char32_t>(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
  }
  return 0;
}

// The invisible characters that reorder or hide the text around them: the Arabic
// letter mark, the soft hyphen, zero-width characters, direction marks, line and
// paragraph separators, embeddings, overrides, isolates, word joiners, the byte-order
// mark and the interlinear annotation marks.
inline bool IsInvisibleFormatChar(char32_t c) {
  return c == 0xAD || c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

}  // namespace eng
