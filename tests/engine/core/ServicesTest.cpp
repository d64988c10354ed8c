#include <gtest/gtest.h>

#include "engine/core/Services.h"

namespace {

TEST(Services, LinksOpenOnlyPlainWebAddresses) {
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://example.org/page?a=1", true}, {"http://example.org", true},   {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},        {"https://a b", false},          {"--help", false},
      {"https://x\n--new", false},           {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::DesktopLinks::IsSafeUrl(c.url), c.safe) << c.url;
}

TEST(Services, LocaleNameToLanguageCode) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"pt_BR.UTF-8", "pt"}, {"ru_RU", "ru"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"}, {"ja", "ja"}};
  for (auto& c : cases) EXPECT_EQ(eng::EnvLocale::FromLocaleName(c.in), c.out) << c.in;
}

}  // namespace
