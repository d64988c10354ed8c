#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding to a multiple of four
// characters, no line breaks): the text form of the colour blocks in the
// preference store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace base64 {

std::string Encode(const std::vector<uint8_t>& bytes);
// Empty when the text is not well-formed Base64 (length not a multiple of four, a
// character outside the alphabet, or padding anywhere but at the end).
std::optional<std::vector<uint8_t>> Decode(const std::string& text);

}  // namespace base64
