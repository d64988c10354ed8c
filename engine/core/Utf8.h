#pragma once
// Reading UTF-8 one character at a time: for code that checks or escapes text from
// outside, and for the interface's text layout, which shows a malformed sequence as one
// replacement character.
#include <cstddef>
#include <string_view>

namespace eng {

// The character whose bytes start at byte `i` of `s`: returns how many bytes its
// sequence takes (1 for a byte that starts none: a stray continuation byte, a truncated
// sequence) and gives its code point in `cp`. `valid` is false, and `cp` U+FFFD, where
// the bytes are not a well-formed character (those, an overlong form, a surrogate, a
// value past U+10FFFF).
inline size_t DecodeUtf8Sequence(std::string_view s, size_t i, char32_t& cp, bool& valid) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
  const unsigned char b0 = b(0);
  size_t len = 1;
  valid = false;
  cp = 0xFFFD;
  if (b0 < 0x80) {
    cp = b0;
    valid = true;
  } else if ((b0 & 0xE0) == 0xC0 && cont(1)) {
    cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b(1) & 0x3F);
    len = 2;
    valid = cp >= 0x80;
  } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (static_cast<char32_t>(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    len = 3;
    valid = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
  } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (static_cast<char32_t>(b(1) & 0x3F) << 12) |
         (static_cast<char32_t>(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    len = 4;
    valid = cp >= 0x10000 && cp <= 0x10FFFF;
  }
  if (!valid) cp = 0xFFFD;
  return len;
}

// The well-formed character that starts at byte `i` of `s`: its length in bytes, with
// its code point in `cp`; 0 when the bytes there are not one (see above).
inline size_t DecodeUtf8At(std::string_view s, size_t i, char32_t& cp) {
  bool valid = false;
  const size_t len = DecodeUtf8Sequence(s, i, cp, valid);
  return valid ? len : 0;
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
