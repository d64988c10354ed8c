#include "engine/core/Services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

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

namespace {
// Whether the address starts with "http://" or "https://", the scheme compared without
// case ("HTTPS://" is as much a web address); `afterSlashes` is where the host begins.
bool HasWebScheme(const std::string& url, size_t& afterSlashes) {
  for (const char* scheme : {"https://", "http://"}) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i)
      same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    if (same) {
      afterSlashes = n;
      return true;
    }
  }
  return false;
}

// Characters an address shown to the player or handed to the browser must not hold:
// spaces and controls (C0, DEL, C1), and the invisible marks that reorder or hide
// what is written around them (direction marks, embeddings, overrides, isolates,
// zero-width characters, the byte-order mark), with which an address can show one
// place and open another.
bool IsRefusedChar(char32_t c) { return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || IsInvisibleFormatChar(c); }
}  // namespace

bool DesktopLinks::IsSafeUrl(const std::string& url) {
  size_t host = 0;
  if (!HasWebScheme(url, host)) return false;
  // A host must follow the two slashes ("https:///etc/passwd" names none).
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
  for (size_t i = 0; i < url.size();) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(url, i, cp);
    if (len == 0 || IsRefusedChar(cp)) return false;
    i += len;
  }
  return true;
}

void DesktopLinks::OpenUrl(const std::string& url) {
  if (!IsSafeUrl(url)) {
    LogWarn("links: refused to open '{}' (only http and https addresses of printable characters are opened)",
            EscapeForLog(url));
    return;
  }
  // Argument vector, no shell: the address cannot change what runs.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    LogWarn("links: could not start xdg-open for {}", EscapeForLog(url));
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
