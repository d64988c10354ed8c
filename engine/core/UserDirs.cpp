/*
 * Each lookup takes an environment value if it is an absolute path and otherwise falls back to a
 * path under the home folder.
 */
#include "engine/core/UserDirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng::UserDirs {
namespace {

bool Absolute(const char* v) { return v && v[0] == '/'; }

std::string FromEnvOrHome(const char* var, const char* underHome) {
  if (const char* v = std::getenv(var); Absolute(v)) return v;
  const std::string home = Home();
  // An empty home stays empty: adding the suffix would give "/.config" at the filesystem root.
  return home.empty() ? "" : home + underHome;
}

}  // namespace

std::string Home() {
  if (const char* h = std::getenv("HOME"); Absolute(h)) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && Absolute(pw->pw_dir)) return pw->pw_dir;
  return "";
}

std::string DataHome() { return FromEnvOrHome("XDG_DATA_HOME", "/.local/share"); }
std::string ConfigHome() { return FromEnvOrHome("XDG_CONFIG_HOME", "/.config"); }

}  // namespace eng::UserDirs
