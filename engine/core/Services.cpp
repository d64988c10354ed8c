#include "engine/core/Services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

void LogAnalytics::LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& params) {
  std::string text;
  for (const auto& [k, v] : params) {
    text += " " + k + "=";
    if (auto* d = std::get_if<double>(&v)) text += std::to_string(*d);
    else text += std::get<std::string>(v);
  }
  LogInfo("analytics: {}{}", name, text);
}

bool DesktopLinks::IsSafeUrl(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

void DesktopLinks::OpenUrl(const std::string& url) {
  if (!IsSafeUrl(url)) {
    LogWarn("links: refused to open '{}' (only http and https addresses are opened)", url);
    return;
  }
  // Argument vector, no shell: the address cannot change what runs.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    LogWarn("links: could not start xdg-open for {}", url);
    return;
  }
  // Reaped by a waiting thread of its own, so that neither the frame waits for it nor
  // an exited child lingers as a zombie. xdg-open returns quickly.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string EnvLocale::FromLocaleName(const std::string& name) {
  std::string code;
  for (char c : name) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.empty() || code == "c" || code == "posix") return "en";
  return code;
}

std::string EnvLocale::SystemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return FromLocaleName(v);
  }
  return "en";
}

Services::Services()
    : analytics(std::make_unique<LogAnalytics>()),
      links(std::make_unique<DesktopLinks>()),
      locale(std::make_unique<EnvLocale>()),
      quit(std::make_unique<FlagQuit>()) {}

}  // namespace eng
