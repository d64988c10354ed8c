/*
 * Sets the environment variables for the home, data and config directories and checks which paths
 * come back. A guard object makes the changes and undoes them at the end of each round of a loop,
 * so neither the next case nor the next test sees them.
 */
#include "engine/core/UserDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets environment variables for one test and puts the old values back.
class Env {
 public:
  void Set(const char* var, const char* value) {
    const char* old = std::getenv(var);
    // The old value is copied into a string because setenv may invalidate the pointer getenv gave.
    // The name is kept as a bare pointer, so it must outlive this object, as a literal does.
    saved_.push_back({var, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(var, value, 1);
    else unsetenv(var);
  }
  ~Env() {
    // Newest first, so a variable set twice ends with its first value: from x, setting a then b
    // saves x, a and restores a, then x.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first, it->second->c_str(), 1);
      else unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(UserDirs, AbsoluteValuesAreTakenAndRelativeOnesIgnored) {
  struct Case {
    const char* home;
    const char* data;
    const char* config;
    // Null in the fields above means unset. The last case shows that a relative path and an empty
    // one both fall back to the home directory.
    std::string dataHome, configHome;
  } cases[] = {
      {"/home/u", nullptr, nullptr, "/home/u/.local/share", "/home/u/.config"},
      {"/home/u", "/d", "/c", "/d", "/c"},
      {"/home/u", "rel/d", "", "/home/u/.local/share", "/home/u/.config"},
  };
  for (const Case& c : cases) {
    Env env;
    env.Set("HOME", c.home);
    env.Set("XDG_DATA_HOME", c.data);
    env.Set("XDG_CONFIG_HOME", c.config);
    EXPECT_EQ(eng::UserDirs::DataHome(), c.dataHome);
    EXPECT_EQ(eng::UserDirs::ConfigHome(), c.configHome);
  }
}

TEST(UserDirs, ARelativeHomeIsNeverUsed) {
  for (const char* home : {"rel/home", "", "."}) {
    Env env;
    env.Set("HOME", home);
    // Unset, so that the data directory has to be derived from the home under test.
    env.Set("XDG_DATA_HOME", nullptr);
    const std::string h = eng::UserDirs::Home();
    EXPECT_TRUE(h.empty() || h[0] == '/') << home << " gave " << h;
    const std::string d = eng::UserDirs::DataHome();
    EXPECT_TRUE(d.empty() || d[0] == '/') << home << " gave " << d;
  }
}

}  // namespace
