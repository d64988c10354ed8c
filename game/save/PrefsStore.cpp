/*
 * Turns booleans and colours into values the store can hold, and back again. A colour goes through
 * PutFloat into a byte block and then Base64 text; reading reverses that and checks text, length,
 * element type and float count before GetFloat touches the bytes.
 */
#include "game/save/PrefsStore.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/save/Base64.h"

namespace {

constexpr uint8_t kFloatElements = 0;  // the only element type ever written

void PutFloat(std::vector<uint8_t>& block, float f) {
  const uint32_t u = std::bit_cast<uint32_t>(f);
  // Lowest byte first whatever the host's byte order: 1.0f (0x3F800000) goes in as 00 00 80 3F.
  for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(u >> shift));
}

float GetFloat(const std::vector<uint8_t>& block, size_t offset) {
  uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | block[offset + static_cast<size_t>(k)];
  return std::bit_cast<float>(u);
}

}  // namespace

bool PrefsStore::GravarBool(const std::string& key, bool value) {
  return eng::PrefStore::SetInt(key, value ? 1 : 0);
}

bool PrefsStore::LerBool(const std::string& key, bool defaultValue) {
  return eng::PrefStore::GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool PrefsStore::GravarCor(const std::string& key, const eng::Color& value) {
  std::vector<uint8_t> block;
  block.reserve(17);
  block.push_back(kFloatElements);
  for (float f : {value.r, value.g, value.b, value.a}) PutFloat(block, f);
  return eng::PrefStore::SetString(key, base64::Encode(block));
}

eng::Color PrefsStore::LerCor(const std::string& key, const eng::Color& defaultValue) {
  if (!eng::PrefStore::HasKey(key)) return defaultValue;
  // A key holding another kind of value reads as empty text: a damaged colour too.
  const auto block = base64::Decode(eng::PrefStore::GetString(key, ""));
  // The empty test keeps the later read of byte 0 in bounds; 17 bytes pass, since 16 % 4 is 0.
  if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
    eng::LogError("Corrupt preference file for {}", key);
    return defaultValue;
  }
  if ((*block)[0] != kFloatElements) {
    eng::LogError("{} is not a Float array", key);
    return defaultValue;
  }
  // A 13-byte block gets this far with 12 / 4 = 3 floats, and reading alpha at offset 13 would run
  // past its end.
  if ((block->size() - 1) / 4 < 4) return defaultValue;
  return {GetFloat(*block, 1), GetFloat(*block, 5), GetFloat(*block, 9), GetFloat(*block, 13)};
}
