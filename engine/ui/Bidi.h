#pragma once
// The order in which mixed left-to-right and right-to-left text is shown: each
// character's direction class, the embedding levels of a paragraph (the implicit rules
// of the Unicode bidirectional algorithm, without explicit embeddings or isolates),
// and the visual order of a line's runs from their levels.
//
// What it decides, for a reader of the layout code: a paragraph reads right to left
// when its first strong letter does; numbers always read left to right, inside
// right-to-left text too; a neutral character (space, punctuation, a symbol such as an
// arrow) between two letters of one direction takes that direction, and otherwise the
// paragraph's. A character that HarfBuzz mirrors (brackets, "<" and ">") shows mirrored
// when it resolves to right to left, so "<" at the end of an Arabic label draws as ">".
// A text that means a direction uses an arrow that is never mirrored ("←", "→").
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::ui::bidi {

enum class Class : uint8_t {
  L,    // left-to-right letter
  R,    // right-to-left letter (Hebrew)
  AL,   // Arabic letter
  EN,   // European digit
  AN,   // Arabic-Indic digit
  ES,   // plus and minus
  ET,   // currency, percent and degree signs
  CS,   // separators inside numbers: comma, full stop, colon, slash, no-break space
  NSM,  // mark on the character before it
  WS,   // space
  ON,   // any other neutral: punctuation, symbols, arrows
};

Class ClassOf(char32_t c);

// Marks that sit on the letter before them (accents, Arabic vowel signs, Devanagari and
// Thai vowel signs and tone marks, Japanese sound marks) and the joiners: class NSM,
// and never the first character of a line.
bool IsCombiningMark(char32_t c);

// The paragraph's base level: 1 when its first strong letter is right to left, else 0.
uint8_t ParagraphLevel(const std::vector<Class>& classes);

// Resolves the embedding level of every character of a paragraph with base level
// `base` (even: left to right). `classes` is used as scratch space.
std::vector<uint8_t> ResolveLevels(std::vector<Class> classes, uint8_t base);

// Visual order of a line's runs from their levels: from the highest level down to the
// lowest odd one, every stretch at that level or above is reversed. Returns the run
// indices from left to right.
std::vector<size_t> VisualOrder(const std::vector<uint8_t>& runLevels);

}  // namespace eng::ui::bidi
