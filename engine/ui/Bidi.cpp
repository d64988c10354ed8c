/*
 * Works out display order for mixed-direction text in stages. ClassOf() sorts characters into
 * direction classes, ParagraphLevel() picks the base level from them, ResolveLevels() rewrites the
 * classes pass by pass and turns them into levels, and VisualOrder() reorders runs by level. Odd
 * levels read right to left and even ones left to right. The functions share no state, but each
 * stage expects the result of the one before.
 */
#include "engine/ui/Bidi.h"

#include <algorithm>

namespace eng::ui::bidi {

bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
         (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F && c != 0x093D) || (c >= 0x0951 && c <= 0x0957) || c == 0x0962 ||
         c == 0x0963 || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
         c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
         c == 0x3099 || c == 0x309A;
}

// The first match wins, so the order matters: narrow tests for marks, digits and separators come
// before the wide Hebrew and Arabic ranges that contain them.
Class ClassOf(char32_t c) {
  if (c < 0x80) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Class::L;
    if (c >= '0' && c <= '9') return Class::EN;
    switch (c) {
      case '+':
      case '-':
        return Class::ES;
      case '#':
      case '$':
      case '%':
        return Class::ET;
      case ',':
      case '.':
      case '/':
      case ':':
        return Class::CS;
      case ' ':
      case '\t':
      case '\f':
        return Class::WS;
      default:
        return Class::ON;
    }
  }
  // Ahead of the script blocks: the Arabic vowel sign 0x064E would otherwise count as an Arabic
  // letter.
  if (IsCombiningMark(c)) return Class::NSM;
  if (c == 0xA0) return Class::CS;
  if ((c >= 0xA2 && c <= 0xA5) || c == 0xB0 || c == 0xB1) return Class::ET;
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA ? Class::L : Class::ON;
  if (c == 0xD7 || c == 0xF7) return Class::ON;
  if (c >= 0x0590 && c <= 0x05FF) return Class::R;
  // Must precede the 0x0600 to 0x08FF test, which would make these digits letters. The 0x06F0
  // digits below count as European numbers.
  if ((c >= 0x0660 && c <= 0x0669) || c == 0x066B || c == 0x066C) return Class::AN;
  if (c >= 0x06F0 && c <= 0x06F9) return Class::EN;
  if (c == 0x060C) return Class::CS;
  if (c >= 0x0600 && c <= 0x08FF) return Class::AL;
  if (c >= 0xFB1D && c <= 0xFB4F) return Class::R;
  if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE)) return Class::AL;
  if (c == 0x200E) return Class::L;  // the direction marks
  if (c == 0x200F) return Class::R;
  if ((c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x3000) return Class::WS;
  if ((c >= 0x2030 && c <= 0x2034) || (c >= 0x20A0 && c <= 0x20CF)) return Class::ET;
  if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2035 && c <= 0x205E)) return Class::ON;
  if (c >= 0x2190 && c <= 0x2BFF) return Class::ON;  // arrows, operators, shapes, dingbats
  if (c >= 0x3001 && c <= 0x303F && !(c >= 0x3005 && c <= 0x3007) && !(c >= 0x3021 && c <= 0x3029) &&
      !(c >= 0x3031 && c <= 0x3035) && !(c >= 0x3038 && c <= 0x303C))
    return Class::ON;  // CJK punctuation and brackets
  if (c == 0x30FB) return Class::ON;
  if (c >= 0xFF10 && c <= 0xFF19) return Class::EN;
  if ((c >= 0xFF01 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65))
    return Class::ON;  // full-width punctuation
  if (c == 0xFFFD) return Class::ON;
  // Everything not listed, such as Latin, Greek, Cyrillic and CJK letters, reads left to right.
  return Class::L;
}

// Digits and neutrals are passed over, so "123" followed by a Hebrew word gives 1. Empty text, or
// text without a strong letter, gives 0.
uint8_t ParagraphLevel(const std::vector<Class>& classes) {
  for (Class c : classes) {
    if (c == Class::L) return 0;
    if (c == Class::R || c == Class::AL) return 1;
  }
  return 0;
}

// Each pass rewrites t in place and relies on the ones before it, so their order cannot be
// changed. The vector is taken by value, which leaves the caller's classes as they were.
std::vector<uint8_t> ResolveLevels(std::vector<Class> t, uint8_t base) {
  const size_t n = t.size();
  const Class sos = (base & 1) ? Class::R : Class::L;  // also the end of the paragraph
  // Marks take the class of what they sit on.
  for (size_t i = 0; i < n; ++i)
    if (t[i] == Class::NSM) t[i] = i ? t[i - 1] : sos;
  // Digits after an Arabic letter are Arabic numbers; Arabic letters then count as R.
  Class lastStrong = sos;
  // Looks back across spaces and punctuation to the last strong letter. This must run before AL is
  // folded into R, because digits after a Hebrew letter stay European.
  for (size_t i = 0; i < n; ++i) {
    if (t[i] == Class::L || t[i] == Class::R || t[i] == Class::AL)
      lastStrong = t[i];
    else if (t[i] == Class::EN && lastStrong == Class::AL)
      t[i] = Class::AN;
  }
  for (Class& c : t)
    if (c == Class::AL) c = Class::R;
  // A single separator between two numbers of one kind belongs to them ("1.5", "1,000").
  for (size_t i = 1; i + 1 < n; ++i) {
    // Needs a number directly on both sides, so in "1,,2" neither comma joins.
    if (t[i] == Class::ES && t[i - 1] == Class::EN && t[i + 1] == Class::EN) t[i] = Class::EN;
    if (t[i] == Class::CS && t[i - 1] == t[i + 1] && (t[i - 1] == Class::EN || t[i - 1] == Class::AN))
      t[i] = t[i - 1];
  }
  // Currency and percent signs beside a European number join it.
  for (size_t i = 0; i < n;) {
    if (t[i] != Class::ET) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && t[j] == Class::ET) ++j;
    // One neighbouring number on either side takes the whole run: "$5", "5%" and "$$5" all become
    // EN throughout. Arabic numbers do not.
    if ((i > 0 && t[i - 1] == Class::EN) || (j < n && t[j] == Class::EN)) std::fill(t.begin() + i, t.begin() + j, Class::EN);
    i = j;
  }
  // Separators and signs that joined no number become neutrals, leaving the later pass just WS and
  // ON to handle.
  for (Class& c : t)
    if (c == Class::ES || c == Class::ET || c == Class::CS) c = Class::ON;
  // European numbers in left-to-right text are plain left-to-right characters.
  Class prev = sos;
  // Has to come before the neutral pass, where a number still marked EN counts as right to left:
  // in "a 5 b" the digit becomes L, and so both spaces do too.
  for (size_t i = 0; i < n; ++i) {
    if (t[i] == Class::L || t[i] == Class::R)
      prev = t[i];
    else if (t[i] == Class::EN && prev == Class::L)
      t[i] = Class::L;
  }
  // Neutrals: between two characters of one direction they take it (numbers count as
  // right to left here), else the paragraph's.
  auto side = [&](Class c) { return c == Class::L ? Class::L : Class::R; };
  for (size_t i = 0; i < n;) {
    if (t[i] != Class::WS && t[i] != Class::ON) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && (t[j] == Class::WS || t[j] == Class::ON)) ++j;
    // The paragraph's own direction stands in for a missing neighbour at either end.
    const Class before = i == 0 ? sos : side(t[i - 1]);
    const Class after = j == n ? sos : side(t[j]);
    std::fill(t.begin() + i, t.begin() + j, before == after ? before : sos);
    i = j;
  }
  std::vector<uint8_t> levels(n, base);
  for (size_t i = 0; i < n; ++i) {
    const bool number = t[i] == Class::EN || t[i] == Class::AN;
    // With base 0, a Hebrew letter, a space and "12" get levels 1, 1, 2, 2: the number sits one
    // level deeper and keeps its digits in reading order. With base 1, left-to-right letters and
    // numbers go to 2 and the rest stays at 1.
    if ((base & 1) == 0)
      levels[i] = static_cast<uint8_t>(base + (t[i] == Class::R ? 1 : number ? 2 : 0));
    else
      levels[i] = static_cast<uint8_t>(base + (t[i] == Class::L || number ? 1 : 0));
  }
  return levels;
}

// Levels {1, 2, 2, 1} show the idea: level 2 swaps the middle pair, giving 0, 2, 1, 3, then level
// 1 reverses it all, giving 3, 1, 2, 0. The inner pair is reversed twice and ends up left to
// right.
std::vector<size_t> VisualOrder(const std::vector<uint8_t>& runLevels) {
  std::vector<size_t> order(runLevels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (runLevels.empty()) return order;
  const uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
  // 255 means no odd level was found; then nothing reads right to left and logical order stands.
  uint8_t lowestOdd = 255;
  for (uint8_t l : runLevels)
    if (l & 1) lowestOdd = std::min(lowestOdd, l);
  if (lowestOdd == 255) return order;
  for (int level = highest; level >= lowestOdd; --level)
    for (size_t i = 0; i < order.size();) {
      // Levels are looked up through order, because earlier rounds have already moved the runs.
      if (runLevels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && runLevels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<ptrdiff_t>(i), order.begin() + static_cast<ptrdiff_t>(j));
      i = j;
    }
  return order;
}

}  // namespace eng::ui::bidi
