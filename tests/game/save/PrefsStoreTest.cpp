/*
 * Checks, at the level of stored text and integers, how colours and booleans pass through
 * PrefsStore into eng::PrefStore, and how the base64 codec beneath the colour text behaves. Colour
 * reads run as a table: each row plants a text or nothing, calls LerCor, then compares the result
 * bit by bit, the logged errors and the text left in the store. Writes are checked against an
 * exact text and then read back. Boolean tests do the same with integers, and the codec tests need
 * no store at all.
 */
#include "game/save/PrefsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/save/Base64.h"
#include "tests/engine/prefs/LogCapture.h"
#include "tests/game/save/SaveTestStore.h"

using eng::Color;
using eng::PrefStore;

namespace {

// A typed block: the element-type byte, then each float little-endian, then `extra`
// loose bytes.
std::string BlockText(uint8_t type, const std::vector<float>& floats, int extra = 0) {
  // A block of n floats is 1 + 4n bytes: a colour is 17 bytes, three floats 13, and the type byte
  // alone 1.
  std::vector<uint8_t> b{type};
  for (float f : floats) {
    const uint32_t u = std::bit_cast<uint32_t>(f);
    // Lowest byte first whatever the host's byte order: 1.0f is 0x3f800000 and gives 00 00 80 3f.
    for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>(u >> s));
  }
  for (int i = 0; i < extra; ++i) b.push_back(0x3f);
  return base64::Encode(b);
}

// Compares bit patterns because == on floats would reject an identical NaN and would accept 0.0 in
// place of -0.0.
bool SameBits(const Color& a, const Color& b) {
  return std::bit_cast<uint32_t>(a.r) == std::bit_cast<uint32_t>(b.r) &&
         std::bit_cast<uint32_t>(a.g) == std::bit_cast<uint32_t>(b.g) &&
         std::bit_cast<uint32_t>(a.b) == std::bit_cast<uint32_t>(b.b) &&
         std::bit_cast<uint32_t>(a.a) == std::bit_cast<uint32_t>(b.a);
}

// Four different channels, unlike every stored colour here, so a swapped channel or an unwanted
// fallback shows.
const Color kDefault{0.1f, 0.2f, 0.3f, 0.4f};
const std::string kKey = "corMoto3";

struct ColourRead {
  const char* name;
  // No value and an empty string are different cases: an absent key gives the default silently, an
  // empty text is logged as corrupt.
  std::optional<std::string> stored;  // the text under the key; none: key absent
  Color expected;
  const char* logged;                 // the error line, or null for none
  friend void PrintTo(const ColourRead& c, std::ostream* os) { *os << c.name; }
};

class ColourReadTest : public ::testing::TestWithParam<ColourRead> {
 protected:
  savetest::TempStore store;
};

TEST_P(ColourReadTest, ReadsTheBlockOrTheCallersDefault) {
  const ColourRead& c = GetParam();
  if (c.stored) {
    ASSERT_TRUE(PrefStore::SetString(kKey, *c.stored));
  }
  // Created after the write, so the errors compared below are those of the read.
  testlog::LogCapture log;
  EXPECT_TRUE(SameBits(PrefsStore::LerCor(kKey, kDefault), c.expected));
  if (c.logged) {
    // Comparing the whole list demands exactly one line with exactly this text.
    EXPECT_EQ(log.errors(), std::vector<std::string>{c.logged});
  } else {
    // The streamed message is evaluated only when the check fails, which means there is at least
    // one line, so [0] never meets an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
  }
  if (c.stored) {
    EXPECT_EQ(PrefStore::GetString(kKey), *c.stored) << "a read never rewrites the value";
  }
}

// Whole floats but too few of them (13 bytes, or 1) give the default without an error, while 15
// bytes leave 14 after the type byte, not a multiple of four, and count as corrupt. A fifth float
// is ignored. The wrong type has its own message, although its length of 17 bytes is right.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ColourReadTest,
    ::testing::Values(
        ColourRead{"Absent", std::nullopt, kDefault, nullptr},
        ColourRead{"White", "AAAAgD8AAIA/AACAPwAAgD8=", Color(1, 1, 1, 1), nullptr},
        ColourRead{"FiveFloatsGiveTheFirstFour", BlockText(0, {0.5f, 0.25f, 0.125f, 1.0f, 9.0f}),
                   Color(0.5f, 0.25f, 0.125f, 1.0f), nullptr},
        ColourRead{"ThreeFloats13Bytes", BlockText(0, {1, 1, 1}), kDefault, nullptr},
        ColourRead{"TypeByteAlone", BlockText(0, {}), kDefault, nullptr},
        ColourRead{"FifteenBytes", BlockText(0, {1, 1, 1}, 2), kDefault, "Corrupt preference file for corMoto3"},
        ColourRead{"EmptyText", "", kDefault, "Corrupt preference file for corMoto3"},
        ColourRead{"WrongType", BlockText(1, {1, 1, 1, 1}), kDefault, "corMoto3 is not a Float array"},
        ColourRead{"NotBase64", "not base64 at all!", kDefault, "Corrupt preference file for corMoto3"},
        ColourRead{"Base64BadPadding", "AAAAgD8AAIA/AACAPwAAgD=8", kDefault, "Corrupt preference file for corMoto3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStoreColour, WritesTheExactTextAndReadsEveryFloatBackUnclamped) {
  savetest::TempStore store;
  ASSERT_TRUE(PrefsStore::GravarCor("corMoto3", Color::White()));
  EXPECT_EQ(PrefStore::GetString("corMoto3"), "AAAAgD8AAIA/AACAPwAAgD8=");

  // The last entry is a NaN with payload bits; they must survive too, which only the bitwise
  // comparison can tell.
  const std::vector<Color> colours = {
      Color::FromBytes(68, 68, 68, 255),
      Color(0, 0, 0, 0),
      Color(-1.0f, 2.5f, 1e-40f, -0.0f),  // out of range, a denormal, negative zero
      Color(std::bit_cast<float>(0x7fc01234u), 0.5f, 0.5f, 1),
  };
  for (size_t i = 0; i < colours.size(); ++i) {
    const std::string key = "c" + std::to_string(i);
    ASSERT_TRUE(PrefsStore::GravarCor(key, colours[i]));
    const std::string text = PrefStore::GetString(key);
    // 17 bytes make six base64 groups, 24 characters, and the last group holds two bytes, hence a
    // single '='.
    EXPECT_EQ(text.size(), 24u) << i;
    EXPECT_EQ(text.back(), '=') << i;
    EXPECT_TRUE(SameBits(PrefsStore::LerCor(key, kDefault), colours[i])) << i;
  }
}

TEST(PrefsStoreColour, AKeyHoldingAnotherKindIsACorruptColour) {
  savetest::TempStore store;
  ASSERT_TRUE(PrefStore::SetInt("corMoto3", 5));
  testlog::LogCapture log;
  // Plain == is enough here, since the default holds only ordinary numbers.
  EXPECT_EQ(PrefsStore::LerCor("corMoto3", kDefault), kDefault);
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Corrupt preference file for corMoto3"});
}

struct BoolRead {
  const char* name;
  std::optional<int> storedInt;  // none: absent
  bool defaultValue;
  bool expected;
  friend void PrintTo(const BoolRead& c, std::ostream* os) { *os << c.name; }
};

class BoolReadTest : public ::testing::TestWithParam<BoolRead> {
 protected:
  savetest::TempStore store;
};

// The default counts only for an absent key: a stored 2 reads as false even when the default is
// true.
TEST_P(BoolReadTest, IsTrueExactlyWhenTheIntegerIsOne) {
  const BoolRead& c = GetParam();
  if (c.storedInt) {
    ASSERT_TRUE(PrefStore::SetInt("fpsShow", *c.storedInt));
  }
  EXPECT_EQ(PrefsStore::LerBool("fpsShow", c.defaultValue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BoolReadTest,
                         ::testing::Values(BoolRead{"AbsentFalse", std::nullopt, false, false},
                                           BoolRead{"AbsentTrue", std::nullopt, true, true},
                                           BoolRead{"OneDefaultFalse", 1, false, true},
                                           BoolRead{"ZeroDefaultTrue", 0, true, false},
                                           BoolRead{"TwoDefaultTrue", 2, true, false},
                                           BoolRead{"MinusOneDefaultTrue", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStoreBool, WritesOneOrZero) {
  savetest::TempStore store;
  ASSERT_TRUE(PrefsStore::GravarBool("RetrovisoresRealista", true));
  // The fallback 9 is neither 1 nor 0, so a missing key cannot pass for a written one.
  EXPECT_EQ(PrefStore::GetInt("RetrovisoresRealista", 9), 1);
  // Each read back passes the opposite default, so the result must come from the store.
  EXPECT_TRUE(PrefsStore::LerBool("RetrovisoresRealista", false));
  ASSERT_TRUE(PrefsStore::GravarBool("RetrovisoresRealista", false));
  EXPECT_EQ(PrefStore::GetInt("RetrovisoresRealista", 9), 0);
  EXPECT_FALSE(PrefsStore::LerBool("RetrovisoresRealista", true));
}

struct Base64Case {
  std::string bytes;
  std::string text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // Lengths 0 to 6 cover each padding form, and the last entry yields both '/' and '+'.
  const std::vector<Base64Case> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x3e\x3f", "//4+Pw=="},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(base64::Encode(bytes), c.text);
    // Empty text must decode to an empty vector, not to the absent value that marks a failure.
    EXPECT_EQ(base64::Decode(c.text), bytes) << c.text;
  }
}

TEST(Base64, RejectsMalformedText) {
  // Covers lengths that are not a multiple of four, too much or misplaced padding, text after
  // padding, white space, and the '-' and '_' of the URL alphabet.
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9-", "Zm9_", "=Zm9"})
    EXPECT_FALSE(base64::Decode(bad).has_value()) << bad;
}

}  // namespace
